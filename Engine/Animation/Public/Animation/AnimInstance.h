// UAnimInstance: the animation logic of one skeletal mesh component (its outer). The component sets it up when
// it gets a mesh and ticks it: NativeUpdateAnimation and the proxy's PreUpdate on the game thread, then the
// proxy's update and, when the bones are refreshed, its evaluation. Subclasses give their own proxy through
// CreateAnimInstanceProxy / DestroyAnimInstanceProxy; a class's default object is a plain object whose members
// (sequences, settings) the game reads, and it never gets a proxy.
#pragma once

#include "Animation/OnAnimSequenceEnded.h"
#include "Object/Object.h"

class AActor;
class FCompactPose;
class USkeletalMeshComponent;
struct FAnimInstanceProxy;

class UAnimInstance : public UObject
{
    VASTREL_CLASS(UAnimInstance, UObject)

public:
    UAnimInstance() = default;

    // --- owner
    USkeletalMeshComponent* GetSkelMeshComponent() const;
    AActor* GetOwningActor() const;

    // --- notifications
    FOnAnimSequenceEnded OnSequenceEnded;

    // --- driven by the component
    // Creates and initialises the proxy; a repeat call starts over with a new proxy.
    void InitializeAnimation();
    void UninitializeAnimation();
    bool IsInitialized() const { return Proxy != nullptr; }
    // Tells the proxy that the mesh's skeleton changed.
    void RecalcRequiredBones();
    void UpdateAnimation(float DeltaSeconds);
    // The current pose; the reference pose when uninitialised or the graph gives none.
    void EvaluateAnimation(FCompactPose& OutPose);
    FAnimInstanceProxy* GetProxyOnGameThread() const { return Proxy; }

    // --- overridable
    virtual FAnimInstanceProxy* CreateAnimInstanceProxy();
    virtual void DestroyAnimInstanceProxy(FAnimInstanceProxy* InProxy);
    // After the proxy was initialised.
    virtual void NativeInitializeAnimation() {}
    // Game thread, every tick before the proxy's PreUpdate.
    virtual void NativeUpdateAnimation(float DeltaSeconds) {}

    // --- lifecycle overrides
    // Destroys the proxy.
    void BeginDestroy() override;
    ~UAnimInstance() override;

private:
    void BroadcastEndedSequences();

    FAnimInstanceProxy* Proxy = nullptr;
};
