// UCorvaneCreationModeWidget: the on-screen panel of creation mode. It shows what the creation-mode component
// pushes through SetToolState: the tool, the selection's display name and whether the first-entry hint shows.
// The title panel (with the key that leaves the mode) can be dragged; the hint, the tool bar, the status line and
// the footer stay at the bottom of the viewport. The three tool tiles only show the tool; the save button is the
// one control, and it calls the controller's ToggleSaveToInventoryTool.
#pragma once

#include "Core/String.h"
#include "Frame/CorvaneDraggablePanelWidget.h"

class SBorder;
class STextBlock;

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
    // The status line for the current state; the inventory key is the bound one ("I" without a controller).
    FString MakeStatusLine() const;
    // "{0} 종료" with the bound creation-mode key, "C" without a controller.
    FText MakeCloseLabel() const;

    static constexpr float DragStripHeight = 72.0f;
    static constexpr float HintBottomMargin = 148.0f;
    // Height from the screen's bottom edge that the tool bar, its lines and the hint above it take up.
    static constexpr float BottomStackHeight = HintBottomMargin + 52.0f;

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    void RefreshToolState();
    TSharedRef<SWidget> MakeToolButton(const char* Key, const char* Name, TSharedPtr<SBorder>& OutBorder, TSharedPtr<STextBlock>& OutKeyText,
                                       TSharedPtr<STextBlock>& OutNameText);
    TSharedRef<SWidget> MakeSaveButton();

    int32 Tool = 0;
    FString SelectionLabel;
    bool bHintVisible = false;
    TSharedPtr<SBorder> MoveToolBorder;
    TSharedPtr<SBorder> RotateToolBorder;
    TSharedPtr<SBorder> ScaleToolBorder;
    TSharedPtr<SBorder> SaveToolBorder;
    TSharedPtr<STextBlock> MoveKeyText;
    TSharedPtr<STextBlock> RotateKeyText;
    TSharedPtr<STextBlock> ScaleKeyText;
    TSharedPtr<STextBlock> MoveLabelText;
    TSharedPtr<STextBlock> RotateLabelText;
    TSharedPtr<STextBlock> ScaleLabelText;
    TSharedPtr<STextBlock> SaveLabelText;
    TSharedPtr<STextBlock> StatusText;
    TSharedPtr<SBorder> HintBorder;
};
