/*
 * Checks how objects get their names and how they are found by path. A name must be unique among
 * the live objects of one outer, ignoring case, and a clash or an empty request takes the smallest
 * free numeric suffix. Each object occupies its name for those created after it, so the order of
 * steps within a test decides the expected results.
 */
#include "ObjectTestFixture.h"

namespace
{
struct FNamingStep
{
    const char* Requested; // "" asks for no name
    const char* Expected;
    // Destroys the object once its name is checked, which frees that name for the next step.
    bool bDestroyAfter = false;
};

using FObjectNamingTest = FObjectTest;

TEST_F(FObjectNamingTest, RequestedNamesTakeTheSmallestFreeSuffix)
{
    // A requested name is used bare and then counts from _1, while an unnamed object starts at _0.
    // Asking for ObjTestBase_3 by name blocks that number, so the next unnamed objects get 2 and
    // then 4.
    const FNamingStep Steps[] = {
        {"Lamp", "Lamp"},
        {"Lamp", "Lamp_1"},
        {"Lamp", "Lamp_2", true},
        {"Lamp", "Lamp_2"},   // a destroyed object gives its name back at once
        {"", "ObjTestBase_0"},
        {"", "ObjTestBase_1"},
        {"ObjTestBase_3", "ObjTestBase_3"},
        {"", "ObjTestBase_2"},
        {"", "ObjTestBase_4"},
        {"LAMP", "Lamp_3"},   // names are case-insensitive
    };
    for (const FNamingStep& Step : Steps)
    {
        UObjTestBase* Object = NewObject<UObjTestBase>(Outer, FName(Step.Requested));
        // Case is ignored because the last row asks for "LAMP" and the spelling of the result is
        // left open.
        EXPECT_TRUE(Object->GetName().Equals(FString(Step.Expected), ESearchCase::IgnoreCase))
            << "requested '" << Step.Requested << "' got " << Object->GetName().ToUtf8();
        if (Step.bDestroyAfter) Object->MarkAsGarbage();
    }
}

TEST_F(FObjectNamingTest, FreedSuffixesAreReusedSmallestFirst)
{
    TArray<UObjTestBase*> Objects;
    for (int32 Index = 0; Index < 4; ++Index) Objects.Add(NewObject<UObjTestBase>(Outer));
    // Freed in the order 2, 1, yet 1 must be handed out first: the smallest number wins, not the
    // latest freed.
    Objects[2]->MarkAsGarbage();
    Objects[1]->MarkAsGarbage();
    FObjectRegistry::CollectGarbage();

    EXPECT_EQ(NewObject<UObjTestBase>(Outer)->GetName(), FString("ObjTestBase_1"));
    EXPECT_EQ(NewObject<UObjTestBase>(Outer)->GetName(), FString("ObjTestBase_2"));
    // 0 and 3 are still live and 1 and 2 were just taken again, which leaves 4.
    EXPECT_EQ(NewObject<UObjTestBase>(Outer)->GetName(), FString("ObjTestBase_4"));
}

TEST_F(FObjectNamingTest, NamesAreUniquePerOuterAndLiveObjectsAreNeverReplaced)
{
    UObject* OtherOuter = NewObject<UObject>(Outer);
    UObjTestBase* First = NewObject<UObjTestBase>(Outer, FName("Chair"));
    // The same name is free here because uniqueness counts per outer.
    UObjTestBase* Elsewhere = NewObject<UObjTestBase>(OtherOuter, FName("Chair"));
    UObjTestBase* Second = NewObject<UObjTestBase>(Outer, FName("Chair"));

    EXPECT_EQ(Elsewhere->GetName(), FString("Chair"));
    EXPECT_EQ(Second->GetName(), FString("Chair_1"));
    EXPECT_EQ(First->GetName(), FString("Chair"));
    EXPECT_EQ(FindObject<UObjTestBase>(Outer, "Chair"), First);
    // Chair and Chair_1 are taken in Outer, so the next is Chair_2; Table is unused and comes back
    // without a suffix.
    EXPECT_EQ(MakeUniqueObjectName(Outer, UObjTestBase::StaticClass(), FName("Chair")), FName("Chair_2"));
    EXPECT_EQ(MakeUniqueObjectName(Outer, UObjTestBase::StaticClass(), FName("Table")), FName("Table"));
}

TEST_F(FObjectNamingTest, PathNamesJoinOutersAndFindObjectWalksThem)
{
    UObject* Mid = NewObject<UObject>(Outer, FName("Mid"));
    UObjTestBase* Leaf = NewObject<UObjTestBase>(Mid, FName("Leaf"));
    // The first separator is a dot and the next a colon.
    const FString Path = Outer->GetName() + ".Mid:Leaf";

    EXPECT_EQ(Leaf->GetPathName(), Path);
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, Path), Leaf);
    // The path does lead to Leaf, but its class does not fit, so the result is null.
    EXPECT_EQ(FindObject<UObjTestOther>(nullptr, Path), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, Outer->GetName() + ".Mid:Missing"), nullptr);

    Mid->MarkAsGarbage();
    // Destroying Mid also destroys Leaf inside it, so the path stops resolving at once, before any
    // collection.
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, Path), nullptr);
}
} // namespace
