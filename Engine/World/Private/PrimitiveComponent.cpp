/*
 * Holds a component's collision settings, material overrides and render flags, and tells observers
 * when they change. Collision settings come whole from a named profile or are set piece by piece;
 * a piecewise change swaps the profile name for the custom one, so the name does not claim
 * settings that have since diverged. The setters store the new value before they notify, so an
 * observer that reads back sees the new state.
 */
#include "World/PrimitiveComponent.h"

#include "WorldLog.h"
#include "World/Actor.h"
#include "World/CollisionProfile.h"
#include "World/ComponentObserver.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/World.h"

UPrimitiveComponent::UPrimitiveComponent()
{
    SetCollisionProfileName(FName("NoCollision"));
}

// --- collision

ECollisionEnabled UPrimitiveComponent::GetCollisionEnabled() const
{
    // The owner's switch only masks the result: the stored value is untouched and shows again once
    // the actor enables collision.
    const AActor* Owner = GetOwner();
    return Owner && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : CollisionEnabled;
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled NewEnabled)
{
    // An unchanged value returns early, which keeps the profile name and spares the observers.
    if (CollisionEnabled == NewEnabled) return;
    CollisionEnabled = NewEnabled;
    LeaveProfile();
    MarkCollisionDirty();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    if (ObjectType == Channel) return;
    ObjectType = Channel;
    LeaveProfile();
    MarkCollisionDirty();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse Response)
{
    SetCollisionResponseToChannels(FCollisionResponseContainer(Response));
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response)
{
    // Works on a copy so that the comparison with Responses can still detect the change; editing
    // Responses in place would make both sides equal and skip the notification.
    FCollisionResponseContainer Changed = Responses;
    Changed.SetResponse(Channel, Response);
    SetCollisionResponseToChannels(Changed);
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
    if (Responses == NewResponses) return;
    Responses = NewResponses;
    LeaveProfile();
    MarkCollisionDirty();
}

void UPrimitiveComponent::SetCollisionProfileName(FName ProfileName)
{
    // The custom name is a marker, not a profile to look up: the current settings stay and just
    // the name changes.
    if (ProfileName == FCollisionProfile::CustomName())
    {
        LeaveProfile();
        return;
    }
    const FCollisionProfileData* Profile = FCollisionProfile::Find(ProfileName);
    // An unknown name leaves the previous settings and profile name as they were.
    if (!Profile)
    {
        VASTREL_LOG(LogWorld, Warning, "SetCollisionProfileName: no collision profile named %s", ProfileName);
        return;
    }
    // The fields are written directly because the setters would each reset the name to custom and
    // notify on their own; this way there is one notification for the whole profile.
    CollisionEnabled = Profile->CollisionEnabled;
    ObjectType = Profile->ObjectType;
    Responses = Profile->Responses;
    CollisionProfileName = Profile->Name;
    MarkCollisionDirty();
}

void UPrimitiveComponent::LeaveProfile()
{
    CollisionProfileName = FCollisionProfile::CustomName();
}

void UPrimitiveComponent::MarkCollisionDirty()
{
    NotifyObservers([this](IComponentObserver& Observer) { Observer.OnCollisionSettingsChanged(this); });
}

void UPrimitiveComponent::IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore)
{
    if (!Actor) return;
    // The list holds weak pointers, so ignoring an actor does not keep it alive. AddUnique stores
    // an actor once, so a single removal undoes repeated adds.
    const TWeakObjectPtr<AActor> Entry(Actor);
    if (bShouldIgnore) MoveIgnoreActors.AddUnique(Entry);
    else MoveIgnoreActors.Remove(Entry);
}

// Entries whose actor is gone are left out of the result but stay in the stored list.
TArray<AActor*> UPrimitiveComponent::GetMoveIgnoreActors() const
{
    TArray<AActor*> Live;
    for (const TWeakObjectPtr<AActor>& Actor : MoveIgnoreActors)
        if (Actor.IsValid()) Live.Add(Actor.Get());
    return Live;
}

// --- rendering settings

void UPrimitiveComponent::SetRenderCustomDepth(bool bValue)
{
    if (bRenderCustomDepth == bValue) return;
    bRenderCustomDepth = bValue;
    MarkRenderStateDirty();
}

void UPrimitiveComponent::SetCustomDepthStencilValue(int32 Value)
{
    if (CustomDepthStencilValue == Value) return;
    CustomDepthStencilValue = Value;
    MarkRenderStateDirty();
}

void UPrimitiveComponent::SetCastShadow(bool bNewCastShadow)
{
    if (CastShadow == bNewCastShadow) return;
    CastShadow = bNewCastShadow;
    MarkRenderStateDirty();
}

void UPrimitiveComponent::SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2)
{
    LightingChannels = FLightingChannels{bChannel0, bChannel1, bChannel2};
    MarkRenderStateDirty();
}

// --- materials

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
    // Null means either an index past the list or a slot without an override.
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex].Get() : nullptr;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    checkf(ElementIndex >= 0, "SetMaterial: negative material index");
    // Setting slot 3 on an empty list grows it to 4 entries, with slots 0 to 2 holding no
    // override.
    if (OverrideMaterials.Num() <= ElementIndex) OverrideMaterials.SetNum(ElementIndex + 1);
    OverrideMaterials[ElementIndex] = Material;
    MarkRenderStateDirty();
}

UMaterialInstanceDynamic* UPrimitiveComponent::CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* Parent, FName Name)
{
    UMaterialInterface* Current = GetMaterial(ElementIndex);
    // Without an explicit parent, a dynamic instance already in the slot is returned as it is and
    // Name goes unused, so repeated calls share one object. With a parent, a new instance replaces
    // the slot's material on each call.
    if (!Parent)
    {
        if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Current)) return Existing;
        Parent = Current;
    }
    if (!Parent) return nullptr;
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, this, Name);
    SetMaterial(ElementIndex, Instance);
    return Instance;
}

// --- render time

bool UPrimitiveComponent::WasRecentlyRendered(float Tolerance) const
{
    const UWorld* World = GetWorld();
    // Rendered at 10.0 and asked at 10.15, the gap of 0.15 passes a tolerance of 0.2. Without a
    // world the answer is false.
    return World && World->GetTimeSeconds() - LastRenderTimeOnScreen <= Tolerance;
}
