// The widget side of the modes: the quick-access bar, and the four panel toggles.
//
// The engine's user widgets and viewport (UI toolkit) have not landed yet: until they do, the quick-access bar is
// a plain object holding its status box, and no panel widget is created, so the panels stay off screen.
// Everything before widget creation (exclusive pairs, binding the character, the catalogue check, the
// environment) already runs.

#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Object/ObjectGlobals.h"

bool ACorvanePlayerController::OpenPanelPreamble()
{
    if (!ControlledCharacter) BindControlledCharacter();
    return ControlledCharacter != nullptr;
}

void ACorvanePlayerController::EnsureQuickAccessWidget()
{
    // Adding the bar to the viewport at z-order 100 waits for the UI toolkit.
    if (!QuickAccessWidget) QuickAccessWidget = NewObject<UCorvaneQuickAccessWidget>(this);
}

void ACorvanePlayerController::ShowStatusOnBar(const FText& Text, bool bSuccess)
{
    if (QuickAccessWidget) QuickAccessWidget->ShowStatus(Text, bSuccess);
}

void ACorvanePlayerController::HideToast()
{
    if (QuickAccessWidget) QuickAccessWidget->HideStatus();
}
void ACorvanePlayerController::ShowPanelWidget(UUserWidget*, int32) {} // waits for the UI toolkit's user widgets

void ACorvanePlayerController::ToggleLightingPanel()
{
    if (bLightingPanelOpen) return CloseLightingPanel();
    if (!OpenPanelPreamble()) return;
    EnsureRuntimeEnvironment();
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::ToggleSkillPanel()
{
    if (bSkillPanelOpen) return CloseSkillPanel();
    OpenPanelPreamble();
}

void ACorvanePlayerController::ToggleInventoryPanel()
{
    if (bInventoryPanelOpen) return CloseInventoryPanel();
    CloseUnitPlacementPanel();
    OpenPanelPreamble();
}

void ACorvanePlayerController::ToggleUnitPlacementPanel()
{
    if (bUnitPlacementPanelOpen) return CloseUnitPlacementPanel();
    CloseInventoryPanel();
    if (!OpenPanelPreamble() || UnitPlacementCatalog.Num() == 0) return;
}

void ACorvanePlayerController::CloseLightingPanel()
{
    if (!bLightingPanelOpen) return;
    bLightingPanelOpen = false;
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseSkillPanel()
{
    if (!bSkillPanelOpen) return;
    bSkillPanelOpen = false;
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseInventoryPanel()
{
    if (!bInventoryPanelOpen) return;
    ClearGlbPlacementPreview(FString("PanelClosed"));
    CancelInventoryDrag();
    ClearInventoryHint();
    bInventoryPanelOpen = false;
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseUnitPlacementPanel()
{
    if (!bUnitPlacementPanelOpen) return;
    CancelCatalogDrag();
    bUnitPlacementArmed = false;
    UnitPlacementIndex = -1;
    ClearUnitPlacementHint();
    bUnitPlacementPanelOpen = false;
    RefreshInputModeForPanels();
}
