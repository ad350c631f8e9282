#include "Frame/CorvaneGameMode.h"

#include "Frame/CorvanePlayerController.h"

ACorvaneGameMode::ACorvaneGameMode()
{
    PlayerControllerClass = ACorvanePlayerController::StaticClass();
}
