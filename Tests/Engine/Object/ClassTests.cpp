/*
 * Checks the runtime class system: ancestry, casts, lookup by name, default objects, classes made
 * from content, and functions called by name. The super chain ties these together, since casts,
 * TSubclassOf and function lookup all depend on which classes an object's class descends from.
 * Registered classes and the template hook outlive a single test, so the tests use class names of
 * their own and clear the hook after use.
 */
#include "ObjectTestFixture.h"

namespace
{
using FClassTest = FObjectTest;

TEST(ClassHierarchy, IsChildOfFollowsTheSuperChain)
{
    struct FCase
    {
        UClass* Class;
        UClass* Base;
        bool bExpected;
    };
    // A class counts as its own child, the relation does not run downwards, and a null base gives
    // false instead of being dereferenced.
    const FCase Cases[] = {
        {UObjTestDerived::StaticClass(), UObjTestBase::StaticClass(), true},
        {UObjTestDerived::StaticClass(), UObject::StaticClass(), true},
        {UObjTestBase::StaticClass(), UObjTestBase::StaticClass(), true},
        {UObjTestBase::StaticClass(), UObjTestDerived::StaticClass(), false},
        {UObjTestOther::StaticClass(), UObjTestBase::StaticClass(), false},
        {UObjTestBase::StaticClass(), nullptr, false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Case.Class->IsChildOf(Case.Base), Case.bExpected) << Case.Class->GetName().ToUtf8();
}

TEST_F(FClassTest, CastsAreNullSafeAndFollowTheClass)
{
    // Held as UObject pointers, so the casts below have to decide by the runtime class and not by
    // the declared type.
    UObject* Derived = NewObject<UObjTestDerived>(Outer);
    UObject* Base = NewObject<UObjTestBase>(Outer);
    const TObjectPtr<UObject> DerivedPtr = Derived;

    EXPECT_EQ(Cast<UObjTestBase>(Derived), Derived);
    EXPECT_EQ(Cast<UObjTestDerived>(Base), nullptr);
    EXPECT_EQ(Cast<UObjTestOther>(Derived), nullptr);
    // A bare nullptr has no pointee type to cast from, hence the static_cast.
    EXPECT_EQ(Cast<UObjTestBase>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_EQ(Cast<UObjTestDerived>(DerivedPtr), Derived);
    EXPECT_EQ(CastChecked<UObjTestBase>(Derived), Derived);
    EXPECT_TRUE(Derived->IsA<UObjTestBase>());
    EXPECT_FALSE(Base->IsA<UObjTestDerived>());
}

TEST(ClassLookup, ClassesAreFoundByNameWithoutPrefixOrPathInAnyCase)
{
    struct FCase
    {
        const char* Query;
        UClass* Expected;
    };
    // The U prefix is optional and case is ignored, but a module given in the path must be the
    // right one: UObjTestGameThing is not found under /Script/Engine.
    const FCase Cases[] = {
        {"UObjTestBase", UObjTestBase::StaticClass()},
        {"objtestbase", UObjTestBase::StaticClass()},
        {"/Script/Engine.UObjTestDerived", UObjTestDerived::StaticClass()},
        {"/script/engine.uobjtestderived", UObjTestDerived::StaticClass()},
        {"/Script/Vastrel.UObjTestGameThing", UObjTestGameThing::StaticClass()},
        {"/Script/Vastrel.ObjTestGameThing", UObjTestGameThing::StaticClass()},
        {"/Script/Engine.UObjTestGameThing", nullptr},
        {"UObjTestNoSuchClass", nullptr},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(UClass::FindClass(FString(Case.Query)), Case.Expected) << Case.Query;
    EXPECT_EQ(UObject::StaticClass()->GetPathName(), FString("/Script/Engine.UObject"));
}

TEST(ClassDefaultObject, IsConstructedOnceOnFirstUse)
{
    // Relies on nothing in the process having constructed a UObjTestCounted earlier, because the
    // counter is static and compared with 0.
    EXPECT_EQ(UObjTestCounted::ConstructorRuns, 0) << "registration alone constructs nothing";
    const UObjTestCounted* Default = GetDefault<UObjTestCounted>();
    EXPECT_EQ(GetDefault<UObjTestCounted>(), Default);
    EXPECT_EQ(UObjTestCounted::StaticClass()->GetDefaultObject(), Default);
    // Three requests by two routes must share one construction.
    EXPECT_EQ(UObjTestCounted::ConstructorRuns, 1);
    EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
    EXPECT_EQ(Default->GetName(), FString("Default__UObjTestCounted"));
    EXPECT_TRUE(FObjectRegistry::GetObjectsOfClass<UObjTestCounted>().IsEmpty()) << "default objects are not listed";
}

TEST_F(FClassTest, ContentClassesBuildTheirNativeParentAndApplyTemplatesParentFirst)
{
    // Each call appends its template's text, so the final string records the order in which
    // templates were applied.
    FContentClassHooks::SetApplyTemplate([](UObject& Object, const UClass& ContentClass) {
        // The template is read back as an FString without a check, which holds because both
        // classes below are created with one. The cast result is used directly, so the hook suits
        // only objects derived from UObjTestDerived.
        Cast<UObjTestDerived>(&Object)->DerivedText += *static_cast<const FString*>(ContentClass.GetContentTemplate().get());
    });
    UClass* Lamp = UClass::CreateContentClass("/Game/Props/BP_ObjTestLamp.BP_ObjTestLamp_C", UObjTestDerived::StaticClass(), MakeShared<FString>("A"));
    UClass* RedLamp = UClass::CreateContentClass("/Game/Props/BP_ObjTestRedLamp.BP_ObjTestRedLamp_C", Lamp, MakeShared<FString>("B"));
    ASSERT_TRUE(Lamp && RedLamp);

    // The object is built as RedLamp's native ancestor, UObjTestDerived. Lamp's template then adds
    // "A" and RedLamp's adds "B", giving "AB".
    UObjTestBase* Object = NewObject<UObjTestBase>(Outer, RedLamp);
    // Cleared before the checks below, because a failed ASSERT returns at once and would leave the
    // hook in place for later tests.
    FContentClassHooks::SetApplyTemplate(nullptr);

    EXPECT_EQ(Object->GetClass(), RedLamp);
    // An object created without a name takes its class name plus a number, here that of the
    // content class and not of the native one.
    EXPECT_EQ(Object->GetName(), FString("BP_ObjTestRedLamp_C_0"));
    ASSERT_NE(Cast<UObjTestDerived>(Object), nullptr);
    EXPECT_EQ(Cast<UObjTestDerived>(Object)->DerivedText, FString("AB"));
    EXPECT_TRUE(RedLamp->IsChildOf(UObjTestBase::StaticClass()));
    EXPECT_FALSE(RedLamp->IsNative());
    // Skips Lamp, which is itself a content class, and stops at the first native ancestor.
    EXPECT_EQ(RedLamp->GetNativeClass(), UObjTestDerived::StaticClass());
    EXPECT_EQ(UClass::FindClass("/game/props/bp_objtestredlamp.bp_objtestredlamp_c"), RedLamp);
    EXPECT_EQ(UClass::FindClass("BP_ObjTestLamp_C"), Lamp);
    EXPECT_EQ(UClass::CreateContentClass("/Game/Props/BP_ObjTestLamp.BP_ObjTestLamp_C", UObjTestDerived::StaticClass(), nullptr), Lamp)
        << "a known path updates its class instead of making another";
}

TEST(SubclassOf, AcceptsOnlyTheBaseAndItsSubclasses)
{
    TSubclassOf<UObjTestBase> Class = UObjTestDerived::StaticClass();
    EXPECT_EQ(Class.Get(), UObjTestDerived::StaticClass());
    // Assigning an unrelated class compiles and leaves null; the earlier valid class is not kept.
    Class = UObjTestOther::StaticClass();
    EXPECT_EQ(Class.Get(), nullptr);
    Class = UObjTestBase::StaticClass();
    EXPECT_EQ(*Class, UObjTestBase::StaticClass());
    EXPECT_EQ(Class.GetDefaultObject(), GetDefault<UObjTestBase>());
}

TEST_F(FClassTest, FunctionsAreCalledByNameThroughTheClassChain)
{
    UObjTestDerived* Object = NewObject<UObjTestDerived>(Outer);
    UObjTestBase* Base = NewObject<UObjTestBase>(Outer);

    EXPECT_TRUE(Object->CallFunctionByName("ping"));
    EXPECT_TRUE(Object->CallFunctionByName("Pong"));
    // Both calls must have run: Ping adds 1, as Base shows below, which leaves 100 for Pong.
    EXPECT_EQ(Object->Pings, 101);
    // Lookup goes up the class chain only, so a function of the derived class is unknown to a base
    // object.
    EXPECT_FALSE(Base->CallFunctionByName("Pong"));
    EXPECT_FALSE(Object->CallFunctionByName("NoSuchFunction"));
    EXPECT_EQ(Base->Pings, 0);

    UFunction* Ping = Base->FindFunction("Ping");
    ASSERT_NE(Ping, nullptr);
    // Finding the function once and passing it to ProcessEvent must have the same effect as
    // calling it by name.
    Base->ProcessEvent(Ping, nullptr);
    EXPECT_EQ(Base->Pings, 1);
}
} // namespace
