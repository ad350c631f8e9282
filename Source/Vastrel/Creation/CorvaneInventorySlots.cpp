// The inventory cards, the card drag and the panel's root that takes the drop over the world.
//
// Sections: card; drag and drop; root.

#include "Creation/CorvaneInventorySlots.h"

#include "Creation/CorvaneInventoryPanelStyle.h"
#include "Frame/CorvanePlayerController.h"

#include "Input/Key.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/STextBlock.h"

using namespace CorvaneInventoryPanel;

// --- card

void SCorvaneInventorySlot::Construct(const FArguments& InArgs)
{
    // The arguments are stored before the tree is built, because the badge and the tooltip below
    // read the members.
    SlotIndex = InArgs._SlotIndex;
    Title = InArgs._Title;
    SourcePath = InArgs._SourcePath;
    bIsMapObject = InArgs._bIsMapObject;
    Owner = InArgs._Owner;
    // The border's lambda lives inside this card's own child, so a shared pointer there would form
    // a cycle and the card would never be freed.
    const TWeakPtr<SCorvaneInventorySlot> WeakThis = std::static_pointer_cast<SCorvaneInventorySlot>(AsShared());
    const FText Badge = FText::FromString(FString(bIsMapObject ? "MAP" : "GLB"));

    // clang-format off
    ChildSlot
    [
        SNew(SBox).WidthOverride(Width).HeightOverride(Height)
        [
            SNew(SBorder)
            .BorderImage_Lambda([WeakThis] { const TSharedPtr<SCorvaneInventorySlot> Card = WeakThis.lock(); return Card ? Card->GetBorderBrush() : CardBrush(); })
            .Padding(FMargin(3.0f))
            .ToolTipText(FText::FromString(SourcePath))
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().FillHeight(1.0f)
                [
                    SNew(SBorder).BorderImage(CardBadgeBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)
                    [
                        SNew(SVerticalBox)
                        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[SNew(STextBlock).Text(Badge).Font(Bold(38)).ColorAndOpacity(Teal())]
                        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 5.0f, 0.0f, 0.0f))
                        [
                            SNew(STextBlock).Text(FText::FromString(FString("드래그해서 배치"))).Font(Regular(14)).ColorAndOpacity(TextSecondary())
                        ]
                    ]
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(FMargin(14.0f, 10.0f, 14.0f, 11.0f))
                [
                    SNew(SHorizontalBox)
                    + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
                    [
                        SNew(STextBlock).Text(Title).Font(Regular(17)).ColorAndOpacity(TextPrimary()).OverflowPolicy(ETextOverflowPolicy::Ellipsis)
                    ]
                    + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(10.0f, 0.0f, 0.0f, 0.0f))
                    [
                        SNew(STextBlock).Text(InArgs._Subtitle).Font(Regular(13)).ColorAndOpacity(Accent())
                    ]
                ]
            ]
        ]
    ];
    // clang-format on
}

const FSlateBrush* SCorvaneInventorySlot::GetBorderBrush() const
{
    // Bound as an attribute, so Slate asks again as it draws and no hover event has to swap the
    // brush.
    return IsHovered() ? CardHoveredBrush() : CardBrush();
}

FReply SCorvaneInventorySlot::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    // Without a live controller there is nothing to drag into, so the press is left to the widgets
    // above.
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Owner.IsValid()) return FReply::Unhandled();
    // This merely asks Slate to watch the pointer. OnDragDetected follows once it has moved past
    // the drag threshold with the button still down, so a plain click on a card starts nothing.
    return FReply::Handled().DetectDrag(AsShared(), EKeys::LeftMouseButton);
}

FReply SCorvaneInventorySlot::OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Controller || SlotIndex == -1) return FReply::Unhandled();
    // The controller must accept the drag before any operation exists. It answers through
    // bInventoryDragActive, which is also the flag that makes the placement root hit-testable, so
    // the root can receive the first drag-over.
    Controller->BeginInventoryDrag(SlotIndex);
    // A refused drag has already said why on the panel's status line.
    if (!Controller->bInventoryDragActive) return FReply::Unhandled();
    const TSharedRef<FCorvaneInventoryDragDropOperation> Operation = MakeShared<FCorvaneInventoryDragDropOperation>();
    // The operation carries its own copies, so a drop does not depend on this card still existing;
    // a refresh of the panel may have replaced it by then.
    Operation->SlotIndex = SlotIndex;
    Operation->Title = Title;
    Operation->Owner = Owner;
    // Must come after the fields are set: Construct builds the decorator, and the decorator reads
    // Title.
    Operation->Construct();
    return FReply::Handled().BeginDragDrop(Operation);
}

// --- drag and drop

const FString& FCorvaneInventoryDragDropOperation::GetTypeId()
{
    // Static because the function returns a reference to it.
    static const FString Id("FCorvaneInventoryDragDropOperation");
    return Id;
}

bool FCorvaneInventoryDragDropOperation::IsOfTypeImpl(const FString& Type) const
{
    // GetOperationAs relies on this test before it casts, so the root's request for this type and
    // a general request for a game operation both succeed.
    return Type.Equals(GetTypeId(), ESearchCase::IgnoreCase) || Type.Equals(FGameDragDropOperation::GetTypeId(), ESearchCase::IgnoreCase);
}

void FCorvaneInventoryDragDropOperation::OnDrop(bool bDropWasHandled, const FPointerEvent& Event)
{
    // The root replies handled both for a drop on the world and for one over the panel, and has
    // then told the controller itself. What remains is a release where no widget took the drop;
    // without this call the controller's drag would stay active.
    if (!bDropWasHandled)
    {
        if (ACorvanePlayerController* Controller = Owner.Get()) Controller->CancelInventoryDrag();
    }
    FGameDragDropOperation::OnDrop(bDropWasHandled, Event);
}

// Called while the operation is constructed. The slight transparency lets the world preview show
// through the label.
TSharedPtr<SWidget> FCorvaneInventoryDragDropOperation::GetDefaultDecorator() const
{
    // clang-format off
    return SNew(SBorder).BorderImage(CardHoveredBrush()).RenderOpacity(0.78f).Padding(FMargin(16.0f, 10.0f))
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Title).Font(Regular(18)).ColorAndOpacity(TextPrimary())]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 3.0f, 0.0f, 0.0f))
        [
            SNew(STextBlock).Text(FText::FromString(FString("반투명 모델 미리보기"))).Font(Regular(14)).ColorAndOpacity(Teal())
        ]
    ];
    // clang-format on
}

// --- root

void SCorvaneObjectPlacementRoot::Construct(const FArguments& InArgs)
{
    Owner = InArgs._Owner;
    const TWeakPtr<SCorvaneObjectPlacementRoot> WeakThis = std::static_pointer_cast<SCorvaneObjectPlacementRoot>(AsShared());
    // A bound attribute, so the root follows the controller's flags without being told. The weak
    // pointer keeps the root from owning itself through its own attribute.
    SetVisibility(TAttribute<EVisibility>::Create([WeakThis] {
        const TSharedPtr<SCorvaneObjectPlacementRoot> Root = WeakThis.lock();
        return Root ? Root->GetRootVisibility() : EVisibility::SelfHitTestInvisible;
    }));
    ChildSlot[InArgs._Content];
}

EVisibility SCorvaneObjectPlacementRoot::GetRootVisibility() const
{
    const ACorvanePlayerController* Controller = Owner.Get();
    // Two flags are needed because the ways of placing differ: a card drag is a Slate
    // drag-and-drop, while placing a model uses plain mouse events on this root.
    const bool bTakesTheWorld = Controller && (Controller->bInventoryDragActive || Controller->bGlbPlacing);
    return bTakesTheWorld ? EVisibility::Visible : EVisibility::SelfHitTestInvisible;
}

FReply SCorvaneObjectPlacementRoot::OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
    const TSharedPtr<FCorvaneInventoryDragDropOperation> Operation = DragDropEvent.GetOperationAs<FCorvaneInventoryDragDropOperation>();
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Operation || !Controller) return FReply::Unhandled();
    // Over the panel the preview is not updated, but the reply is still handled, so the root keeps
    // its claim on the drag.
    if (!IsOverPanel(DragDropEvent.GetScreenSpacePosition())) Controller->UpdateInventoryDragPreview(DragDropEvent.GetScreenSpacePosition());
    return FReply::Handled();
}

FReply SCorvaneObjectPlacementRoot::OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
    const TSharedPtr<FCorvaneInventoryDragDropOperation> Operation = DragDropEvent.GetOperationAs<FCorvaneInventoryDragDropOperation>();
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Operation || !Controller) return FReply::Unhandled();
    // The panel lies inside this root, so a drop on it arrives here as well and has to be told
    // apart from a drop on the world.
    if (IsOverPanel(DragDropEvent.GetScreenSpacePosition())) Controller->CancelInventoryDrag();
    else Controller->DropInventoryItem(Operation->SlotIndex, DragDropEvent.GetScreenSpacePosition());
    return FReply::Handled();
}

FReply SCorvaneObjectPlacementRoot::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // During a card drag bGlbPlacing alone decides: unless a model is being placed, presses pass
    // through this handler unhandled.
    if (!Controller || !Controller->bGlbPlacing) return FReply::Unhandled();
    if (MouseEvent.GetEffectingButton() == EKeys::RightMouseButton)
    {
        Controller->ClearGlbPlacementPreview(FString("RightClick"));
        // The right button can be pressed while the left is still held, when the root has the
        // mouse captured. Without the release the pointer would stay bound to the root after the
        // cancel.
        return FReply::Handled().ReleaseMouseCapture();
    }
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || IsOverPanel(MouseEvent.GetScreenSpacePosition())) return FReply::Unhandled();
    // A press on no surface says so and is still used up, so it never reaches the world below.
    if (!Controller->ChooseGlbPlacementPoint(MouseEvent.GetScreenSpacePosition())) return FReply::Handled();
    // The capture keeps moves and the release coming here even when the pointer crosses the panel.
    // The move and release handlers both demand it, so without it the model could be neither
    // turned nor placed.
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCorvaneObjectPlacementRoot::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // The capture test ties the release to an accepted press. If the press hit no surface, nothing
    // was captured, and letting go of the button places nothing.
    if (!Controller || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture() || !Controller->bGlbRotating)
        return FReply::Unhandled();
    Controller->ConfirmGlbPlacement(MouseEvent.GetScreenSpacePosition());
    return FReply::Handled().ReleaseMouseCapture();
}

FReply SCorvaneObjectPlacementRoot::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    // Before a point is chosen there is no capture, so moving the pointer about does not turn the
    // model.
    if (!Controller || !HasMouseCapture() || !Controller->bGlbRotating) return FReply::Unhandled();
    // The absolute position is passed, not a delta; working out the turn is left to the
    // controller.
    Controller->RotateGlbPreviewByDrag(MouseEvent.GetScreenSpacePosition());
    return FReply::Handled();
}

FReply SCorvaneObjectPlacementRoot::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    ACorvanePlayerController* Controller = Owner.Get();
    if (!Controller || !Controller->bGlbPlacing) return FReply::Unhandled();
    // No capture is asked for, so the wheel scales the model both before the press and while it is
    // being turned.
    Controller->ScaleGlbPreview(MouseEvent.GetWheelDelta());
    return FReply::Handled();
}

bool SCorvaneObjectPlacementRoot::IsOverPanel(const FVector2D& ScreenPosition) const
{
    // With no area set, or once the panel is gone, the answer is false and the whole viewport
    // counts as world. The geometry is the one recorded when the panel was painted, so it follows
    // the scale box's shrinking.
    const TSharedPtr<SWidget> Area = PanelArea.lock();
    return Area && Area->GetPaintSpaceGeometry().IsUnderLocation(ScreenPosition);
}
