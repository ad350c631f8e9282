// The locomotion blend graph of UBrannockAnimInstance on the test character: the easing rule as a table, and
// the blends and play rates the proxy drives from the pawn's speed and fall.
#include "FrameTestWorld.h"

#include "Animation/SkeletalMeshComponent.h"
#include "Frame/BrannockAnimInstance.h"
#include "Frame/BrannockAnimInstanceProxy.h"
#include "Object/ObjectGlobals.h"

#include <gtest/gtest.h>

TEST(FrameAnimGraph, AlphasEaseByTheirRisingAndFallingRates)
{
    struct FCase
    {
        const char* Label;
        float Current, Target, Rising, Falling, DeltaSeconds, Expected;
    } const Cases[] = {
        {"rising uses the rising rate", 0.0f, 1.0f, 10.0f, 7.0f, 0.05f, 0.5f},
        {"falling uses the falling rate", 1.0f, 0.0f, 10.0f, 7.0f, 0.05f, 0.65f},
        {"a long frame lands on the target", 0.0f, 1.0f, 10.0f, 7.0f, 1.0f, 1.0f},
        {"within 1e-4 snaps", 0.99995f, 1.0f, 10.0f, 7.0f, 0.0f, 1.0f},
        {"just outside 1e-4 does not", 0.9998f, 1.0f, 10.0f, 7.0f, 0.0f, 0.9998f},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FBrannockAnimInstanceProxy::EaseAlpha(Case.Current, Case.Target, Case.Rising, Case.Falling, Case.DeltaSeconds), Case.Expected, 1e-6f)
            << Case.Label;
    }
}

TEST(FrameAnimGraph, SpeedAndFallDriveTheBlendsAndRates)
{
    FFrameWorld Frame;
    Frame.Start();
    UBrannockAnimInstance* Graph = NewObject<UBrannockAnimInstance>(Frame.Character->GetMesh());
    Graph->InitializeAnimation();
    auto* Proxy = static_cast<FBrannockAnimInstanceProxy*>(Graph->GetProxyOnGameThread());
    ASSERT_NE(Proxy, nullptr);
    EXPECT_EQ(Proxy->GetCustomRootNode(), &Graph->RootNode);
    const auto Update = [&](int32 Steps) {
        for (int32 Step = 0; Step < Steps; ++Step) Graph->UpdateAnimation(1.0f / 60.0f);
    };

    // Running at 600 cm/s: the move alpha rises at 10/s, the run alpha toward (600 - 390) / 510 at 6.5/s.
    Frame.Movement()->Velocity = FVector(600.0, 0.0, 0.0);
    Update(1);
    EXPECT_NEAR(Graph->IdleMoveBlend.Alpha, 10.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(Graph->WalkRunBlend.Alpha, 6.5f / 60.0f * (210.0f / 510.0f), 1e-5f);
    EXPECT_FLOAT_EQ(Graph->WalkNode.PlayRate, 1.3f);
    EXPECT_FLOAT_EQ(Graph->RunNode.PlayRate, 0.72f);
    Update(180);
    EXPECT_FLOAT_EQ(Graph->IdleMoveBlend.Alpha, 1.0f);
    EXPECT_NEAR(Graph->WalkRunBlend.Alpha, 210.0f / 510.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Graph->JumpBlend.GetInternalBlendAlpha(), 0.0f);

    // Falling blends the jump in through the root over 0.12 s.
    Frame.Movement()->SetMovementMode(MOVE_Falling);
    Update(10);
    EXPECT_TRUE(Graph->JumpBlend.bAlphaBoolEnabled);
    EXPECT_FLOAT_EQ(Graph->JumpBlend.GetInternalBlendAlpha(), 1.0f);

    // Standing still: the move alpha falls at 7/s and the walk cycle goes back to its own pace.
    Frame.Movement()->SetMovementMode(MOVE_Walking);
    Frame.Movement()->Velocity = FVector::ZeroVector;
    Update(1);
    EXPECT_NEAR(Graph->IdleMoveBlend.Alpha, 1.0f - 7.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Graph->WalkNode.PlayRate, 1.0f);
    EXPECT_FALSE(Graph->JumpBlend.bAlphaBoolEnabled);
}
