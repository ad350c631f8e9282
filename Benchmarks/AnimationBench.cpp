// Posing a crowd: 200 skeletal mesh components of 60 bones each, ticked and posed once per benchmark iteration
// (one frame), played single-node or through a two-way blend of two players. Goal: well under 1 ms a frame.

#include "AnimTestRig.h"
#include "Object/ObjectGlobals.h"
#include "Object/ObjectRegistry.h"

#include <benchmark/benchmark.h>

namespace
{
// At 30 keys a second, 31 keys run from 0/30 to 30/30, so the last one falls exactly on the clip's
// play length of 1.0 s.
constexpr int32 CharacterCount = 200;
constexpr int32 BoneCount = 60;
constexpr int32 KeyCount = 31;

USkeletalMesh* MakeMesh()
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>(nullptr, FName("BenchMesh"));
    USkeleton* Skeleton = NewObject<USkeleton>(Mesh, FName("BenchSkeleton"));
    // Parents form a binary tree: bones 1 and 2 hang from bone 0, bones 3 and 4 from bone 1, and
    // bone 59 from bone 29. A parent's index is lower than its child's, so it has been added
    // before the child names it.
    for (int32 Bone = 0; Bone < BoneCount; ++Bone)
        Skeleton->GetMutableReferenceSkeleton().AddBone(FName(FString::Printf("Bone%d", Bone)), Bone == 0 ? INDEX_NONE : (Bone - 1) / 2, FTransform(FVector(10, 0, 0)));
    Mesh->SetSkeleton(Skeleton);
    Mesh->CalculateInvRefMatrices();
    Mesh->MarkGeometryChanged();
    return Mesh;
}

// Every bone keyed in rotation and translation at 30 frames a second over one second.
UAnimSequence* MakeClip(FName Name, double Phase)
{
    UAnimSequence* Clip = NewObject<UAnimSequence>(nullptr, Name);
    for (int32 Bone = 0; Bone < BoneCount; ++Bone)
    {
        // Tracks are named after bones, so this format must stay the same as the one in MakeMesh.
        FBoneAnimationTrack& Track = Clip->FindOrAddTrack(FName(FString::Printf("Bone%d", Bone)));
        for (int32 Key = 0; Key < KeyCount; ++Key)
        {
            const float Time = Key / 30.0f;
            // One full turn over the second, so key 30 repeats key 0 and the loop has no jump.
            // Adding Bone below shifts each bone's swing by one radian from the last, and Phase
            // sets Run apart from Walk, so the blend mixes differing poses.
            const double Angle = Phase + Time * 2.0 * PI;
            Track.Rotation.AddKey(Time, FQuat(FVector(0, 0, 1), 0.3 * FMath::Sin(Angle + Bone)));
            Track.Translation.AddKey(Time, FVector(10, 0, 2.0 * FMath::Cos(Angle)));
        }
    }
    Clip->SetPlayLength(1.0f);
    return Clip;
}

} // namespace

class UBenchBlendInstance : public UAnimInstance
{
    VASTREL_CLASS(UBenchBlendInstance, UAnimInstance)

public:
    // PoseCrowd casts the proxy to this exact type without a check, so change both together.
    FAnimInstanceProxy* CreateAnimInstanceProxy() override { return new FTwoPlayerBlendProxy(this); }
};

namespace
{
void PoseCrowd(benchmark::State& State, bool bBlend)
{
    USkeletalMesh* Mesh = MakeMesh();
    UAnimSequence* Walk = MakeClip(FName("Walk"), 0.0);
    UAnimSequence* Run = MakeClip(FName("Run"), 1.0);
    TArray<USkeletalMeshComponent*> Crowd;
    for (int32 Index = 0; Index < CharacterCount; ++Index)
    {
        USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(nullptr);
        Component->SetSkeletalMesh(Mesh);
        if (bBlend)
        {
            // The class must be set before the graph is fetched, since the cast below relies on
            // the instance having this class's proxy.
            Component->SetAnimInstanceClass(UBenchBlendInstance::StaticClass());
            auto* Graph = static_cast<FTwoPlayerBlendProxy*>(Component->GetAnimInstance()->GetProxyOnGameThread());
            Graph->PlayerA.SetSequence(Walk);
            Graph->PlayerB.SetSequence(Run);
            Graph->Blend.Alpha = 0.4f;
        }
        else Component->PlayAnimation(Walk, true);
        // Spread the crowd over the cycle.
        Component->SetPosition(float(Index) / CharacterCount);
        Crowd.Add(Component);
    }
    for (auto _ : State)
    {
        // Each pass moves the whole crowd on by 1/60 s, so 60 passes play the one-second clip
        // through once.
        for (USkeletalMeshComponent* Component : Crowd) Component->TickPose(1.0f / 60.0f);
        benchmark::DoNotOptimize(Crowd[0]->GetComponentSpaceTransforms().GetData());
    }
    // The library may call the benchmark function several times while it settles on an iteration
    // count, and each call builds a new crowd, so this one is given up here, outside the timed
    // loop.
    for (USkeletalMeshComponent* Component : Crowd) Component->MarkAsGarbage();
    for (UObject* Asset : {static_cast<UObject*>(Mesh), static_cast<UObject*>(Walk), static_cast<UObject*>(Run)}) Asset->MarkAsGarbage();
    FObjectRegistry::CollectGarbage();
}

void BM_PoseCrowdSingleNode(benchmark::State& State) { PoseCrowd(State, false); }
void BM_PoseCrowdTwoWayBlend(benchmark::State& State) { PoseCrowd(State, true); }
} // namespace

// In this unit the goal of 1 ms reads as 1000.
BENCHMARK(BM_PoseCrowdSingleNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoseCrowdTwoWayBlend)->Unit(benchmark::kMicrosecond);
