// UCorvaneObjectPlacementWidget: the inventory panel. It shows the controller's inventory entries as cards that
// the user drags onto the world, the add button for model files and a status line with the controller's hint.
// It keeps no inventory state: every action is a controller call, and the controller calls back
// RefreshInventorySlots after each change of the list and SetStatusMessage / ClearStatusMessage for its hint.
// The whole panel is dragged by its top 170 units.
#pragma once

#include "Core/Text.h"
#include "Frame/CorvaneDraggablePanelWidget.h"

class SBorder;
class SCorvaneObjectPlacementRoot;
class STextBlock;
class SWrapBox;
struct FCorvaneInventoryFileEntry;

class UCorvaneObjectPlacementWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneObjectPlacementWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvaneObjectPlacementWidget() = default;

    // Rebuilds every card from the controller's InventoryFiles (none without a controller).
    void RefreshInventorySlots();
    // An empty text collapses the status line.
    void SetStatusMessage(const FText& Message);
    void ClearStatusMessage();
    // "{0}개" with the count of the last refresh.
    FText GetInventoryCountText() const;
    int32 GetInventoryCount() const { return InventoryCount; }
    // "정원" for a map object; a model file's size as "%.1f KB" below 1 MiB, else "%.1f MB".
    static FText MakeSlotSubtitle(const FCorvaneInventoryFileEntry& Entry);
    // The tool tip: the class path, else the mesh path, else the model file.
    static FString MakeSlotSourcePath(const FCorvaneInventoryFileEntry& Entry);

    static constexpr float DragStripHeight = 170.0f;

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    TSharedRef<SWidget> MakeHeader();
    TSharedRef<SWidget> MakeAddSection();
    TSharedRef<SWidget> MakeCardArea();
    TSharedRef<SWidget> MakeEmptyCard() const;

    TSharedPtr<SCorvaneObjectPlacementRoot> PlacementRoot;
    TSharedPtr<SWrapBox> SlotWrapBox;
    TSharedPtr<SBorder> StatusBorder;
    TSharedPtr<STextBlock> StatusText;
    int32 InventoryCount = 0;
};
