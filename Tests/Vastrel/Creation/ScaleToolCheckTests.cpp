// The scale tool's self-check on picture frames: it passes on a turned, scaled frame, refuses what is not a frame,
// and leaves the frame, the tool and the selection as it found them.
#include "CreationTestWorld.h"

namespace
{
// The tests here put UCorvaneCreationModeComponent through its distance measurement and then
// through VerifyScaleTool, with one accepted frame and three refused inputs. AddTurnedFrame
// supplies the accepted kind of actor: a prop flagged bCustomFrame whose transform is set as a
// whole after creation. ExpectSameTransform then compares a copy of the transform taken before the
// check with the actor afterwards. Each test builds its own FCreationWorld, so selection and tool
// start fresh.
ACorvaneCreatedProp* AddTurnedFrame(FCreationWorld& World, const FTransform& Transform)
{
    ACorvaneCreatedProp* Frame = World.AddProp("FrameCheckBox", Transform.GetLocation(), FVector(50.0, 2.5, 40.0));
    Frame->bCustomFrame = true;
    Frame->SetActorTransform(Transform);
    return Frame;
}

void ExpectSameTransform(const FTransform& Actual, const FTransform& Expected)
{
    // Looser than the other two because coordinates run to hundreds of cm, where restoring loses
    // more digits.
    EXPECT_TRUE(Actual.GetLocation().Equals(Expected.GetLocation(), 1e-6));
    EXPECT_TRUE(Actual.GetScale3D().Equals(Expected.GetScale3D(), 1e-9));
    EXPECT_TRUE(Actual.GetRotation().Equals(Expected.GetRotation(), 1e-9));
}
} // namespace

TEST(CreationScaleToolCheck, MeasuredDistancesFollowTheWholeTransform)
{
    FCreationWorld World;
    ACorvaneCreatedProp* Prop = World.AddProp("MeasureBox", FVector(800.0, 0.0, 100.0));
    Prop->SetActorTransform(FTransform(FRotator(0.0, 90.0, 0.0), FVector(800.0, 0.0, 100.0), FVector(2.0, 1.0, 3.0)));
    // The points lie 100 apart on local X and the X scale is 2, hence 200; yaw and translation do
    // not change a length.
    EXPECT_NEAR(UCorvaneCreationModeComponent::MeasureTransformedDistance(Prop, FVector(50.0, 0.0, 0.0), FVector(-50.0, 0.0, 0.0)), 200.0, 1e-9);
    EXPECT_NEAR(UCorvaneCreationModeComponent::MeasureTransformedDistance(Prop, FVector(0.0, 0.0, 10.0), FVector(0.0, 0.0, -10.0)), 60.0, 1e-9);
    // Without an actor the points count as they are: a 3-4-5 triangle.
    EXPECT_NEAR(UCorvaneCreationModeComponent::MeasureTransformedDistance(nullptr, FVector(3.0, 0.0, 0.0), FVector(0.0, 4.0, 0.0)), 5.0, 1e-12);
}

TEST(CreationScaleToolCheck, ATurnedScaledFramePassesAndIsPutBack)
{
    FCreationWorld World;
    AStaticMeshActor* Other = World.AddLevelBox("OtherBox", FVector(900.0, 400.0, 100.0));
    const FTransform Placed(FRotator(0.0, 137.0, 0.0), FVector(900.0, 0.0, 150.0), FVector(2.4, 1.0, 1.35));
    ACorvaneCreatedProp* Frame = AddTurnedFrame(World, Placed);
    // Selection and tool both differ from a fresh world's (nothing, Translate), so a check that
    // merely reset them would fail below.
    World.Mode().SetSelectedActor(Other);
    World.Mode().SetCreationTool(ECorvaneCreationTool::Rotate);

    EXPECT_TRUE(World.Mode().VerifyScaleTool(Frame));
    ExpectSameTransform(Frame->GetActorTransform(), Placed);
    EXPECT_EQ(World.Mode().GetSelectedActor(), Other);
    EXPECT_EQ(World.Mode().CurrentTool, ECorvaneCreationTool::Rotate);
}

TEST(CreationScaleToolCheck, WhatIsNotAFrameFailsUntouched)
{
    FCreationWorld World;
    ACorvaneCreatedProp* Plain = World.AddProp("PlainBox", FVector(900.0, 0.0, 100.0));
    const FTransform Before = Plain->GetActorTransform();
    // Spawned directly instead of through AddProp, so it carries the frame flag but no mesh.
    ACorvaneCreatedProp* Bare = World.World.Spawn<ACorvaneCreatedProp>();
    Bare->bCustomFrame = true;
    const struct
    {
        AActor* Actor;
        const char* What;
    } Cases[] = {{Plain, "a prop that is no frame"}, {Bare, "a frame without a mesh"}, {nullptr, "nothing"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_FALSE(World.Mode().VerifyScaleTool(Case.Actor));
        EXPECT_EQ(World.Mode().GetSelectedActor(), nullptr);
        EXPECT_EQ(World.Mode().CurrentTool, ECorvaneCreationTool::Translate);
    }
    ExpectSameTransform(Plain->GetActorTransform(), Before);
}
