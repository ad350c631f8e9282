// USceneComponent: a component with a transform relative to its attach parent (or to the world when it has
// none). The world transform is cached and brought up to date down the attachment tree on every change, and
// every change is reported to the world's component observers (physics, renderer).
//
// Contracts:
// - Attaching refuses (false, warning) a parent that is this component or lies below it.
// - Socket names the component does not know fall back to the component's own transform.
// - Absolute location/rotation/scale make that part of the relative transform a world value.
#pragma once

#include "Core/Math/Math.h"
#include "World/ActorComponent.h"
#include "World/EngineTypes.h"

struct FHitResult;

enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Actor,
    RTS_Component
};

class USceneComponent : public UActorComponent
{
    VASTREL_CLASS(USceneComponent, UActorComponent)

public:
    USceneComponent();

    // --- attachment
    // For constructors: attaches keeping the relative transform, before the component is registered.
    void SetupAttachment(USceneComponent* Parent, FName SocketName = FName());
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName = FName());
    void DetachFromComponent(const FDetachmentTransformRules& Rules);
    USceneComponent* GetAttachParent() const { return AttachParent.Get(); }
    FName GetAttachSocketName() const { return AttachSocketName; }
    // Live direct children, in attachment order.
    TArray<USceneComponent*> GetAttachChildren() const;
    // Every live descendant, depth first.
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& OutChildren) const;
    AActor* GetAttachmentRootActor() const;

    // --- sockets (mesh components answer from their sockets and bones; here only the component itself)
    virtual bool DoesSocketExist(FName SocketName) const { return false; }
    virtual FTransform GetSocketTransform(FName SocketName, ERelativeTransformSpace Space = RTS_World) const;
    FVector GetSocketLocation(FName SocketName) const { return GetSocketTransform(SocketName).GetLocation(); }
    FRotator GetSocketRotation(FName SocketName) const { return GetSocketTransform(SocketName).Rotator(); }
    FQuat GetSocketQuaternion(FName SocketName) const { return GetSocketTransform(SocketName).GetRotation(); }

    // --- relative transform
    const FVector& GetRelativeLocation() const { return RelativeLocation; }
    const FRotator& GetRelativeRotation() const { return RelativeRotation; }
    const FVector& GetRelativeScale3D() const { return RelativeScale3D; }
    FTransform GetRelativeTransform() const { return FTransform(GetRelativeQuat(), RelativeLocation, RelativeScale3D); }
    // RelativeRotation as a quaternion, exactly as RelativeRotation.Quaternion() gives it.
    FQuat GetRelativeQuat() const;
    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddRelativeLocation(const FVector& Delta) { SetRelativeLocation(RelativeLocation + Delta); }
    void AddRelativeRotation(const FRotator& Delta) { SetRelativeRotation(RelativeRotation + Delta); }
    void ResetRelativeTransform() { SetRelativeTransform(FTransform()); }

    // --- world transform
    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxisX(); }
    FVector GetRightVector() const { return ComponentToWorld.GetUnitAxisY(); }
    FVector GetUpVector() const { return ComponentToWorld.GetUnitAxisZ(); }
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FRotator& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddLocalOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddLocalRotation(const FRotator& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    // Recomputes the world transform from the parent and the relative transform, for this component and
    // everything below it. Call it after writing relative properties by name.
    void UpdateComponentToWorld();
    // The teleport flag of the move in progress, for observers (physics skips the swept move when set).
    ETeleportType GetLastMoveTeleport() const { return LastMoveTeleport; }

    // --- absolute parts
    void SetUsingAbsoluteLocation(bool bInAbsolute);
    void SetUsingAbsoluteRotation(bool bInAbsolute);
    void SetUsingAbsoluteScale(bool bInAbsolute);
    bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
    bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
    bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

    // --- mobility
    void SetMobility(EComponentMobility NewMobility) { Mobility = NewMobility; }
    EComponentMobility GetMobility() const { return Mobility; }
    bool IsMovable() const { return Mobility == EComponentMobility::Movable; }

    // --- visibility
    // Drawn when visible, not hidden in game, and the owner is not hidden.
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void ToggleVisibility(bool bPropagateToChildren = false) { SetVisibility(!bVisible, bPropagateToChildren); }
    bool IsVisible() const { return bVisible; }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool bHiddenInGame = false;
    // Visible, not hidden in game and not hidden through the owner: what the renderer draws.
    bool ShouldRender() const;

    // --- bounds (world space; a plain scene component is a point at its location)
    virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
    FBoxSphereBounds GetBounds() const { return CalcBounds(ComponentToWorld); }

    // --- lifecycle overrides
    // Joins the world: brings the world transform up to date and tells the observers.
    void OnRegister() override;
    // Children keep their world transform and move up to this component's parent.
    void OnComponentDestroyed() override;

protected:
    // After the world transform changed (and before the children update).
    virtual void OnUpdateTransform(ETeleportType Teleport) {}
    // Tells the world's observers that what the renderer draws of this component changed.
    void MarkRenderStateDirty();

    // --- relative transform as stored (reflected; call UpdateComponentToWorld after writing them directly)
    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector::OneVector;

public:
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
    bool bVisible = true;
    EComponentMobility Mobility = EComponentMobility::Movable;

private:
    FTransform ComputeParentTransform() const;
    FTransform ComputeComponentToWorld() const;
    // The relative transform that puts this component at World under its current parent.
    FTransform WorldToRelative(const FTransform& World) const;
    void ApplyRelative(const FTransform& NewRelative, ETeleportType Teleport);
    void UpdateWithTeleport(ETeleportType Teleport);
    bool WouldCreateCycle(const USceneComponent* Parent) const;
    void RemoveChild(USceneComponent* Child);

    TObjectPtr<USceneComponent> AttachParent;
    FName AttachSocketName;
    // The last rotator converted and its quaternion: most updates keep the rotation, and a conversion costs three
    // sines and cosines.
    mutable FRotator ConvertedRotator;
    mutable FQuat ConvertedQuat;
    mutable bool bHasConvertedRotator = false;
    TArray<TObjectPtr<USceneComponent>> AttachChildren;
    FTransform ComponentToWorld;
    ETeleportType LastMoveTeleport = ETeleportType::None;
};
