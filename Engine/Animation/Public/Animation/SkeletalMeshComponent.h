// USkeletalMeshComponent: draws a USkeletalMesh in the pose its animation gives. The pose is computed on the CPU
// in every tick (also when nothing draws the component, unless VisibilityBasedAnimTickOption says otherwise);
// the renderer only reads GetComponentSpaceTransforms.
//
// Contracts:
// - Animation needs a mesh: without one there is no anim instance, and the playback calls do nothing.
// - SetSkeletalMesh with bReinitPose sets up the anim instance again (the single-node instance keeps its
//   sequence, looping, rate, playing state and position) and resets the pose to the reference pose.
// - GlobalAnimRateScale scales every tick's time; 0 freezes the pose where it is.
// - Bone and socket queries answer from the last refreshed pose. A name that is neither a mesh socket nor a bone
//   gives INDEX_NONE / false and the component's own transform, never a crash.
#pragma once

#include "Animation/AnimInstance.h"
#include "Animation/CompactPose.h"
#include "Animation/SkeletalMesh.h"
#include "Object/SubclassOf.h"
#include "World/MeshComponent.h"

class UAnimSequence;
class UAnimSingleNodeInstance;

enum class EAnimationMode : uint8
{
    AnimationBlueprint,
    AnimationSingleNode,
    AnimationCustomMode
};

enum class EVisibilityBasedAnimTickOption : uint8
{
    AlwaysTickPoseAndRefreshBones,
    AlwaysTickPose,
    // Neither ticks nor refreshes while the component was not drawn recently.
    OnlyTickPoseWhenRendered
};

enum EBoneSpaces : uint8
{
    WorldSpace,
    ComponentSpace
};

class USkeletalMeshComponent : public UMeshComponent
{
    VASTREL_CLASS(USkeletalMeshComponent, UMeshComponent)

public:
    USkeletalMeshComponent();

    // --- mesh
    void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
    USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh.Get(); }

    // --- animation mode
    // Switching mode sets up the matching instance (when there is a mesh).
    void SetAnimationMode(EAnimationMode NewMode);
    EAnimationMode GetAnimationMode() const { return AnimationMode; }
    // The instance class of AnimationBlueprint mode; setting it switches to that mode.
    void SetAnimInstanceClass(UClass* NewClass);
    UClass* GetAnimClass() const { return AnimClass.Get(); }
    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance.Get(); }
    // Null unless in single-node mode with a mesh.
    UAnimSingleNodeInstance* GetSingleNodeInstance() const;

    // --- single-node playback
    // Single-node mode, NewAnim from the start, playing.
    void PlayAnimation(UAnimSequence* NewAnimToPlay, bool bLooping);
    // Single-node mode, NewAnim at position 0, not playing.
    void SetAnimation(UAnimSequence* NewAnimToPlay);
    void Play(bool bLooping);
    void Stop();
    bool IsPlaying() const;
    void SetPosition(float InPos);
    float GetPosition() const;
    void SetPlayRate(float Rate);
    float GetPlayRate() const;

    // --- ticking the pose
    // Advances the animation by DeltaSeconds x GlobalAnimRateScale and refreshes the bones; what TickComponent
    // does, callable without a world.
    void TickPose(float DeltaSeconds);
    // Re-evaluates the pose without advancing time.
    void RefreshBoneTransforms();

    // --- bones (from the last refreshed pose)
    int32 GetNumBones() const;
    int32 GetBoneIndex(FName BoneName) const;
    FName GetBoneName(int32 BoneIndex) const;
    // INDEX_NONE for a root bone or an unknown bone.
    FName GetParentBone(FName BoneName) const;
    // Misuse for an index out of range.
    FTransform GetBoneTransform(int32 BoneIndex) const;
    FVector GetBoneLocation(FName BoneName, EBoneSpaces Space = WorldSpace) const;
    FQuat GetBoneQuaternion(FName BoneName, EBoneSpaces Space = WorldSpace) const;
    const TArray<FTransform>& GetComponentSpaceTransforms() const { return ComponentSpaceTransforms; }
    // Skinning matrices for the renderer: inverse bind times posed component-space matrix, one per bone.
    void GetSkinningMatrices(TArray<FMatrix>& OutMatrices) const;

    // --- lifecycle overrides
    // Every frame: ticks the pose.
    void TickComponent(float DeltaSeconds) override;
    // Sets up the animation when a mesh was given before registration.
    void OnRegister() override;
    int32 GetNumMaterials() const override;
    UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
    // Mesh sockets first, then bones.
    bool DoesSocketExist(FName SocketName) const override;
    FTransform GetSocketTransform(FName SocketName, ERelativeTransformSpace Space = RTS_World) const override;
    // Around the posed bones' influence boxes; the mesh's bounds before the first pose.
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    TObjectPtr<USkeletalMesh> SkeletalMesh;
    TSubclassOf<UAnimInstance> AnimClass;
    EAnimationMode AnimationMode = EAnimationMode::AnimationBlueprint;
    float GlobalAnimRateScale = 1.0f;
    EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
    // Kept for the game's settings: this layer never skips animation frames.
    bool bEnableUpdateRateOptimizations = false;

private:
    void InitAnim();
    void ClearAnimInstance();
    void ResetPoseToReference();
    bool ShouldTickPose() const;
    // Component-space transform of the socket or bone; false when the name is neither.
    bool FindComponentSpaceSocket(FName SocketName, FTransform& OutTransform) const;

    TObjectPtr<UAnimInstance> AnimScriptInstance;
    TArray<FTransform> ComponentSpaceTransforms;
};
