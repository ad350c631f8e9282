// Photos on frame canvases: applying a file, the files refused, the sources the space save records, the photo
// material's lighting, and the blank canvases at start and after a reset.
#include "FramesTestWorld.h"
#include "QuadrantPng.h"

#include "Core/Paths.h"

#include <filesystem>

using namespace FramesTest;

namespace
{
class FFramePhotos : public testing::Test
{
protected:
    FFramePhotos() { World.Start(); }

    FFramesWorld World;
    FPhotoFolder Photos;
};

TEST_F(FFramePhotos, APhotoGetsItsOwnCanvasTextureAndMaterialAndIsRecorded)
{
    AStaticMeshActor* Frame = World.AddLevelFrame("SM_Frame77", "SM_Frame01");
    const FString Written = Photos.WritePng("photo.png", 10, 4, [](int32 X, int32 Y) { return FColor(uint8(X * 20), uint8(Y * 50), 7, 255); });
    // Backslashes and a detour through another folder are taken out of the recorded path.
    const FString Given = (Photos.Folder() + FString("/sub/../photo.png")).Replace(FString("/"), FString("\\"));

    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Given, true));
    const UMaterialInstanceDynamic* Material = CanvasMaterial(Frame);
    UTexture2D* Texture = CanvasPainting(Frame);
    ASSERT_NE(Material, nullptr);
    ASSERT_NE(Texture, nullptr);
    EXPECT_EQ(Texture->GetSizeX(), 10);
    EXPECT_EQ(Texture->GetSizeY(), 10);
    EXPECT_TRUE(Texture->SRGB);
    EXPECT_EQ(Texture->Filter, TF_Trilinear);
    EXPECT_EQ(Texture->AddressX, TA_Clamp);
    EXPECT_EQ(Texture->AddressY, TA_Clamp);
    // Rows 3 to 6 hold the photo (rectangle 0.291 to 0.709 of ten rows); the rows around repeat its edges.
    EXPECT_EQ(TexelOf(Texture, 4, 3), FColor(80, 0, 7, 255));
    EXPECT_EQ(TexelOf(Texture, 4, 6), FColor(80, 150, 7, 255));
    EXPECT_EQ(TexelOf(Texture, 4, 0), FColor(80, 0, 7, 255));
    EXPECT_EQ(TexelOf(Texture, 4, 9), FColor(80, 150, 7, 255));
    EXPECT_EQ(ScalarOf(Material, "UV Tile"), 1.0f);
    EXPECT_EQ(ScalarOf(Material, "UV Rotation"), 0.0f);
    EXPECT_EQ(ScalarOf(Material, "Canvas Roughness"), 0.62f);
    EXPECT_EQ(ScalarOf(Material, "Canvas Specular"), 0.22f);

    EXPECT_TRUE(World.Pc().RuntimeFrameTextures.Contains(Texture));
    EXPECT_TRUE(World.Pc().RuntimeFrameMaterials.Contains(const_cast<UMaterialInstanceDynamic*>(Material)));
    ASSERT_NE(World.Pc().FrameImageSourceByActorName.Find(FString("SM_Frame77")), nullptr);
    EXPECT_EQ(*World.Pc().FrameImageSourceByActorName.Find(FString("SM_Frame77")), Written);
    EXPECT_EQ(World.Pc().FrameImageSourceByTexture.FindRef(Texture), Written);
    EXPECT_EQ(World.Pc().GetFrameImageSource(Frame), Written);
    EXPECT_EQ(World.ToastText(), FString("액자 사진을 바꿨습니다. Ctrl+S로 공간에 저장할 수 있습니다."));

    // The texture remembers its source even when the name entry is gone.
    World.Pc().FrameImageSourceByActorName.Remove(FString("SM_Frame77"));
    EXPECT_EQ(World.Pc().GetFrameImageSource(Frame), Written);
}

TEST_F(FFramePhotos, AUserFrameCarriesItsPhotoPathAndLosesItOnABlankCanvas)
{
    ACorvaneCreatedProp* Frame = World.AddUserFrame("SM_Frame04");
    const FString Photo = Photos.WriteSolidPng("mine.png", 200);
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Photo, false));
    EXPECT_EQ(Frame->SourceImageFile, Photo);
    World.Pc().FrameImageSourceByActorName.Empty();
    World.Pc().FrameImageSourceByTexture.Empty();
    EXPECT_EQ(World.Pc().GetFrameImageSource(Frame), Photo);

    ASSERT_TRUE(World.Pc().ResetFrameImage(Frame, false));
    EXPECT_TRUE(Frame->SourceImageFile.IsEmpty());
    EXPECT_TRUE(Frame->bCustomFrame);
    EXPECT_EQ(CanvasPainting(Frame), World.Pc().BlankFrameTexture.Get());
    EXPECT_TRUE(World.Pc().GetFrameImageSource(Frame).IsEmpty());

    ACorvaneCreatedProp* Plain = World.World.Spawn<ACorvaneCreatedProp>();
    Plain->GetStaticMeshComponent()->SetStaticMesh(MakeFrameMesh(FString("SM_Frame04"), {"M_Canvas"}));
    ASSERT_TRUE(World.Pc().ResetFrameToBlankImage(Plain));
    EXPECT_TRUE(Plain->bCustomFrame);
}

TEST_F(FFramePhotos, RefusedFilesLeaveTheCanvasAsItWas)
{
    const char* const WrongFile = "PNG, JPG, BMP, TGA, EXR 이미지(128MB 이하)를 선택해 주세요.";
    const char* const Unreadable = "이미지를 읽지 못했습니다. 파일을 확인해 주세요.";
    const std::vector<uint8_t> Png = EncodePng(2, 2, [](int32, int32) { return Grey(30); });
    const std::string Junk = "not an image at all";
    const FString TooLarge = Photos.File("huge.png");
    std::filesystem::resize_file(std::filesystem::path(Photos.WriteBytes("huge.png", Png).ToUtf8()), 134217729);
    struct FCase
    {
        FString Path;
        const char* Toast;
    };
    const FCase Cases[] = {
        {Photos.WriteBytes("photo.webp", Png), WrongFile},
        {Photos.WriteBytes("empty.png", {}), WrongFile},
        {Photos.File("missing.png"), WrongFile},
        {TooLarge, WrongFile},
        {Photos.WriteBytes("junk.png", std::vector<uint8_t>(Junk.begin(), Junk.end())), Unreadable},
    };
    AStaticMeshActor* Frame = World.AddLevelFrame("SM_Frame3", "SM_Frame04");
    World.Pc().InitializeAllFrames();
    const UMaterialInstanceDynamic* Before = CanvasMaterial(Frame);
    const int32 MaterialsBefore = World.Pc().RuntimeFrameMaterials.Num();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path.ToUtf8());
        World.ClearToast();
        EXPECT_FALSE(World.Pc().SetFrameImageFromFile(Frame, Case.Path, false));
        EXPECT_TRUE(World.ToastText().IsEmpty());
        EXPECT_FALSE(World.Pc().SetFrameImageFromFile(Frame, Case.Path, true));
        EXPECT_EQ(World.ToastText(), FString(Case.Toast));
        EXPECT_EQ(CanvasMaterial(Frame), Before);
        EXPECT_EQ(World.Pc().RuntimeFrameMaterials.Num(), MaterialsBefore);
        EXPECT_TRUE(World.Pc().GetFrameImageSource(Frame).IsEmpty());
    }
    for (const char* Name : {"photo.JPG", "photo.Jpeg"}) EXPECT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Photos.WriteBytes(Name, Png), false)) << Name;
    AStaticMeshActor* NotAFrame = World.AddLevelFrame("Bench", "SM_Bench01");
    EXPECT_FALSE(World.Pc().SetFrameImageFromFile(NotAFrame, Photos.WriteBytes("ok.png", Png), true));
}

TEST_F(FFramePhotos, PhotoMaterialsFollowTheSunAndTheSky)
{
    struct FCase
    {
        float Sun, Sky;
        float Exposure, AmbientFill;
    };
    const FCase Cases[] = {
        {300.0f, 200.0f, 1.12f, 0.167f},
        {0.0f, 0.0f, 1.08f, 0.035f},
        {300.0f, 50.0f, 1.09f, 0.1175f},
        {100.0f, 100.0f, 1.1f, 0.09f},
    };
    AStaticMeshActor* Blank = World.AddLevelFrame("SM_Frame1", "SM_Frame04");
    AStaticMeshActor* Photo = World.AddLevelFrame("SM_Frame2", "SM_Frame02");
    World.Pc().InitializeAllFrames();
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Photo, Photos.WriteSolidPng("p.png", 120), false));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("sun %.0f sky %.0f", Case.Sun, Case.Sky).ToUtf8());
        World.Pc().SunIntensityPercent = Case.Sun;
        World.Pc().SkyIntensityPercent = Case.Sky;
        World.Pc().UpdateFrameMaterialLighting();
        for (const AStaticMeshActor* Frame : {Blank, Photo})
        {
            EXPECT_NEAR(ScalarOf(CanvasMaterial(Frame), "Photo Exposure"), Case.Exposure, 1e-6);
            EXPECT_NEAR(ScalarOf(CanvasMaterial(Frame), "Gallery Ambient Fill"), Case.AmbientFill, 1e-6);
        }
    }
    // The lighting setters bring the photos along.
    World.Pc().SetSkyIntensityPercent(200.0f);
    EXPECT_NEAR(ScalarOf(CanvasMaterial(Photo), "Photo Exposure"), 1.12f, 1e-6);
}

TEST(FramePhotosAtStart, EveryFrameOfTheLevelStartsBlankOnOneSharedTexture)
{
    FFramesWorld World;
    AStaticMeshActor* Wide = World.AddLevelFrame("SM_Frame1", "SM_Frame01");
    AStaticMeshActor* Tall = World.AddLevelFrame("SM_Frame2", "SM_Frame02");
    AStaticMeshActor* Lamp = World.AddLevelFrame("Gallery_Spotlight_1", "SM_Frame04_Spotlight");
    ACorvaneCreatedProp* UserFrame = World.AddUserFrame("Cube", {"Canvas_Face"});
    World.Start();

    UTexture2D* Blank = World.Pc().BlankFrameTexture.Get();
    ASSERT_NE(Blank, nullptr);
    EXPECT_EQ(CanvasPainting(Wide), Blank);
    EXPECT_EQ(CanvasPainting(Tall), Blank);
    EXPECT_EQ(CanvasPainting(UserFrame), Blank);
    EXPECT_NE(CanvasMaterial(Wide), CanvasMaterial(Tall));
    EXPECT_EQ(CanvasMaterial(Lamp), nullptr);
    EXPECT_TRUE(UserFrame->bCustomFrame);
    EXPECT_EQ(Blank->GetSizeX(), 16);
    EXPECT_EQ(Blank->GetSizeY(), 16);
    TArray<uint8> White;
    White.Init(255, 16 * 16 * 4);
    EXPECT_EQ(Blank->GetPixels(), White);
    EXPECT_EQ(Blank->Filter, TF_Bilinear);
    EXPECT_EQ(Blank->AddressX, TA_Clamp);
    EXPECT_EQ(World.Pc().RuntimeFrameTextures.Num(), 1);
    EXPECT_EQ(World.Pc().RuntimeFrameMaterials.Num(), 3);
    EXPECT_NEAR(ScalarOf(CanvasMaterial(Wide), "Photo Exposure"), 1.1f, 1e-6);
}

TEST_F(FFramePhotos, ResetFrameImagesForgetsEveryPhotoAndStartsBlankAgain)
{
    AStaticMeshActor* Level = World.AddLevelFrame("SM_Frame1", "SM_Frame01");
    ACorvaneCreatedProp* User = World.AddUserFrame("SM_Frame04");
    World.Pc().InitializeAllFrames();
    UTexture2D* Blank = World.Pc().BlankFrameTexture.Get();
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Level, Photos.WriteSolidPng("a.png", 10), false));
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(User, Photos.WriteSolidPng("b.png", 20), false));

    World.Pc().ResetFrameImages();
    EXPECT_EQ(World.Pc().BlankFrameTexture.Get(), Blank);
    EXPECT_EQ(World.Pc().RuntimeFrameTextures.Num(), 1);
    EXPECT_EQ(World.Pc().RuntimeFrameMaterials.Num(), 2);
    EXPECT_TRUE(World.Pc().FrameImageSourceByActorName.IsEmpty());
    EXPECT_TRUE(World.Pc().FrameImageSourceByTexture.IsEmpty());
    EXPECT_EQ(CanvasPainting(Level), Blank);
    EXPECT_EQ(CanvasPainting(User), Blank);
    EXPECT_TRUE(World.Pc().GetFrameImageSource(Level).IsEmpty());
    EXPECT_TRUE(World.Pc().GetFrameImageSource(User).IsEmpty());
    EXPECT_TRUE(User->bCustomFrame);
}
TEST_F(FFramePhotos, APhotoReplacedOnACanvasIsDestroyedAtOnceUnlessACopyStillShowsIt)
{
    AStaticMeshActor* Frame = World.AddLevelFrame("SM_Frame5", "SM_Frame04");
    World.Pc().InitializeAllFrames();
    TArray<TWeakObjectPtr<UTexture2D>> Textures;
    TArray<TWeakObjectPtr<UMaterialInstanceDynamic>> Materials;
    for (int32 Change = 0; Change < 10; ++Change)
    {
        const std::string Name = "photo" + std::to_string(Change) + ".png";
        ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Photos.WriteSolidPng(Name.c_str(), uint8(Change * 20), 64, 64), false));
        Textures.Add(CanvasPainting(Frame));
        Materials.Add(CanvasMaterial(Frame));
    }
    for (int32 Change = 0; Change < 9; ++Change)
    {
        EXPECT_FALSE(Textures[Change].IsValid()) << Change;
        EXPECT_FALSE(Materials[Change].IsValid()) << Change;
    }
    ASSERT_TRUE(Textures[9].IsValid());
    EXPECT_EQ(World.Pc().RuntimeFrameMaterials.Num(), 1);
    EXPECT_EQ(World.Pc().RuntimeFrameTextures.Num(), 2); // the blank canvas and the photo shown
    EXPECT_EQ(World.Pc().FrameImageSourceByTexture.Num(), 1);
    EXPECT_TRUE(IsValid(World.Pc().BlankFrameTexture));

    // A copy of the frame shows the same material: a new photo on the original leaves the copy's intact.
    AStaticMeshActor* Copy = World.AddLevelFrame("SM_Frame6", "SM_Frame04");
    const int32 Slot = ACorvanePlayerController::FindCanvasMaterialIndex(Copy->GetStaticMeshComponent());
    Copy->GetStaticMeshComponent()->SetMaterial(Slot, Materials[9].Get());
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Photos.WriteSolidPng("other.png", 7), false));
    EXPECT_TRUE(Materials[9].IsValid());
    EXPECT_TRUE(Textures[9].IsValid());
    EXPECT_EQ(CanvasPainting(Copy), Textures[9].Get());
    EXPECT_EQ(World.Pc().GetFrameImageSource(Copy), Photos.File("photo9.png"));
}
TEST_F(FFramePhotos, An8192SquarePhotoBecomesTheLargestCanvasWithItsQuadrantsInPlace)
{
    AStaticMeshActor* Frame = World.AddLevelFrame("SM_Frame8", "SM_Frame04");
    const std::array<std::array<uint8_t, 4>, 4> Colours = {{{200, 30, 90, 255}, {20, 30, 90, 255}, {200, 180, 90, 255}, {20, 180, 9, 255}}};
    const FString Path = Photos.WriteBytes("huge.png", EncodeQuadrantPng(8192, Colours));
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Frame, Path, false));
    const UTexture2D* Texture = CanvasPainting(Frame);
    ASSERT_NE(Texture, nullptr);
    ASSERT_EQ(Texture->GetSizeX(), 4096);
    ASSERT_EQ(Texture->GetSizeY(), 4096);
    const std::pair<FIntPoint, int32> Probes[] = {{{0, 0}, 0}, {{2000, 2000}, 0}, {{4095, 0}, 1}, {{2100, 2000}, 1}, {{0, 4095}, 2}, {{1000, 3000}, 2}, {{4095, 4095}, 3}, {{2100, 2100}, 3}};
    for (const auto& [At, Quadrant] : Probes)
    {
        const auto& C = Colours[size_t(Quadrant)];
        EXPECT_EQ(TexelOf(Texture, At.X, At.Y), FColor(C[0], C[1], C[2], C[3])) << At.X << ", " << At.Y;
    }
}
} // namespace
