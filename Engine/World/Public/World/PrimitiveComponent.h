// UPrimitiveComponent: a scene component that is drawn and/or collides. Collision settings are stored here as
// data; the physics module mirrors them through the world's component observers. The renderer writes the
// last time it drew the component on screen.
//
// Contracts:
// - A named profile sets enabled, object type and all responses; GetCollisionProfileName reports that name
//   until a direct change of any of the three makes it "Custom" ("Custom" itself keeps the settings). An
//   unknown profile name changes nothing and logs a warning.
// - GetCollisionEnabled is NoCollision while the owning actor's collision switch is off; the stored
//   setting comes back when the switch is turned on.
#pragma once

#include "World/CollisionQueryParams.h"
#include "World/CollisionTypes.h"
#include "World/ComponentHitSignature.h"
#include "World/SceneComponent.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;

class UPrimitiveComponent : public USceneComponent
{
    VASTREL_CLASS(UPrimitiveComponent, USceneComponent)

public:
    UPrimitiveComponent();

    // --- collision
    void SetCollisionEnabled(ECollisionEnabled NewEnabled);
    ECollisionEnabled GetCollisionEnabled() const;
    // The stored setting, whatever the owner's switch says.
    ECollisionEnabled GetBodyCollisionEnabled() const { return CollisionEnabled; }
    bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
    bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }
    bool IsPhysicsCollisionEnabled() const { return CollisionEnabledHasPhysics(GetCollisionEnabled()); }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
    void SetCollisionResponseToAllChannels(ECollisionResponse Response);
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response);
    void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return Responses.GetResponse(Channel); }
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }
    void SetCollisionProfileName(FName ProfileName);
    FName GetCollisionProfileName() const { return CollisionProfileName; }
    void SetGenerateOverlapEvents(bool bInGenerate) { bGenerateOverlapEvents = bInGenerate; }
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    // Moves and sweeps of this component pass through Actor.
    void IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore);
    TArray<AActor*> GetMoveIgnoreActors() const;
    void ClearMoveIgnoreActors() { MoveIgnoreActors.Reset(); }
    // A line trace against this component alone: no hit while its query collision is off; its responses do not
    // matter. Needs the world's collision. Components that hit-test their own shape (gizmo handles) override it.
    virtual bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionQueryParams& Params) const;
    // Called when a swept move of this component was blocked, or another component's swept move was blocked
    // by this one (OtherActor and OtherComp are then the mover).
    FComponentHitSignature OnComponentHit;

    // --- rendering settings
    void SetRenderCustomDepth(bool bValue);
    void SetCustomDepthStencilValue(int32 Value);
    void SetCastShadow(bool bNewCastShadow);
    void SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2);

    // --- materials
    virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
    // The override of the slot, else what the component's asset gives (null here).
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    // Grows the override list as needed; a negative index is misuse.
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    // A dynamic instance of Parent (default: the slot's current material) put in the slot. When the slot
    // already holds a dynamic instance and no Parent is given, that instance is returned.
    UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* Parent = nullptr, FName Name = FName());
    UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex) { return CreateDynamicMaterialInstance(ElementIndex); }

    // --- render time (written by the renderer, in game seconds)
    void SetLastRenderTimeOnScreen(double Seconds) { LastRenderTimeOnScreen = Seconds; }
    double GetLastRenderTimeOnScreen() const { return LastRenderTimeOnScreen; }
    // Drawn on screen no longer than Tolerance seconds of game time ago.
    bool WasRecentlyRendered(float Tolerance = 0.2f) const;

    // --- settings (reflected)
    bool bRenderCustomDepth = false;
    int32 CustomDepthStencilValue = 0;
    bool CastShadow = true;
    bool bCastDynamicShadow = true;
    bool bReceivesDecals = true;
    FLightingChannels LightingChannels;
    TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;

protected:
    // Tells the observers that collision settings changed.
    void MarkCollisionDirty();
    // Makes the settings "Custom" after a direct change.
    void LeaveProfile();

private:
    ECollisionEnabled CollisionEnabled = ECollisionEnabled::NoCollision;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses{ECR_Ignore};
    FName CollisionProfileName;
    bool bGenerateOverlapEvents = false;
    TArray<TWeakObjectPtr<AActor>> MoveIgnoreActors;
    double LastRenderTimeOnScreen = -1000.0;
};
