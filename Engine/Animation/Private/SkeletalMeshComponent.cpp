// Skeletal mesh component: mesh and anim instance setup, single-node playback, the pose every tick, and bone,
// socket and bounds queries from that pose.
#include "Animation/SkeletalMeshComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "ScopedScratchPose.h"
#include "Object/ObjectGlobals.h"
#include "Object/Property.h"
#include "World/Actor.h"

VASTREL_PROPERTIES(USkeletalMeshComponent, SkeletalMesh, AnimClass, GlobalAnimRateScale)

namespace
{
// What a single-node instance plays, carried over when the instance is set up again.
struct FSingleNodeState
{
    UAnimSequence* Sequence = nullptr;
    bool bLooping = true;
    float PlayRate = 1.0f;
    bool bPlaying = false;
    float Position = 0.0f;

    static FSingleNodeState From(const UAnimSingleNodeInstance& Instance)
    {
        return {Instance.GetAnimationAsset(), Instance.IsLooping(), Instance.GetPlayRate(), Instance.IsPlaying(), Instance.GetPosition()};
    }
    void ApplyTo(UAnimSingleNodeInstance& Instance) const
    {
        // The position and the playing flag are set after the asset, so the carried values are the
        // ones that stand.
        Instance.SetAnimationAsset(Sequence, bLooping, PlayRate);
        Instance.SetPosition(Position);
        Instance.SetPlaying(bPlaying);
    }
};
} // namespace

USkeletalMeshComponent::USkeletalMeshComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

// --- mesh

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
    // Setting the same mesh again keeps the current pose and instance, even when bReinitPose is
    // true.
    if (SkeletalMesh.Get() == NewMesh) return;
    SkeletalMesh = NewMesh;
    // Resizes the pose to the new mesh's bones before anything reads it, or empties it for a null
    // mesh.
    ResetPoseToReference();
    // A kept instance only recalculates its bones. The component then shows the reference pose
    // until the next refresh.
    if (bReinitPose || !AnimScriptInstance) InitAnim();
    else AnimScriptInstance->RecalcRequiredBones();
    MarkRenderStateDirty();
}

// --- animation mode

void USkeletalMeshComponent::SetAnimationMode(EAnimationMode NewMode)
{
    // Repeating the mode does nothing if an instance exists, or if there is no mesh to create one
    // for. With a mesh but no instance, it tries again.
    if (AnimationMode == NewMode && (AnimScriptInstance || !SkeletalMesh)) return;
    AnimationMode = NewMode;
    InitAnim();
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
    // There is no early return, so passing the current class again still rebuilds the instance.
    AnimClass = NewClass;
    AnimationMode = EAnimationMode::AnimationBlueprint;
    InitAnim();
}

UAnimSingleNodeInstance* USkeletalMeshComponent::GetSingleNodeInstance() const
{
    // Null when there is no instance or it is of another class. The playback functions below then
    // do nothing, and the getters return defaults.
    return Cast<UAnimSingleNodeInstance>(AnimScriptInstance.Get());
}

// --- single-node playback

void USkeletalMeshComponent::PlayAnimation(UAnimSequence* NewAnimToPlay, bool bLooping)
{
    // SetAnimation rewinds and pauses, so Play has to come second.
    SetAnimation(NewAnimToPlay);
    Play(bLooping);
}

void USkeletalMeshComponent::SetAnimation(UAnimSequence* NewAnimToPlay)
{
    // The mode comes first because switching it creates the single-node instance. Without a mesh
    // none is created, and the sequence is not remembered.
    SetAnimationMode(EAnimationMode::AnimationSingleNode);
    UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
    if (!Single) return;
    // Looping and play rate carry over from the previous sequence; only the position and the
    // playing flag start afresh.
    Single->SetAnimationAsset(NewAnimToPlay, Single->IsLooping(), Single->GetPlayRate());
    Single->SetPosition(0.0f);
    Single->SetPlaying(false);
}

void USkeletalMeshComponent::Play(bool bLooping)
{
    // Does not touch the position, so playback resumes where Stop left it.
    if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance())
    {
        Single->SetLooping(bLooping);
        Single->SetPlaying(true);
    }
}

void USkeletalMeshComponent::Stop()
{
    if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance()) Single->SetPlaying(false);
}

bool USkeletalMeshComponent::IsPlaying() const
{
    const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
    return Single && Single->IsPlaying();
}

void USkeletalMeshComponent::SetPosition(float InPos)
{
    UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
    if (!Single) return;
    Single->SetPosition(InPos);
    // Updates the pose at once, so bone queries match the new position without waiting for a tick.
    RefreshBoneTransforms();
}

float USkeletalMeshComponent::GetPosition() const
{
    const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
    return Single ? Single->GetPosition() : 0.0f;
}

void USkeletalMeshComponent::SetPlayRate(float Rate)
{
    if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance()) Single->SetPlayRate(Rate);
}

float USkeletalMeshComponent::GetPlayRate() const
{
    const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
    return Single ? Single->GetPlayRate() : 1.0f;
}

// --- ticking the pose

void USkeletalMeshComponent::TickPose(float DeltaSeconds)
{
    // A skipped tick also skips UpdateAnimation, and its time is not saved up for later.
    if (!SkeletalMesh || !ShouldTickPose()) return;
    // The global scale applies to the instance's time step: at 0.5, a tick of 0.02 seconds
    // advances it by 0.01.
    if (UAnimInstance* Instance = AnimScriptInstance.Get()) Instance->UpdateAnimation(DeltaSeconds * GlobalAnimRateScale);
    RefreshBoneTransforms();
}

void USkeletalMeshComponent::RefreshBoneTransforms()
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    if (!Mesh) return;
    FScopedScratchPose LocalPose;
    // The borrowed buffer may still hold another pose, so without an instance it is reset to the
    // reference pose before conversion. The result in ComponentSpaceTransforms is what the bone,
    // socket and bounds queries read.
    if (UAnimInstance* Instance = AnimScriptInstance.Get()) Instance->EvaluateAnimation(LocalPose.Get());
    else LocalPose.Get().ResetToRefPose(Mesh->GetRefSkeleton());
    LocalPose.Get().ToComponentSpace(ComponentSpaceTransforms);
}

// --- bones

int32 USkeletalMeshComponent::GetNumBones() const
{
    // Counts the bones of the current pose, so it is 0 when no mesh is set.
    return ComponentSpaceTransforms.Num();
}

int32 USkeletalMeshComponent::GetBoneIndex(FName BoneName) const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    return Mesh ? Mesh->GetRefSkeleton().FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkeletalMeshComponent::GetBoneName(int32 BoneIndex) const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    // The range check also turns INDEX_NONE into an empty name, which GetParentBone relies on for
    // a root bone.
    if (!Mesh || BoneIndex < 0 || BoneIndex >= Mesh->GetRefSkeleton().GetNum()) return FName();
    return Mesh->GetRefSkeleton().GetBoneName(BoneIndex);
}

FName USkeletalMeshComponent::GetParentBone(FName BoneName) const
{
    const int32 Bone = GetBoneIndex(BoneName);
    if (Bone == INDEX_NONE) return FName();
    // SkeletalMesh can be used without a check here, because GetBoneIndex finds a bone only when
    // there is a mesh.
    return GetBoneName(SkeletalMesh->GetRefSkeleton().GetParentIndex(Bone));
}

FTransform USkeletalMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
    checkf(ComponentSpaceTransforms.IsValidIndex(BoneIndex), "GetBoneTransform: bone %d of %d; look the index up with GetBoneIndex",
           BoneIndex, ComponentSpaceTransforms.Num());
    // Child times parent: the bone within the component, then the component in the world.
    return ComponentSpaceTransforms[BoneIndex] * GetComponentTransform();
}

FVector USkeletalMeshComponent::GetBoneLocation(FName BoneName, EBoneSpaces Space) const
{
    // Goes through the socket lookup, so a socket's name works here too and wins over a bone of
    // the same name.
    return GetSocketTransform(BoneName, Space == ComponentSpace ? RTS_Component : RTS_World).GetLocation();
}

FQuat USkeletalMeshComponent::GetBoneQuaternion(FName BoneName, EBoneSpaces Space) const
{
    return GetSocketTransform(BoneName, Space == ComponentSpace ? RTS_Component : RTS_World).GetRotation();
}

void USkeletalMeshComponent::GetSkinningMatrices(TArray<FMatrix>& OutMatrices) const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    // The mesh's inverse matrices and the pose are filled separately, so only the bones both have
    // are written. Without a mesh the output is emptied.
    const int32 Count = Mesh ? FMath::Min(Mesh->RefBasesInvMatrix.Num(), ComponentSpaceTransforms.Num()) : 0;
    OutMatrices.SetNum(Count);
    // Takes a vertex from bind pose into bone space and on to the bone's current place. In the
    // reference pose the two factors cancel to the identity, up to rounding.
    for (int32 Bone = 0; Bone < Count; ++Bone)
        OutMatrices[Bone] = Mesh->RefBasesInvMatrix[Bone] * ComponentSpaceTransforms[Bone].ToMatrixWithScale();
}

// --- lifecycle overrides

void USkeletalMeshComponent::TickComponent(float DeltaSeconds)
{
    TickPose(DeltaSeconds);
}

void USkeletalMeshComponent::OnRegister()
{
    Super::OnRegister();
    // A mesh written as a property (levels, content classes) has no instance yet.
    if (SkeletalMesh && !AnimScriptInstance) InitAnim();
}

int32 USkeletalMeshComponent::GetNumMaterials() const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    // Overrides may outnumber the mesh's own slots: three overrides on a mesh with two materials
    // give 3.
    return FMath::Max(OverrideMaterials.Num(), Mesh ? Mesh->Materials.Num() : 0);
}

UMaterialInterface* USkeletalMeshComponent::GetMaterial(int32 ElementIndex) const
{
    if (UMaterialInterface* Override = Super::GetMaterial(ElementIndex)) return Override;
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    return Mesh ? Mesh->GetMaterial(ElementIndex) : nullptr;
}

bool USkeletalMeshComponent::DoesSocketExist(FName SocketName) const
{
    FTransform Unused;
    // Also true for a plain bone name, since the lookup accepts bones as sockets.
    return FindComponentSpaceSocket(SocketName, Unused);
}

FTransform USkeletalMeshComponent::GetSocketTransform(FName SocketName, ERelativeTransformSpace Space) const
{
    FTransform ComponentSpaceSocket;
    if (!FindComponentSpaceSocket(SocketName, ComponentSpaceSocket)) return Super::GetSocketTransform(SocketName, Space);
    if (Space == RTS_Component) return ComponentSpaceSocket;
    const FTransform World = ComponentSpaceSocket * GetComponentTransform();
    const AActor* Owner = GetOwner();
    // Actor space without an owner falls back to the world transform.
    return Space == RTS_Actor && Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
}

FBoxSphereBounds USkeletalMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    if (!Mesh) return Super::CalcBounds(LocalToWorld);
    FBox Box;
    const TArray<FBox>& Influence = Mesh->GetBoneInfluenceBoxes();
    // The boxes are in bone space, so each is moved by its bone and then by the component. They
    // pair with the pose by index, hence the equal counts. Bones that move no vertex have an
    // invalid box and are left out.
    if (Influence.Num() == ComponentSpaceTransforms.Num())
        for (int32 Bone = 0; Bone < Influence.Num(); ++Bone)
            if (Influence[Bone].IsValid()) Box += Influence[Bone].TransformBy(ComponentSpaceTransforms[Bone] * LocalToWorld);
    // A mesh without skin data (or before its first pose) answers with its bind-pose bounds.
    if (!Box.IsValid() && Mesh->GetBounds().SphereRadius > 0.0) Box = Mesh->GetBounds().GetBox().TransformBy(LocalToWorld);
    return Box.IsValid() ? FBoxSphereBounds(Box) : Super::CalcBounds(LocalToWorld);
}

// --- helpers

void USkeletalMeshComponent::InitAnim()
{
    TOptional<FSingleNodeState> Carried;
    // Must be read before ClearAnimInstance drops the old instance.
    if (const UAnimSingleNodeInstance* Old = GetSingleNodeInstance(); Old && Old->IsInitialized()) Carried = FSingleNodeState::From(*Old);
    ClearAnimInstance();

    // Any other mode, or a blueprint mode with no class set, leaves the component without an
    // instance.
    UClass* InstanceClass = AnimationMode == EAnimationMode::AnimationSingleNode ? UAnimSingleNodeInstance::StaticClass()
                            : AnimationMode == EAnimationMode::AnimationBlueprint ? AnimClass.Get()
                                                                                  : nullptr;
    if (!SkeletalMesh || !InstanceClass) return;
    AnimScriptInstance = NewObject<UAnimInstance>(this, InstanceClass, FName(), RF_Transient);
    AnimScriptInstance->InitializeAnimation();
    // The saved state applies only if the new instance is single-node too; a change to another
    // kind drops it.
    if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance(); Single && Carried) Carried->ApplyTo(*Single);
    // Gives a valid pose straight away, before the first tick.
    RefreshBoneTransforms();
}

void USkeletalMeshComponent::ClearAnimInstance()
{
    if (UAnimInstance* Old = AnimScriptInstance.Get()) Old->MarkAsGarbage();
    AnimScriptInstance = nullptr;
}

void USkeletalMeshComponent::ResetPoseToReference()
{
    if (const USkeletalMesh* Mesh = SkeletalMesh.Get())
    {
        FScopedScratchPose LocalPose;
        LocalPose.Get().ResetToRefPose(Mesh->GetRefSkeleton());
        LocalPose.Get().ToComponentSpace(ComponentSpaceTransforms);
        return;
    }
    // With no mesh there are no bones, so transforms of the previous mesh must not linger.
    ComponentSpaceTransforms.Reset();
}

bool USkeletalMeshComponent::ShouldTickPose() const
{
    return VisibilityBasedAnimTickOption != EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered || WasRecentlyRendered();
}

// Looks for a socket first, then for a bone of that name. OutTransform is left as it was when the
// result is false.
bool USkeletalMeshComponent::FindComponentSpaceSocket(FName SocketName, FTransform& OutTransform) const
{
    const USkeletalMesh* Mesh = SkeletalMesh.Get();
    if (!Mesh || SocketName.IsNone()) return false;
    if (const FSkeletalMeshSocket* Socket = Mesh->FindSocket(SocketName))
    {
        const int32 Bone = Mesh->GetRefSkeleton().FindBoneIndex(Socket->BoneName);
        // A socket whose bone is not in the pose still counts as found, placed relative to the
        // component's origin.
        OutTransform = ComponentSpaceTransforms.IsValidIndex(Bone) ? Socket->RelativeTransform * ComponentSpaceTransforms[Bone] : Socket->RelativeTransform;
        return true;
    }
    const int32 Bone = Mesh->GetRefSkeleton().FindBoneIndex(SocketName);
    // Covers both an unknown name, whose index is INDEX_NONE, and a bone the current pose does not
    // hold.
    if (!ComponentSpaceTransforms.IsValidIndex(Bone)) return false;
    OutTransform = ComponentSpaceTransforms[Bone];
    return true;
}
