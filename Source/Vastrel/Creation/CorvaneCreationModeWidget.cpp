// The creation tool panel's tree and its refresh from the pushed tool state.

#include "Creation/CorvaneCreationModeWidget.h"

#include "Creation/CorvaneCreationTool.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

namespace
{
const FLinearColor Cyan(0.35f, 0.92f, 1.0f, 1.0f);
const FLinearColor White(0.94f, 0.97f, 0.99f, 1.0f);
const FLinearColor Grey(0.58f, 0.66f, 0.7f, 1.0f);

// The brush is a function-local static, as in the functions below. Border widgets keep the bare
// pointer, so the brush has to outlive each widget that shows it, and it is built once, on the
// first call.
const FSlateBrush* TitleBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.025f, 0.05f, 0.06f, 0.94f), 13.0f, FLinearColor(0.18f, 0.55f, 0.62f, 0.9f), 1.0f);
    return &Brush;
}
const FSlateBrush* CloseBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.08f, 0.13f, 0.15f, 1.0f), 7.0f, FLinearColor(0.28f, 0.55f, 0.6f, 0.9f), 1.0f);
    return &Brush;
}
const FSlateBrush* HintBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.035f, 0.105f, 0.12f, 0.97f), 12.0f, FLinearColor(0.35f, 0.93f, 1.0f, 1.0f), 1.2f);
    return &Brush;
}
const FSlateBrush* ToolBarBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.025f, 0.035f, 0.045f, 0.95f), 15.0f, FLinearColor(0.18f, 0.25f, 0.28f, 0.96f), 1.0f);
    return &Brush;
}
// Shares its corner radius of 10 with the inactive brush, so a tile changes colour and outline but
// not shape when its tool is chosen.
const FSlateBrush* ActiveToolBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.055f, 0.2f, 0.23f, 0.99f), 10.0f, FLinearColor(0.35f, 0.93f, 1.0f, 1.0f), 1.5f);
    return &Brush;
}
const FSlateBrush* InactiveToolBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.055f, 0.07f, 0.08f, 0.98f), 10.0f, FLinearColor(0.18f, 0.23f, 0.25f, 1.0f), 1.0f);
    return &Brush;
}
const FSlateBrush* KeyBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.11f, 0.14f, 0.16f, 1.0f), 6.0f, FLinearColor(0.31f, 0.37f, 0.39f, 1.0f), 1.0f);
    return &Brush;
}

FSlateFontInfo Bold(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Bold"), Points); }
FSlateFontInfo Regular(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Points); }
// Wraps the string literals of the panel, Korean ones included, as display text that is not looked
// up in a translation table.
FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// The keys in this text and in the footer are written out, not looked up, so a rebound key does
// not change them. The close label and the inventory key do follow the bindings.
const char* const HintLine = "이동(W)상태에서 쉬프트 키를 누르고 X,Y,Z축 화살표를 드래그해보세요. 오브젝트가 해당 방향으로 복붙됩니다.";
const char* const FooterLine = "Delete 제거  ·  Ctrl+Z 실행 취소  ·  Ctrl+Y / Ctrl+Shift+Z 다시 실행";

// Each pointer may be null: the save tile has no key text, and none of the widgets exist before
// the tree is built or after it is released.
void ApplyTileLook(const TSharedPtr<SBorder>& Border, const TSharedPtr<STextBlock>& KeyText, const TSharedPtr<STextBlock>& NameText, bool bActive)
{
    if (Border) Border->SetBorderImage(bActive ? ActiveToolBrush() : InactiveToolBrush());
    if (KeyText) KeyText->SetColorAndOpacity(bActive ? Cyan : Grey);
    if (NameText) NameText->SetColorAndOpacity(bActive ? White : Grey);
}
} // namespace

// Stores the state before it refreshes, so a call made before the tree exists is not lost;
// RebuildWidget applies it later. An InTool of 7 becomes 3 and -1 becomes 0.
void UCorvaneCreationModeWidget::SetToolState(int32 InTool, const FString& InSelectionLabel, bool bInHintVisible)
{
    Tool = FMath::Clamp(InTool, 0, 3);
    SelectionLabel = InSelectionLabel;
    bHintVisible = bInHintVisible;
    RefreshToolState();
}

// Chooses among four texts, by whether the save tool is active and whether something is selected.
// An empty label means no selection.
FString UCorvaneCreationModeWidget::MakeStatusLine() const
{
    // The other tools return early because their text does not name the inventory key.
    if (Tool != static_cast<int32>(ECorvaneCreationTool::SaveToInventory))
    {
        return SelectionLabel.IsEmpty() ? FString("오브젝트를 좌클릭해 선택하세요") : FString::Printf("선택: %s", SelectionLabel);
    }
    const ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>();
    // The key is read on each call, which lets the bound status text pick up a new binding.
    const FString InventoryKey = Controller ? Controller->GetShortcutKeyText(ECorvaneShortcutAction::Inventory).ToString() : FString("I");
    return SelectionLabel.IsEmpty() ? FString::Printf("저장할 오브젝트를 좌클릭하세요  ·  인벤토리: %s", InventoryKey)
                                    : FString::Printf("저장 대상: %s  ·  인벤토리: %s", SelectionLabel, InventoryKey);
}

FText UCorvaneCreationModeWidget::MakeCloseLabel() const
{
    const ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>();
    const FText Key = Controller ? Controller->GetShortcutKeyText(ECorvaneShortcutAction::CreationMode) : Text("C");
    // With the key C the label reads "C 종료".
    return FText::Format(Text("{0} 종료"), Key);
}

// Compares the one Tool value with each tile's own tool, so exactly one tile is lit. It can be
// called at any time, since missing widgets are skipped.
void UCorvaneCreationModeWidget::RefreshToolState()
{
    ApplyTileLook(MoveToolBorder, MoveKeyText, MoveLabelText, Tool == static_cast<int32>(ECorvaneCreationTool::Translate));
    ApplyTileLook(RotateToolBorder, RotateKeyText, RotateLabelText, Tool == static_cast<int32>(ECorvaneCreationTool::Rotate));
    ApplyTileLook(ScaleToolBorder, ScaleKeyText, ScaleLabelText, Tool == static_cast<int32>(ECorvaneCreationTool::Scale));
    // This tile has no key box, so there is no key text to recolour.
    ApplyTileLook(SaveToolBorder, nullptr, SaveLabelText, Tool == static_cast<int32>(ECorvaneCreationTool::SaveToInventory));
    // Bound rather than copied, so a key rebound while the panel shows is named at once.
    if (StatusText)
    {
        // The text block can outlive this object, so the binding holds a weak pointer and gives an
        // empty text once the object is gone.
        const TWeakObjectPtr<UCorvaneCreationModeWidget> WeakThis(this);
        StatusText->SetText(TAttribute<FText>::Create([WeakThis] { return WeakThis.IsValid() ? FText::FromString(WeakThis->MakeStatusLine()) : FText(); }));
    }
    // When shown, the hint lets the mouse through to what lies behind it. When collapsed, it is
    // not drawn and takes up no room.
    if (HintBorder) HintBorder->SetVisibility(bHintVisible ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
}

// Drops this object's shared references so that the Slate tree can be freed. A new widget member
// has to be added to one of these lists, or it keeps its part of the old tree alive.
void UCorvaneCreationModeWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    // The list holds the members' addresses, so reset clears the members themselves and not copies
    // of them.
    for (TSharedPtr<SBorder>* Border : {&MoveToolBorder, &RotateToolBorder, &ScaleToolBorder, &SaveToolBorder, &HintBorder}) Border->reset();
    for (TSharedPtr<STextBlock>* TextBlock : {&MoveKeyText, &RotateKeyText, &ScaleKeyText, &MoveLabelText, &RotateLabelText, &ScaleLabelText, &SaveLabelText, &StatusText})
        TextBlock->reset();
}

// Builds a tile in the inactive look and hands its parts back through the three references, which
// ApplyTileLook recolours later. It has no click handler, and the border is not hit-tested itself,
// so the tile only displays the tool.
TSharedRef<SWidget> UCorvaneCreationModeWidget::MakeToolButton(const char* Key, const char* Name, TSharedPtr<SBorder>& OutBorder,
                                                                 TSharedPtr<STextBlock>& OutKeyText, TSharedPtr<STextBlock>& OutNameText)
{
    // clang-format off
    return SNew(SBox).WidthOverride(122.0f).HeightOverride(52.0f)
    [
        SAssignNew(OutBorder, SBorder).Visibility(EVisibility::SelfHitTestInvisible).BorderImage(InactiveToolBrush()).Padding(FMargin(10.0f, 7.0f, 10.0f, 7.0f))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(SBorder).Visibility(EVisibility::SelfHitTestInvisible).BorderImage(KeyBoxBrush()).Padding(FMargin(8.0f, 3.0f, 8.0f, 3.0f))
                [
                    SAssignNew(OutKeyText, STextBlock).Text(Text(Key)).Font(Bold(13)).ColorAndOpacity(Grey)
                ]
            ]
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(FMargin(9.0f, 0.0f, 0.0f, 0.0f))
            [
                SAssignNew(OutNameText, STextBlock).Text(Text(Name)).Font(Bold(14)).ColorAndOpacity(Grey)
            ]
        ]
    ];
    // clang-format on
}

// The one clickable part of the panel. It cannot take focus, so keyboard input is not drawn to it
// after a click. The border and label go straight into members, because RefreshToolState recolours
// them like the other tiles.
TSharedRef<SWidget> UCorvaneCreationModeWidget::MakeSaveButton()
{
    // The click handler is kept by the button, so it holds the controller weakly and does nothing
    // if the controller has gone.
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(GetOwningPlayer<ACorvanePlayerController>());
    // clang-format off
    return SNew(SButton)
        .ButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder")))
        .ContentPadding(FMargin(0.0f))
        .IsFocusable(false)
        .ToolTipText(Text("클릭한 맵 오브젝트를 인벤토리에 추가합니다"))
        .OnClicked_Lambda([WeakController] {
            if (ACorvanePlayerController* Controller = WeakController.Get()) Controller->ToggleSaveToInventoryTool();
            // The click counts as handled even without a controller, so it is not passed on to
            // what lies behind the button.
            return FReply::Handled();
        })
        [
            SNew(SBox).WidthOverride(165.0f).HeightOverride(52.0f)
            [
                SAssignNew(SaveToolBorder, SBorder).BorderImage(InactiveToolBrush()).Padding(FMargin(11.0f, 7.0f, 11.0f, 7.0f))
                [
                    SAssignNew(SaveLabelText, STextBlock).Text(Text("인벤토리에 저장")).Font(Bold(13)).ColorAndOpacity(Grey)
                ]
            ]
        ];
    // clang-format on
}

// Lays three overlay slots over the viewport: the title panel at the top left, the hint, and the
// tool bar with its two text lines. The last two share the bottom centre, and HintBottomMargin
// lifts the hint clear of the bar. The containers are not hit-tested themselves, so clicks on
// empty space go through.
TSharedRef<SWidget> UCorvaneCreationModeWidget::RebuildWidget()
{
    // Keeps the panel from taking keyboard focus while it is on screen.
    SetIsFocusable(false);
    // Used by the close label, which asks for its text again while it is shown and must cope with
    // this object being gone.
    const TWeakObjectPtr<UCorvaneCreationModeWidget> WeakThis(this);
    // A local is enough, since only SetDraggableRoot needs the title panel; it is therefore not in
    // the release lists.
    TSharedPtr<SBorder> TitlePanel;
    // clang-format off
    const TSharedRef<SWidget> Root = SNew(SOverlay).Visibility(EVisibility::SelfHitTestInvisible)
        + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(24.0f, 24.0f, 0.0f, 0.0f))
        [
            SAssignNew(TitlePanel, SBorder).Visibility(EVisibility::SelfHitTestInvisible).BorderImage(TitleBoxBrush()).Padding(FMargin(14.0f, 10.0f, 14.0f, 10.0f))
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Text("WORLD CREATOR")).Font(Bold(9)).ColorAndOpacity(Cyan)]
                    + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 1.0f, 0.0f, 0.0f))[SNew(STextBlock).Text(Text("창조모드")).Font(Bold(19)).ColorAndOpacity(White)]
                ]
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(18.0f, 0.0f, 0.0f, 0.0f))
                [
                    SNew(SBorder).Visibility(EVisibility::SelfHitTestInvisible).BorderImage(CloseBoxBrush()).Padding(FMargin(9.0f, 5.0f, 9.0f, 5.0f))
                    [
                        SNew(STextBlock).Font(Bold(12)).ColorAndOpacity(White)
                            .Text_Lambda([WeakThis] { return WeakThis.IsValid() ? WeakThis->MakeCloseLabel() : FText(); })
                    ]
                ]
            ]
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(FMargin(18.0f, 0.0f, 18.0f, HintBottomMargin))
        [
            SAssignNew(HintBorder, SBorder).Visibility(EVisibility::Collapsed).BorderImage(HintBoxBrush()).Padding(FMargin(18.0f, 12.0f, 18.0f, 12.0f))
            [
                SNew(STextBlock).Text(Text(HintLine)).Font(Bold(14)).ColorAndOpacity(White)
            ]
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(FMargin(18.0f, 0.0f, 18.0f, 24.0f))
        [
            SNew(SVerticalBox).Visibility(EVisibility::SelfHitTestInvisible)
            + SVerticalBox::Slot().AutoHeight()
            [
                SNew(SBorder).Visibility(EVisibility::SelfHitTestInvisible).BorderImage(ToolBarBrush()).Padding(FMargin(9.0f))
                [
                    SNew(SHorizontalBox)
                    + SHorizontalBox::Slot().AutoWidth()[MakeToolButton("W", "이동", MoveToolBorder, MoveKeyText, MoveLabelText)]
                    + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(7.0f, 0.0f, 7.0f, 0.0f))[MakeToolButton("E", "회전", RotateToolBorder, RotateKeyText, RotateLabelText)]
                    + SHorizontalBox::Slot().AutoWidth()[MakeToolButton("R", "스케일", ScaleToolBorder, ScaleKeyText, ScaleLabelText)]
                    + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(7.0f, 0.0f, 0.0f, 0.0f))[MakeSaveButton()]
                ]
            ]
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 7.0f, 0.0f, 0.0f))
            [
                SAssignNew(StatusText, STextBlock).Font(Bold(12)).ColorAndOpacity(Cyan)
            ]
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 5.0f, 0.0f, 0.0f))
            [
                SNew(STextBlock).Text(Text(FooterLine)).Font(Regular(11)).ColorAndOpacity(Grey)
            ]
        ];
    // clang-format on
    SetDraggableRoot(TitlePanel, DragStripHeight);
    // The new tree starts with all tiles inactive, no status text and the hint collapsed. This
    // call brings it to the stored state, and it must follow the construction that fills the
    // widget members.
    RefreshToolState();
    return Root;
}
