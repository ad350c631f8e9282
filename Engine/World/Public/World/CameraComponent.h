// UCameraComponent: a view point. With bUsePawnControlRotation it takes its owner pawn's control rotation
// every tick.
#pragma once

#include "World/SceneComponent.h"

class UCameraComponent : public USceneComponent
{
    VASTREL_CLASS(UCameraComponent, USceneComponent)

public:
    UCameraComponent();

    // --- view
    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
    void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
    void SetConstraintAspectRatio(bool bInConstrain) { bConstrainAspectRatio = bInConstrain; }

    // --- lifecycle overrides
    void TickComponent(float DeltaSeconds) override;

    // --- settings (reflected)
    // Horizontal field of view in degrees.
    float FieldOfView = 90.0f;
    float AspectRatio = 16.0f / 9.0f;
    bool bConstrainAspectRatio = false;
    bool bUsePawnControlRotation = false;
};
