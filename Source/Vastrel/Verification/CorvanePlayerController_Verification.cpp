// Placeholder bodies of the verification runs that the game frame arms and ticks; the verification subsystem
// fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::BrandingDialogVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::BgmVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::PlaylistVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::SkillPanelVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::ControlsVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::ScreenshotVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::GlbVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::FrameImageVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::FrameMakerVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::SystemMenuVerify() {} // not yet built: verification subsystem
void ACorvanePlayerController::GlbPersistenceLoadVerify() {} // not yet built: verification subsystem
