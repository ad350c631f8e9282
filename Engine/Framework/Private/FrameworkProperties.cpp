// The reflected properties of the game framework classes: what content classes set by name.
#include "Framework/GameModeBase.h"
#include "Framework/GameStateBase.h"
#include "Framework/HUD.h"
#include "Framework/Pawn.h"
#include "Framework/PlayerController.h"
#include "Object/Enum.h"
#include "Object/Property.h"

// Declared here, the one place that reflects it.
VASTREL_ENUM(EAutoReceiveInput, Disabled, Player0)

VASTREL_PROPERTIES(APawn, bUseControllerRotationPitch, bUseControllerRotationYaw, bUseControllerRotationRoll, AutoPossessPlayer)
VASTREL_PROPERTIES(APlayerController, bShowMouseCursor, bEnableClickEvents, bEnableMouseOverEvents, InputYawScale, InputPitchScale, InputRollScale)
VASTREL_PROPERTIES(AGameModeBase, DefaultPawnClass, PlayerControllerClass, HUDClass, GameStateClass)
VASTREL_PROPERTIES(AHUD, bShowHUD)
