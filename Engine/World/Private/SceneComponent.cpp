/*
 * Keeps components in an attachment tree and derives each one's world transform from its relative
 * location, rotation and scale and its parent's world transform. The world-space setters meet in
 * SetWorldTransform, which may sweep and then converts the target to relative values; these and
 * the relative setters end in UpdateWithTeleport, which refreshes ComponentToWorld, notifies
 * observers and descends into the children. ComponentToWorld is thus a cache, stale until that
 * update runs after a change to a relative field, an absolute flag or the parent. Absolute flags
 * make single parts ignore the parent, and both directions of conversion must honour them.
 */
#include "World/SceneComponent.h"

#include "ComponentSweep.h"
#include "WorldLog.h"
#include "World/Actor.h"
#include "World/ComponentObserver.h"
#include "World/HitResult.h"

#include <bit>

USceneComponent::USceneComponent() = default;

// --- attachment

void USceneComponent::SetupAttachment(USceneComponent* Parent, FName SocketName)
{
    AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform, SocketName);
}

// Walks up from the proposed parent. Meeting this component means the parent is the component
// itself or one of its descendants, as when A is attached to C in the chain A, B, C. Such a loop
// would make UpdateWithTeleport recurse without end.
bool USceneComponent::WouldCreateCycle(const USceneComponent* Parent) const
{
    for (const USceneComponent* Each = Parent; Each; Each = Each->GetAttachParent())
        if (Each == this) return true;
    return false;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
    if (!Parent || WouldCreateCycle(Parent))
    {
        VASTREL_LOG(LogWorld, Warning, "AttachToComponent: cannot attach %s to %s", GetName(), Parent ? Parent->GetName() : FString("null"));
        return false;
    }
    // Both are read before the links change: World is what the KeepWorld rule preserves,
    // OldRelative what KeepRelative preserves.
    const FTransform World = ComponentToWorld;
    const FTransform OldRelative = GetRelativeTransform();
    // Leaving the old parent first keeps the component in one child list, and keeps it there once
    // when it is attached again to the same parent.
    if (USceneComponent* OldParent = AttachParent.Get()) OldParent->RemoveChild(this);
    AttachParent = Parent;
    AttachSocketName = SocketName;
    Parent->AttachChildren.Add(this);

    // Has to run after AttachParent and the socket are set, because WorldToRelative measures
    // against the current parent. For a component at X=130 and a plain parent at X=100, KeepWorld
    // stores 30, while snapping stores 0.
    const FTransform KeptWorld = WorldToRelative(World);
    // Each part follows its own rule, so location can snap while scale is kept. A rule that is
    // neither KeepRelative nor KeepWorld snaps.
    auto Pick = [](EAttachmentRule Rule, auto Relative, auto Kept, auto Snapped) {
        return Rule == EAttachmentRule::KeepRelative ? Relative : Rule == EAttachmentRule::KeepWorld ? Kept : Snapped;
    };
    const FVector Location = Pick(Rules.LocationRule, OldRelative.GetLocation(), KeptWorld.GetLocation(), FVector::ZeroVector);
    const FQuat Rotation = Pick(Rules.RotationRule, OldRelative.GetRotation(), KeptWorld.GetRotation(), FQuat::Identity);
    const FVector Scale = Pick(Rules.ScaleRule, OldRelative.GetScale3D(), KeptWorld.GetScale3D(), FVector::OneVector);
    ApplyRelative(FTransform(Rotation, Location, Scale), ETeleportType::TeleportPhysics);
    return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& Rules)
{
    USceneComponent* Parent = AttachParent.Get();
    // With no parent there is nothing to undo, so the call ends without an update or a
    // notification.
    if (!Parent) return;
    const FTransform World = ComponentToWorld;
    const FTransform OldRelative = GetRelativeTransform();
    Parent->RemoveChild(this);
    AttachParent = nullptr;
    AttachSocketName = FName();
    // Once the parent is gone, relative and world are the same space, so the kept world parts are
    // stored directly with no conversion.
    auto Pick = [](EDetachmentRule Rule, auto Relative, auto Kept) { return Rule == EDetachmentRule::KeepRelative ? Relative : Kept; };
    ApplyRelative(FTransform(Pick(Rules.RotationRule, OldRelative.GetRotation(), World.GetRotation()),
                             Pick(Rules.LocationRule, OldRelative.GetLocation(), World.GetLocation()),
                             Pick(Rules.ScaleRule, OldRelative.GetScale3D(), World.GetScale3D())),
                  ETeleportType::TeleportPhysics);
}

// Edits the parent's list only; the callers must clear or replace the child's AttachParent
// themselves.
void USceneComponent::RemoveChild(USceneComponent* Child)
{
    AttachChildren.Remove(Child);
}

// Returns a separate array without null entries, so callers can loop over it while attaching or
// detaching alters AttachChildren.
TArray<USceneComponent*> USceneComponent::GetAttachChildren() const
{
    TArray<USceneComponent*> Live;
    for (const TObjectPtr<USceneComponent>& Child : AttachChildren)
        if (Child) Live.Add(Child.Get());
    return Live;
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& OutChildren) const
{
    OutChildren.Reset();
    for (USceneComponent* Child : GetAttachChildren())
    {
        OutChildren.Add(Child);
        if (!bIncludeAllDescendants) continue;
        // The recursive call resets its output array, so descendants are gathered separately and
        // appended; passing OutChildren down would wipe what was already collected. Each child is
        // followed by its whole subtree before the next sibling.
        TArray<USceneComponent*> Below;
        Child->GetChildrenComponents(true, Below);
        OutChildren.Append(Below);
    }
}

AActor* USceneComponent::GetAttachmentRootActor() const
{
    // The topmost component can belong to a different actor from this one. Without a parent, the
    // result is this component's own owner.
    const USceneComponent* Top = this;
    while (Top->GetAttachParent()) Top = Top->GetAttachParent();
    return Top->GetOwner();
}

// --- sockets

FTransform USceneComponent::GetSocketTransform(FName SocketName, ERelativeTransformSpace Space) const
{
    // SocketName does not affect the result here: a socket coincides with the component's origin,
    // which is why component space gives the identity. Without an owner, actor space falls back to
    // the world transform.
    switch (Space)
    {
    case RTS_Actor:
    {
        const AActor* Owner = GetOwner();
        return Owner ? ComponentToWorld.GetRelativeTransform(Owner->GetActorTransform()) : ComponentToWorld;
    }
    case RTS_Component: return FTransform();
    case RTS_World:
    default: return ComponentToWorld;
    }
}

// --- relative transform

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    RelativeLocation = NewLocation;
    UpdateWithTeleport(Teleport);
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    RelativeRotation = NewRotation;
    UpdateWithTeleport(Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    UpdateWithTeleport(Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale)
{
    RelativeScale3D = NewScale;
    UpdateWithTeleport(ETeleportType::None);
}

FQuat USceneComponent::GetRelativeQuat() const
{
    // Compared bit for bit: -0 and +0 give quaternions whose zeros differ in sign.
    auto Bits = [](double Value) { return std::bit_cast<uint64>(Value); };
    // Comparing with the last converted rotator notices a write to RelativeRotation wherever it
    // came from, so the setters need not clear the cache. Comparing bits also lets a NaN match
    // itself, where == would convert again on each call.
    const bool bSame = Bits(ConvertedRotator.Pitch) == Bits(RelativeRotation.Pitch) && Bits(ConvertedRotator.Yaw) == Bits(RelativeRotation.Yaw) &&
                       Bits(ConvertedRotator.Roll) == Bits(RelativeRotation.Roll);
    if (!bHasConvertedRotator || !bSame)
    {
        ConvertedRotator = RelativeRotation;
        ConvertedQuat = RelativeRotation.Quaternion();
        bHasConvertedRotator = true;
    }
    return ConvertedQuat;
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    ApplyRelative(NewTransform, Teleport);
}

// Rotations are stored as rotators (what level files and the game write); a quaternion is converted once here.
void USceneComponent::ApplyRelative(const FTransform& NewRelative, ETeleportType Teleport)
{
    RelativeLocation = NewRelative.GetLocation();
    // An equal rotation keeps the stored rotator, since going through a quaternion can give other
    // angles for the same orientation: a yaw of 270 may come back as -90. The small tolerance
    // absorbs rounding from the world-to-relative conversion.
    if (!NewRelative.GetRotation().Equals(GetRelativeQuat(), 1e-9)) RelativeRotation = NewRelative.Rotator();
    RelativeScale3D = NewRelative.GetScale3D();
    UpdateWithTeleport(Teleport);
}

// --- world transform

FTransform USceneComponent::ComputeParentTransform() const
{
    const USceneComponent* Parent = AttachParent.Get();
    // A component without a parent gets the identity, which makes its relative transform its world
    // transform.
    return Parent ? Parent->GetSocketTransform(AttachSocketName, RTS_World) : FTransform();
}

FTransform USceneComponent::ComputeComponentToWorld() const
{
    // The left factor applies first, so the relative transform is placed within the parent's. A
    // relative X of 30 under an unrotated parent at X=100 with scale 2 gives 160; with
    // bAbsoluteLocation set it gives 30.
    FTransform World = GetRelativeTransform() * ComputeParentTransform();
    if (bAbsoluteLocation) World.SetLocation(RelativeLocation);
    if (bAbsoluteRotation) World.SetRotation(GetRelativeQuat());
    if (bAbsoluteScale) World.SetScale3D(RelativeScale3D);
    return World;
}

FTransform USceneComponent::WorldToRelative(const FTransform& World) const
{
    // Reverses ComputeComponentToWorld. For an absolute part the relative field holds the world
    // value itself, so it is copied across: world X=130 under a plain parent at X=100 becomes 30,
    // or stays 130 when location is absolute.
    FTransform Relative = World.GetRelativeTransform(ComputeParentTransform());
    if (bAbsoluteLocation) Relative.SetLocation(World.GetLocation());
    if (bAbsoluteRotation) Relative.SetRotation(World.GetRotation());
    if (bAbsoluteScale) Relative.SetScale3D(World.GetScale3D());
    return Relative;
}

void USceneComponent::UpdateComponentToWorld()
{
    UpdateWithTeleport(ETeleportType::None);
}

void USceneComponent::UpdateWithTeleport(ETeleportType Teleport)
{
    // This must be refreshed before the children are visited, because they read it through
    // GetSocketTransform when computing their own. The observers of a parent are therefore
    // notified before those of its children.
    ComponentToWorld = ComputeComponentToWorld();
    LastMoveTeleport = Teleport;
    OnUpdateTransform(Teleport);
    NotifyObservers([this](IComponentObserver& Observer) { Observer.OnComponentTransformChanged(this); });
    for (USceneComponent* Child : GetAttachChildren()) Child->UpdateWithTeleport(Teleport);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    FTransform World = ComponentToWorld;
    World.SetLocation(NewLocation);
    SetWorldTransform(World, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    FTransform World = ComponentToWorld;
    World.SetRotation(NewRotation);
    SetWorldTransform(World, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Scale is taken from the current world transform, so only location and rotation change.
    SetWorldTransform(FTransform(NewRotation, NewLocation, ComponentToWorld.GetScale3D()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    FTransform World = ComponentToWorld;
    World.SetScale3D(NewScale);
    SetWorldTransform(World);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Prepared even when no sweep is asked for, so the caller's hit result is always filled,
    // starting from the current and requested locations.
    FHitResult Hit(GetComponentLocation(), NewTransform.GetLocation());
    FTransform Target = NewTransform;
    const bool bBlocked = bSweep && ComponentSweep::SweepMove(*this, Target, Hit);
    // Applies Target and not NewTransform, so that the outcome of a sweep counts. Moving and
    // filling the caller's result come before the dispatch, so whatever reacts to the hit finds
    // the component already in place.
    ApplyRelative(WorldToRelative(Target), Teleport);
    if (OutSweepHitResult) *OutSweepHitResult = Hit;
    if (bBlocked) ComponentSweep::DispatchBlockingHit(*this, Hit);
}

void USceneComponent::AddWorldOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldLocation(GetComponentLocation() + Delta, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // With the delta on the left, the turn happens about the world axes; AddLocalRotation puts it
    // on the right to turn about the component's own axes.
    SetWorldRotation(Delta.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The delta is rotated into world space but not scaled: for a component yawed by 90 degrees, a
    // local step of (10, 0, 0) moves it by (0, 10, 0) in the world, whatever its scale.
    SetWorldLocation(GetComponentLocation() + GetComponentQuat().RotateVector(Delta), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(GetComponentQuat() * Delta.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

// --- absolute parts (the world transform stays where it is)

void USceneComponent::SetUsingAbsoluteLocation(bool bInAbsolute)
{
    const FTransform World = ComponentToWorld;
    // The flag changes first so that SetWorldTransform converts under the new mode. At world X=130
    // with a plain parent at X=100, turning it on changes RelativeLocation.X from 30 to 130, and
    // turning it off restores 30.
    bAbsoluteLocation = bInAbsolute;
    SetWorldTransform(World);
}

void USceneComponent::SetUsingAbsoluteRotation(bool bInAbsolute)
{
    const FTransform World = ComponentToWorld;
    bAbsoluteRotation = bInAbsolute;
    SetWorldTransform(World);
}

void USceneComponent::SetUsingAbsoluteScale(bool bInAbsolute)
{
    const FTransform World = ComponentToWorld;
    bAbsoluteScale = bInAbsolute;
    SetWorldTransform(World);
}

// --- visibility

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    // Only a real change marks the render state, but the children are visited regardless, since
    // their own flags may differ from this one's. Propagation overwrites whatever each descendant
    // had set.
    if (bVisible != bNewVisibility)
    {
        bVisible = bNewVisibility;
        MarkRenderStateDirty();
    }
    if (bPropagateToChildren)
        for (USceneComponent* Child : GetAttachChildren()) Child->SetVisibility(bNewVisibility, true);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    // Follows the same scheme as SetVisibility, with a separate flag, so clearing one does not
    // undo the other.
    if (bHiddenInGame != bNewHidden)
    {
        bHiddenInGame = bNewHidden;
        MarkRenderStateDirty();
    }
    if (bPropagateToChildren)
        for (USceneComponent* Child : GetAttachChildren()) Child->SetHiddenInGame(bNewHidden, true);
}

bool USceneComponent::ShouldRender() const
{
    const AActor* Owner = GetOwner();
    // Attachment parents are not consulted: hiding a parent reaches its children only when the
    // setter propagates. A hidden owner suppresses the component without altering its flags.
    return bVisible && !bHiddenInGame && !(Owner && Owner->IsHidden());
}

void USceneComponent::MarkRenderStateDirty()
{
    NotifyObservers([this](IComponentObserver& Observer) { Observer.OnRenderStateChanged(this); });
}

// --- bounds

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    // With no geometry known at this level, the bounds are a point of zero size at the component's
    // location.
    return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}

// --- lifecycle

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    // Brings the cached world transform in line with the relative fields and parent as they stand
    // at registration. It only fills the cache: observers and children are not visited.
    ComponentToWorld = ComputeComponentToWorld();
}

void USceneComponent::OnComponentDestroyed()
{
    // Children stay where they are in the world, hanging from this component's parent (or from nothing).
    USceneComponent* Parent = AttachParent.Get();
    // Loops over the copy that GetAttachChildren returns, because each attach or detach below
    // removes an entry from AttachChildren.
    for (USceneComponent* Child : GetAttachChildren())
    {
        if (Parent) Child->AttachToComponent(Parent, FAttachmentTransformRules::KeepWorldTransform);
        else Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
    // Takes this component out of its parent's list; it returns at once if there is no parent.
    DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
}
