// The flash jump's visual burst, shared by the main and the Pellory controller, which keep its pieces and light
// under the same member names (FlashBurstMesh, FlashBurstComponents, FlashBurstLight, ...): sixteen glowing
// pieces flying back from the dash and a point light. Each controller ages them its own way.
#pragma once

#include "Core/Math/Vector.h"

class ACharacter;

// Adds sixteen pieces on Character behind the dash Direction and replaces the light; nothing without the burst
// mesh. The shared generator is drawn five times a piece, in the order scale, back, side, up, lifetime.
template <typename TController> void SpawnFlashBurst(TController& Controller, ACharacter& Character, const FVector& Direction);

// The point light's starting intensity, which each controller fades.
inline constexpr float FlashBurstLightIntensity = 8000.0f;
