#include "Frame/CorvanePlayerController.h"

ACorvanePlayerController::ACorvanePlayerController()
{
    PrimaryActorTick.bCanEverTick = true;
}
