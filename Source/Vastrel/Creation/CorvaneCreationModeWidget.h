// UCorvaneCreationModeWidget: the on-screen panel of creation mode. It shows what the creation-mode component
// pushes through SetToolState: the tool, the selection's display name and whether the first-entry hint shows.
#pragma once

#include "Core/String.h"
#include "Frame/CorvaneDraggablePanelWidget.h"

class UCorvaneCreationModeWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneCreationModeWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvaneCreationModeWidget() = default;

    // Tool is clamped to 0..3 (the values of ECorvaneCreationTool).
    void SetToolState(int32 InTool, const FString& InSelectionLabel, bool bInHintVisible);
    int32 GetTool() const { return Tool; }
    const FString& GetSelectionLabel() const { return SelectionLabel; }
    bool IsHintVisible() const { return bHintVisible; }

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    void RefreshToolState();

    int32 Tool = 0;
    FString SelectionLabel;
    bool bHintVisible = false;
};
