// The unit cards, the card drag and the panel's root that takes placement input over the world.
//
// Sections: card looks; card input; drag and drop; root.

#include "Units/CorvaneUnitCards.h"

#include "Frame/CorvanePlayerController.h"
#include "Units/CorvaneUnitPanelStyle.h"
#include "Units/CorvaneUnitPlacementWidget.h"

#include "Input/Key.h"
#include "UI/CoreStyle.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SImage.h"
#include "UI/SOverlay.h"
#include "UI/SScaleBox.h"
#include "UI/STextBlock.h"

namespace
{
// Turns pointer input on the unit cards and on the world around the panel into calls on the player
// controller, which holds the placement state. A card press selects its entry; a detected drag
// opens the controller's card drag and creates an operation carrying the catalogue index. The root
// passes that index on at drag-over and drop, or leaves the drop unhandled so that the operation
// cancels. While a placement is armed, the root also runs press, move and release under mouse
// capture. Cards read their selected look back from the controller through bound lambdas.
const FSlateBrush* SelectionGlowBrush()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // raw pointer given to widgets stays valid and the cards share one brush. The other brush
    // getters here work the same way.
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.0f, 0.18f, 0.22f, 0.22f), 18.0f, FLinearColor(0.36f, 1.0f, 0.94f, 0.44f), 7.0f);
    return &Brush;
}

const FSlateBrush* NormalBorderBrush()
{
    static const FSlateRoundedBoxBrush Brush(CorvaneUnitPanel::HexColor("0B1224F2"), 15.0f, CorvaneUnitPanel::HexColor("625887C7"), 1.0f);
    return &Brush;
}

const FSlateBrush* SelectedBorderBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.008f, 0.06f, 0.078f, 0.94f), 15.0f, FLinearColor(0.44f, 1.0f, 0.94f, 1.0f), 2.0f);
    return &Brush;
}

const FSlateBrush* NameStripBrush()
{
    // The strip lies along the card's bottom edge, so only its lower corners are rounded, by 13
    // against the card border's 15. The upper corners stay square where the strip crosses the
    // portrait.
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.006f, 0.014f, 0.038f, 0.88f), FVector4(0.0, 0.0, 13.0, 13.0));
    return &Brush;
}

const FSlateBrush* SelectedBadgeBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.0f, 0.22f, 0.27f, 0.94f), 11.0f, FLinearColor(0.43f, 1.0f, 0.94f, 1.0f), 1.0f);
    return &Brush;
}

// A card without a unit never counts as selected, even if its index equals the controller's: an
// empty card left at index -1 stays plain when the selection is -1 too. With the controller gone,
// no card is selected.
bool IsCardSelected(const TWeakObjectPtr<ACorvanePlayerController>& Owner, int32 CatalogIndex, bool bHasUnit)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    return bHasUnit && Controller && Controller->SelectedUnitCatalogIndex == CatalogIndex;
}

FSlateFontInfo RegularFont(float Points)
{
    return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Points);
}
} // namespace

// --- card looks

EVisibility SCorvaneUnitCard::GetSelectedBadgeVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 CatalogIndex, bool bHasUnit)
{
    // HitTestInvisible draws the glow, badge and accent bar without letting them catch the
    // pointer, so a press on them still reaches the card. Collapsed also takes them out of the
    // layout.
    return IsCardSelected(Owner, CatalogIndex, bHasUnit) ? EVisibility::HitTestInvisible : EVisibility::Collapsed;
}

const FSlateBrush* SCorvaneUnitCard::GetCardBorderBrush(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 CatalogIndex, bool bHasUnit)
{
    return IsCardSelected(Owner, CatalogIndex, bHasUnit) ? SelectedBorderBrush() : NormalBorderBrush();
}

const FSlateBrush* SCorvaneUnitCard::GetAccentBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.34f, 1.0f, 0.92f, 0.95f), 2.0f);
    return &Brush;
}

// Copies the arguments into the card, because the input handlers need them long after
// construction, then stacks the layers from back to front: glow, bordered card, accent bar. The
// 5-unit padding leaves the glow showing as a rim: of 264 x 342, the bordered card gets 254 x 332,
// and its own padding of 3 leaves 248 x 326 for the portrait.
void SCorvaneUnitCard::Construct(const FArguments& InArgs)
{
    CatalogIndex = InArgs._CatalogIndex;
    DisplayName = InArgs._DisplayName;
    PortraitBrush = InArgs._PortraitBrush;
    IconBrush = InArgs._IconBrush;
    bHasUnit = InArgs._bHasUnit;
    Owner = InArgs._Owner;

    // The lambdas capture copies of the weak pointer, index and flag instead of the card itself,
    // so evaluating them never touches the card and does not keep the controller alive.
    const TWeakObjectPtr<ACorvanePlayerController> WeakOwner = Owner;
    const int32 Index = CatalogIndex;
    const bool bUnit = bHasUnit;
    auto SelectedVisibility = [WeakOwner, Index, bUnit] { return GetSelectedBadgeVisibility(WeakOwner, Index, bUnit); };
    // A card with no unit behind it is tinted slightly darker and bluer than a placeable one.
    const FLinearColor PortraitTint = bHasUnit ? FLinearColor(1.0f, 1.0f, 1.0f, 1.0f) : FLinearColor(0.92f, 0.94f, 1.0f, 0.96f);

    // clang-format off
    ChildSlot
    [
        SNew(SBox).WidthOverride(Width).HeightOverride(Height)
        [
            SNew(SOverlay)
            + SOverlay::Slot()
            [
                SNew(SBorder).BorderImage(SelectionGlowBrush()).Visibility_Lambda(SelectedVisibility)
            ]
            + SOverlay::Slot().Padding(FMargin(5.0f))
            [
                SNew(SBorder)
                .BorderImage_Lambda([WeakOwner, Index, bUnit] { return GetCardBorderBrush(WeakOwner, Index, bUnit); })
                .Padding(FMargin(3.0f))
                [
                    SNew(SOverlay)
                    + SOverlay::Slot()
                    [
                        SNew(SScaleBox).Stretch(EStretch::ScaleToFill)
                        [
                            SNew(SImage).Image(PortraitBrush).ColorAndOpacity(PortraitTint)
                        ]
                    ]
                    + SOverlay::Slot().VAlign(VAlign_Bottom)
                    [
                        SNew(SBox).HeightOverride(62.0f)
                        [
                            SNew(SBorder).BorderImage(NameStripBrush()).Padding(FMargin(14.0f, 10.0f, 14.0f, 10.0f))
                            [
                                SNew(SHorizontalBox)
                                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 10.0f, 0.0f))
                                [
                                    SNew(SBox).WidthOverride(30.0f).HeightOverride(30.0f)[SNew(SImage).Image(IconBrush)]
                                ]
                                + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
                                [
                                    SNew(STextBlock).Text(DisplayName).Font(RegularFont(20)).ColorAndOpacity(CorvaneUnitPanel::TextPrimary())
                                ]
                            ]
                        ]
                    ]
                    + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Top).Padding(FMargin(0.0f, 9.0f, 9.0f, 0.0f))
                    [
                        SNew(SBorder).BorderImage(SelectedBadgeBrush()).Padding(FMargin(10.0f, 5.0f, 10.0f, 5.0f)).Visibility_Lambda(SelectedVisibility)
                        [
                            SNew(STextBlock).Text(FText::FromString(FString("선택됨"))).Font(RegularFont(14)).ColorAndOpacity(CorvaneUnitPanel::AccentMint())
                        ]
                    ]
                ]
            ]
            + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(FMargin(0.0f, 0.0f, 0.0f, 3.0f))
            [
                SNew(SBox).WidthOverride(82.0f).HeightOverride(4.0f).Visibility_Lambda(SelectedVisibility)
                [
                    SNew(SBorder).BorderImage(GetAccentBrush())
                ]
            ]
        ]
    ];
    // clang-format on
}

// --- card input

FReply SCorvaneUnitCard::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    if (!bHasUnit || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Controller) return FReply::Unhandled();
    // Selecting on the press rather than the release means that a plain click is enough, and that
    // a drag begins with its card already selected.
    Controller->SelectUnitCatalogEntry(CatalogIndex);
    // This only asks for drag detection. OnDragDetected follows if the pointer moves far enough
    // with the left button still down; otherwise the press remains a selection.
    return FReply::Handled().DetectDrag(AsShared(), EKeys::LeftMouseButton);
}

FReply SCorvaneUnitCard::OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // Index -1 is the default of a card that was given no catalogue entry, so there is nothing to
    // drag.
    if (!bHasUnit || !Controller || CatalogIndex == -1) return FReply::Unhandled();
    // The controller learns of the drag before the operation exists. From here the drag ends
    // either in the root's DropCatalogUnit call or in the operation's CancelCatalogDrag call.
    Controller->BeginCatalogDrag(CatalogIndex);
    // The drag starts even when the controller refused it: the root then ignores it and the drop cancels.
    const TSharedRef<FCorvaneUnitDragDropOperation> Operation = MakeShared<FCorvaneUnitDragDropOperation>();
    // The operation carries its own index and owner because the root sees only the operation at
    // drag-over and drop, not the card it came from.
    Operation->CatalogIndex = CatalogIndex;
    Operation->Owner = Owner;
    Operation->Label = FText::Format(FText::FromString(FString("{0} 배치")), DisplayName);
    // Construct comes after the fields are set, since the base class builds the cursor decorator
    // there and GetDefaultDecorator reads Label. Set later, the label would be missing from the
    // decorator.
    Operation->Construct();
    return FReply::Handled().BeginDragDrop(Operation);
}

// --- drag and drop

void FCorvaneUnitDragDropOperation::OnDrop(bool bDropWasHandled, const FPointerEvent& Event)
{
    // A handled drop has already gone through the root to DropCatalogUnit, so cancelling is left
    // to drops that no widget took, such as one over the panel.
    if (!bDropWasHandled)
    {
        if (ACorvanePlayerController* Controller = Owner.Get()) Controller->CancelCatalogDrag();
    }
    // The base call runs in both cases, so its own end-of-drag work is not skipped after a cancel.
    FGameDragDropOperation::OnDrop(bDropWasHandled, Event);
}

TSharedPtr<SWidget> FCorvaneUnitDragDropOperation::GetDefaultDecorator() const
{
    // clang-format off
    return SNew(SBorder).BorderImage(UCorvaneUnitPlacementWidget::GetChoiceButtonSelectedBrush()).Padding(FMargin(15.0f, 8.0f, 15.0f, 8.0f))
    [
        SNew(STextBlock).Text(Label).Font(RegularFont(18)).ColorAndOpacity(CorvaneUnitPanel::AccentTeal())
    ];
    // clang-format on
}

// --- root

void SCorvaneUnitPlacementRoot::Construct(const FArguments& InArgs)
{
    Owner = InArgs._Owner;
    PanelFrame = InArgs._PanelFrame;
    ChildSlot[InArgs._Content];
}

// The frame is held weakly. Once it is destroyed the answer is false, and every point then counts
// as world.
bool SCorvaneUnitPlacementRoot::IsOverPanel(const FVector2D& ScreenPosition) const
{
    const TSharedPtr<SWidget> Frame = PanelFrame.lock();
    return Frame && Frame->GetPaintSpaceGeometry().IsUnderLocation(ScreenPosition);
}

FReply SCorvaneUnitPlacementRoot::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Controller || !Controller->bUnitPlacementArmed) return FReply::Unhandled();
    if (MouseEvent.GetEffectingButton() == EKeys::RightMouseButton)
    {
        // The right button is tested before the panel check, so a right press arriving here
        // cancels over the panel as well. Releasing the capture ends a left drag that may be under
        // way.
        Controller->CancelUnitPlacement(FString("RightClick"));
        return FReply::Handled().ReleaseMouseCapture();
    }
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || IsOverPanel(MouseEvent.GetScreenSpacePosition())) return FReply::Unhandled();
    // A press on ground that takes no unit is still used up, so it never reaches the world below.
    if (!Controller->BeginUnitPlacementPress(MouseEvent.GetScreenSpacePosition())) return FReply::Handled();
    // Capture keeps the moves and the release coming here when the pointer crosses the panel.
    // OnMouseMove and OnMouseButtonUp both require it, so without it the drag would neither turn
    // nor finish.
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCorvaneUnitPlacementRoot::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // A press that BeginUnitPlacementPress refused took no capture, so its release falls out here
    // and places nothing.
    if (!Controller || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture() || !Controller->bUnitPlacementDragging)
    {
        return FReply::Unhandled();
    }
    // Shift is read at the release, so it can be pressed or let go at any time during the drag.
    Controller->EndUnitPlacementDrag(MouseEvent.GetScreenSpacePosition(), MouseEvent.IsShiftDown());
    return FReply::Handled().ReleaseMouseCapture();
}

FReply SCorvaneUnitPlacementRoot::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // There is no panel check here: a drag that began over the world keeps turning the formation
    // while the pointer passes above the panel.
    if (!Controller || !HasMouseCapture() || !Controller->bUnitPlacementDragging) return FReply::Unhandled();
    Controller->UpdateUnitPlacementDragFacing(MouseEvent.GetScreenSpacePosition());
    return FReply::Handled();
}

FReply SCorvaneUnitPlacementRoot::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // Being armed is enough for the wheel, with neither capture nor a panel check, so the spacing
    // can change before the press as well as during the drag.
    if (!Controller || !Controller->bUnitPlacementArmed) return FReply::Unhandled();
    Controller->AdjustUnitPlacementSpacingByWheel(MouseEvent.GetWheelDelta());
    return FReply::Handled();
}

FReply SCorvaneUnitPlacementRoot::OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
    // The typed lookup gives null for a drag of another kind, which is then left unhandled.
    const TSharedPtr<FCorvaneUnitDragDropOperation> Operation = DragDropEvent.GetOperationAs<FCorvaneUnitDragDropOperation>();
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Operation || !Controller || IsOverPanel(DragDropEvent.GetScreenSpacePosition())) return FReply::Unhandled();
    Controller->UpdateCatalogDragPreview(DragDropEvent.GetScreenSpacePosition(), Operation->CatalogIndex);
    return FReply::Handled();
}

FReply SCorvaneUnitPlacementRoot::OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
    const TSharedPtr<FCorvaneUnitDragDropOperation> Operation = DragDropEvent.GetOperationAs<FCorvaneUnitDragDropOperation>();
    ACorvanePlayerController* Controller = Owner.Get();
    // Unhandled over the panel, so the operation's own drop cancels the card drag.
    if (!Operation || !Controller || IsOverPanel(DragDropEvent.GetScreenSpacePosition())) return FReply::Unhandled();
    // The reply does not depend on what the controller makes of the drop. It counts as handled
    // either way, so the operation's OnDrop does not cancel afterwards.
    Controller->DropCatalogUnit(DragDropEvent.GetScreenSpacePosition(), Operation->CatalogIndex);
    return FReply::Handled();
}
