// The flash jump's visual burst: sixteen glowing pieces flying back from the dash, shrinking to 5 % over their
// lifetime, and a point light that fades in 0.24 s. Chained flash jumps add sixteen pieces each.
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Object/ObjectGlobals.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

#include <cmath>

namespace
{
constexpr int32 PiecesPerBurst = 16;
constexpr float LightLifetime = 0.24f;
constexpr float LightIntensity = 8000.0f;
constexpr float ScaleAtEnd = 0.05f;

// One draw of the shared generator in 0..1.
float Draw()
{
    return static_cast<float>(FMath::Rand() & 0x7FFF) / 32767.0f;
}
} // namespace

void ACorvanePlayerController::SpawnFlashJumpBurst(const FVector& Direction)
{
    if (!ControlledCharacter || !FlashBurstMesh) return;
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    if (!FlashBurstMaterial && FlashBurstBaseMaterial)
    {
        FlashBurstMaterial = UMaterialInstanceDynamic::Create(FlashBurstBaseMaterial.Get(), this);
        const FLinearColor Glow(0.4f, 4.8f, 6.0f, 1.0f);
        FlashBurstMaterial->SetVectorParameterValue(FName("Color"), Glow);
        FlashBurstMaterial->SetVectorParameterValue(FName("EmissiveColor"), Glow);
    }
    const FVector Origin = Character->GetActorLocation() + FVector(0.0, 0.0, 78.0) - Direction * 25.0;
    const FVector Side(-Direction.Y, Direction.X, 0.0);

    for (int32 Piece = 0; Piece < PiecesPerBurst; ++Piece)
    {
        UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(Character);
        Component->SetMobility(EComponentMobility::Movable);
        Component->SetStaticMesh(FlashBurstMesh.Get());
        if (FlashBurstMaterial) Component->SetMaterial(0, FlashBurstMaterial.Get());
        Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        Component->SetGenerateOverlapEvents(false);
        Component->SetCastShadow(false);
        Component->RegisterComponent();
        Component->SetWorldLocation(Origin);
        // The draws are taken in the order scale, back, side, up, lifetime.
        const float Scale = 0.09f + Draw() * 0.09f;
        Component->SetWorldScale3D(FVector(Scale, Scale, Scale));
        const float Back = 180.0f + Draw() * 260.0f;
        const float Sideways = -170.0f + Draw() * 340.0f;
        const float Up = -34.0f + Draw() * 170.0f;
        FlashBurstComponents.Add(Component);
        FlashBurstVelocities.Add(-Direction * Back + Side * Sideways + FVector(0.0, 0.0, Up));
        FlashBurstAges.Add(0.0f);
        FlashBurstLifetimes.Add(0.24f + Draw() * 0.18f);
    }

    if (FlashBurstLight) FlashBurstLight->DestroyComponent();
    UPointLightComponent* Light = NewObject<UPointLightComponent>(Character);
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetLightColor(FLinearColor(0.4f, 0.95f, 1.0f, 1.0f), true);
    Light->SetIntensity(LightIntensity);
    Light->SetAttenuationRadius(450.0f);
    Light->SetCastShadows(false);
    Light->RegisterComponent();
    Light->SetWorldLocation(Origin);
    FlashBurstLight = Light;
    FlashBurstLightAge = 0.0f;
}

void ACorvanePlayerController::UpdateFlashJumpBurst(float DeltaSeconds)
{
    for (int32 Index = FlashBurstComponents.Num() - 1; Index >= 0; --Index)
    {
        FlashBurstAges[Index] += DeltaSeconds;
        UStaticMeshComponent* Component = FlashBurstComponents[Index].Get();
        if (Component && FlashBurstLifetimes[Index] > FlashBurstAges[Index])
        {
            Component->SetWorldLocation(Component->GetComponentLocation() + FlashBurstVelocities[Index] * DeltaSeconds);
            Component->SetWorldScale3D(Component->GetComponentScale() * std::pow(ScaleAtEnd, DeltaSeconds / FlashBurstLifetimes[Index]));
            continue;
        }
        if (Component) Component->DestroyComponent();
        FlashBurstComponents.RemoveAt(Index);
        FlashBurstVelocities.RemoveAt(Index);
        FlashBurstAges.RemoveAt(Index);
        FlashBurstLifetimes.RemoveAt(Index);
    }

    if (!FlashBurstLight) return;
    FlashBurstLightAge += DeltaSeconds;
    FlashBurstLight->SetIntensity(FMath::Max(0.0f, 1.0f - FlashBurstLightAge / LightLifetime) * LightIntensity);
    if (FlashBurstLightAge >= LightLifetime)
    {
        FlashBurstLight->DestroyComponent();
        FlashBurstLight = nullptr;
    }
}
