#include "Core/Map.h"

#include <gtest/gtest.h>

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

TEST(Set, AddsOnceAndIteratesInOrder)
{
    TSet<int32> Set;
    EXPECT_TRUE(Set.Add(4));
    EXPECT_TRUE(Set.Add(2));
    EXPECT_FALSE(Set.Add(4));
    TArray<int32> Seen;
    for (int32 Value : Set) Seen.Add(Value);
    EXPECT_EQ(Seen, (TArray<int32>{4, 2}));
}

TEST(Array, RemoveVariantsAndSearch)
{
    TArray<int32> Values{1, 2, 3, 2, 4};
    EXPECT_EQ(Values.RemoveSingle(2), 1);
    EXPECT_EQ(Values, (TArray<int32>{1, 3, 2, 4}));
    EXPECT_EQ(Values.Remove(7), 0);
    EXPECT_EQ(Values.AddUnique(3), 1);
    EXPECT_EQ(Values.Find(4), 3);
    EXPECT_EQ(Values.Find(8), INDEX_NONE);
}
