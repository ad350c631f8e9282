// The system menu on the controller: opening and closing the overlay (its input ignores, creation mode's
// suspension, keyboard focus), and the saves and the quit it asks for.
#include "Core/ExitRequest.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneSystemMenuWidget.h"

namespace
{
FText Message(const char* Utf8) { return FText::FromString(FString(Utf8)); }
} // namespace

void ACorvanePlayerController::ToggleSystemMenu()
{
    if (bSystemMenuOpen) return CloseSystemMenu();
    OpenSystemMenu();
}

void ACorvanePlayerController::OpenSystemMenu()
{
    if (!SystemMenuWidget) SystemMenuWidget = CreateWidget<UCorvaneSystemMenuWidget>(this);
    if (!SystemMenuWidget) return;
    bSystemMenuOpen = true;
    PendingShortcutCapture.reset();
    SystemMenuMessage = Message("변경할 항목의 키 버튼을 누르면 새 단축키를 입력할 수 있습니다.");
    if (!SystemMenuWidget->IsInViewport()) SystemMenuWidget->AddToViewport(UCorvaneSystemMenuWidget::ViewportZOrder);
    SystemMenuWidget->SetVisibility(ESlateVisibility::Visible);

    // Only requests of its own, so an ignore someone else holds outlives the menu.
    bSystemMenuIgnoresMoveInput = !IsMoveInputIgnored();
    bSystemMenuIgnoresLookInput = !IsLookInputIgnored();
    if (bSystemMenuIgnoresMoveInput) SetIgnoreMoveInput(true);
    if (bSystemMenuIgnoresLookInput) SetIgnoreLookInput(true);
    if (IsCreationModeActive()) CreationMode->SetModeSuspended(true);

    ApplyCharacterInputMode();
    SystemMenuWidget->SetKeyboardFocus();
}

void ACorvanePlayerController::CloseSystemMenu()
{
    if (!bSystemMenuOpen) return;
    bSystemMenuOpen = false;
    PendingShortcutCapture.reset();
    if (SystemMenuWidget) SystemMenuWidget->RemoveFromParent();
    if (bSystemMenuIgnoresMoveInput) SetIgnoreMoveInput(false);
    if (bSystemMenuIgnoresLookInput) SetIgnoreLookInput(false);
    bSystemMenuIgnoresMoveInput = bSystemMenuIgnoresLookInput = false;
    // A key pressed in the menu must not stay held in the game.
    FlushPressedKeys();
    RefreshInputModeForPanels();
}

bool ACorvanePlayerController::SaveSpaceFromSystemMenu(bool bShowToast)
{
    // A refused save has said why on the line itself.
    const bool bRefused = IsSpaceSaveBlocked();
    if (SaveSpaceToCurrentSlot(bShowToast)) return true;
    // A save that stopped before writing says nothing itself; the line must not keep claiming success.
    if (!bRefused) SystemMenuMessage = Message("공간을 저장하지 못했습니다.");
    return false;
}

void ACorvanePlayerController::SaveSpaceAndQuit()
{
    // Quitting after a failed save would lose the changes: the menu stays open with the failure on its line.
    if (!SaveSpaceFromSystemMenu(false))
    {
        ShowToast(Message("저장에 실패했습니다"), false);
        return;
    }
    RequestExit(0);
}
