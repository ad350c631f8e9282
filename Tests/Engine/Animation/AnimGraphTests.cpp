// Anim instances and their graphs: clip sampling, two-way blends (float and bool alpha), child reset on
// activation, sync groups, the sequence-ended notification and class defaults.
#include "AnimTestRig.h"

#include "Animation/AnimSingleNodeInstance.h"
#include "Object/ObjectGlobals.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace
{
// A failure is reported at the line in this helper, so callers with several cases add a
// SCOPED_TRACE to tell which one failed. It expects rather than asserts, so the remaining cases
// still run.
void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-3)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << "actual " << Actual.ToString().ToUtf8() << ", expected " << Expected.ToString().ToUtf8();
}

} // namespace

// CreateAnimInstanceProxy makes an FTwoPlayerBlendProxy, which is what makes the static_cast in
// Graph() valid: the two must change together. The constructor's 0.12 replaces the member's 0.0,
// so the defaults test can tell that the constructor ran for the class default object.
class UBlendTestInstance : public UAnimInstance
{
    VASTREL_CLASS(UBlendTestInstance, UAnimInstance)

public:
    UBlendTestInstance() { DefaultBlendTime = 0.12f; }
    FAnimInstanceProxy* CreateAnimInstanceProxy() override { return new FTwoPlayerBlendProxy(this); }
    FTwoPlayerBlendProxy& Graph() const { return *static_cast<FTwoPlayerBlendProxy*>(GetProxyOnGameThread()); }

    float DefaultBlendTime = 0.0f;
};

namespace
{
// A world with one rig, taken through BeginPlay but not yet ticked. Tests set sequences and alpha
// through Graph() first and then tick, so the first update already uses them. The mesh and the
// instance class are set before BeginPlay, and Graph() needs the instance to exist.
struct FGraphScene
{
    FWorldFixture World;
    ARigActor* Actor = nullptr;

    FGraphScene()
    {
        Actor = World.Spawn<ARigActor>(FName("Rig"));
        Actor->Mesh->SetSkeletalMesh(AnimTestRig::MakeChainMesh(World.Get()));
        Actor->Mesh->SetAnimInstanceClass(UBlendTestInstance::StaticClass());
        World->BeginPlay();
    }
    FTwoPlayerBlendProxy& Graph() const { return CastChecked<UBlendTestInstance>(Actor->Mesh->GetAnimInstance())->Graph(); }
    FVector Bone(const char* Name) const { return Actor->Mesh->GetBoneLocation(FName(Name), ComponentSpace); }
};
} // namespace

TEST(AnimSequence, SamplingInterpolatesClampsAndLeavesUntrackedBones)
{
    FWorldFixture World;
    USkeletalMesh* Mesh = AnimTestRig::MakeChainMesh(World.Get());
    UAnimSequence* Clip = NewObject<UAnimSequence>(World.Get(), FName("Clip"));
    Clip->SetPlayLength(2.0f);
    FBoneAnimationTrack& Root = Clip->FindOrAddTrack(FName("Root"));
    Root.Translation.AddKey(0.0f, FVector(0, 0, 0));
    Root.Translation.AddKey(2.0f, FVector(0, 0, 40));
    FBoneAnimationTrack& Stepped = Clip->FindOrAddTrack(FName("Tip"));
    Stepped.Scale.Interpolation = EAnimInterpolation::Step;
    Stepped.Scale.AddKey(0.0f, FVector(1, 1, 1));
    Stepped.Scale.AddKey(1.0f, FVector(2, 2, 2));
    // A bone this skeleton lacks is skipped.
    Clip->FindOrAddTrack(FName("Tail")).Translation.AddKey(0.0f, FVector(5, 5, 5));

    struct FCase
    {
        float Time;
        double RootZ;
        double TipScale;
    };
    // Root climbs 20 units a second: 0.5 s gives 10, 0.99 s gives 19.8. Times outside the clip
    // take its ends, so -1 reads 0 and 9 reads 40. Tip's scale steps: still 1 at 0.99 s, 2 from
    // the key at 1 s on.
    const FCase Cases[] = {{-1.0f, 0.0, 1.0}, {0.0f, 0.0, 1.0}, {0.5f, 10.0, 1.0}, {0.99f, 19.8, 1.0}, {1.0f, 20.0, 2.0}, {1.5f, 30.0, 2.0}, {9.0f, 40.0, 2.0}};
    FCompactPose Pose;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Time);
        Clip->GetBonePose(Case.Time, Mesh->GetRefSkeleton(), Pose);
        // Root and Tip only: the Tail track has added no third bone. This one asserts, because the
        // lines below index the pose.
        ASSERT_EQ(Pose.Num(), 2);
        ExpectNear(Pose[0].GetTranslation(), FVector(0, 0, Case.RootZ));
        ExpectNear(Pose[1].GetScale3D(), FVector(Case.TipScale));
        // Tip's translation has no keys and keeps the reference pose.
        ExpectNear(Pose[1].GetTranslation(), FVector(100, 0, 0));
    }
}

TEST(AnimGraph, TwoWayBlendMixesThePoses)
{
    struct FCase
    {
        float Alpha;
        FVector ExpectedRoot;
    };
    // A holds Root at the origin, B at (40, 0, 80).
    const FCase Cases[] = {{0.0f, FVector(0, 0, 0)}, {0.25f, FVector(10, 0, 20)}, {0.5f, FVector(20, 0, 40)}, {1.0f, FVector(40, 0, 80)},
                           {1.5f, FVector(40, 0, 80)}, {-1.0f, FVector(0, 0, 0)}};
    // Alpha is B's share: 0.25 gives (0.25 * 40, 0, 0.25 * 80) = (10, 0, 20). Values out of range
    // are clamped, 1.5 to B alone and -1 to A alone.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Alpha);
        FGraphScene Scene;
        Scene.Graph().PlayerA.SetSequence(AnimTestRig::MakeHold(Scene.World.Get(), FVector(0, 0, 0)));
        Scene.Graph().PlayerB.SetSequence(AnimTestRig::MakeHold(Scene.World.Get(), FVector(40, 0, 80)));
        Scene.Graph().Blend.Alpha = Case.Alpha;
        Scene.World.Tick();
        ExpectNear(Scene.Bone("Root"), Case.ExpectedRoot);
        ExpectNear(Scene.Bone("Tip"), Case.ExpectedRoot + FVector(100, 0, 0));
    }
}

TEST(AnimGraph, BlendedRotationsStayBetweenTheirSources)
{
    FGraphScene Scene;
    // Both players hold still (rate 0): A at 0 degrees, B at the end of its single play, 90 degrees.
    UAnimSequence* Swing = AnimTestRig::MakeSwing(Scene.World.Get());
    Scene.Graph().PlayerA.SetSequence(Swing);
    Scene.Graph().PlayerB.SetSequence(Swing);
    // Without looping, time 1.0 stays the end of the clip. Wrapped round to the start, it would
    // leave both players at 0 degrees and the blend with nothing to mix.
    Scene.Graph().PlayerB.bLoopAnimation = false;
    Scene.Graph().PlayerB.SetAccumulatedTime(1.0f);
    Scene.Graph().PlayerA.PlayRate = Scene.Graph().PlayerB.PlayRate = 0.0f;
    Scene.Graph().Blend.Alpha = 0.5f;
    Scene.World.Tick();
    // Halfway by symmetry: the Tip at 45 degrees.
    ExpectNear(Scene.Bone("Tip"), AnimTestRig::TipAt(45.0));
}

TEST(AnimGraph, BoolAlphaEasesInAndOut)
{
    struct FStep
    {
        bool bEnabled;
        float DeltaTime;
        float ExpectedAlpha;
    };
    struct FCase
    {
        const char* Name;
        EAlphaBlendOption Option;
        TArray<FStep> Steps;
    };
    // Blend in over 0.2 s, out over 0.4 s.
    const FCase Cases[] = {
        {"linear", EAlphaBlendOption::Linear, {{true, 0.1f, 0.5f}, {true, 0.1f, 1.0f}, {true, 0.5f, 1.0f}, {false, 0.1f, 0.75f}, {false, 0.3f, 0.0f}, {false, 1.0f, 0.0f}}},
        {"cubic", EAlphaBlendOption::Cubic, {{true, 0.05f, 0.15625f}, {true, 0.05f, 0.5f}, {true, 0.1f, 1.0f}, {false, 0.1f, 0.84375f}}},
    };
    // The node runs by itself, without a world, and its alpha carries over from step to step.
    // Linear: 0.1 s of the 0.2 s blend in gives 0.5; later 0.1 s of the 0.4 s blend out takes off
    // a quarter, leaving 0.75. Cubic shapes the same progress t as 3t^2 - 2t^3: t = 0.25 gives
    // 0.1875 - 0.03125 = 0.15625, and t = 0.75 on the way out gives 0.84375.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FAnimNode_TwoWayBlend Blend;
        Blend.AlphaInputType = EAnimAlphaInputType::Bool;
        Blend.AlphaBoolBlend = FInputAlphaBoolBlend{0.2f, 0.4f, Case.Option};
        Blend.Initialize_AnyThread(FAnimationInitializeContext(nullptr));
        for (const FStep& Step : Case.Steps)
        {
            Blend.bAlphaBoolEnabled = Step.bEnabled;
            Blend.Update_AnyThread(FAnimationUpdateContext(nullptr, Step.DeltaTime));
            EXPECT_NEAR(Blend.GetInternalBlendAlpha(), Step.ExpectedAlpha, 1e-5);
        }
    }
}

TEST(AnimGraph, ChildrenRestartOnActivationOnlyWhenAsked)
{
    struct FCase
    {
        bool bReset;
        double ExpectedDegrees;
    };
    const FCase Cases[] = {{true, 0.0}, {false, 45.0}};
    // B swings for 0.5 s to 45 degrees, then rests at alpha 0. On its return it starts over when
    // asked to reset and otherwise goes on from 45. Had it been updated during the rest, it would
    // stand at 0.75 s and the second case would fail.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.bReset);
        FGraphScene Scene;
        FTwoPlayerBlendProxy& Graph = Scene.Graph();
        Graph.PlayerA.SetSequence(AnimTestRig::MakeHold(Scene.World.Get(), FVector::ZeroVector));
        Graph.PlayerB.SetSequence(AnimTestRig::MakeSwing(Scene.World.Get()));
        Graph.Blend.bResetChildOnActivation = Case.bReset;
        Graph.Blend.Alpha = 1.0f;
        Scene.World.Tick(0.5f);
        // B rests while A plays alone, then comes back.
        Graph.Blend.Alpha = 0.0f;
        Scene.World.Tick(0.25f);
        Graph.Blend.Alpha = 1.0f;
        // A tick of no time activates B again without moving it on, so the pose shows exactly
        // where it resumes.
        Scene.World.Tick(0.0f);
        ExpectNear(Scene.Bone("Tip"), AnimTestRig::TipAt(Case.ExpectedDegrees));
    }
}

TEST(AnimGraph, SyncGroupFollowersTakeTheLeadersNormalisedTime)
{
    struct FCase
    {
        const char* Name;
        float Alpha;
        EAnimGroupRole RoleA;
        float ExpectedTimeA;
        float ExpectedTimeB;
    };
    // A is 1 s long, B 2 s; one update of 0.5 s at rate 1.
    const FCase Cases[] = {
        {"heavier B leads", 0.75f, EAnimGroupRole::CanBeLeader, 0.25f, 0.5f},
        {"heavier A leads", 0.25f, EAnimGroupRole::CanBeLeader, 0.5f, 1.0f},
        {"a follower never leads", 0.25f, EAnimGroupRole::AlwaysFollower, 0.25f, 0.5f},
        {"an always-leader leads though lighter", 0.75f, EAnimGroupRole::AlwaysLeader, 0.5f, 1.0f},
    };
    // Alpha is B's weight, 1 - alpha is A's. When B leads, it reaches 0.5 s of 2 s, a quarter, and
    // A is put at a quarter of 1 s. When A leads, it reaches half its length and B is put at 1.0
    // s. Unsynced, both would stand at 0.5 s, which no row expects.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FGraphScene Scene;
        FTwoPlayerBlendProxy& Graph = Scene.Graph();
        Graph.PlayerA.SetSequence(AnimTestRig::MakeSwing(Scene.World.Get(), 1.0f));
        Graph.PlayerB.SetSequence(AnimTestRig::MakeSwing(Scene.World.Get(), 2.0f));
        for (FAnimNode_SequencePlayer* Player : {&Graph.PlayerA, &Graph.PlayerB})
        {
            Player->GroupName = FName("Locomotion");
            Player->Method = EAnimSyncMethod::SyncGroup;
        }
        Graph.PlayerA.GroupRole = Case.RoleA;
        Graph.Blend.Alpha = Case.Alpha;
        Scene.World.Tick(0.5f);
        EXPECT_NEAR(Graph.PlayerA.GetAccumulatedTime(), Case.ExpectedTimeA, 1e-5);
        EXPECT_NEAR(Graph.PlayerB.GetAccumulatedTime(), Case.ExpectedTimeB, 1e-5);
    }
}

TEST(AnimInstance, NonLoopingSequenceReportsItsEndOnce)
{
    struct FCase
    {
        bool bLooping;
        bool bExpectEnded;
    };
    for (const FCase Case : {FCase{false, true}, FCase{true, false}})
    {
        SCOPED_TRACE(Case.bLooping);
        FWorldFixture World;
        ARigActor* Actor = World.Spawn<ARigActor>(FName("Rig"));
        Actor->Mesh->SetSkeletalMesh(AnimTestRig::MakeChainMesh(World.Get()));
        UAnimSequence* Swing = AnimTestRig::MakeSwing(World.Get());
        World->BeginPlay();
        Actor->Mesh->PlayAnimation(Swing, Case.bLooping);
        TArray<UAnimSequence*> Ended;
        Actor->Mesh->GetAnimInstance()->OnSequenceEnded.AddLambda([&Ended](UAnimSequence* Sequence) { Ended.Add(Sequence); });
        // 2.5 s on a 1 s clip: the single play must not report its end again in the 1.5 s left
        // over, and the looping one passes its end twice without a report.
        World.Tick(0.1f, 25);
        EXPECT_EQ(Ended, Case.bExpectEnded ? TArray<UAnimSequence*>{Swing} : TArray<UAnimSequence*>{});
        EXPECT_EQ(Actor->Mesh->IsPlaying(), Case.bLooping);
        // Playing it again restarts it, and it ends again.
        Actor->Mesh->PlayAnimation(Swing, Case.bLooping);
        // The listener is not bound again, so the second end is counted only if the replay uses
        // the same anim instance. 1.5 s is enough for one more end, not two.
        World.Tick(0.1f, 15);
        EXPECT_EQ(Ended.Num(), Case.bExpectEnded ? 2 : 0);
    }
}

TEST(AnimInstance, ClassDefaultsAreReadableWithoutAProxy)
{
    // The class default object is constructed but belongs to no mesh, so it has no component and
    // is not initialised. A value of 0.0 here would mean that only the member's initialiser had
    // applied.
    const UBlendTestInstance* Defaults = GetDefault<UBlendTestInstance>();
    ASSERT_NE(Defaults, nullptr);
    EXPECT_FLOAT_EQ(Defaults->DefaultBlendTime, 0.12f);
    EXPECT_FALSE(Defaults->IsInitialized());
    EXPECT_EQ(Defaults->GetSkelMeshComponent(), nullptr);
}
