/*
 * Builds one burst per call from components created on the character, while the controller keeps
 * the record of them. The pieces start at one origin and share one glow material, and each draws
 * its own size, velocity and lifetime. The controller's four arrays grow together, so one index
 * means the same piece in all of them. A new light at the same origin then replaces the previous
 * one, and its age restarts at zero.
 */
#include "Frame/CorvaneFlashBurst.h"

#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/PelloryPlayerController.h"
#include "Framework/Character.h"
#include "Object/ObjectGlobals.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

namespace
{
constexpr int32 PiecesPerBurst = 16;

// One draw of the shared generator in 0..1.
float Draw()
{
    // The mask keeps 15 bits, 0 to 32767, so both 0 and 1 can come out.
    return static_cast<float>(FMath::Rand() & 0x7FFF) / 32767.0f;
}

UStaticMeshComponent* SpawnPiece(ACharacter& Character, UStaticMesh* Mesh, UMaterialInterface* Material, const FVector& Origin)
{
    UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(&Character);
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetStaticMesh(Mesh);
    if (Material) Component->SetMaterial(0, Material);
    Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Component->SetGenerateOverlapEvents(false);
    Component->SetCastShadow(false);
    Component->RegisterComponent();
    Component->SetWorldLocation(Origin);
    return Component;
}

UPointLightComponent* SpawnLight(ACharacter& Character, const FVector& Origin)
{
    UPointLightComponent* Light = NewObject<UPointLightComponent>(&Character);
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetLightColor(FLinearColor(0.4f, 0.95f, 1.0f, 1.0f), true);
    Light->SetIntensity(FlashBurstLightIntensity);
    Light->SetAttenuationRadius(450.0f);
    Light->SetCastShadows(false);
    Light->RegisterComponent();
    Light->SetWorldLocation(Origin);
    return Light;
}
} // namespace

template <typename TController> void SpawnFlashBurst(TController& Controller, ACharacter& Character, const FVector& Direction)
{
    if (!Controller.FlashBurstMesh) return;
    // Created at the first burst and kept on the controller for later ones. Without a base
    // material the pieces get no override.
    if (!Controller.FlashBurstMaterial && Controller.FlashBurstBaseMaterial)
    {
        Controller.FlashBurstMaterial = UMaterialInstanceDynamic::Create(Controller.FlashBurstBaseMaterial.Get(), &Controller);
        const FLinearColor Glow(0.4f, 4.8f, 6.0f, 1.0f);
        Controller.FlashBurstMaterial->SetVectorParameterValue(FName("Color"), Glow);
        Controller.FlashBurstMaterial->SetVectorParameterValue(FName("EmissiveColor"), Glow);
    }
    const FVector Origin = Character.GetActorLocation() + FVector(0.0, 0.0, 78.0) - Direction * 25.0;
    // The dash direction after a quarter turn in the XY plane: (1, 0, 0) gives (0, 1, 0). A purely
    // vertical dash gives zero, hence no sideways spread.
    const FVector Side(-Direction.Y, Direction.X, 0.0);

    for (int32 Piece = 0; Piece < PiecesPerBurst; ++Piece)
    {
        UStaticMeshComponent* Component = SpawnPiece(Character, Controller.FlashBurstMesh.Get(), Controller.FlashBurstMaterial.Get(), Origin);
        // Each draw before the Add calls is a statement of its own, which fixes the order of the
        // draws; within one argument list C++ would leave it open.
        const float Scale = 0.09f + Draw() * 0.09f;
        Component->SetWorldScale3D(FVector(Scale, Scale, Scale));
        // Back runs from 180 to 440, Sideways from -170 to 170 and Up from -34 to 136; draws of
        // 0.5 give 310, 0 and 51.
        const float Back = 180.0f + Draw() * 260.0f;
        const float Sideways = -170.0f + Draw() * 340.0f;
        const float Up = -34.0f + Draw() * 170.0f;
        Controller.FlashBurstComponents.Add(Component);
        Controller.FlashBurstVelocities.Add(-Direction * Back + Side * Sideways + FVector(0.0, 0.0, Up));
        Controller.FlashBurstAges.Add(0.0f);
        Controller.FlashBurstLifetimes.Add(0.24f + Draw() * 0.18f);
    }

    // Removed even if it is still fading, so quick repeated bursts leave one light.
    if (Controller.FlashBurstLight) Controller.FlashBurstLight->DestroyComponent();
    Controller.FlashBurstLight = SpawnLight(Character, Origin);
    Controller.FlashBurstLightAge = 0.0f;
}

// The template's body is visible only in this source file, so a further controller type needs its
// own line here or its calls fail to link.
template void SpawnFlashBurst<ACorvanePlayerController>(ACorvanePlayerController&, ACharacter&, const FVector&);
template void SpawnFlashBurst<APelloryPlayerController>(APelloryPlayerController&, ACharacter&, const FVector&);
