// UCorvaneQuickAccessWidget: the quick-access bar. For now it holds only its status box (the toast): text,
// success colour and whether it is shown. The bar's panel and its drawing arrive with the menu subsystem on the
// UI toolkit's user widgets, which have not landed yet; until then it is a plain object the controller owns.
#pragma once

#include "Core/Math/LinearColor.h"
#include "Core/Text.h"
#include "Object/Object.h"

class UCorvaneQuickAccessWidget : public UObject
{
    VASTREL_CLASS(UCorvaneQuickAccessWidget, UObject)

public:
    UCorvaneQuickAccessWidget() = default;

    // --- status box
    // Shows Text in the success colour (green) when bSuccess, else in the failure colour (red).
    void ShowStatus(const FText& Text, bool bSuccess);
    void HideStatus();
    bool IsStatusVisible() const { return bStatusVisible; }
    const FText& GetStatusText() const { return StatusText; }
    const FLinearColor& GetStatusColor() const { return StatusColor; }

private:
    FText StatusText;
    FLinearColor StatusColor = FLinearColor::White;
    bool bStatusVisible = false;
};
