// Opening and closing the frame maker panel. The panel object is made on the first open and kept for the
// controller's life, so its sizes and plaque texts survive closing.
#include "Core/Text.h"
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneFrameMakerWidget.h"

void ACorvanePlayerController::ToggleFrameMakerPanel()
{
    if (bFrameMakerPanelOpen) return CloseFrameMakerPanel();
    if (!OpenPanelPreamble())
    {
        ShowToast(FText::FromString(FString("액자만들기 패널을 열 수 없습니다.")), false);
        return;
    }
    if (!FrameMakerPanel) FrameMakerPanel = CreateWidget<UCorvaneFrameMakerWidget>(this);
    if (!FrameMakerPanel) return;
    ShowPanelWidget(FrameMakerPanel.Get(), UCorvaneFrameMakerWidget::ViewportZOrder);
    bFrameMakerPanelOpen = true;
}

void ACorvanePlayerController::CloseFrameMakerPanel()
{
    if (!bFrameMakerPanelOpen) return;
    bFrameMakerPanelOpen = false;
    if (FrameMakerPanel) FrameMakerPanel->RemoveFromParent();
    RefreshInputModeForPanels();
}
