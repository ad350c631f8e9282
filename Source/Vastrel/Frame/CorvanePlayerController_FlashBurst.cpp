// The flash jump's visual burst (spawned by the shared SpawnFlashBurst): its pieces shrink to 5 % over their
// lifetime and the point light fades in 0.24 s. Chained flash jumps add sixteen pieces each.
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneFlashBurst.h"
#include "Frame/CorvanePlayerController.h"
#include "World/PointLightComponent.h"
#include "World/StaticMeshComponent.h"

#include <cmath>

namespace
{
// Ages the burst pieces kept in four parallel arrays, where one index describes one piece, and
// fades the single light beside them. UpdateFlashJumpBurst moves and shrinks a living piece or
// destroys an expired one. The light runs on its own clock, so either may end first.
constexpr float LightLifetime = 0.24f;
constexpr float ScaleAtEnd = 0.05f;
} // namespace

void ACorvanePlayerController::SpawnFlashJumpBurst(const FVector& Direction)
{
    if (ControlledCharacter) SpawnFlashBurst(*this, *ControlledCharacter.Get(), Direction);
}

void ACorvanePlayerController::UpdateFlashJumpBurst(float DeltaSeconds)
{
    // Runs from the end because RemoveAt shifts later entries down; going forward would skip the
    // piece after a removed one.
    for (int32 Index = FlashBurstComponents.Num() - 1; Index >= 0; --Index)
    {
        FlashBurstAges[Index] += DeltaSeconds;
        UStaticMeshComponent* Component = FlashBurstComponents[Index].Get();
        if (Component && FlashBurstLifetimes[Index] > FlashBurstAges[Index])
        {
            Component->SetWorldLocation(Component->GetComponentLocation() + FlashBurstVelocities[Index] * DeltaSeconds);
            // The exponents add up to 1 over a lifetime, so the shrink doesn't depend on frame
            // rate: half a lifetime gives 0.05^0.5, about 0.22 of the starting scale.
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
    FlashBurstLight->SetIntensity(FMath::Max(0.0f, 1.0f - FlashBurstLightAge / LightLifetime) * FlashBurstLightIntensity);
    if (FlashBurstLightAge >= LightLifetime)
    {
        FlashBurstLight->DestroyComponent();
        FlashBurstLight = nullptr;
    }
}
