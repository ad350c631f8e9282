// UCorvaneQuickAccessWidget: the quick-access bar. For now it holds only its status box (the toast) near the
// bottom of the screen: a dark rounded box with the text in the success or failure colour. The state lives on
// the object, so a rebuilt tree shows the status that was set before it.
#pragma once

#include "Core/Math/LinearColor.h"
#include "Core/Text.h"
#include "UI/UserWidget.h"

class SBorder;
class STextBlock;

class UCorvaneQuickAccessWidget : public UUserWidget
{
    VASTREL_CLASS(UCorvaneQuickAccessWidget, UUserWidget)

public:
    UCorvaneQuickAccessWidget() = default;

    // --- status box
    // Shows Text in the success colour (green) when bSuccess, else in the failure colour (red).
    void ShowStatus(const FText& Text, bool bSuccess);
    void HideStatus();
    bool IsStatusVisible() const { return bStatusVisible; }
    const FText& GetStatusText() const { return StatusText; }
    const FLinearColor& GetStatusColor() const { return StatusColor; }

    // Tag of the status box, for tests and for the bar's later panel.
    static const FName StatusBoxTag;

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    void ApplyStatus();

    TSharedPtr<SBorder> StatusBox;
    TSharedPtr<STextBlock> StatusTextBlock;
    FText StatusText;
    FLinearColor StatusColor = FLinearColor::White;
    bool bStatusVisible = false;
};
