/*
 * Loads objects and classes by path against a fake loader whose request counter shows when the
 * loader was asked and when an earlier answer was reused. The loader is installed through
 * SetAssetLoader and shared by everything that loads, so the fixture removes it after each test.
 * Live objects and native classes are expected to be found without it.
 */
#include "Core/Log.h"
#include "ObjectTestFixture.h"

namespace
{
// Hands out objects it was given by path and counts the requests.
class FFakeAssetLoader : public IAssetLoader
{
public:
    // Ignores ExpectedClass and returns whatever the path holds, so a class mismatch has to be
    // caught by LoadObject itself.
    UObject* LoadAsset(const FString& Path, UClass* ExpectedClass) override
    {
        // Counted before the lookup, so requests for missing paths count too.
        ++Requests;
        const TWeakObjectPtr<UObject>* Found = Assets.Find(Path);
        return Found ? Found->Get() : nullptr;
    }
    UClass* LoadClass(const FString& Path) override
    {
        ++Requests;
        return Path == "/Game/Fake/BP_ObjTestLoaded.BP_ObjTestLoaded_C"
                   ? UClass::CreateContentClass(Path, UObjTestBase::StaticClass(), nullptr)
                   : nullptr;
    }

    // Weak references, so an entry whose object was destroyed answers null.
    TMap<FString, TWeakObjectPtr<UObject>> Assets;
    int32 Requests = 0;
};

class FAssetLoadingTest : public FObjectTest
{
protected:
    void TearDown() override
    {
        // Removed first, so the base teardown runs without a test's loader.
        SetAssetLoader(nullptr);
        FObjectTest::TearDown();
    }
};

TEST_F(FAssetLoadingTest, WithoutALoaderLoadsYieldNullAndWarnOncePerPath)
{
    SetAssetLoader(nullptr);
    FScopedLogCapture Log;
    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, "/Game/Missing/ObjTestNothing.ObjTestNothing"), nullptr);
    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, "/Game/Missing/ObjTestNothing.ObjTestNothing"), nullptr);
    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, ""), nullptr);

    const TArray<FString> Lines = Log.Lines();
    // Two loads of the same missing path may log one line between them. Filtering by the asset
    // name keeps other log lines out of the count.
    EXPECT_EQ(Lines.FilterByPredicate([](const FString& Line) { return Line.Contains(FString("ObjTestNothing")); }).Num(), 1);
    EXPECT_TRUE(Lines.ContainsByPredicate([](const FString& Line) { return Line.Contains(FString("Warning")); }));
}

TEST_F(FAssetLoadingTest, TheLoaderAnswersWhatFindingCannotAndClassesAreChecked)
{
    FFakeAssetLoader Loader;
    UObjTestDerived* Asset = NewObject<UObjTestDerived>(Outer);
    // The path differs from the object's own path name, so searching live objects fails and the
    // loader has to answer.
    Loader.Assets.Add(FString("/Game/Fake/Chair.Chair"), Asset);
    SetAssetLoader(&Loader);

    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, "/Game/Fake/Chair.Chair"), Asset);
    // The class name and quotes around a path, as in a copied reference, must be stripped before
    // the lookup.
    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, "ObjTestBase'/Game/Fake/Chair.Chair'"), Asset);
    // The loader does return the object, but a UObjTestDerived is no UObjTestOther, so the result
    // is null.
    EXPECT_EQ(LoadObject<UObjTestOther>(nullptr, "/Game/Fake/Chair.Chair"), nullptr);
    EXPECT_EQ(LoadObject<UObjTestBase>(nullptr, Asset->GetPathName()), Asset) << "live objects are found without the loader";
    EXPECT_EQ(FSoftObjectPath("/Game/Fake/Chair.Chair").TryLoad(), Asset);
    EXPECT_EQ(FSoftObjectPath("/Game/Fake/Chair.Chair").GetAssetName(), FString("Chair"));

    UClass* Loaded = LoadClass<UObjTestBase>(nullptr, "/Game/Fake/BP_ObjTestLoaded.BP_ObjTestLoaded_C");
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetSuperClass(), UObjTestBase::StaticClass());
    EXPECT_EQ(LoadClass<UObjTestOther>(nullptr, "/Game/Fake/BP_ObjTestLoaded.BP_ObjTestLoaded_C"), nullptr);
}

TEST_F(FAssetLoadingTest, FindersLookEachPathUpOnceUntilTheLoaderChanges)
{
    FFakeAssetLoader Loader;
    UObjTestBase* Asset = NewObject<UObjTestBase>(Outer);
    Loader.Assets.Add(FString("/Game/Fake/Lamp.Lamp"), Asset);
    SetAssetLoader(&Loader);

    for (int32 Pass = 0; Pass < 3; ++Pass)
    {
        ConstructorHelpers::FObjectFinder<UObjTestBase> Finder(FString("/Game/Fake/Lamp.Lamp"));
        ASSERT_TRUE(Finder.Succeeded());
        EXPECT_EQ(Finder.Object, Asset);
        ConstructorHelpers::FObjectFinder<UObjTestBase> Missing(FString("/Game/Fake/Gone.Gone"));
        EXPECT_FALSE(Missing.Succeeded());
    }
    // Three passes with two finders make six lookups but only two requests, one per path: the
    // failed lookup is remembered as well as the successful one.
    EXPECT_EQ(Loader.Requests, 2);

    ConstructorHelpers::FClassFinder<UObjTestBase> ClassFinder(FString("/Script/Engine.UObjTestDerived"));
    EXPECT_EQ(ClassFinder.Class.Get(), UObjTestDerived::StaticClass());

    // Installing a loader drops the remembered results, even when it is the same one. The count
    // goes from 2 to 3 because the class finder above found its native class without a request.
    SetAssetLoader(&Loader);
    ConstructorHelpers::FObjectFinder<UObjTestBase> Again(FString("/Game/Fake/Gone.Gone"));
    EXPECT_EQ(Loader.Requests, 3) << "a new loader may know paths the old one did not";
}
} // namespace
