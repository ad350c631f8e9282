// The widget side of the modes: the quick-access bar, and the four panel toggles.

#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "UI/GameViewportClient.h"
#include "UI/UserWidget.h"

// Builds the panels on first use and keeps the widget objects for later openings. A toggle closes
// the panel if its open flag is set; otherwise it makes sure a character is bound, creates the
// widget if needed, shows it and sets the flag. Closing drops the flag, takes the widget off the
// viewport and refreshes the input mode. The flag tells whether a panel is open, since the widget
// pointer stays set after closing. Inventory and unit placement close each other, while the
// lighting and skill toggles leave other panels alone.
bool ACorvanePlayerController::OpenPanelPreamble()
{
    if (!ControlledCharacter) BindControlledCharacter();
    return ControlledCharacter != nullptr;
}

// Can be called any number of times: the widget is created once and added only while it is off the
// viewport. A bar made before a viewport existed is added by the next call that finds one.
void ACorvanePlayerController::EnsureQuickAccessWidget()
{
    if (!QuickAccessWidget) QuickAccessWidget = CreateWidget<UCorvaneQuickAccessWidget>(this);
    // Headless runs without a game viewport keep the bar off screen; its status still works.
    if (!QuickAccessWidget || QuickAccessWidget->IsInViewport() || !UGameViewportClient::GetActive()) return;
    QuickAccessWidget->AddToViewport(QuickAccessZOrder);
    // The bar's own area lets the mouse through, while its child widgets can still be hit.
    QuickAccessWidget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
}

void ACorvanePlayerController::ShowStatusOnBar(const FText& Text, bool bSuccess)
{
    if (QuickAccessWidget) QuickAccessWidget->ShowStatus(Text, bSuccess);
}

// Target of the toast timer. Only the status goes; the bar itself remains in the viewport.
void ACorvanePlayerController::HideToast()
{
    if (QuickAccessWidget) QuickAccessWidget->HideStatus();
}
void ACorvanePlayerController::ShowPanelWidget(UUserWidget* Widget, int32 ZOrder)
{
    if (!Widget) return;
    // A widget already in the viewport is not added again, so the Z order counts only when the
    // widget goes in.
    if (!Widget->IsInViewport()) Widget->AddToViewport(ZOrder);
    Widget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::ToggleLightingPanel()
{
    if (bLightingPanelOpen) return CloseLightingPanel();
    if (!OpenPanelPreamble()) return;
    EnsureRuntimeEnvironment();
    if (!LightingPanel) LightingPanel = CreateWidget<UCorvaneLightingPanelWidget>(this);
    if (!LightingPanel) return RefreshInputModeForPanels();
    ShowPanelWidget(LightingPanel.Get(), UCorvaneLightingPanelWidget::ViewportZOrder);
    // Refreshed at each opening and not just at creation, because the kept widget may hold values
    // from its last use.
    LightingPanel->RefreshFromController();
    bLightingPanelOpen = true;
}

void ACorvanePlayerController::ToggleSkillPanel()
{
    if (bSkillPanelOpen) return CloseSkillPanel();
    if (!OpenPanelPreamble()) return;
    if (!SkillPanel) SkillPanel = CreateWidget<UTavinneSkillPanelWidget>(this);
    if (!SkillPanel) return;
    ShowPanelWidget(SkillPanel, UTavinneSkillPanelWidget::ViewportZOrder);
    SkillPanel->RefreshFromController();
    bSkillPanelOpen = true;
}

void ACorvanePlayerController::ToggleInventoryPanel()
{
    if (bInventoryPanelOpen) return CloseInventoryPanel();
    // Done before the checks below, so the unit panel is gone even if the inventory then fails to
    // open.
    CloseUnitPlacementPanel();
    if (!OpenPanelPreamble()) return;
    if (!ObjectPlacementWidget) ObjectPlacementWidget = CreateWidget<UCorvaneObjectPlacementWidget>(this);
    if (!ObjectPlacementWidget) return;
    ShowPanelWidget(ObjectPlacementWidget, InventoryPanelZOrder);
    bInventoryPanelOpen = true;
    // Catches up on a hint that was set before the widget existed, when SetInventoryHint could
    // only store it.
    if (!InventoryHint.IsEmpty()) ObjectPlacementWidget->SetStatusMessage(InventoryHint);
}

void ACorvanePlayerController::ToggleUnitPlacementPanel()
{
    if (bUnitPlacementPanelOpen) return CloseUnitPlacementPanel();
    CloseInventoryPanel();
    // With an empty catalogue the panel stays closed, though the inventory panel has been closed
    // by then.
    if (!OpenPanelPreamble() || UnitPlacementCatalog.Num() == 0) return;
    if (!UnitPlacementWidget) UnitPlacementWidget = CreateWidget<UCorvaneUnitPlacementWidget>(this);
    if (!UnitPlacementWidget) return;
    ShowPanelWidget(UnitPlacementWidget, UCorvaneUnitPlacementWidget::ViewportZOrder);
    bUnitPlacementPanelOpen = true;
}

void ACorvanePlayerController::CloseLightingPanel()
{
    if (!bLightingPanelOpen) return;
    bLightingPanelOpen = false;
    // The object stays, and with it the panel's position.
    if (LightingPanel) LightingPanel->RemoveFromParent();
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseSkillPanel()
{
    if (!bSkillPanelOpen) return;
    bSkillPanelOpen = false;
    if (SkillPanel) SkillPanel->RemoveFromParent();
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseInventoryPanel()
{
    // This guard lets ToggleUnitPlacementPanel call in without asking. It also spares a hint that
    // was set while the panel was closed, which would otherwise be cleared before it was shown.
    if (!bInventoryPanelOpen) return;
    // Preview, drag and hint end while the widget is still in the viewport and the panel still
    // counts as open.
    ClearGlbPlacementPreview(FString("PanelClosed"));
    CancelInventoryDrag();
    ClearInventoryHint();
    bInventoryPanelOpen = false;
    if (ObjectPlacementWidget) ObjectPlacementWidget->RemoveFromParent();
    RefreshInputModeForPanels();
}

void ACorvanePlayerController::CloseUnitPlacementPanel()
{
    if (!bUnitPlacementPanelOpen) return;
    CancelCatalogDrag();
    // Arming and index are reset together, so the next opening starts with no unit chosen; -1
    // points at no catalogue entry.
    bUnitPlacementArmed = false;
    UnitPlacementIndex = -1;
    ClearUnitPlacementHint();
    bUnitPlacementPanelOpen = false;
    if (UnitPlacementWidget) UnitPlacementWidget->RemoveFromParent();
    RefreshInputModeForPanels();
}
