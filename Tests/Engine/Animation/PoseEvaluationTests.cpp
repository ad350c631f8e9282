// The per-frame pose path: key lookups that start from the last sample's keys, component-space composition and
// pose blending in wide registers (held to the FTransform / FQuat results to the bit), and blend nodes nested
// inside each other, each with a pose of its own.
#include "AnimTestRig.h"

#include "Object/ObjectGlobals.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
void ExpectSame(const FTransform& Actual, const FTransform& Expected)
{
    EXPECT_EQ(Actual.GetRotation(), Expected.GetRotation()) << Actual.ToString().ToUtf8() << " vs " << Expected.ToString().ToUtf8();
    EXPECT_EQ(Actual.GetTranslation(), Expected.GetTranslation()) << Actual.ToString().ToUtf8() << " vs " << Expected.ToString().ToUtf8();
    EXPECT_EQ(Actual.GetScale3D(), Expected.GetScale3D()) << Actual.ToString().ToUtf8() << " vs " << Expected.ToString().ToUtf8();
}

FQuat Turn(double X, double Y, double Z, double Degrees)
{
    return FQuat(FVector(X, Y, Z).GetSafeNormal(), FMath::DegreesToRadians(Degrees));
}
} // namespace

TEST(AnimSequence, KeyHintsNeverChangeTheSample)
{
    // Uneven keys with a repeated time (a jump at 0.5 s), rotations a few degrees apart.
    const float Times[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.5f, 0.8f, 1.0f};
    TAnimChannel<FVector> Linear, Step;
    TAnimChannel<FQuat> Rotation;
    Step.Interpolation = EAnimInterpolation::Step;
    for (int32 Key = 0; Key < 7; ++Key)
    {
        Linear.AddKey(Times[Key], FVector(10.0 * Key, -3.0 * Key * Key, Key == 4 ? 100.0 : 1.0));
        Step.AddKey(Times[Key], FVector(Key));
        Rotation.AddKey(Times[Key], Turn(1, 2, 3, 4.0 * Key));
    }
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float SampleTimes[] = {-1.0f, 0.0f, 0.05f, 0.1f, 0.2f, 0.25f, 0.49f, 0.5f, 0.6f, 0.99f, 1.0f, 3.0f, NaN};
    const int32 Hints[] = {INDEX_NONE, -7, 0, 1, 2, 3, 4, 5, 6, 99};
    for (const float Time : SampleTimes)
    {
        SCOPED_TRACE(Time);
        const FVector Fresh = Linear.Evaluate(Time);
        for (const int32 Hint : Hints)
        {
            SCOPED_TRACE(Hint);
            int32 LinearHint = Hint, StepHint = Hint, RotationHint = Hint;
            EXPECT_EQ(Linear.Evaluate(Time, LinearHint), Fresh);
            EXPECT_EQ(Step.Evaluate(Time, StepHint), Step.Evaluate(Time));
            EXPECT_EQ(Rotation.Evaluate(Time, RotationHint), Rotation.Evaluate(Time));
        }
    }
    // Against the keys themselves: inside a span, at a key, after the repeated time, outside and for a NaN.
    EXPECT_TRUE(Linear.Evaluate(0.175f).Equals(FVector(15, -7.5, 1), 1e-5));
    EXPECT_EQ(Linear.Evaluate(0.25f), FVector(20, -12, 1));
    EXPECT_TRUE(Linear.Evaluate(0.65f).Equals(FVector(45, -61.5, 50.5), 1e-4));
    EXPECT_EQ(Linear.Evaluate(3.0f), FVector(60, -108, 1));
    EXPECT_EQ(Linear.Evaluate(NaN), FVector(0, 0, 1));
    EXPECT_EQ(Step.Evaluate(0.5f), FVector(4));

    // A hint carried along playback, forwards, backwards and wrapping, always agrees with a fresh lookup.
    int32 Carried = INDEX_NONE;
    for (int32 Frame = 0; Frame < 200; ++Frame)
    {
        const float Time = std::fmod(Frame * 0.037f, 1.0f) * (Frame < 120 ? 1.0f : -1.0f) + (Frame < 120 ? 0.0f : 1.0f);
        EXPECT_EQ(Rotation.Evaluate(Time, Carried), Rotation.Evaluate(Time)) << "frame " << Frame;
    }
}

TEST(AnimSequence, PoseSamplingMatchesEachChannelsOwnLookup)
{
    // Channels on shared and on their own key times, linear and step, a single key, an empty channel, a bone
    // without a track and a track for a bone the skeleton lacks. The shared times carry more rotations than one
    // group of four, with keys a few degrees apart, far apart and flipped to the opposite sign. The pose gives
    // each bone what its channels give alone, to the bit.
    FWorldFixture World;
    constexpr int32 BoneCount = 8;
    FReferenceSkeleton Skeleton;
    for (int32 Bone = 0; Bone < BoneCount; ++Bone)
        Skeleton.AddBone(FName(FString::Printf("B%d", Bone)), Bone - 1, FTransform(Turn(1, Bone, 0, 7.0 * Bone), FVector(5.0 * Bone, 1, 0), FVector(1, 2, 3)));
    UAnimSequence* Clip = NewObject<UAnimSequence>(World.Get(), FName("Mixed"));
    Clip->SetPlayLength(1.0f);
    const float Even[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const float Uneven[] = {0.0f, 0.1f, 0.4f, 0.4f, 0.9f};
    struct FRotationCase
    {
        const char* Bone;
        const float* Times;
        double DegreesPerKey;
        bool bNegateOddKeys;
        EAnimInterpolation Interpolation;
    };
    const FRotationCase Rotations[] = {
        {"B0", Even, 3.0, false, EAnimInterpolation::Linear},   {"B1", Uneven, 40.0, false, EAnimInterpolation::Linear},
        {"B2", Even, 10.0, false, EAnimInterpolation::Step},    {"B3", Even, 40.0, false, EAnimInterpolation::Linear},
        {"B4", Even, 2.0, true, EAnimInterpolation::Linear},    {"B5", Even, 150.0, false, EAnimInterpolation::Linear},
        {"B6", Even, 1.0, true, EAnimInterpolation::Linear},
    };
    // Every track first: adding one may move the others.
    for (const FRotationCase& Case : Rotations) Clip->FindOrAddTrack(FName(Case.Bone));
    Clip->FindOrAddTrack(FName("NotInSkeleton"));
    for (const FRotationCase& Case : Rotations)
    {
        TAnimChannel<FQuat>& Channel = Clip->FindOrAddTrack(FName(Case.Bone)).Rotation;
        Channel.Interpolation = Case.Interpolation;
        for (int32 Key = 0; Key < 5; ++Key)
            Channel.AddKey(Case.Times[Key], Turn(Key, 1, 2, Case.DegreesPerKey * Key) * (Case.bNegateOddKeys && Key % 2 ? -1.0 : 1.0));
    }
    for (const char* Bone : {"B0", "B3", "B4", "B6", "NotInSkeleton"})
        for (int32 Key = 0; Key < 5; ++Key) Clip->FindOrAddTrack(FName(Bone)).Translation.AddKey(Even[Key], FVector(Key, 2.0 * Key, -Key));
    for (int32 Key = 0; Key < 5; ++Key)
    {
        Clip->FindOrAddTrack(FName("B1")).Scale.AddKey(Uneven[Key], FVector(1.0 + Key, 1.0, 0.5));
        Clip->FindOrAddTrack(FName("B5")).Scale.AddKey(Even[Key], FVector(1.0, 0.5 * Key, 2.0));
    }
    Clip->FindOrAddTrack(FName("B2")).Translation.AddKey(0.3f, FVector(7, 7, 7));
    // B7 has no track.

    auto Expected = [&](int32 Bone, float Time)
    {
        const FTransform& Ref = Skeleton.GetRefBonePose()[Bone];
        const FBoneAnimationTrack* Track = Clip->FindTrack(Skeleton.GetBoneName(Bone));
        if (!Track) return Ref;
        return FTransform(Track->Rotation.IsEmpty() ? Ref.GetRotation() : Track->Rotation.Evaluate(Time),
                          Track->Translation.IsEmpty() ? Ref.GetTranslation() : Track->Translation.Evaluate(Time),
                          Track->Scale.IsEmpty() ? Ref.GetScale3D() : Track->Scale.Evaluate(Time));
    };
    FAnimSequenceBinding Binding;
    FCompactPose Pose;
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        const float Time = Frame < 40 ? Frame * 0.031f - 0.1f : 1.2f - (Frame - 40) * 0.07f;
        SCOPED_TRACE(Time);
        Pose.ResetToRefPose(Skeleton);
        Clip->SampleTracks(Time, Binding, Pose);
        for (int32 Bone = 0; Bone < BoneCount; ++Bone)
        {
            SCOPED_TRACE(Bone);
            ExpectSame(Pose[Bone], Expected(Bone, FMath::Clamp(Time, 0.0f, 1.0f)));
        }
    }
}

TEST(AnimSequence, BindingFollowsEditsOtherClipsAndOtherSkeletons)
{
    FWorldFixture World;
    const USkeletalMesh* Chain = AnimTestRig::MakeChainMesh(World.Get());
    const USkeletalMesh* Longer = AnimTestRig::MakeChainMesh(World.Get(), 3);
    UAnimSequence* Hold = AnimTestRig::MakeHold(World.Get(), FVector(1, 2, 3));
    UAnimSequence* Other = AnimTestRig::MakeHold(World.Get(), FVector(4, 5, 6));
    FAnimSequenceBinding Binding;
    FCompactPose Pose;
    auto RootAfterSampling = [&](const UAnimSequence* Clip, const USkeletalMesh* Mesh)
    {
        Pose.ResetToRefPose(Mesh->GetRefSkeleton());
        Clip->SampleTracks(0.5f, Binding, Pose);
        return Pose[0].GetTranslation();
    };
    EXPECT_EQ(RootAfterSampling(Hold, Chain), FVector(1, 2, 3));
    EXPECT_EQ(RootAfterSampling(Other, Chain), FVector(4, 5, 6));

    // A track added after the clip was first sampled: the same binding now drives the new bone too.
    Other->FindOrAddTrack(FName("Tip")).Translation.AddKey(0.0f, FVector(0, 0, 9));
    EXPECT_EQ(RootAfterSampling(Other, Longer), FVector(4, 5, 6));
    EXPECT_EQ(Pose[1].GetTranslation(), FVector(0, 0, 9));
    EXPECT_EQ(Pose[2].GetTranslation(), FVector(100, 0, 0));
    // Back on the two-bone skeleton after the three-bone one.
    EXPECT_EQ(RootAfterSampling(Hold, Chain), FVector(1, 2, 3));
    EXPECT_EQ(Pose.Num(), 2);
}

TEST(CompactPose, ComposesAndBlendsAsTheTransformMathDoes)
{
    // A branching skeleton with rotations, offsets and non-uniform scales on every level.
    FReferenceSkeleton Skeleton;
    const int32 Parents[] = {INDEX_NONE, 0, 1, 1, 3, 0};
    for (int32 Bone = 0; Bone < 6; ++Bone)
        Skeleton.AddBone(FName(FString::Printf("B%d", Bone)), Parents[Bone],
                         FTransform(Turn(Bone, 1, 2 - Bone, 17.0 * Bone + 5.0), FVector(3.0 * Bone, -7.5, 0.25 * Bone), FVector(1.0 + 0.1 * Bone, 1.0, 2.0 - 0.2 * Bone)));
    FCompactPose Pose;
    Pose.ResetToRefPose(Skeleton);
    TArray<FTransform> ComponentSpace;
    Pose.ToComponentSpace(ComponentSpace);
    ASSERT_EQ(ComponentSpace.Num(), 6);
    for (int32 Bone = 0; Bone < 6; ++Bone)
    {
        SCOPED_TRACE(Bone);
        ExpectSame(ComponentSpace[Bone], Parents[Bone] == INDEX_NONE ? Pose[Bone] : Pose[Bone] * ComponentSpace[Parents[Bone]]);
    }

    // B turns each bone the other way round (a negative dot with A on some bones) and moves and scales it.
    FCompactPose Other;
    Other.ResetToRefPose(Skeleton);
    for (int32 Bone = 0; Bone < 6; ++Bone)
        Other[Bone] = FTransform(Turn(2, -1, Bone, 190.0 - 40.0 * Bone), FVector(Bone, Bone, -Bone), FVector(0.5, 3.0, 1.0));
    for (const float Alpha : {0.0f, 0.3f, 0.75f, 1.0f})
    {
        SCOPED_TRACE(Alpha);
        FCompactPose Blended;
        Blended.Blend(Pose, Other, Alpha);
        for (int32 Bone = 0; Bone < 6; ++Bone)
        {
            const FTransform& From = Pose[Bone];
            const FTransform& To = Other[Bone];
            const double Weight = Alpha;
            const FQuat Near = (From.GetRotation() | To.GetRotation()) < 0.0 ? To.GetRotation() * -1.0 : To.GetRotation();
            ExpectSame(Blended[Bone], FTransform((From.GetRotation() * (1.0 - Weight) + Near * Weight).GetNormalized(),
                                                 From.GetTranslation() + (To.GetTranslation() - From.GetTranslation()) * Weight,
                                                 From.GetScale3D() + (To.GetScale3D() - From.GetScale3D()) * Weight));
        }
        // Into either of its own inputs, as a blend node does.
        FCompactPose IntoA = Pose, IntoB = Other;
        IntoA.Blend(IntoA, Other, Alpha);
        IntoB.Blend(Pose, IntoB, Alpha);
        for (int32 Bone = 0; Bone < 6; ++Bone)
        {
            ExpectSame(IntoA[Bone], Blended[Bone]);
            ExpectSame(IntoB[Bone], Blended[Bone]);
        }
    }
}

// Poses equal to the bit on one unchanged skeleton may share their result; anything else is composed afresh.
TEST(CompactPose, EachPoseIsComposedFromItsOwnBonesAndSkeleton)
{
    auto Build = [](FReferenceSkeleton& Skeleton, const TArray<int32>& Parents) {
        Skeleton.Empty();
        for (int32 Bone = 0; Bone < Parents.Num(); ++Bone)
            Skeleton.AddBone(FName(FString::Printf("B%d", Bone)), Parents[Bone], FTransform(Turn(1, Bone, 2, 11.0 * Bone + 3.0), FVector(2.0 * Bone, 1.0, -Bone)));
    };
    auto ExpectComposed = [](const FCompactPose& Pose, const FReferenceSkeleton& Skeleton) {
        TArray<FTransform> ComponentSpace;
        Pose.ToComponentSpace(ComponentSpace);
        ASSERT_EQ(ComponentSpace.Num(), Pose.Num());
        for (int32 Bone = 0; Bone < Pose.Num(); ++Bone)
        {
            SCOPED_TRACE(Bone);
            const int32 Parent = Skeleton.GetParentIndex(Bone);
            ExpectSame(ComponentSpace[Bone], Parent == INDEX_NONE ? Pose[Bone] : Pose[Bone] * ComponentSpace[Parent]);
        }
    };
    FReferenceSkeleton Chain, Branching;
    Build(Chain, {INDEX_NONE, 0, 1, 2, 3});
    Build(Branching, {INDEX_NONE, 0, 0, 2, 2});
    FCompactPose OnChain, OnBranching;
    OnChain.ResetToRefPose(Chain);
    OnBranching.ResetToRefPose(Branching);
    {
        SCOPED_TRACE("the same bones on another hierarchy");
        ExpectComposed(OnChain, Chain);
        ExpectComposed(OnBranching, Branching);
    }
    {
        SCOPED_TRACE("one bone moved by a hair");
        ExpectComposed(OnChain, Chain);
        OnChain[2].SetTranslation(OnChain[2].GetTranslation() + FVector(1e-9, 0, 0));
        ExpectComposed(OnChain, Chain);
    }
    {
        SCOPED_TRACE("the skeleton rebuilt in place with the same bone count");
        OnChain.ResetToRefPose(Chain);
        ExpectComposed(OnChain, Chain);
        Build(Chain, {INDEX_NONE, 0, 0, 0, 0});
        OnChain.ResetToRefPose(Chain);
        ExpectComposed(OnChain, Chain);
    }
    {
        SCOPED_TRACE("a long run of poses that differ, then equal ones");
        for (int32 Step = 0; Step < 100; ++Step)
        {
            OnChain[1].SetRotation(Turn(0, 0, 1, Step));
            ExpectComposed(OnChain, Chain);
        }
        ExpectComposed(OnChain, Chain);
        ExpectComposed(OnChain, Chain);
    }
}

TEST(AnimGraph, NestedBlendsEachKeepTheirOwnPose)
{
    FWorldFixture World;
    const USkeletalMesh* Mesh = AnimTestRig::MakeChainMesh(World.Get());
    FAnimNode_SequencePlayer Near, Far, Side;
    Near.SetSequence(AnimTestRig::MakeHold(World.Get(), FVector(0, 0, 0)));
    Far.SetSequence(AnimTestRig::MakeHold(World.Get(), FVector(40, 0, 80)));
    Side.SetSequence(AnimTestRig::MakeHold(World.Get(), FVector(100, 0, 0)));
    // Outer(Inner(Near, Far), Side): the inner blend evaluates while the outer one holds its first pose.
    FAnimNode_TwoWayBlend Inner, Outer;
    Inner.A.SetLinkNode(&Near);
    Inner.B.SetLinkNode(&Far);
    Inner.Alpha = 0.5f;
    Outer.A.SetLinkNode(&Side);
    Outer.B.SetLinkNode(&Inner);
    Outer.Alpha = 0.25f;
    Outer.Initialize_AnyThread(FAnimationInitializeContext(nullptr));
    Outer.Update_AnyThread(FAnimationUpdateContext(nullptr, 0.0f));

    FCompactPose Pose;
    Pose.ResetToRefPose(Mesh->GetRefSkeleton());
    FPoseContext Output(nullptr, Pose);
    Outer.Evaluate_AnyThread(Output);
    // 0.75 of Side plus 0.25 of the Near/Far midpoint (20, 0, 40); Tip keeps its reference offset.
    EXPECT_TRUE(Pose[0].GetTranslation().Equals(FVector(80, 0, 10), 1e-9)) << Pose[0].GetTranslation().ToString().ToUtf8();
    EXPECT_TRUE(Pose[1].GetTranslation().Equals(FVector(100, 0, 0), 1e-9));
}
