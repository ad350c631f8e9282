// The Slate pieces between the inventory panel and the controller's inventory operations:
// - SCorvaneInventorySlot, one 350 x 250 card per entry and the source of its drag;
// - FCorvaneInventoryDragDropOperation, the drag of a card with its label decorator; a drop nobody took cancels
//   the controller's drag;
// - SCorvaneObjectPlacementRoot, the panel's root: over the whole viewport while a slot drag or a model placement
//   runs, it takes the drag-over and drop of a card and the placement's press, turn, release, wheel and cancel.
// Each holds the owning controller weakly; once it is gone every handler replies unhandled.
#pragma once

#include "Core/Text.h"
#include "Object/ObjectPtr.h"
#include "UI/CompoundWidget.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/DragDropOperation.h"
#include "UI/Visibility.h"

class ACorvanePlayerController;
struct FSlateBrush;

class SCorvaneInventorySlot : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCorvaneInventorySlot)
    WIDGET_ARGUMENT(int32, SlotIndex, -1)
    WIDGET_ARGUMENT(FText, Title)
    WIDGET_ARGUMENT(FText, Subtitle)
    WIDGET_ARGUMENT(FString, SourcePath)
    WIDGET_ARGUMENT(bool, bIsMapObject, false)
    WIDGET_ARGUMENT(TWeakObjectPtr<ACorvanePlayerController>, Owner)
    WIDGET_END_ARGS()

    static constexpr float Width = 350.0f;
    static constexpr float Height = 250.0f;

    void Construct(const FArguments& InArgs);
    int32 GetSlotIndex() const { return SlotIndex; }
    // The hovered card brush while the pointer is over the card.
    const FSlateBrush* GetBorderBrush() const;

    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

private:
    int32 SlotIndex = -1;
    FText Title;
    FString SourcePath;
    bool bIsMapObject = false;
    TWeakObjectPtr<ACorvanePlayerController> Owner;
};

class FCorvaneInventoryDragDropOperation : public FGameDragDropOperation
{
public:
    static const FString& GetTypeId();
    // Its own type and the game's base type, letter case ignored.
    bool IsOfTypeImpl(const FString& Type) const override;
    // Cancels the controller's drag when nobody took the drop.
    void OnDrop(bool bDropWasHandled, const FPointerEvent& Event) override;
    TSharedPtr<SWidget> GetDefaultDecorator() const override;

    int32 SlotIndex = -1;
    FText Title;
    TWeakObjectPtr<ACorvanePlayerController> Owner;
};

class SCorvaneObjectPlacementRoot : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCorvaneObjectPlacementRoot)
    WIDGET_ARGUMENT(TWeakObjectPtr<ACorvanePlayerController>, Owner)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);
    // Visible over the whole viewport while a slot drag or a model placement runs, else only its children take
    // the pointer.
    EVisibility GetRootVisibility() const;
    // The panel's own card: a drop over it puts nothing into the world and ends the drag.
    void SetPanelArea(const TSharedPtr<SWidget>& Area) { PanelArea = Area; }

    FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
    FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
    // While a model is placed: a left press chooses its point (and holds the pointer), moving turns it, the
    // release places it, the right button cancels, the wheel scales. A press over the panel's card stays the
    // panel's.
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

private:
    bool IsOverPanel(const FVector2D& ScreenPosition) const;

    TWeakObjectPtr<ACorvanePlayerController> Owner;
    TWeakPtr<SWidget> PanelArea;
};
