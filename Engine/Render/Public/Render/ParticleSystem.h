// UParticleSystem: the settings of one sprite emitter, shared by the components that play it. Ranges are
// (min, max) and each particle draws its value uniformly from them; sizes are centimetres, speeds cm/s.
#pragma once

#include "Core/Math/Math.h"
#include "Object/Object.h"

class UTexture2D;

class UParticleSystem : public UObject
{
    VASTREL_CLASS(UParticleSystem, UObject)

public:
    UParticleSystem() = default;

    // --- emitter settings (content fills them)
    // Null draws soft round dots.
    TObjectPtr<UTexture2D> Sprite;
    // Particles per second while active; BurstCount more at every activation.
    float SpawnRate = 10.0f;
    int32 BurstCount = 0;
    FVector2D Lifetime = FVector2D(1.0, 1.0);
    FVector2D Size = FVector2D(10.0, 10.0);
    FVector2D Speed = FVector2D(0.0, 0.0);
    // Particles leave along this direction (component space), spread by ConeAngle degrees.
    FVector Direction = FVector(0, 0, 1);
    float ConeAngle = 180.0f;
    FVector Acceleration = FVector::ZeroVector;
    // Colour at birth and at death (linear, straight alpha); EmissiveScale multiplies it for glows.
    FLinearColor Color = FLinearColor::White;
    FLinearColor EndColor = FLinearColor::White;
    float EmissiveScale = 1.0f;
    // Alpha goes to zero over the particle's life, on top of the colour curve.
    bool bFadeOut = true;
    // Added to what is behind (glows); otherwise blended.
    bool bAdditive = true;
};
