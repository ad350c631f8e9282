// Double clicks on frames and the photo dialog they open, called directly and through a click in creation mode.
#include "FramesTestWorld.h"

#include "../Creation/CreationTestWorld.h"

using namespace FramesTest;

namespace
{
// The toast tells the user that one more click on the frame lets them change its photo. The tests
// use it as the sign that a click has armed the detection.
const char* const ArmedHint = "액자를 한 번 더 클릭하면 사진을 바꿀 수 있습니다.";

class FFrameClicks : public testing::Test
{
protected:
    FFrameClicks()
    {
        World.Start();
        Frame = World.AddLevelFrame("SM_Frame5", "SM_Frame04");
        // Initialising comes after the frame is added, so that the pass over the level's frames
        // includes this one.
        World.Pc().InitializeAllFrames();
        Hit.HitActor = Frame;
    }

    // The defaults keep the point fixed and pass false as the first-click result. A true return
    // then means that the handler itself took the click as the second of a pair.
    bool Click(double Time, const FVector2D& At = FVector2D(400.0, 300.0), bool bFirstClickResult = false)
    {
        return World.Pc().HandleFrameClick(Hit, At, Time, bFirstClickResult);
    }

    FFramesWorld World;
    FPhotoFolder Photos;
    FPhotoDialogStandIn Dialog;
    AStaticMeshActor* Frame = nullptr;
    FHitResult Hit;
};

TEST_F(FFrameClicks, ASecondClickInTimeOpensTheDialogAndPutsThePickedPhotoOn)
{
    const FString Photo = Photos.WriteSolidPng("picked.png", 77);
    Dialog.Pick(Photo);
    EXPECT_TRUE(Click(5.0, FVector2D(400.0, 300.0), true));
    EXPECT_EQ(World.ToastText(), FString(ArmedHint));
    EXPECT_TRUE(Dialog.Asked.IsEmpty());

    // The click comes 0.3 s later and about 7.8 pixels away, the length of (5, 6), which is within
    // both limits.
    EXPECT_TRUE(Click(5.3, FVector2D(405.0, 306.0)));
    ASSERT_EQ(Dialog.Asked.Num(), 1);
    const FOpenFileDialogParams& Asked = Dialog.Asked[0];
    EXPECT_EQ(Asked.Title, FString("액자에 넣을 사진 선택"));
    EXPECT_TRUE(Asked.InitialFolder.IsEmpty());
    EXPECT_FALSE(Asked.bMultiple);
    ASSERT_EQ(Asked.Filters.Num(), 2);
    EXPECT_EQ(Asked.Filters[0].Description, FString("Image Files (*.png;*.jpg;*.jpeg;*.bmp;*.tga;*.exr)"));
    EXPECT_EQ(Asked.Filters[0].Patterns.Num(), 6);
    EXPECT_EQ(Asked.Filters[1].Description, FString("All Files (*.*)"));
    EXPECT_EQ(World.Pc().GetFrameImageSource(Frame), Photo);
    EXPECT_EQ(World.Pc().LastFramePhotoFolder, Photos.Folder());
    EXPECT_FALSE(World.Pc().LastClickedFrame.IsValid());
    // Opening the dialog disarms the detection. The time far in the past keeps the next click,
    // whenever it comes, from pairing with this one.
    EXPECT_EQ(World.Pc().LastFrameClickTime, -1000.0f);

    // The next dialog opens where the last photo came from.
    Click(9.0);
    Click(9.1);
    ASSERT_EQ(Dialog.Asked.Num(), 2);
    EXPECT_EQ(Dialog.Asked[1].InitialFolder, Photos.Folder());
}

TEST_F(FFrameClicks, AClickTooLateOrTooFarArmsTheDetectionAnew)
{
    struct FCase
    {
        double Delay;
        double Offset;
        bool bOpens;
    };
    // The rows close in on the limits: the time limit lies between 0.44 and 0.46 s, the distance
    // limit between 12 and 13 pixels.
    const FCase Cases[] = {{0.44, 0.0, true}, {0.46, 0.0, false}, {0.2, 12.0, true}, {0.2, 13.0, false}};
    double Time = 10.0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%.2f s, %.0f px", Case.Delay, Case.Offset).ToUtf8());
        // Ten seconds between cases keep a click left armed by one case from pairing with the
        // first click of the next.
        Time += 10.0;
        const int32 DialogsBefore = Dialog.Asked.Num();
        Click(Time);
        // The first click has already shown the hint, so it is cleared to prove that a late or
        // distant second click shows it again.
        World.ClearToast();
        const FVector2D Second(400.0 + Case.Offset, 300.0);
        EXPECT_EQ(Click(Time + Case.Delay, Second), Case.bOpens);
        EXPECT_EQ(Dialog.Asked.Num(), DialogsBefore + (Case.bOpens ? 1 : 0));
        // A pair that opened the dialog leaves nothing armed, so the third click is tried only
        // after a rejected second one.
        if (Case.bOpens) continue;
        EXPECT_EQ(World.ToastText(), FString(ArmedHint));
        // Armed again by the late click: a quick third click opens the dialog.
        EXPECT_TRUE(Click(Time + Case.Delay + 0.1, Second));
        // The third click is 0.1 s after the second but, in the 0.46 s case, 0.56 s after the
        // first. It can pair only if the second click stored its own time and place.
        EXPECT_EQ(Dialog.Asked.Num(), DialogsBefore + 1);
    }
}

TEST_F(FFrameClicks, ClicksElsewhereOrOnAnotherFrameStartOver)
{
    AStaticMeshActor* Other = World.AddLevelFrame("SM_Frame6", "SM_Frame02");
    Click(1.0);
    FHitResult Nothing;
    // A hit without a frame returns false even though true was passed in, and it forgets the armed
    // frame.
    EXPECT_FALSE(World.Pc().HandleFrameClick(Nothing, FVector2D(400.0, 300.0), 1.1, true));
    EXPECT_FALSE(World.Pc().LastClickedFrame.IsValid());
    // This click is 0.2 s after the one at 1.0 and would have opened the dialog had the empty
    // click not come between. It arms the frame again instead.
    EXPECT_FALSE(Click(1.2));
    FHitResult OnOther;
    OnOther.HitActor = Other;
    World.Pc().HandleFrameClick(OnOther, FVector2D(400.0, 300.0), 1.3, false);
    // The click on the other frame at 1.3 replaced the armed one, so coming back to the first
    // frame counts as a first click.
    EXPECT_FALSE(Click(1.4));
    EXPECT_TRUE(Dialog.Asked.IsEmpty());
    // An actor that is no frame is refused before any dialog is asked for.
    EXPECT_FALSE(World.Pc().PickFramePhoto(World.Character));
    EXPECT_TRUE(Dialog.Asked.IsEmpty());
}

TEST_F(FFrameClicks, ACancelledDialogSaysNothingAndAFailedOneSaysSo)
{
    // The material in the canvas slot is remembered to show that none of the three failed picks
    // below replaces it.
    UMaterialInstanceDynamic* Before = CanvasMaterial(Frame);
    Dialog.Answer(EFileDialogOutcome::Cancelled);
    World.ClearToast();
    EXPECT_FALSE(World.Pc().PickFramePhoto(Frame));
    EXPECT_TRUE(World.ToastText().IsEmpty());
    Dialog.Answer(EFileDialogOutcome::Failed);
    EXPECT_FALSE(World.Pc().PickFramePhoto(Frame));
    EXPECT_EQ(World.ToastText(), FString("사진 선택 창을 열지 못했습니다."));
    // The dialog succeeds here but names a file that was never written, so the failure comes from
    // loading. The toast then lists the accepted formats and the size limit.
    Dialog.Pick(Photos.File("gone.png"));
    EXPECT_FALSE(World.Pc().PickFramePhoto(Frame));
    EXPECT_EQ(World.ToastText(), FString("PNG, JPG, BMP, TGA, EXR 이미지(128MB 이하)를 선택해 주세요."));
    EXPECT_EQ(CanvasMaterial(Frame), Before);
}

TEST(FrameClicksInCreationMode, TheFirstClickSelectsTheFrameAndTheSecondOpensTheDialog)
{
    FCreationWorld World;
    FPhotoFolder Photos;
    FPhotoDialogStandIn Dialog;
    AStaticMeshActor* Frame = World.Spawn<AStaticMeshActor>("SM_Frame9", FTransform(FVector(600.0, 0.0, 200.0)));
    Frame->GetStaticMeshComponent()->SetStaticMesh(MakeFrameMesh(FString("SM_Frame04"), {"M_Wood", "M_Canvas"}));
    // The click has to hit the frame in the world, so its component needs a collision profile that
    // blocks traces.
    Frame->GetStaticMeshComponent()->SetCollisionProfileName(FName("BlockAll"));
    World.Controller->InitializeAllFrames();
    const FString Photo = Photos.WriteSolidPng("wall.png", 150);
    Dialog.Pick(Photo);

    World.ClickAt(FVector(550.0, 0.0, 200.0));
    // The first click must still reach creation mode's selection while it arms the frame, so both
    // effects are checked before the second click.
    EXPECT_EQ(World.Mode().GetSelectedActor(), Frame);
    EXPECT_TRUE(Dialog.Asked.IsEmpty());
    World.ClickAt(FVector(550.0, 0.0, 200.0));
    EXPECT_EQ(Dialog.Asked.Num(), 1);
    EXPECT_EQ(World.Controller->GetFrameImageSource(Frame), Photo);
}
} // namespace
