/*
 * Drives one animation proxy through its life and leaves the pose work to it. Initialization
 * creates the proxy, each update advances it and then announces the sequences that ended, and
 * evaluation has it fill the pose. The proxy is null before initialization and after teardown, so
 * updating, bone caching and evaluation all check for it.
 */
#include "Animation/AnimInstance.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/SkeletalMeshComponent.h"
#include "World/Actor.h"

UAnimInstance::~UAnimInstance()
{
    // Normally gone in BeginDestroy; this catches instances freed without it (registry shutdown).
    delete Proxy;
}

// --- owner

USkeletalMeshComponent* UAnimInstance::GetSkelMeshComponent() const
{
    return GetTypedOuter<USkeletalMeshComponent>();
}

AActor* UAnimInstance::GetOwningActor() const
{
    const USkeletalMeshComponent* Component = GetSkelMeshComponent();
    return Component ? Component->GetOwner() : nullptr;
}

// --- driven by the component

void UAnimInstance::InitializeAnimation()
{
    // Drops any earlier proxy, so initializing twice does not leak one.
    UninitializeAnimation();
    Proxy = CreateAnimInstanceProxy();
    checkf(Proxy, "UAnimInstance::CreateAnimInstanceProxy must return a proxy");
    Proxy->Initialize(this);
    Proxy->CacheBones();
    NativeInitializeAnimation();
}

void UAnimInstance::UninitializeAnimation()
{
    if (!Proxy) return;
    FAnimInstanceProxy* Old = Proxy;
    // Cleared before the destroy call, so code reached from there finds no half-destroyed proxy.
    Proxy = nullptr;
    DestroyAnimInstanceProxy(Old);
}

void UAnimInstance::RecalcRequiredBones()
{
    if (Proxy) Proxy->CacheBones();
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
    if (!Proxy) return;
    NativeUpdateAnimation(DeltaSeconds);
    Proxy->PreUpdate(this, DeltaSeconds);
    Proxy->UpdateAnimation();
    BroadcastEndedSequences();
}

void UAnimInstance::EvaluateAnimation(FCompactPose& OutPose)
{
    if (Proxy) return Proxy->EvaluateAnimation(OutPose);
    const USkeletalMeshComponent* Component = GetSkelMeshComponent();
    const USkeletalMesh* Mesh = Component ? Component->GetSkeletalMeshAsset() : nullptr;
    // Without a proxy the mesh's reference pose stands in; without a mesh OutPose is left
    // untouched.
    if (Mesh) OutPose.ResetToRefPose(Mesh->GetRefSkeleton());
}

// --- overridable

FAnimInstanceProxy* UAnimInstance::CreateAnimInstanceProxy()
{
    return new FAnimInstanceProxy(this);
}

void UAnimInstance::DestroyAnimInstanceProxy(FAnimInstanceProxy* InProxy)
{
    delete InProxy;
}

// --- lifecycle overrides

void UAnimInstance::BeginDestroy()
{
    UninitializeAnimation();
    Super::BeginDestroy();
}

// --- helpers

void UAnimInstance::BroadcastEndedSequences()
{
    TArray<UAnimSequence*> Ended;
    // Taken into a local list first, so a handler that replaces the proxy does not disturb the
    // loop.
    Proxy->TakeEndedSequences(Ended);
    for (UAnimSequence* Sequence : Ended) OnSequenceEnded.Broadcast(Sequence);
}
