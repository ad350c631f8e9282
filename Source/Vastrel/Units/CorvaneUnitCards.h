// The Slate pieces between the unit placement panel and the controller's placement operations:
// - SCorvaneUnitCard, one 264 x 342 card of the unit list: a press selects its catalogue entry, a drag starts a
//   unit drag and drop; its selected look follows the controller's SelectedUnitCatalogIndex every frame;
// - FCorvaneUnitDragDropOperation, the drag of a card, with its label decorator; an unhandled drop cancels the
//   controller's card drag;
// - SCorvaneUnitPlacementRoot, the panel's root over the whole viewport, which while a placement is armed or a
//   card drag runs takes the pointer over the world: press, drag, release and wheel of the formation, the right
//   button's cancel, and the drag-over and drop of a card. A press, drag-over or drop over the panel's own card
//   is left to the panel: its title drags it, and a card dropped back on it cancels the card drag.
// Each holds the owning controller weakly; once it is gone every handler replies unhandled.
#pragma once

#include "Core/Text.h"
#include "Object/ObjectPtr.h"
#include "UI/CompoundWidget.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/DragDropOperation.h"
#include "UI/SlateBrush.h"
#include "UI/Visibility.h"

class ACorvanePlayerController;

class SCorvaneUnitCard : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCorvaneUnitCard)
    WIDGET_ARGUMENT(int32, CatalogIndex, -1)
    WIDGET_ARGUMENT(FText, DisplayName)
    WIDGET_ARGUMENT(const FSlateBrush*, PortraitBrush, nullptr)
    WIDGET_ARGUMENT(const FSlateBrush*, IconBrush, nullptr)
    WIDGET_ARGUMENT(bool, bHasUnit, false)
    WIDGET_ARGUMENT(TWeakObjectPtr<ACorvanePlayerController>, Owner)
    WIDGET_END_ARGS()

    static constexpr float Width = 264.0f;
    static constexpr float Height = 342.0f;

    void Construct(const FArguments& InArgs);

    // Selected: a unit card whose entry is the controller's selected one.
    static EVisibility GetSelectedBadgeVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 CatalogIndex, bool bHasUnit);
    static const FSlateBrush* GetCardBorderBrush(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 CatalogIndex, bool bHasUnit);
    static const FSlateBrush* GetAccentBrush();

    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

private:
    int32 CatalogIndex = -1;
    FText DisplayName;
    const FSlateBrush* PortraitBrush = nullptr;
    const FSlateBrush* IconBrush = nullptr;
    bool bHasUnit = false;
    TWeakObjectPtr<ACorvanePlayerController> Owner;
};

class FCorvaneUnitDragDropOperation : public FGameDragDropOperation
{
    VASTREL_DRAG_DROP_TYPE(FCorvaneUnitDragDropOperation, FGameDragDropOperation)

public:
    // Cancels the controller's card drag when nobody took the drop.
    void OnDrop(bool bDropWasHandled, const FPointerEvent& Event) override;
    // The label in a selected-choice box.
    TSharedPtr<SWidget> GetDefaultDecorator() const override;

    int32 CatalogIndex = -1;
    FText Label;
    TWeakObjectPtr<ACorvanePlayerController> Owner;
};

class SCorvaneUnitPlacementRoot : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCorvaneUnitPlacementRoot)
    WIDGET_ARGUMENT(TWeakObjectPtr<ACorvanePlayerController>, Owner)
    // The panel's card inside the content: input over it belongs to the panel, never to the world.
    WIDGET_ARGUMENT(TSharedPtr<SWidget>, PanelFrame)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
    FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;

private:
    // Over the card as last painted; false before the first paint.
    bool IsOverPanel(const FVector2D& ScreenPosition) const;

    TWeakObjectPtr<ACorvanePlayerController> Owner;
    TWeakPtr<SWidget> PanelFrame;
};
