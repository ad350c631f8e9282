// What the physics world and the renderer watch: components joining and leaving a world and the changes they
// mirror. Register an observer on the world; callbacks arrive on the game thread, as the change happens.
#pragma once

class UActorComponent;
class UPrimitiveComponent;
class USceneComponent;

class IComponentObserver
{
public:
    virtual ~IComponentObserver() = default;

    virtual void OnComponentRegistered(UActorComponent* Component) {}
    virtual void OnComponentUnregistered(UActorComponent* Component) {}
    // The world transform changed (the component's GetLastMoveTeleport says how it moved).
    virtual void OnComponentTransformChanged(USceneComponent* Component) {}
    // Collision enabled, object type, responses, profile or the owner's collision switch changed.
    virtual void OnCollisionSettingsChanged(UPrimitiveComponent* Component) {}
    // Something drawn changed: visibility, hidden flags, mesh, materials, light values.
    virtual void OnRenderStateChanged(USceneComponent* Component) {}
};
