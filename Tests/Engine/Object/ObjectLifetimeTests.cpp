/*
 * Follows objects from creation through destruction to the release of their memory. MarkAsGarbage
 * ends an object and everything inside it at once, while the memory goes only at CollectGarbage,
 * so a raw pointer may still be inspected between the two calls but not afterwards. Strong and
 * weak references both read null from the first step on, and keep doing so when a new object takes
 * over the slot.
 */
#include "ObjectTestFixture.h"

namespace
{
using FObjectLifetimeTest = FObjectTest;

TEST_F(FObjectLifetimeTest, DefaultSubobjectsLiveInTheirConstructingObject)
{
    UObjTestOwner* Owner = NewObject<UObjTestOwner>(Outer);

    ASSERT_TRUE(Owner->First && Owner->Second);
    EXPECT_EQ(Owner->First->GetOuter(), Owner);
    EXPECT_EQ(Owner->First->GetName(), FString("Part"));
    EXPECT_EQ(Owner->Second->GetName(), FString("Part_1"));
    EXPECT_TRUE(Owner->First->HasAnyFlags(RF_DefaultSubObject));
    EXPECT_EQ(Owner->First->GetTypedOuter<UObjTestOwner>(), Owner);
    // IsIn follows the whole outer chain, from First through Owner to Outer.
    EXPECT_TRUE(Owner->First->IsIn(Outer));

    TArray<UObject*> Inners;
    Owner->GetInnerObjects(Inners);
    // The arrays are compared in order, so First has to be listed before Second.
    EXPECT_EQ(Inners, (TArray<UObject*>{Owner->First.Get(), Owner->Second.Get()}));
}

TEST_F(FObjectLifetimeTest, ReferencesReadNullFromDestroyUntilAfterTheSlotIsReused)
{
    UObjTestBase* Object = NewObject<UObjTestBase>(Outer);
    // Saved now because Object may not be read once its memory is collected.
    const int32 Slot = Object->GetUniqueID();
    TObjectPtr<UObjTestBase> Strong = Object;
    TWeakObjectPtr<UObjTestBase> Weak = Object;
    ASSERT_EQ(Strong.Get(), Object);
    ASSERT_TRUE(Weak.IsValid());

    Object->MarkAsGarbage();
    EXPECT_FALSE(IsValid(Object));
    EXPECT_EQ(Strong, nullptr);
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_EQ(Cast<UObjTestBase>(Strong), nullptr);

    FObjectRegistry::CollectGarbage();
    UObjTestBase* Successor = NewObject<UObjTestBase>(Outer);
    // The checks below mean something only if the new object sits in the old slot; otherwise null
    // references would not prove that the two are told apart.
    ASSERT_EQ(Successor->GetUniqueID(), Slot) << "freed slots are reused last-in first-out";
    EXPECT_EQ(Strong.Get(), nullptr);
    EXPECT_EQ(Weak.Get(), nullptr);
    EXPECT_FALSE(Strong == TObjectPtr<UObjTestBase>(Successor));
    EXPECT_EQ(TObjectPtr<UObjTestBase>(Successor).Get(), Successor);
}

TEST_F(FObjectLifetimeTest, DestroyingAnOuterDestroysEverythingInsideItOnce)
{
    UObjTestBase* Top = NewObject<UObjTestBase>(Outer);
    UObjTestBase* Middle = NewObject<UObjTestBase>(Top);
    UObjTestBase* Bottom = NewObject<UObjTestBase>(Middle);
    UObjTestBase* Sibling = NewObject<UObjTestBase>(Outer);
    // The raw pointer dangles after collection, so only this reference can be asked about Bottom
    // then.
    TWeakObjectPtr<UObjTestBase> BottomRef = Bottom;

    Top->MarkAsGarbage();
    // Marking again, and marking an inner object already destroyed with its outer, must not run
    // BeginDestroy a second time.
    Top->MarkAsGarbage();
    Bottom->MarkAsGarbage();

    // Has to come before CollectGarbage, since it reads the destroyed objects themselves.
    for (UObjTestBase* Object : {Top, Middle, Bottom})
    {
        EXPECT_TRUE(Object->IsPendingDestroy());
        EXPECT_EQ(Object->BeginDestroyCalls, 1);
    }
    EXPECT_TRUE(IsValid(Sibling));
    FObjectRegistry::CollectGarbage();
    EXPECT_FALSE(BottomRef.IsValid());
    EXPECT_TRUE(IsValid(Sibling));
}

TEST_F(FObjectLifetimeTest, InnersAreFreedBeforeTheirOuters)
{
    // The list is static and would otherwise carry over entries from earlier use.
    UObjTestTracked::DestructionOrder.Reset();
    UObjTestTracked* Root = NewObject<UObjTestTracked>(Outer, FName("Root"));
    UObjTestTracked* Child = NewObject<UObjTestTracked>(Root, FName("Child"));
    NewObject<UObjTestTracked>(Child, FName("Grandchild"));
    NewObject<UObjTestTracked>(Root, FName("Second"));

    Root->MarkAsGarbage();
    EXPECT_TRUE(UObjTestTracked::DestructionOrder.IsEmpty()) << "memory goes only at CollectGarbage";
    FObjectRegistry::CollectGarbage();

    const TArray<FString>& Order = UObjTestTracked::DestructionOrder;
    ASSERT_EQ(Order.Num(), 4);
    // Second may be freed at any point before Root, so only the orders that ownership fixes are
    // checked.
    EXPECT_LT(Order.Find(FString("Grandchild")), Order.Find(FString("Child")));
    EXPECT_EQ(Order.Last(), FString("Root"));
}

TEST_F(FObjectLifetimeTest, ShutdownFreesEverythingAndDefaultObjectsComeBack)
{
    TWeakObjectPtr<UObjTestBase> Live = NewObject<UObjTestBase>(Outer);
    TWeakObjectPtr<UObjTestBase> Default = GetMutableDefault<UObjTestBase>();
    ASSERT_TRUE(Live.IsValid() && Default.IsValid());

    FObjectRegistry::Shutdown();
    EXPECT_FALSE(Live.IsValid());
    // Shutdown takes default objects too, unlike the collections above, which are only shown to
    // free objects marked as garbage.
    EXPECT_FALSE(Default.IsValid());
    EXPECT_TRUE(FObjectRegistry::GetObjectsOfClass<UObjTestBase>().IsEmpty());

    // Asking again after Shutdown must build a new default object instead of returning the freed
    // one.
    UObjTestBase* Remade = GetMutableDefault<UObjTestBase>();
    ASSERT_NE(Remade, nullptr);
    EXPECT_TRUE(Remade->HasAnyFlags(RF_ClassDefaultObject));
    // Shutdown has freed the fixture's outer object, so the member must not go on pointing at it.
    Outer = nullptr;
}
} // namespace
