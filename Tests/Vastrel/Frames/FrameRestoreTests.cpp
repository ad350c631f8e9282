// Saved frame photos put back at load: which frame a record names, and where its image is found (the saved file,
// else the packaged frame images through their manifest).
#include "FramesTestWorld.h"

#include "Core/CommandLine.h"
#include "Core/Paths.h"
#include "Frames/CorvaneFrameImageFiles.h"

using namespace FramesTest;

namespace
{
FString PackagedImage(const char* Name)
{
    return FCorvaneFrameImageFiles::MakeFullPath(FPaths::Combine(FCorvaneFrameImageFiles::GetPackagedFolder(), FString(Name)));
}

FCorvaneSavedFrameImageState Record(const FString& ActorName, const FGuid& RuntimeId, const FString& Image)
{
    FCorvaneSavedFrameImageState State;
    State.ActorName = ActorName;
    State.RuntimeId = RuntimeId;
    State.SourceImageFile = Image;
    return State;
}

// The command line for one test; the frame world's own comes back afterwards.
class FScopedCommandLine
{
public:
    explicit FScopedCommandLine(const char* Line) : Saved(FCommandLine::Get()) { FCommandLine::Set(FString(Line)); }
    ~FScopedCommandLine() { FCommandLine::Set(Saved); }

private:
    FString Saved;
};

TEST(FrameImageManifest, TheFirstLineNamingTheFileOnEitherSideWins)
{
    const FString Manifest("# photos\tof the space\n"
                           "\n"
                           "IMG_1234.jpg\t  artwork_07.png  \r\n"
                           "a line without a tab\n"
                           "other.jpg\tArtwork_02.png\n"
                           "artwork_07.png\tsecond.png\n"
                           "#hidden.jpg\tArtwork_03.png\n");
    struct FCase
    {
        const char* Name;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"IMG_1234.JPG", "artwork_07.png"},
        {"ARTWORK_02.png", "Artwork_02.png"},
        // Parts are compared untrimmed: the spaced right part of the first line does not name artwork_07.png.
        {"Artwork_07.png", "second.png"},
        {"a line without a tab", ""},
        {"#hidden.jpg", ""},
        {"# photos", ""},
        {"missing.jpg", ""},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FCorvaneFrameImageFiles::FindPackagedName(Manifest, FString(Case.Name)), FString(Case.Expected)) << Case.Name;
}

TEST(FrameImagePaths, ASavedFileThatIsGoneFallsBackToThePackagedImages)
{
    FrameTestSavedDir();
    FPhotoFolder Photos;
    const FString Existing = Photos.WriteSolidPng("gallery_photo_03.jpg", 40);
    struct FCase
    {
        FString Saved;
        FString Expected;
    };
    const FCase Cases[] = {
        {Existing, Existing},
        {FString("/gone/gallery_photo_05.jpg"), PackagedImage("Artwork_05.png")},
        {FString("C:\\Users\\me\\Pictures\\GALLERY_PHOTO_05.JPG"), PackagedImage("Artwork_05.png")},
        {FString("/gone/Artwork_09.png"), PackagedImage("Artwork_09.png")},
        {FString("/gone/nothing.png"), FString("/gone/nothing.png")},
        {FString("/gone/.."), FString("/")},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(ACorvanePlayerController::ResolveFrameImagePath(Case.Saved), Case.Expected) << Case.Saved.ToUtf8();

    const FScopedCommandLine Forced("-nullrhi -CorvaneForceBundledFrameImages");
    EXPECT_EQ(ACorvanePlayerController::ResolveFrameImagePath(Existing), PackagedImage("Artwork_03.png"));
    const FString Mine = Photos.WriteSolidPng("mine.png", 40);
    EXPECT_EQ(ACorvanePlayerController::ResolveFrameImagePath(Mine), Mine);
}

class FFrameRestore : public testing::Test
{
protected:
    FFrameRestore()
    {
        Level = World.AddLevelFrame("SM_Frame12", "SM_Frame01");
        User = World.AddUserFrame("SM_Frame04");
        User->RuntimeId = FGuid(1, 2, 3, 4);
        World.Start();
    }

    FFramesWorld World;
    FPhotoFolder Photos;
    AStaticMeshActor* Level = nullptr;
    ACorvaneCreatedProp* User = nullptr;
};

TEST_F(FFrameRestore, RecordsFindUserFramesByIdAndLevelFramesByExactName)
{
    const FString ForUser = Photos.WriteSolidPng("user.png", 10);
    const FString ForLevel = Photos.WriteSolidPng("level.png", 20);
    ACorvaneCreatedProp* Unnamed = World.AddUserFrame("SM_Frame04");
    UMaterialInstanceDynamic* UnnamedBefore = CanvasMaterial(Unnamed);
    World.Pc().RestoreFrameImages({
        Record(FString("SM_Frame12"), FGuid(1, 2, 3, 4), ForUser),
        Record(FString("SM_Frame12"), FGuid(9, 9, 9, 9), ForLevel),
        Record(FString("sm_frame12"), FGuid(), Photos.WriteSolidPng("case.png", 30)),
    });
    EXPECT_EQ(User->SourceImageFile, ForUser);
    EXPECT_EQ(World.Pc().GetFrameImageSource(Level), ForLevel);
    // Looking for an id never hands ids out.
    EXPECT_FALSE(Unnamed->RuntimeId.IsValid());
    EXPECT_EQ(CanvasMaterial(Unnamed), UnnamedBefore);
}

TEST_F(FFrameRestore, APhotoThatCannotBeFoundLeavesABlankCanvas)
{
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(User, Photos.WriteSolidPng("old.png", 10), false));
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Level, Photos.WriteSolidPng("old2.png", 10), false));
    World.Pc().RestoreFrameImages({Record(FString("x"), FGuid(1, 2, 3, 4), FString("/gone/nothing.png")),
                                   Record(FString("SM_Frame12"), FGuid(), FString("/gone/nothing.png"))});
    EXPECT_EQ(CanvasPainting(User), World.Pc().BlankFrameTexture.Get());
    EXPECT_EQ(CanvasPainting(Level), World.Pc().BlankFrameTexture.Get());
    EXPECT_TRUE(User->bCustomFrame);
    EXPECT_TRUE(World.Pc().GetFrameImageSource(User).IsEmpty());
    EXPECT_TRUE(World.Pc().GetFrameImageSource(Level).IsEmpty());
}

TEST_F(FFrameRestore, ThePackagedImageStandsInForAPhotoThatIsGone)
{
    World.Pc().RestoreFrameImages({Record(FString("SM_Frame12"), FGuid(), FString("D:\\Gallery\\gallery_photo_05.jpg"))});
    EXPECT_EQ(World.Pc().GetFrameImageSource(Level), PackagedImage("Artwork_05.png"));
    const UTexture2D* Painting = CanvasPainting(Level);
    ASSERT_NE(Painting, nullptr);
    // A 512 x 512 artwork on the wide frame: the canvas grows to 512 / 0.418 rows.
    EXPECT_EQ(Painting->GetSizeX(), 512);
    EXPECT_EQ(Painting->GetSizeY(), 1225);
}
} // namespace
