// The skeletal mesh component in a headless world: single-node playback, rates, pose ticking without a
// renderer, bone and socket queries and bounds.
#include "AnimTestRig.h"

#include "Animation/AnimSingleNodeInstance.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace
{
// World, actor and clip for one case. The cases build a scene of their own, so playback position,
// rates and visibility never carry over from the case before.
struct FRigScene
{
    FWorldFixture World;
    ARigActor* Actor = nullptr;
    UAnimSequence* Swing = nullptr;

    // The default height of 50 keeps world space and component space apart, so a query that
    // answers in the wrong space fails its check. The mesh is set before BeginPlay, so play begins
    // with bones in place.
    explicit FRigScene(const FVector& ActorLocation = FVector(0, 0, 50))
    {
        Actor = World.Spawn<ARigActor>(FName("Rig"), FTransform(ActorLocation));
        Actor->Mesh->SetSkeletalMesh(AnimTestRig::MakeChainMesh(World.Get()));
        Swing = AnimTestRig::MakeSwing(World.Get());
        World->BeginPlay();
    }
    USkeletalMeshComponent* Mesh() const { return Actor->Mesh.Get(); }
    FVector TipWorld() const { return Mesh()->GetBoneLocation(FName("Tip")); }
    // Adding the location is enough because the actor is spawned without rotation or scale. At 90
    // degrees the tip is at (0, 100, 0) in the component, so the default scene expects (0, 100,
    // 50).
    FVector ExpectedTipWorld(double Degrees) const { return AnimTestRig::TipAt(Degrees) + Actor->GetActorLocation(); }
};

// Ticks in 1/32 s steps: binary fractions, so the clock lands exactly on the times the cases ask for.
void Advance(FRigScene& Scene, float Seconds)
{
    // Callers should pass multiples of 1/32 s: 0.25 gives exactly 8 frames, while 0.9 would round
    // from 28.8 to 29 frames and run 0.90625 s.
    const int32 Frames = int32(std::lround(Seconds * 32.0f));
    Scene.World.Tick(1.0f / 32.0f, Frames);
}

void ExpectNear(const FVector& Actual, const FVector& Expected)
{
    EXPECT_TRUE(Actual.Equals(Expected, 1e-3)) << "actual " << Actual.ToString().ToUtf8() << ", expected " << Expected.ToString().ToUtf8();
}
} // namespace

TEST(SkeletalMeshComponent, ChainFollowsTheClipWithAndWithoutLooping)
{
    struct FCase
    {
        bool bLooping;
        float Seconds;
        double ExpectedDegrees;
    };
    // The swing turns 90 degrees in one second, so 0.25 s gives 22.5. At exactly 1 s a looping
    // clip is already back at 0, while a clip that plays once holds 90 from there on; 1.25 s
    // looping is 0.25 s into the second round.
    const FCase Cases[] = {
        {true, 0.0f, 0.0},   {true, 0.25f, 22.5},  {true, 0.5f, 45.0},  {true, 1.0f, 0.0},    {true, 1.25f, 22.5},
        {false, 0.0f, 0.0},  {false, 0.25f, 22.5}, {false, 1.0f, 90.0}, {false, 1.25f, 90.0}, {false, 3.0f, 90.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "looping " << Case.bLooping << " at " << Case.Seconds << " s");
        FRigScene Scene;
        Scene.Mesh()->PlayAnimation(Scene.Swing, Case.bLooping);
        Advance(Scene, Case.Seconds);
        ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(Case.ExpectedDegrees));
        // The same bone is read again without the actor's location, which ties both coordinate
        // spaces to one pose.
        ExpectNear(Scene.Mesh()->GetBoneLocation(FName("Tip"), ComponentSpace), AnimTestRig::TipAt(Case.ExpectedDegrees));
    }
}

TEST(SkeletalMeshComponent, RatesScaleTime)
{
    struct FCase
    {
        const char* Name;
        float PlayRate;
        float GlobalRate;
        // The angle is 0.25 s times play rate times global rate times 90: 0.25 * 2 * 90 = 45 and
        // 0.25 * 0.5 * 90 = 11.25. At rate -1 the position is -0.25, which wraps to 0.75 and gives
        // 67.5.
        double ExpectedDegrees;
    };
    // A quarter second of ticks in every case.
    const FCase Cases[] = {
        {"normal", 1.0f, 1.0f, 22.5},
        {"play rate 2 halves the time", 2.0f, 1.0f, 45.0},
        {"global rate 0.5", 1.0f, 0.5f, 11.25},
        {"global rate 0 freezes", 1.0f, 0.0f, 0.0},
        {"backwards wraps when looping", -1.0f, 1.0f, 67.5},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRigScene Scene;
        Scene.Mesh()->PlayAnimation(Scene.Swing, true);
        // Both rates are in place before the first tick, so the whole quarter second runs under
        // them.
        Scene.Mesh()->SetPlayRate(Case.PlayRate);
        Scene.Mesh()->GlobalAnimRateScale = Case.GlobalRate;
        Advance(Scene, 0.25f);
        ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(Case.ExpectedDegrees));
    }
}

TEST(SkeletalMeshComponent, RateScaleZeroHoldsAPoseAndPositionsSetIt)
{
    FRigScene Scene;
    Scene.Mesh()->PlayAnimation(Scene.Swing, true);
    Advance(Scene, 0.5f);
    // The clip is still playing here, but its steps are scaled to nothing. Without the freeze the
    // next half second would take the looping clip to 1 s and back to 0 degrees.
    Scene.Mesh()->GlobalAnimRateScale = 0.0f;
    Advance(Scene, 0.5f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(45.0));
    EXPECT_FLOAT_EQ(Scene.Mesh()->GetPosition(), 0.5f);

    // A position set while frozen shows at once and stays.
    Scene.Mesh()->SetPosition(0.0f);
    // No tick runs between the call and this check, so SetPosition itself has to bring the bones
    // up to date.
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(0.0));
    Advance(Scene, 0.25f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(0.0));
}

TEST(SkeletalMeshComponent, StopAndSetAnimationHoldThePose)
{
    FRigScene Scene;
    Scene.Mesh()->PlayAnimation(Scene.Swing, true);
    Advance(Scene, 0.25f);
    Scene.Mesh()->Stop();
    // Had playback gone on, the clip would stand at 0.75 s and 67.5 degrees.
    Advance(Scene, 0.5f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(22.5));

    // SetAnimation rewinds without playing; Play resumes from there.
    Scene.Mesh()->SetAnimation(Scene.Swing);
    // If SetAnimation started playback, this quarter second would show 22.5 degrees instead of 0.
    Advance(Scene, 0.25f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(0.0));
    Scene.Mesh()->Play(true);
    // Half a second from the rewound start gives 45 degrees; continuing from the old position of
    // 0.25 s would give 67.5.
    Advance(Scene, 0.5f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(45.0));
}

TEST(SkeletalMeshComponent, UnrenderedComponentFollowsUnlessToldToWaitForRendering)
{
    struct FCase
    {
        EVisibilityBasedAnimTickOption Option;
        double ExpectedDegrees;
    };
    // Half a second of swing is 45 degrees. Both Always options must report that pose to bone and
    // socket queries although nothing is drawn; the third leaves the component at rest.
    const FCase Cases[] = {
        {EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones, 45.0},
        {EVisibilityBasedAnimTickOption::AlwaysTickPose, 45.0},
        {EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int(Case.Option));
        FRigScene Scene;
        Scene.Mesh()->VisibilityBasedAnimTickOption = Case.Option;
        Scene.Mesh()->SetVisibility(false);
        Scene.Mesh()->PlayAnimation(Scene.Swing, true);
        Advance(Scene, 0.5f);
        // Guards the premise: a component that counted as rendered would animate under all three
        // options and the last case would prove nothing.
        ASSERT_FALSE(Scene.Mesh()->WasRecentlyRendered());
        ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(Case.ExpectedDegrees));
        ExpectNear(Scene.Mesh()->GetSocketTransform(FName("Tip"), RTS_Component).GetLocation(), AnimTestRig::TipAt(Case.ExpectedDegrees));
    }
}

TEST(SkeletalMeshComponent, UnknownNamesMissClearly)
{
    FRigScene Scene;
    USkeletalMeshComponent* Mesh = Scene.Mesh();
    Mesh->PlayAnimation(Scene.Swing, true);
    Advance(Scene, 0.25f);
    // An unrelated name, a real name with one character too many, and the word None: a near match
    // must miss just as plainly as a wrong name.
    for (const char* Name : {"NoSuchBone", "tip_", "None"})
    {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Mesh->GetBoneIndex(FName(Name)), INDEX_NONE);
        EXPECT_FALSE(Mesh->DoesSocketExist(FName(Name)));
        EXPECT_TRUE(Mesh->GetParentBone(FName(Name)).IsNone());
        // A missed bone falls back to the component's origin. The scene stands at height 50, so a
        // fallback to the world origin would be caught here.
        ExpectNear(Mesh->GetBoneLocation(FName(Name)), Mesh->GetComponentLocation());
        ExpectNear(Mesh->GetBoneLocation(FName(Name), ComponentSpace), FVector::ZeroVector);
    }
    // Names are case-insensitive, as every FName.
    EXPECT_EQ(Mesh->GetBoneIndex(FName("tip")), 1);
    EXPECT_EQ(Mesh->GetParentBone(FName("Tip")), FName("Root"));
    // An index past the end of the chain gives the none name, so callers can pass an unchecked
    // index.
    EXPECT_TRUE(Mesh->GetBoneName(7).IsNone());
}

TEST(SkeletalMeshComponent, SocketsRideTheirBones)
{
    FRigScene Scene;
    USkeletalMesh* Asset = Scene.Mesh()->GetSkeletalMeshAsset();
    // The socket joins the asset after the component has taken the mesh, so the component must
    // look sockets up in the asset when asked.
    Asset->Sockets.Add(FSkeletalMeshSocket{FName("Hand"), FName("Tip"), FTransform(FVector(0, 10, 0))});
    // Playing once matters here: a looping clip would be back at 0 degrees after one second, with
    // the hand at (100, 10, 0).
    Scene.Mesh()->PlayAnimation(Scene.Swing, false);
    Advance(Scene, 1.0f);
    // Root turned 90 degrees: Tip at (0, 100), its local +Y now points along -X.
    EXPECT_TRUE(Scene.Mesh()->DoesSocketExist(FName("Hand")));
    ExpectNear(Scene.Mesh()->GetSocketLocation(FName("Hand")), FVector(-10, 100, 0) + Scene.Actor->GetActorLocation());
    // Relative to the actor, the (0, 0, 50) added in the world check drops out.
    ExpectNear(Scene.Mesh()->GetSocketTransform(FName("Hand"), RTS_Actor).GetLocation(), FVector(-10, 100, 0));
}

TEST(SkeletalMeshComponent, BoundsFollowThePose)
{
    // With the actor at the origin, the world bounds can be compared with mesh coordinates
    // directly.
    FRigScene Scene(FVector::ZeroVector);
    // The end vertex sits 10 cm past Tip: 110 cm along X at rest, 110 cm along Y after the swing.
    const FBox Rest = Scene.Mesh()->GetBounds().GetBox();
    EXPECT_NEAR(Rest.Max.X, 110.0, 1e-6);
    EXPECT_NEAR(Rest.Max.Y, 0.0, 1e-6);
    Scene.Mesh()->PlayAnimation(Scene.Swing, false);
    Advance(Scene, 1.0f);
    const FBox Posed = Scene.Mesh()->GetBounds().GetBox();
    EXPECT_NEAR(Posed.Max.Y, 110.0, 1e-3);
    // The X extent has to shrink to 0 as well, which shows that the bounds are rebuilt from the
    // pose and not merged with the rest box.
    EXPECT_NEAR(Posed.Max.X, 0.0, 1e-3);
}

TEST(SkeletalMeshComponent, MeshChangesKeepSingleNodePlayback)
{
    FRigScene Scene;
    Scene.Mesh()->PlayAnimation(Scene.Swing, true);
    Scene.Mesh()->SetPlayRate(0.5f);
    Advance(Scene, 0.5f);

    // A new mesh resets the pose but the instance carries the clip, rate and position over.
    Scene.Mesh()->SetSkeletalMesh(AnimTestRig::MakeChainMesh(Scene.World.Get(), 3));
    EXPECT_EQ(Scene.Mesh()->GetNumBones(), 3);
    ASSERT_NE(Scene.Mesh()->GetSingleNodeInstance(), nullptr);
    EXPECT_EQ(Scene.Mesh()->GetSingleNodeInstance()->GetAnimationAsset(), Scene.Swing);
    // At half rate the first half second reached 0.25 s, and this one reaches 0.5 s, or 45
    // degrees. A lost position would give 22.5 and a lost rate 67.5.
    Advance(Scene, 0.5f);
    ExpectNear(Scene.TipWorld(), Scene.ExpectedTipWorld(45.0));

    // Without a mesh there is no instance and playback calls do nothing.
    Scene.Mesh()->SetSkeletalMesh(nullptr);
    EXPECT_EQ(Scene.Mesh()->GetAnimInstance(), nullptr);
    Scene.Mesh()->PlayAnimation(Scene.Swing, true);
    EXPECT_FALSE(Scene.Mesh()->IsPlaying());
    EXPECT_EQ(Scene.Mesh()->GetNumBones(), 0);
}
