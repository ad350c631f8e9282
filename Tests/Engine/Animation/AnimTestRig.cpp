/*
 * Builds animation fixtures in code: a chain of bones with a mesh on it, clips that key the Root
 * track, and a blend graph wired by hand. Clips find their bones by name, so the Root and Tip
 * names given to the chain let a clip drive it. TipAt gives in closed form where a swung chain's
 * Tip lies.
 */
#include "AnimTestRig.h"

#include "Object/ObjectGlobals.h"

namespace AnimTestRig
{
USkeletalMesh* MakeChainMesh(UObject* Outer, int32 BoneCount)
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Outer, FName("ChainMesh"));
    USkeleton* Skeleton = NewObject<USkeleton>(Mesh, FName("ChainSkeleton"));
    FReferenceSkeleton& Reference = Skeleton->GetMutableReferenceSkeleton();
    for (int32 Bone = 0; Bone < BoneCount; ++Bone)
    {
        const FName Name = Bone == 0 ? FName("Root") : Bone == 1 ? FName("Tip") : FName(FString::Printf("Bone%d", Bone));
        // Bone - 1 also suits the root, whose parent index is -1, and it means a parent is added
        // before its child.
        Reference.AddBone(Name, Bone - 1, Bone == 0 ? FTransform() : FTransform(FVector(100, 0, 0)));
    }
    Mesh->SetSkeleton(Skeleton);
    Mesh->CalculateInvRefMatrices();
    const TArray<FTransform> Bind = Reference.ComputeComponentSpaceRefPose();
    for (int32 Bone = 0; Bone < BoneCount; ++Bone)
    {
        FSkeletalMeshVertex& Vertex = Mesh->Vertices.AddDefaulted_GetRef();
        // For two bones the vertices land at (0, 0, 0) and (110, 0, 0).
        Vertex.Position = Bind[Bone].TransformPosition(FVector(Bone + 1 < BoneCount ? 0 : 10, 0, 0));
        Vertex.InfluenceBones[0] = uint16(Bone);
    }
    Mesh->MarkGeometryChanged();
    return Mesh;
}

UAnimSequence* MakeSwing(UObject* Outer, float Length, double EndDegrees)
{
    UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer, FName("Swing"));
    FBoneAnimationTrack& Track = Sequence->FindOrAddTrack(FName("Root"));
    Track.Rotation.AddKey(0.0f, FQuat::Identity);
    Track.Rotation.AddKey(Length, FQuat(FVector(0, 0, 1), FMath::DegreesToRadians(EndDegrees)));
    Sequence->SetPlayLength(Length);
    return Sequence;
}

UAnimSequence* MakeHold(UObject* Outer, const FVector& Location, float Length)
{
    UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer, FName("Hold"));
    // One key at time 0 carries no duration, so the length has to be set separately.
    Sequence->FindOrAddTrack(FName("Root")).Translation.AddKey(0.0f, Location);
    Sequence->SetPlayLength(Length);
    return Sequence;
}

FVector TipAt(double Degrees)
{
    const double Radians = FMath::DegreesToRadians(Degrees);
    return FVector(100.0 * std::cos(Radians), 100.0 * std::sin(Radians), 0.0);
}
} // namespace AnimTestRig

void FTwoPlayerBlendProxy::Initialize(UAnimInstance* InAnimInstance)
{
    FAnimInstanceProxy::Initialize(InAnimInstance);
    // The links hold the addresses of this proxy's own members, so a copied or moved proxy would
    // still point into the old one. They are set before Root is initialised, so that the call can
    // pass through the blend to both players.
    Blend.A.SetLinkNode(&PlayerA);
    Blend.B.SetLinkNode(&PlayerB);
    Root.Result.SetLinkNode(&Blend);
    Root.Initialize_AnyThread(FAnimationInitializeContext(this));
}

ARigActor::ARigActor()
{
    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("CharacterMesh0"));
    RootComponent = Mesh.Get();
}
