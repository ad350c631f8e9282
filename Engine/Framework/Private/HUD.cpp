#include "Framework/HUD.h"

#include "Framework/PlayerController.h"

APlayerController* AHUD::GetOwningPlayerController() const
{
    return Cast<APlayerController>(GetOwner());
}
