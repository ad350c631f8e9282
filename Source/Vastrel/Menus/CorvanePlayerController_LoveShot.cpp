// Placeholder of the heart projectile's part of the controller; the heart projectile fills it.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::ApplyLoveShotSettingsToLiveProjectiles() {} // not yet built: heart projectile
