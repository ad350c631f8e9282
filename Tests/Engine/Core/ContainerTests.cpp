/*
 * Exercises TMap, TSet and TArray, with most weight on what removal does to order and lookup. Map
 * and set iterate in insertion order, so taking out an entry shifts those behind it, and later
 * lookups must still land on the right one. The array tests cover return values, searches and
 * calls whose argument lives in the array itself.
 */
#include "Core/Map.h"
#include "Core/String.h"

#include <gtest/gtest.h>

namespace
{
// Removing 9 moves key 3 from index 3 to index 2, and Find must follow it. FindRef on the removed
// key gives 0 and not an error.
TEST(Map, IteratesInInsertionOrderAndKeepsOrderAfterRemove)
{
    TMap<int32, int32> Map;
    for (int32 Key : {5, 1, 9, 3}) Map.Add(Key, Key * 10);
    Map.Add(1, 11); // replacing keeps the slot
    Map.Remove(9);
    TArray<int32> Keys = Map.GetKeys();
    EXPECT_EQ(Keys, (TArray<int32>{5, 1, 3}));
    EXPECT_EQ(Map.FindRef(1), 11);
    EXPECT_EQ(Map.FindRef(9), 0);
    EXPECT_EQ(*Map.Find(3), 30); // indices after the removed one still resolve
}

TEST(Map, RemovalsAndReAddsKeepEveryKeyReachable)
{
    // Each step: remove (negative key) or add; then every key must resolve and the order must match.
    struct FStep { int32 Key; TArray<int32> OrderAfter; };
    // Removes from the front, the middle and the end, empties the map and then fills it again. Key
    // 1 goes back in after its removal and lands at the end, not in its old place.
    const FStep Steps[] = {
        {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}},
        {-1, {2, 3, 4}}, {-3, {2, 4}}, {1, {2, 4, 1}}, {-4, {2, 1}}, {-2, {1}}, {-1, {}}, {5, {5}},
    };
    TMap<FString, int32> Map;
    for (const FStep& Step : Steps)
    {
        // The sign only picks the operation. Each value equals the number in its key, so the order
        // of keys can be read from the values.
        const FString Key = FString::FromInt(std::abs(Step.Key));
        if (Step.Key > 0) Map.Add(Key, Step.Key);
        else EXPECT_EQ(Map.Remove(Key), 1);
        TArray<int32> Order;
        for (const auto& Pair : Map) Order.Add(Pair.Value);
        EXPECT_EQ(Order, Step.OrderAfter) << "after step " << Step.Key;
        for (int32 Value : Step.OrderAfter) EXPECT_EQ(Map.FindRef(FString::FromInt(Value)), Value);
    }
    EXPECT_EQ(Map.Remove("missing"), 0);
}

// FindOrAdd creates an empty array on first use and returns a reference to the stored one, so the
// second call for a extends it to 1, 3. The loop needs auto& for the same reason: with copies, the
// added zeros would be lost.
TEST(Map, FindOrAddAndIterationWriteThrough)
{
    TMap<FString, TArray<int32>> Map;
    Map.FindOrAdd("a").Add(1);
    Map.FindOrAdd("b").Add(2);
    Map.FindOrAdd("a").Add(3);
    for (auto& Pair : Map) Pair.Value.Add(0);
    EXPECT_EQ(Map.FindChecked("a"), (TArray<int32>{1, 3, 0}));
    EXPECT_EQ(Map["b"], (TArray<int32>{2, 0}));
    EXPECT_EQ(Map.GetKeys(), (TArray<FString>{"a", "b"}));
}

TEST(Set, AddsOnceAndIteratesInOrderAfterRemoval)
{
    TSet<int32> Set;
    EXPECT_TRUE(Set.Add(4));
    EXPECT_TRUE(Set.Add(2));
    EXPECT_FALSE(Set.Add(4));
    EXPECT_TRUE(Set.Add(7));
    EXPECT_EQ(Set.Remove(2), 1);
    // Add reports true again because 2 was removed, and the value now comes last, after 7.
    EXPECT_TRUE(Set.Add(2));
    TArray<int32> Seen;
    for (int32 Value : Set) Seen.Add(Value);
    EXPECT_EQ(Seen, (TArray<int32>{4, 7, 2}));
    EXPECT_EQ(Set.Array(), Seen);

    TSet<FString> Empty;
    for (const FString& Value : Empty) ADD_FAILURE() << Value.ToUtf8();
}

TEST(Array, RemoveVariantsAndSearch)
{
    TArray<int32> Values{1, 2, 3, 2, 4};
    EXPECT_EQ(Values.RemoveSingle(2), 1);
    EXPECT_EQ(Values, (TArray<int32>{1, 3, 2, 4}));
    EXPECT_EQ(Values.Remove(7), 0);
    // The value is already present, so AddUnique returns its existing index, 1, and adds nothing.
    EXPECT_EQ(Values.AddUnique(3), 1);
    EXPECT_EQ(Values.Find(4), 3);
    EXPECT_EQ(Values.Find(8), INDEX_NONE);
}

TEST(Array, OperationsOnItsOwnElements)
{
    TArray<FString> Names{"a", "b", "a", "c"};
    EXPECT_EQ(Names.Remove(Names[0]), 2); // the argument is an element that the removal moves over
    EXPECT_EQ(Names, (TArray<FString>{"b", "c"}));
    // Source and target are the same array, so growing it must not invalidate or lengthen what is
    // still being copied.
    Names.Append(Names);
    EXPECT_EQ(Names, (TArray<FString>{"b", "c", "b", "c"}));
    EXPECT_EQ(Names.Pop(), FString("c"));
    EXPECT_EQ(Names.Last(), FString("b"));
}

// Each bool is a real element that can be assigned through a reference, unlike the packed bits of
// std::vector<bool>.
TEST(Array, BoolElementsAreAddressable)
{
    TArray<bool> Flags;
    Flags.Init(false, 3);
    Flags[1] = true;
    Flags.Last() = true;
    EXPECT_EQ(Flags, (TArray<bool>{false, true, true}));
    const TArray<bool>& View = Flags;
    EXPECT_TRUE(View[1]);
    EXPECT_FALSE(View[0]);
}
} // namespace
