// Frame detection, canvas slots, photo rectangles and the canvas image around a photo.
#include "FramesTestWorld.h"

#include "Frames/CorvaneFrameImageFiles.h"

using namespace FramesTest;

namespace
{
TEST(FrameDetection, LevelFramesNeedAFrameMeshNameAndACanvasSlot)
{
    struct FCase
    {
        const char* MeshName;
        // The name lists stay readable for the whole test because each braces-initialised list
        // keeps its backing array alive as long as Cases. Loops should take a case by reference,
        // since a copied list would still point into that array.
        std::initializer_list<const char*> Slots;
        bool bFrame;
    };
    // The false rows each break one condition. SM_FrameX and Wall_SM_Frame have no digit right
    // after SM_Frame, SM_Frame04_Spotlight has both digit and canvas but is a spotlight mesh,
    // SM_Frame01 lacks a slot containing canvas, and SM_Bench01 has the slot without the name. The
    // true rows show that letter case and a prefix such as Gallery_ do not matter.
    const FCase Cases[] = {
        {"SM_Frame1_Wide", {"M_Wood", "M_Canvas"}, true},
        {"sm_frame7", {"PaintingCANVASBack"}, true},
        {"Gallery_SM_Frame04", {"M_Canvas"}, true},
        {"SM_FrameX", {"M_Canvas"}, false},
        {"Wall_SM_Frame", {"M_Canvas"}, false},
        {"SM_Frame04_Spotlight", {"M_Canvas"}, false},
        {"SM_Frame01", {"M_Wood", "M_Glass"}, false},
        {"SM_Bench01", {"M_Canvas"}, false},
    };
    FFramesWorld World;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.MeshName);
        AStaticMeshActor* Actor = World.AddLevelFrame(nullptr, Case.MeshName, Case.Slots);
        EXPECT_EQ(World.Pc().IsFrameActor(Actor), Case.bFrame);
    }
    // An actor with no mesh set has neither a mesh name nor slots to test, so the check must
    // answer false instead of reading through a missing mesh.
    AStaticMeshActor* Empty = World.World.Spawn<AStaticMeshActor>(FName("NoMesh"));
    EXPECT_FALSE(World.Pc().IsFrameActor(Empty));
    EXPECT_FALSE(World.Pc().IsFrameActor(World.Character));
    EXPECT_FALSE(World.Pc().IsFrameActor(nullptr));
    // Name and slots would pass here, so the destruction alone has to turn the answer to false.
    AStaticMeshActor* Dying = World.AddLevelFrame("Dying", "SM_Frame02");
    Dying->Destroy();
    EXPECT_FALSE(World.Pc().IsFrameActor(Dying));
}

TEST(FrameDetection, UserMadeFramesAreFramesWhateverTheirMesh)
{
    FFramesWorld World;
    World.Start();
    FPhotoFolder Photos;
    // Neither the mesh name Cube nor the slot Box would pass the level frame rules, so the true
    // answer below can come only from the actor's own flag.
    ACorvaneCreatedProp* Frame = World.AddUserFrame("Cube", {"Box"});
    EXPECT_TRUE(World.Pc().IsFrameActor(Frame));
    // Without a canvas slot nothing can show a photo, and a click passes through without a hint.
    EXPECT_FALSE(World.Pc().ResetFrameImage(Frame, true));
    EXPECT_FALSE(World.Pc().SetFrameImageFromFile(Frame, Photos.WriteSolidPng("a.png", 90), true));
    // The failed photo attempts may have left a toast. Clearing it makes the later emptiness check
    // speak for the clicks alone.
    World.ClearToast();
    FHitResult Hit;
    Hit.HitActor = Frame;
    // The handler hands back the first-click result it was given: true in, true out, then false
    // in, false out. The clicks are 0.1 s apart at one point, which would count as a double click
    // on a frame with a canvas.
    EXPECT_TRUE(World.Pc().HandleFrameClick(Hit, FVector2D(10.0, 10.0), 1.0, true));
    EXPECT_FALSE(World.Pc().HandleFrameClick(Hit, FVector2D(10.0, 10.0), 1.1, false));
    EXPECT_TRUE(World.ToastText().IsEmpty());
    EXPECT_FALSE(World.Pc().LastClickedFrame.IsValid());

    // With the flag off the actor falls back to the name and slot rules, which Cube fails.
    Frame->bCustomFrame = false;
    EXPECT_FALSE(World.Pc().IsFrameActor(Frame));
}

TEST(FrameDetection, CanvasSlotPrefersTheExactNameThenTheFirstContainingCanvas)
{
    struct FCase
    {
        std::initializer_list<const char*> Slots;
        int32 Expected;
    };
    // In the second row slot 0 already contains canvas, yet slot 1 wins because M_Canvas matches
    // exactly. The third row has no exact match, so the earliest containing name, BigCanvas2 at 1,
    // is taken over Canvas3 at 2. Both comparisons ignore letter case.
    const FCase Cases[] = {
        {{"M_Wood", "m_canvas"}, 1},
        {{"CanvasBack", "M_Canvas"}, 1},
        {{"Wood", "BigCanvas2", "Canvas3"}, 1},
        {{"Wood", "Glass"}, INDEX_NONE},
        {{}, INDEX_NONE},
    };
    FFramesWorld World;
    for (const FCase& Case : Cases)
    {
        AStaticMeshActor* Actor = World.AddLevelFrame(nullptr, "SM_Frame01", Case.Slots);
        EXPECT_EQ(ACorvanePlayerController::FindCanvasMaterialIndex(Actor->GetStaticMeshComponent()), Case.Expected);
    }
    EXPECT_EQ(ACorvanePlayerController::FindCanvasMaterialIndex(nullptr), INDEX_NONE);
}

TEST(FrameCanvas, PhotoRectanglesByMeshName)
{
    struct FCase
    {
        const char* MeshName;
        float MinU, MinV, MaxU, MaxV;
        const char* LayoutName;
    };
    // Layouts are looked up by the whole mesh name, ignoring case. SM_Frame01_Wide therefore gets
    // the full canvas and not the SM_Frame01 band, although detection accepts such suffixed names.
    // SM_Frame04 covers the same rectangle as the fallback, so the layout name is what tells them
    // apart.
    const FCase Cases[] = {
        {"SM_Frame01", 0.0f, 0.291016f, 1.0f, 0.708984f, "SM_Frame01"},
        {"sm_FRAME01", 0.0f, 0.291016f, 1.0f, 0.708984f, "SM_Frame01"},
        {"SM_Frame02", 0.125f, 0.0f, 0.875f, 1.0f, "SM_Frame02"},
        {"SM_Frame04", 0.0f, 0.0f, 1.0f, 1.0f, "SM_Frame04"},
        {"SM_Frame01_Wide", 0.0f, 0.0f, 1.0f, 1.0f, "FullCanvas"},
    };
    FFramesWorld World;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.MeshName);
        const AStaticMeshActor* Actor = World.AddLevelFrame(nullptr, Case.MeshName);
        const FCorvaneFrameCanvasLayout Layout = ACorvanePlayerController::GetFrameCanvasLayout(Actor->GetStaticMeshComponent());
        EXPECT_EQ(Layout.MinU, Case.MinU);
        EXPECT_EQ(Layout.MinV, Case.MinV);
        EXPECT_EQ(Layout.MaxU, Case.MaxU);
        EXPECT_EQ(Layout.MaxV, Case.MaxV);
        EXPECT_STREQ(Layout.LayoutName, Case.LayoutName);
    }
    EXPECT_STREQ(ACorvanePlayerController::GetFrameCanvasLayout(nullptr).LayoutName, "FullCanvas");
}

TEST(FrameCanvas, TextureSizeShowsThePhotoAtItsResolutionUpTo4096)
{
    struct FCase
    {
        const char* MeshName;
        int32 SourceW, SourceH;
        int32 ExpectedW, ExpectedH;
    };
    // The photo size is divided by the rectangle's share of the canvas, then scaled down if a side
    // exceeds 4096. For SM_Frame01, 418 / 0.417968 gives about 1000 rows, and a single row gives
    // 2.39, rounded to 2. For SM_Frame02, 300 / 0.75 gives 400 columns. 8000 x 6000 shrinks by
    // 0.512 to 4096 x 3072, and 20000 x 3 would leave 0.61 rows but keeps 1.
    const FCase Cases[] = {
        {"SM_Frame04", 8000, 6000, 4096, 3072},
        {"SM_Frame04", 1, 1, 1, 1},
        {"SM_Frame01", 1, 1, 1, 2},
        {"SM_Frame01", 1000, 418, 1000, 1000},
        {"SM_Frame02", 300, 400, 400, 400},
        {"SM_Frame04", 20000, 3, 4096, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%s %d x %d", Case.MeshName, Case.SourceW, Case.SourceH).ToUtf8());
        const FIntPoint Size =
            ACorvanePlayerController::ComputeFrameTextureSize(Case.SourceW, Case.SourceH, FCorvaneFrameCanvasLayout::ForMeshName(FString(Case.MeshName)));
        EXPECT_EQ(Size.X, Case.ExpectedW);
        EXPECT_EQ(Size.Y, Case.ExpectedH);
    }
}

// Row y of the photo is grey y % 200 + 20 and its last column is marked red, so rows and edges can be told apart.
FDecodedImage StripedPhoto(int32 Width, int32 Height)
{
    FDecodedImage Photo;
    Photo.Width = Width;
    Photo.Height = Height;
    for (int32 Y = 0; Y < Height; ++Y)
        for (int32 X = 0; X < Width; ++X)
        {
            // Values run from 20 to 219, so they fit a byte and never equal the 255 of the marked
            // column. They repeat every 200 rows: row 0 and row 200 are both 20.
            const uint8 Value = static_cast<uint8>(Y % 200 + 20);
            const bool bEdge = X == Width - 1;
            Photo.Pixels.Append({Value, Value, bEdge ? uint8(255) : Value, 255});
        }
    return Photo;
}

uint8 GreyAt(const FDecodedImage& Image, int32 X, int32 Y)
{
    // Pixels are stored as blue, green, red, alpha. Green is read because the marked last column
    // changes red and leaves green at the row's grey.
    return Image.Pixels[(Y * Image.Width + X) * 4 + 1];
}

TEST(FrameCanvas, PhotoFillsItsRowsAndTheCanvasRepeatsItsEdgeRows)
{
    const FDecodedImage Photo = StripedPhoto(1000, 418);
    const FDecodedImage Canvas = FCorvaneFrameCanvas::Compose(Photo, FCorvaneFrameCanvasLayout::ForMeshName(FString("SM_Frame01")));
    // The size checks must be fatal, since the reads below compute byte positions from these
    // dimensions and could run past the end of a smaller image.
    ASSERT_EQ(Canvas.Width, 1000);
    ASSERT_EQ(Canvas.Height, 1000);
    // The photo starts at 0.291016 * 1000 = row 291 and its 418 rows end at 708, so canvas row 500
    // shows photo row 209. The samples include both end rows to catch a shift by one.
    for (int32 Y : {291, 300, 500, 708}) EXPECT_EQ(GreyAt(Canvas, 10, Y), GreyAt(Photo, 10, Y - 291)) << Y;
    for (int32 Y : {0, 150, 290}) EXPECT_EQ(GreyAt(Canvas, 10, Y), GreyAt(Photo, 10, 0)) << Y;
    // Photo row 417 has grey 417 % 200 + 20 = 37 while row 0 has 20, so repeating the wrong edge
    // would show.
    for (int32 Y : {709, 850, 999}) EXPECT_EQ(GreyAt(Canvas, 10, Y), GreyAt(Photo, 10, 417)) << Y;
    // The red marker in the last column shows that the columns are neither shifted nor mirrored.
    EXPECT_EQ(Canvas.Pixels[(500 * 1000 + 999) * 4 + 2], 255);
}

TEST(FrameCanvas, PhotoFillsItsColumnsAndTheCanvasRepeatsItsEdgeColumns)
{
    const FDecodedImage Photo = StripedPhoto(300, 400);
    const FDecodedImage Canvas = FCorvaneFrameCanvas::Compose(Photo, FCorvaneFrameCanvasLayout::ForMeshName(FString("SM_Frame02")));
    ASSERT_EQ(Canvas.Width, 400);
    ASSERT_EQ(Canvas.Height, 400);
    const auto RedAt = [&Canvas](int32 X, int32 Y) { return Canvas.Pixels[(Y * 400 + X) * 4 + 2]; };
    // Columns 50 to 349 hold the photo; its last column (red) repeats to the right edge, its first to the left.
    EXPECT_EQ(RedAt(349, 7), 255);
    EXPECT_EQ(RedAt(399, 7), 255);
    // Canvas column 348 is photo column 298, one left of the marker, so its red still equals the
    // row's grey, 7 + 20 = 27.
    EXPECT_EQ(RedAt(348, 7), GreyAt(Photo, 0, 7));
    EXPECT_EQ(RedAt(0, 7), GreyAt(Photo, 0, 7));
    EXPECT_EQ(GreyAt(Canvas, 0, 399), GreyAt(Photo, 0, 399));
}

TEST(FrameCanvas, APhotoTooLargeForTheLimitIsResampledToFillTheCanvas)
{
    FDecodedImage Photo;
    Photo.Width = 5000;
    Photo.Height = 100;
    Photo.Pixels.Init(0, 5000 * 100 * 4);
    for (int32 Index = 0; Index < Photo.Pixels.Num(); Index += 4)
    {
        Photo.Pixels[Index + 1] = 140;
        Photo.Pixels[Index + 3] = 255;
    }
    // The default layout covers the whole canvas, so only the limit changes the size: 4096 / 5000
    // = 0.8192, and 100 rows become 81.92, rounded to 82.
    const FDecodedImage Canvas = FCorvaneFrameCanvas::Compose(Photo, FCorvaneFrameCanvasLayout());
    ASSERT_EQ(Canvas.Width, 4096);
    ASSERT_EQ(Canvas.Height, 82);
    // The photo has one colour throughout, so whatever neighbours the resampling blends, the
    // result stays 140 apart from rounding. Both corners and the middle are read to show that no
    // part is left unfilled.
    for (const FIntPoint& At : {FIntPoint(0, 0), FIntPoint(2048, 41), FIntPoint(4095, 81)}) EXPECT_NEAR(GreyAt(Canvas, At.X, At.Y), 140, 1);
    // An empty photo gives an empty canvas instead of a division by its zero size.
    EXPECT_EQ(FCorvaneFrameCanvas::Compose(FDecodedImage(), FCorvaneFrameCanvasLayout()).Width, 0);
}

TEST(FrameImageFiles, SupportedExtensionsAndPlainNames)
{
    // Extensions come without their dot and must match whole, ignoring case, which is why a
    // trailing space or an extra letter fails below.
    for (const char* Extension : {"png", "JPG", "Jpeg", "bmp", "TGA", "exr"}) EXPECT_TRUE(IsSupportedFrameImageFile(FString(Extension))) << Extension;
    for (const char* Extension : {"webp", "gif", "", "png ", "jpgx"}) EXPECT_FALSE(IsSupportedFrameImageFile(FString(Extension))) << Extension;
    for (const char* Name : {"Artwork_01.png", "a b.jpg", "..png"}) EXPECT_TRUE(FCorvaneFrameImageFiles::IsPlainFileName(FString(Name))) << Name;
    // A separator of either kind, or a bare dot name, could make a joined path point outside its
    // folder. Leading dots alone do no harm, so ..png passes above.
    for (const char* Name : {"", ".", "..", "../x.png", "sub/x.png", "a\\b.png"}) EXPECT_FALSE(FCorvaneFrameImageFiles::IsPlainFileName(FString(Name))) << Name;
}
} // namespace
