/*
 * Checks that names are interned, so that spellings differing only in ASCII case share one entry
 * and compare equal. The tests cover display text, the empty name, sorting, use as a map key, and
 * interning from several threads at once. What a name shows depends on which spelling reached the
 * table first, so the order of construction inside a test matters.
 */
#include "Core/Map.h"
#include "Core/Name.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The name table lives for the whole process, so each test uses spellings no other test interns.

TEST(Name, IsCaseInsensitiveAndShowsTheFirstSpelling)
{
    const FName First("NameTest_Chair");
    // Must come after First: it finds the existing entry, so its own upper case text is not what
    // ToString returns.
    const FName Second("NAMETEST_CHAIR");
    EXPECT_EQ(First, Second);
    EXPECT_EQ(Second.ToString(), FString("NameTest_Chair"));
    EXPECT_NE(FName("NameTest_Chair"), FName("NameTest_Chairs"));
    EXPECT_NE(FName("NameTest_Ä"), FName("NameTest_ä")); // only ASCII letters fold
    EXPECT_EQ(FName("NameTest_의자").ToString(), FString("NameTest_의자"));
    EXPECT_EQ(FName(FString("NameTest_Lamp")), FName("nametest_lamp"));
}

TEST(Name, EmptyAndNoneAreTheSameName)
{
    for (const FName Name : {FName(), FName(""), FName("None"), FName("NONE"), FName(NAME_None), FName(FString())})
    {
        EXPECT_TRUE(Name.IsNone());
        EXPECT_EQ(Name, NAME_None);
        EXPECT_EQ(Name.ToString(), FString("None"));
    }
    EXPECT_FALSE(FName("NameTest_Something").IsNone());
    EXPECT_FALSE(FName("NameTest_Something") == NAME_None);
    EXPECT_TRUE(FName("NameTest_Something") != NAME_None);
}

TEST(Name, LexicalLessIgnoresCaseAndInterningOrder)
{
    struct FCase { const char* A; const char* B; bool bLess; };
    const FCase Cases[] = {
        {"NameTest_Zebra", "NameTest_apple", false}, // interned first, still sorts after
        {"NameTest_apple", "NameTest_Banana", true},
        {"NameTest_Banana", "NameTest_apple", false},
        {"NameTest_apple", "NameTest_APPLE", false},
        {"NameTest_ab", "NameTest_abc", true},
        {"", "NameTest_a", false}, // the empty name reads "None"
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FName(Case.A).LexicalLess(FName(Case.B)), Case.bLess) << Case.A << " < " << Case.B;
}

TEST(Name, WorksAsMapKey)
{
    TMap<FName, int32> Map;
    Map.Add("NameTest_Key", 1);
    // The other spelling is the same key, so this replaces the value 1 and adds no entry.
    Map.Add("NAMETEST_KEY", 2);
    EXPECT_EQ(Map.Num(), 1);
    EXPECT_EQ(Map.FindRef(FName("nametest_key")), 2);
}

TEST(Name, ConcurrentInterningAgreesOnEveryName)
{
    constexpr int32 ThreadCount = 8;
    constexpr int32 NameCount = 300;
    TArray<TArray<uint32>> Indices;
    // Sized before the threads start, so the outer array does not move while they run. Each thread
    // appends to its own inner array only, which needs no lock.
    Indices.SetNum(ThreadCount);
    std::vector<std::thread> Threads;
    for (int32 Thread = 0; Thread < ThreadCount; ++Thread)
    {
        Threads.emplace_back([Thread, &Indices] {
            for (int32 Each = 0; Each < NameCount; ++Each)
            {
                // Odd threads use another case, so both the lookup and the insert paths race.
                const FString Text = FString::Printf("NameTest_Thread_%d", Each);
                Indices[Thread].Add(FName(Thread % 2 ? Text.ToUpper() : Text).GetIndex());
            }
        });
    }
    // Joining first makes the results complete and visible to this thread before they are
    // compared.
    for (std::thread& Each : Threads) Each.join();
    for (int32 Thread = 1; Thread < ThreadCount; ++Thread) EXPECT_EQ(Indices[Thread], Indices[0]);
    // Agreement between threads would also hold if different names shared one index, so the 300
    // names must have 300 distinct indices.
    TSet<uint32> Distinct;
    for (uint32 Index : Indices[0]) Distinct.Add(Index);
    EXPECT_EQ(Distinct.Num(), NameCount);
}
} // namespace
