/*
 * Builds a full-screen menu over a blurred, darkened backdrop: shortcut rows, a message line and
 * buttons to continue, save and quit. The widget keeps neither bindings nor message; clicks and
 * keys go to the owning controller, and text lambdas read the results back from it. Changing a key
 * takes two steps: a click on a row's key button starts a capture in the controller, and a later
 * key press reaching NativeOnPreviewKeyDown is offered to it as the new key. Without a controller
 * the tree still builds, with blank key texts and clicks that do nothing.
 */
#include "Menus/CorvaneSystemMenuWidget.h"

#include "Core/Math/Color.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBackgroundBlur.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SNullWidget.h"
#include "UI/SOverlay.h"
#include "UI/SScrollBox.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

namespace
{
// Eight digits are read as RRGGBBAA: 09111FFB is red 09, green 11, blue 1F and alpha FB, which is
// 251 of 255.
FLinearColor HexColor(const char* Hex) { return FLinearColor(FColor::FromHex(FString(Hex))); }

// Built once from the menu's hex colours.
struct FMenuPalette
{
    FLinearColor Text = HexColor("F5F4F0FF");
    FLinearColor MutedText = HexColor("AAB3C0FF");
    FLinearColor Amber = HexColor("F1BD70FF");
    FLinearColor Teal = HexColor("77E5D7FF");
    FLinearColor Red = HexColor("FF8178FF");
};

// The function-local static is built at the first call instead of during static start-up, and the
// returned reference stays valid until the program exits.
const FMenuPalette& Palette()
{
    static const FMenuPalette Colors;
    return Colors;
}

// Each brush takes fill colour, corner radius, outline colour and outline width. Palette() builds
// itself on demand, so it is ready even when these brushes are the first to ask for it.
struct FMenuBrushes
{
    FSlateRoundedBoxBrush Panel{HexColor("09111FFB"), 26.0f, HexColor("CFAE78D8"), 1.5f};
    FSlateRoundedBoxBrush Row{HexColor("101B2CEE"), 12.0f, HexColor("4B5E78A8"), 1.0f};
    FSlateRoundedBoxBrush KeyButton{HexColor("243A48F4"), 9.0f, Palette().Teal, 1.2f};
    FSlateRoundedBoxBrush NeutralButton{HexColor("1B2B3EFF"), 11.0f, HexColor("607693C8"), 1.0f};
    FSlateRoundedBoxBrush SaveButton{HexColor("6B4C22FF"), 11.0f, Palette().Amber, 1.3f};
    FSlateRoundedBoxBrush QuitButton{HexColor("51262AFF"), 11.0f, Palette().Red, 1.2f};
};

// The borders are given the bare address of a brush, so a brush must outlive the widgets that draw
// it. One static set does that across rebuilds; a temporary would leave a dangling pointer.
const FMenuBrushes& Brushes()
{
    static const FMenuBrushes Kept;
    return Kept;
}

// Given directly as linear components. The alpha of 0.72 leaves 28% of the blurred scene showing
// through the dark layer.
const FLinearColor BackdropTint(0.005f, 0.008f, 0.015f, 0.72f);

FSlateFontInfo Font(const char* Typeface, float Size) { return FCoreStyle::GetDefaultFontStyle(FName(Typeface), Size); }

FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// This style leaves the drawing to the SBorder inside each button, which carries the rounded
// brush; with zero content padding that border reaches the button's edges.
const FButtonStyle& BorderlessButtonStyle()
{
    return FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder"));
}

// The title is left out because BuildShortcutRows looks it up from the action, and the bound key
// because the row reads it live from the controller.
struct FShortcutRowSpec
{
    ECorvaneShortcutAction Action;
    const char* Description;
    // 7 units above and below, which separates the row from both neighbours.
    bool bSpaced;
};

// Display order: the frame maker comes right after the inventory.
const FShortcutRowSpec ShortcutRows[] = {
    {ECorvaneShortcutAction::CharacterMode, "캐릭터 플레이로 전환", false},
    {ECorvaneShortcutAction::CreationMode, "공간 오브젝트 편집", true},
    {ECorvaneShortcutAction::UnitPlacement, "NPC 전용 배치 패널", false},
    {ECorvaneShortcutAction::Inventory, "GLB 파일 슬롯과 드래그 배치", true},
    {ECorvaneShortcutAction::FrameMaker, "원하는 가로·세로 크기의 액자 생성", false},
    {ECorvaneShortcutAction::Skill, "캐릭터 스킬 설정", false},
    {ECorvaneShortcutAction::Lighting, "태양광과 후처리 설정", true},
    {ECorvaneShortcutAction::Playlist, "MP3 재생목록 열기와 편집", false},
};
} // namespace

const FName UCorvaneSystemMenuWidget::PanelTag("SystemMenuPanel");

// Looked up at each call instead of cached. The result is null when the owning player is missing
// or of another class, so callers have to allow for that.
ACorvanePlayerController* UCorvaneSystemMenuWidget::GetController() const
{
    return GetOwningPlayer<ACorvanePlayerController>();
}

// --- building

TSharedRef<SWidget> UCorvaneSystemMenuWidget::RebuildWidget()
{
    // Key events reach NativeOnPreviewKeyDown only while the focus is on this widget or inside it.
    // The buttons built here refuse focus, so the widget itself has to accept it.
    SetIsFocusable(true);
    // MakeShortcutRow raises this once per row, so without the reset a second build would end at
    // 16 instead of 8.
    ShortcutRowCount = 0;
    bShortcutRowsBuilt = bShortcutRowsReady = false;
    const TSharedRef<SWidget> Rows = BuildShortcutRows();
    bShortcutRowsBuilt = bShortcutRowsReady = true;

    const TWeakObjectPtr<ACorvanePlayerController> WeakController(GetController());
    // Filled by SAssignNew while the tree below is built, so it is null until Root is complete;
    // SetDraggableRoot therefore comes after it.
    TSharedPtr<SBox> PanelBox;
    // clang-format off
    TSharedRef<SWidget> Root = SNew(SOverlay)
        + SOverlay::Slot()
        [
            SNew(SBackgroundBlur).BlurStrength(13.0f).BlurRadius(TOptional<int32>(8))
            [
                SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush(FName("WhiteBrush"))).BorderBackgroundColor(BackdropTint)
            ]
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center).Padding(FMargin(28.0f))
        [
            SAssignNew(PanelBox, SBox).Tag(PanelTag).WidthOverride(760.0f).MaxDesiredHeight(930.0f)
            [
                SNew(SBorder).BorderImage(&Brushes().Panel).Padding(FMargin(30.0f, 26.0f, 30.0f, 26.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()
                    [
                        SNew(STextBlock).Text(Text("시스템 메뉴")).Font(Font("Bold", 25.0f)).ColorAndOpacity(Palette().Text)
                    ]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 18.0f)
                    [
                        SNew(STextBlock).Text(Text("ESC로 닫기 · Ctrl+S로 즉시 저장")).Font(Font("Regular", 13.0f)).ColorAndOpacity(Palette().MutedText)
                    ]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 10.0f)
                    [
                        SNew(SHorizontalBox)
                        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
                        [
                            SNew(STextBlock).Text(Text("단축키 변경")).Font(Font("Bold", 17.0f)).ColorAndOpacity(Palette().Amber)
                        ]
                        + SHorizontalBox::Slot().AutoWidth()
                        [
                            MakeMenuButton(Text("기본값 복원"), Brushes().NeutralButton, Palette().MutedText,
                                           &UCorvaneSystemMenuWidget::OnRestoreDefaultsClicked, 126.0f)
                        ]
                    ]
                    + SVerticalBox::Slot().FillHeight(1.0f)
                    [
                        SNew(SScrollBox) + SScrollBox::Slot()[Rows]
                    ]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 15.0f, 0.0f, 12.0f)
                    [
                        SNew(SBorder).BorderImage(&Brushes().Row).Padding(FMargin(14.0f, 9.0f, 14.0f, 9.0f))
                        [
                            SNew(STextBlock)
                            .Text_Lambda([WeakController] {
                                // Polled by the text block, so a message set by the controller
                                // shows without a rebuild. Once the controller is gone the text
                                // goes blank, while its box stays.
                                const ACorvanePlayerController* Controller = WeakController.Get();
                                return Controller ? Controller->SystemMenuMessage : FText();
                            })
                            .Font(Font("Regular", 13.0f)).ColorAndOpacity(Palette().Teal).WrapTextAt(660.0f)
                        ]
                    ]
                    + SVerticalBox::Slot().AutoHeight()
                    [
                        SNew(SHorizontalBox)
                        + SHorizontalBox::Slot().AutoWidth()
                        [
                            MakeMenuButton(Text("계속하기"), Brushes().NeutralButton, Palette().Text, &UCorvaneSystemMenuWidget::OnContinueClicked, 154.0f)
                        ]
                        + SHorizontalBox::Slot().AutoWidth().Padding(10.0f, 0.0f, 10.0f, 0.0f)
                        [
                            MakeMenuButton(Text("공간 저장"), Brushes().SaveButton, Palette().Text, &UCorvaneSystemMenuWidget::OnSaveClicked, 190.0f)
                        ]
                        + SHorizontalBox::Slot().FillWidth(1.0f)[SNullWidget::NullWidget]
                        + SHorizontalBox::Slot().AutoWidth()
                        [
                            MakeMenuButton(Text("종료하기"), Brushes().QuitButton, Palette().Red, &UCorvaneSystemMenuWidget::OnQuitClicked, 154.0f)
                        ]
                    ]
                ]
            ]
        ];
    // clang-format on
    SetDraggableRoot(PanelBox, PanelDragStripHeight);
    return Root;
}

// Adds one slot per entry of ShortcutRows, so that table alone decides which actions can be
// rebound here and in what order. A new action needs an entry there besides those in the enum, its
// count and ActionInfos.
TSharedRef<SWidget> UCorvaneSystemMenuWidget::BuildShortcutRows()
{
    TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox);
    for (const FShortcutRowSpec& Spec : ShortcutRows)
    {
        // Slot paddings add up: a spaced row lies 7 units from an unspaced one, two unspaced rows
        // such as frame maker and skill touch, and two spaced ones would lie 14 apart.
        const FMargin Padding = Spec.bSpaced ? FMargin(0.0f, 7.0f, 0.0f, 7.0f) : FMargin();
        Rows->AddSlot().AutoHeight().Padding(
            Padding)[MakeShortcutRow(Spec.Action, GetShortcutActionDisplayName(Spec.Action), Text(Spec.Description))];
    }
    return Rows;
}

TSharedRef<SWidget> UCorvaneSystemMenuWidget::MakeShortcutRow(ECorvaneShortcutAction Action, const FText& Label,
                                                              const FText& Description)
{
    // Counted here, where a row is really made, so the total follows the built rows and not the
    // size of the table.
    ++ShortcutRowCount;
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(GetController());
    const auto KeyText = [WeakController, Action]
    {
        const ACorvanePlayerController* Controller = WeakController.Get();
        if (!Controller) return FText();
        // Tested before the bound key, so the waiting row shows the prompt in place of its old
        // key. While no capture is pending the comparison is false for every row, including the
        // action numbered 0.
        if (Controller->PendingShortcutCapture == Action) return Text("키를 누르세요...");
        return Controller->GetShortcutKeyText(Action);
    };
    // clang-format off
    return SNew(SBorder).BorderImage(&Brushes().Row).Padding(FMargin(15.0f, 10.0f, 15.0f, 10.0f))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().AutoHeight()
                [
                    SNew(STextBlock).Text(Label).Font(Font("Bold", 14.0f)).ColorAndOpacity(Palette().Text)
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)
                [
                    SNew(STextBlock).Text(Description).Font(Font("Regular", 11.0f)).ColorAndOpacity(Palette().MutedText)
                ]
            ]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(SBox).WidthOverride(174.0f).HeightOverride(42.0f)
                [
                    SNew(SButton).ButtonStyle(&BorderlessButtonStyle()).ContentPadding(FMargin(0.0f)).IsFocusable(false)
                    .OnClicked([WeakThis = TWeakObjectPtr<UCorvaneSystemMenuWidget>(this), Action] {
                        // The lambda lives in the button, which may outlast the widget object; a
                        // click after that is consumed without effect.
                        return WeakThis.Get() ? WeakThis->OnShortcutKeyClicked(Action) : FReply::Handled();
                    })
                    [
                        SNew(SBorder).BorderImage(&Brushes().KeyButton).HAlign(HAlign_Center).VAlign(VAlign_Center)
                        [
                            SNew(STextBlock).Text_Lambda(KeyText).Font(Font("Bold", 12.0f)).ColorAndOpacity(Palette().Teal)
                        ]
                    ]
                ]
            ]
        ];
    // clang-format on
}

// Brush must be one of the long-lived Brushes(), since its address is handed to the border.
// Handler is a member function of this class, so one builder serves buttons with different
// operations.
TSharedRef<SWidget> UCorvaneSystemMenuWidget::MakeMenuButton(const FText& Label, const FSlateBrush& Brush,
                                                             const FLinearColor& TextColor, FClickHandler Handler,
                                                             float Width)
{
    // The member pointer needs an object to run on, which is taken from the weak pointer at click
    // time instead of a captured raw this.
    const FOnClicked OnClicked = [WeakThis = TWeakObjectPtr<UCorvaneSystemMenuWidget>(this), Handler]
    { return WeakThis.Get() ? (WeakThis.Get()->*Handler)() : FReply::Handled(); };
    // clang-format off
    return SNew(SBox).WidthOverride(Width).HeightOverride(48.0f)
        [
            SNew(SButton).ButtonStyle(&BorderlessButtonStyle()).ContentPadding(FMargin(0.0f)).IsFocusable(false).OnClicked(OnClicked)
            [
                SNew(SBorder).BorderImage(&Brush).HAlign(HAlign_Center).VAlign(VAlign_Center)
                [
                    SNew(STextBlock).Text(Label).Font(Font("Bold", 13.0f)).ColorAndOpacity(TextColor)
                ]
            ]
        ];
    // clang-format on
}

// --- clicks

FReply UCorvaneSystemMenuWidget::OnShortcutKeyClicked(ECorvaneShortcutAction Action)
{
    // Only starts the capture; the key arrives later through NativeOnPreviewKeyDown. The row's
    // prompt appears because its text reads PendingShortcutCapture.
    if (ACorvanePlayerController* Controller = GetController()) Controller->BeginShortcutCapture(Action);
    return FReply::Handled();
}

FReply UCorvaneSystemMenuWidget::OnRestoreDefaultsClicked()
{
    // The rows need no refresh from here, as their texts read whatever bindings the controller
    // holds afterwards.
    if (ACorvanePlayerController* Controller = GetController()) Controller->ResetShortcutsAndSave();
    return FReply::Handled();
}

FReply UCorvaneSystemMenuWidget::OnContinueClicked()
{
    // The same call as Escape makes, so both ways of closing the menu behave alike.
    if (ACorvanePlayerController* Controller = GetController()) Controller->CloseSystemMenu();
    return FReply::Handled();
}

FReply UCorvaneSystemMenuWidget::OnSaveClicked()
{
    // Same call and argument as Ctrl+S; change both together to keep button and shortcut equal.
    if (ACorvanePlayerController* Controller = GetController()) Controller->SaveSpaceFromSystemMenu(true);
    return FReply::Handled();
}

FReply UCorvaneSystemMenuWidget::OnQuitClicked()
{
    // Saving and quitting are one controller call, so the order of the two and the handling of a
    // failed save are decided there, not in the widget.
    if (ACorvanePlayerController* Controller = GetController()) Controller->SaveSpaceAndQuit();
    return FReply::Handled();
}

// --- keys

FReply UCorvaneSystemMenuWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // Preview key events travel from the outermost widget inwards, ahead of ordinary key handling,
    // so this method sees a key before a focused child can use it.
    ACorvanePlayerController* Controller = GetController();
    // With nobody to act on it, even Escape is passed on.
    if (!Controller) return FReply::Unhandled();
    const FKey& Key = InKeyEvent.GetKey();
    // Escape and Ctrl+S come before a pending capture: Escape ends it with the menu, Ctrl+S leaves it waiting.
    if (Key == EKeys::Escape)
    {
        Controller->CloseSystemMenu();
        return FReply::Handled();
    }
    // Plain S fails the second test and can still be captured as a shortcut; S with Ctrl held
    // cannot.
    if (Key == EKeys::S && InKeyEvent.IsControlDown())
    {
        Controller->SaveSpaceFromSystemMenu(true);
        return FReply::Handled();
    }
    // Outside a capture the menu claims just the two cases above and lets other keys continue
    // along their normal route.
    if (!Controller->PendingShortcutCapture) return FReply::Unhandled();
    // A refused key is swallowed too, so it never reaches the game.
    Controller->ApplyCapturedShortcut(Key);
    return FReply::Handled();
}
