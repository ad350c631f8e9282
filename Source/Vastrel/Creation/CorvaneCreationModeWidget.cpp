#include "Creation/CorvaneCreationModeWidget.h"

#include "UI/SNullWidget.h"

void UCorvaneCreationModeWidget::SetToolState(int32 InTool, const FString& InSelectionLabel, bool bInHintVisible)
{
    Tool = FMath::Clamp(InTool, 0, 3);
    SelectionLabel = InSelectionLabel;
    bHintVisible = bInHintVisible;
    RefreshToolState();
}

void UCorvaneCreationModeWidget::RefreshToolState() {} // not yet built: creation tool panel

TSharedRef<SWidget> UCorvaneCreationModeWidget::RebuildWidget() { return SNullWidget::NullWidget; } // not yet built: creation tool panel
