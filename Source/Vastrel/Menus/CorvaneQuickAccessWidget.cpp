/*
 * Builds and runs the quick access overlay: shortcut buttons, rename box, status toast, controls
 * guide and the toggle that slides bar and guide away. RebuildWidget assembles the Slate tree and
 * then applies the state kept in the members, so toast, guide and slide survive a rebuild. Clicks
 * reach the widget or the player controller through weak pointers. A toggle just changes the
 * target of the slide; NativeTick moves SlideAlpha from 0 (expanded) towards 1 (collapsed) or
 * back, and ApplySlideVisuals turns it into offset, opacity and visibility. The Slate pointers are
 * null before building and after release, so the methods check them.
 */
#include "Menus/CorvaneQuickAccessWidget.h"

#include "Core/Math/MathUtility.h"
#include "Creation/CorvaneCreationModeWidget.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Menus/CorvaneShortcutKeyText.h"
#include "Menus/CorvaneStatusStripMargin.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SEditableTextBox.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/SlateApplication.h"
#include "UI/SlateBrush.h"

#include <iterator>

namespace
{
const FLinearColor TextWhite(0.93f, 0.96f, 0.98f, 1.0f);
const FLinearColor HintGrey(0.56f, 0.64f, 0.69f, 1.0f);
const FLinearColor ErrorRed(1.0f, 0.46f, 0.40f, 1.0f);
const FLinearColor KeyLineOrange(1.0f, 0.60f, 0.28f, 1.0f);
const FLinearColor SuccessGreen(0.20f, 0.95f, 0.52f, 1.0f);
const FLinearColor FailureRed(1.0f, 0.40f, 0.36f, 1.0f);

// How far right the button bar moves when fully collapsed; the wider guide below needs the longer
// way.
constexpr float BarSlideDistance = 224.0f;
constexpr float GuideSlideDistance = 540.0f;
// A full slide takes 0.36 s.
constexpr float SlideSpeed = 2.7777777f;
// Once the slide is this close to its target it counts as finished: ticking stops moving it and
// clicks are accepted again.
constexpr float SettledTolerance = 0.001f;

// The borders keep a pointer to their brush, so it has to outlive them; a function-local static
// does, and it is built at first use. The two brushes below work the same way.
const FSlateBrush& ButtonBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.72f, 0.75f, 0.78f, 0.34f), 11.0f,
                                             FLinearColor(0.92f, 0.94f, 0.96f, 0.48f), 1.0f);
    return Brush;
}
const FSlateBrush& BadgeBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.78f, 0.81f, 0.84f, 0.28f), 7.0f,
                                             FLinearColor(0.95f, 0.96f, 0.98f, 0.42f), 1.0f);
    return Brush;
}
const FSlateBrush& PanelBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.035f, 0.045f, 0.055f, 0.94f), 14.0f,
                                             FLinearColor(0.45f, 0.58f, 0.64f, 0.62f), 1.0f);
    return Brush;
}

// Refers to the style held by the core style set; the buttons take its address, so a local copy
// must not be returned here.
const FButtonStyle& BorderlessButtonStyle()
{
    return FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder"));
}

FSlateFontInfo Font(const char* Typeface, float Size) { return FCoreStyle::GetDefaultFontStyle(FName(Typeface), Size); }

FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// Positions matter: the GuideMentions probes look for the entries at index 1, 2 and 3. A line
// inserted before them means changing those indices too.
const char* const GuideLines[] = {
    "W 전진 · A 왼쪽 · S 후진 · D 오른쪽",
    "액자를 더블클릭하면 액자 안의 사진을 바꿀 수 있습니다",
    "'액자 만들기(G)'를 통해 원하는 크기의 액자를 만들 수 있습니다.",
    "Scroll Lock키를 누르면 스크린샷이 찍힙니다",
    "",
    "스페이스바를 연타하면 연속점프를 할 수 있습니다",
    "",
    "NPC 좌클릭: 단일 선택 · 빈 영역 드래그: 다중 선택",
    "Shift/Ctrl을 누르면 선택 유닛을 추가하거나 제외할 수 있습니다",
    "",
    "NPC 선택 후 짧은 우클릭: 녹색 표시 지점으로 대형 이동",
    "높은 지형과 앞쪽 장애물은 미리 감지해 자동 점프",
    "U: 유닛 배치 패널 · 카드를 맵으로 드래그앤드롭",
    "마우스 우클릭 드래그: 카메라시점 전환",
    "F7: 재생목록 열기",
    "",
    "F키를 누르면 카메라가 확대되고, 마우스 휠을 클릭하면 카메라가 멀어집니다",
};

FText GuideBody()
{
    // The first line is added outside the loop so that line feeds stand between lines and none
    // leads or trails.
    FString Body(GuideLines[0]);
    for (size_t Index = 1; Index < std::size(GuideLines); ++Index)
        Body += FString("\n") + FString(GuideLines[Index]);
    return FText::FromString(Body);
}

// The engine's constant-rate step: the target once closer than 1e-4, else at most Speed x DeltaSeconds.
float StepToward(float Current, float Target, float DeltaSeconds)
{
    const float Distance = Target - Current;
    if (Distance * Distance < 1.0e-8f) return Target;
    // At 60 frames a second a step is about 0.046, so a full slide takes 22 frames. The clamp
    // shortens the last step, so even a long frame cannot overshoot the target.
    const float MaxStep = SlideSpeed * DeltaSeconds;
    return Current + FMath::Clamp(Distance, -MaxStep, MaxStep);
}

// Creation mode's tool bar and hint take the bottom centre; the toast then stands above them.
float ToastBottomMargin(const ACorvanePlayerController* Controller)
{
    constexpr float Gap = 12.0f;
    // Without a controller the toast stands at the normal height above the status strip.
    return Controller && Controller->IsCreationModeActive() ? UCorvaneCreationModeWidget::BottomStackHeight + Gap : CorvaneStatusStrip::BottomMargin;
}
} // namespace

const FName UCorvaneQuickAccessWidget::StatusBoxTag("QuickAccessStatus");
const FName UCorvaneQuickAccessWidget::RenameBoxTag("QuickAccessRename");
const FName UCorvaneQuickAccessWidget::RenameErrorTag("QuickAccessRenameError");
const FName UCorvaneQuickAccessWidget::ControlsGuideTag("QuickAccessGuide");

// --- status toast

void UCorvaneQuickAccessWidget::ShowStatus(const FText& Message, bool bSuccess)
{
    // Message, colour and visibility are stored first, so a status shown before the Slate widgets
    // exist appears once they are built.
    StatusMessage = Message;
    StatusColor = bSuccess ? SuccessGreen : FailureRed;
    bStatusVisible = true;
    ApplyStatus();
}

void UCorvaneQuickAccessWidget::HideStatus()
{
    bStatusVisible = false;
    ApplyStatus();
}

// Distance from the bottom edge of the screen to the top of the toast, or 0 while none is shown.
// It uses the same margin function as the layout, so both agree in creation mode too.
float UCorvaneQuickAccessWidget::GetShownToastTop() const
{
    if (!StatusBox || !bStatusVisible) return 0.0f;
    return ToastBottomMargin(GetOwningPlayer<ACorvanePlayerController>()) + float(StatusBox->GetDesiredSize().Y);
}

void UCorvaneQuickAccessWidget::ApplyStatus()
{
    if (!StatusBox || !StatusText) return;
    StatusText->SetText(StatusMessage);
    StatusText->SetColorAndOpacity(FSlateColor(StatusColor));
    // A visible toast lets clicks pass through to what lies beneath; a hidden one takes no space.
    StatusBox->SetVisibility(bStatusVisible ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
}

// --- building

TSharedRef<SWidget> UCorvaneQuickAccessWidget::RebuildWidget()
{
    SetIsFocusable(false);
    // The toast's padding is a function that Slate calls again during layout, so the toast moves
    // when creation mode starts or ends without being told. That function may outlive the
    // controller, hence the weak pointer.
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(GetOwningPlayer<ACorvanePlayerController>());
    // clang-format off
    TSharedRef<SWidget> Root = SNew(SOverlay).Visibility(EVisibility::SelfHitTestInvisible)
        // The guide sits under the buttons in one column, so on a short screen it is pushed down, never over them.
        + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Fill).Padding(0.0f, 22.0f, 22.0f, 22.0f)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right)[BuildButtonColumn()]
            + SVerticalBox::Slot().FillHeight(1.0f).HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(0.0f, 12.0f, 56.0f, 0.0f)[BuildGuideColumn()]
        ]
        + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Top).Padding(0.0f, 22.0f, 210.0f, 0.0f)[BuildRenameBox()]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom)
        [
            SNew(SBox).Padding_Lambda([WeakController] { return FMargin(0.0f, 0.0f, 0.0f, ToastBottomMargin(WeakController.Get())); })[BuildStatusToast()]
        ]
        + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(0.0f, 0.0f, 22.0f, 22.0f)[BuildSlideToggle()];
    // clang-format on
    ApplyStatus();
    // Has to come after the tree is built, because the builders fill BarRoot and GuideRoot. It
    // puts a freshly built bar at the slide position it had before.
    ApplySlideVisuals();
    return Root;
}

TSharedRef<SWidget> UCorvaneQuickAccessWidget::BuildButtonColumn()
{
    // One row of the table below: a new button that calls a controller method without arguments
    // needs nothing more than another row.
    struct FButtonSpec
    {
        const char* Label;
        ECorvaneShortcutAction Action;
        FLinearColor BadgeColor;
        FControllerCall Call;
    };
    const FButtonSpec Buttons[] = {
        {"창조모드", ECorvaneShortcutAction::CreationMode, FLinearColor(1.0f, 0.72f, 0.27f, 1.0f),
         &ACorvanePlayerController::ToggleCreationMode},
        {"유닛 배치", ECorvaneShortcutAction::UnitPlacement, FLinearColor(0.20f, 0.95f, 0.52f, 1.0f),
         &ACorvanePlayerController::ToggleUnitPlacementPanel},
        {"인벤토리", ECorvaneShortcutAction::Inventory, FLinearColor(1.0f, 0.60f, 0.28f, 1.0f),
         &ACorvanePlayerController::ToggleInventoryPanel},
        {"액자만들기", ECorvaneShortcutAction::FrameMaker, FLinearColor(1.0f, 0.72f, 0.27f, 1.0f),
         &ACorvanePlayerController::ToggleFrameMakerPanel},
        {"스킬", ECorvaneShortcutAction::Skill, FLinearColor(0.72f, 0.52f, 1.0f, 1.0f),
         &ACorvanePlayerController::ToggleSkillPanel},
        {"환경 설정", ECorvaneShortcutAction::Lighting, FLinearColor(0.42f, 0.90f, 1.0f, 1.0f),
         &ACorvanePlayerController::ToggleLightingPanel},
        {"재생목록", ECorvaneShortcutAction::Playlist, FLinearColor(0.46f, 0.68f, 1.0f, 1.0f),
         &ACorvanePlayerController::TogglePlaylistPanel},
    };
    TSharedRef<SVerticalBox> Column = SNew(SVerticalBox);
    for (const FButtonSpec& Button : Buttons)
    {
        // The 8 unit gap stands above a button, so the first one goes without and lines up with
        // the column's top.
        const FMargin Padding = Column->NumSlots() == 0 ? FMargin() : FMargin(0.0f, 8.0f, 0.0f, 0.0f);
        Column->AddSlot().AutoHeight().Padding(Padding)[MakeQuickAccessButton(
            Text(Button.Label), MakeKeyBadgeText(Button.Action), Button.BadgeColor, CallController(Button.Call))];
    }
    // The rename button is not in the table, since it works on this widget and its reply carries a
    // focus request, which the reply from CallController does not.
    const TWeakObjectPtr<UCorvaneQuickAccessWidget> WeakThis(this);
    Column->AddSlot().AutoHeight().Padding(0.0f, 8.0f, 0.0f, 0.0f)[MakeQuickAccessButton(
        Text("캐릭터명 변경"), Text("ID"), FLinearColor(0.42f, 0.90f, 1.0f, 1.0f),
        [WeakThis] { return WeakThis.Get() ? WeakThis->ToggleRenameBox() : FReply::Handled(); })];
    // BarRoot is what the slide moves, fades and hides. The slide toggle is built outside it and
    // outside the guide, so it stays on the screen to bring them back.
    return SAssignNew(BarRoot, SBox)[Column];
}

// The badge text is an attribute, so a key badge can follow a rebinding, while the label is fixed
// at building. The click handler is moved into the button and has to hold what it needs by itself.
TSharedRef<SWidget> UCorvaneQuickAccessWidget::MakeQuickAccessButton(const FText& Label, TAttribute<FText> BadgeText,
                                                                     const FLinearColor& BadgeColor,
                                                                     TFunction<FReply()> OnClicked)
{
    // Not focusable: a focused button would take the Space and Enter meant for the game.
    // clang-format off
    return SNew(SBox).WidthOverride(176.0f).HeightOverride(46.0f)
        [
            SNew(SButton).ButtonStyle(&BorderlessButtonStyle()).ContentPadding(FMargin(0.0f)).IsFocusable(false).OnClicked(std::move(OnClicked))
            [
                SNew(SBorder).BorderImage(&ButtonBrush()).Padding(FMargin(11.0f, 7.0f, 11.0f, 7.0f))
                [
                    SNew(SHorizontalBox)
                    + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
                    [
                        SNew(SBorder).BorderImage(&BadgeBrush()).Padding(FMargin(8.0f, 3.0f, 8.0f, 3.0f))
                        [
                            SNew(STextBlock).Text(std::move(BadgeText)).Font(Font("Bold", 10.0f)).ColorAndOpacity(BadgeColor)
                        ]
                    ]
                    + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(10.0f, 0.0f, 0.0f, 0.0f)
                    [
                        SNew(STextBlock).Text(Label).Font(Font("Bold", 11.0f)).ColorAndOpacity(TextWhite)
                    ]
                ]
            ]
        ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneQuickAccessWidget::BuildRenameBox()
{
    // The handlers stay in Slate buttons that may live longer than this widget, so they check it
    // at each click and still mark the click as handled when it is gone.
    const TWeakObjectPtr<UCorvaneQuickAccessWidget> WeakThis(this);
    const auto Apply = [WeakThis]
    {
        if (WeakThis.Get()) WeakThis->ApplyRename();
        return FReply::Handled();
    };
    const auto Cancel = [WeakThis]
    {
        if (WeakThis.Get()) WeakThis->CloseRenameBox();
        return FReply::Handled();
    };
    // clang-format off
    return SNew(SBox).WidthOverride(270.0f)
        [
            SAssignNew(RenameBox, SBorder).Visibility(EVisibility::Collapsed).Tag(RenameBoxTag).BorderImage(&PanelBrush())
            .Padding(FMargin(17.0f, 15.0f, 17.0f, 15.0f))
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().AutoHeight()
                [
                    SNew(STextBlock).Text(Text("캐릭터명 변경")).Font(Font("Bold", 15.0f)).ColorAndOpacity(TextWhite)
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 11.0f, 0.0f, 0.0f)
                [
                    // The caret stays after a refused name, so the user can correct it at once.
                    SAssignNew(RenameTextBox, SEditableTextBox).HintText(Text("새 이름을 입력하세요")).Font(Font("Regular", 14.0f))
                    .SelectAllTextWhenFocused(true).ClearKeyboardFocusOnCommit(false)
                    .OnTextCommitted([WeakThis](const FText&, ETextCommit::Type Kind) {
                        // The text box also commits when it loses the focus. Reacting to Enter
                        // alone means that clicking elsewhere does not rename the character.
                        if (Kind == ETextCommit::OnEnter && WeakThis.Get()) WeakThis->ApplyRename();
                    })
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 7.0f, 0.0f, 0.0f)
                [
                    SNew(STextBlock).Text(Text("최대 10자 · 엔터로 적용")).Font(Font("Regular", 11.0f)).ColorAndOpacity(HintGrey)
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 6.0f, 0.0f, 0.0f)
                [
                    SAssignNew(RenameErrorText, STextBlock).Visibility(EVisibility::Collapsed).Tag(RenameErrorTag).Font(Font("Regular", 11.0f))
                    .ColorAndOpacity(ErrorRed).AutoWrapText(true)
                ]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 0.0f)
                [
                    SNew(SHorizontalBox)
                    + SHorizontalBox::Slot().FillWidth(1.0f)
                    [
                        SNew(SButton).IsFocusable(false).HAlign(HAlign_Center).VAlign(VAlign_Center).OnClicked(Apply)[SNew(STextBlock).Text(Text("적용"))]
                    ]
                    + SHorizontalBox::Slot().FillWidth(1.0f).Padding(8.0f, 0.0f, 0.0f, 0.0f)
                    [
                        SNew(SButton).IsFocusable(false).HAlign(HAlign_Center).VAlign(VAlign_Center).OnClicked(Cancel)[SNew(STextBlock).Text(Text("취소"))]
                    ]
                ]
            ]
        ];
    // clang-format on
}

// Built collapsed; RebuildWidget calls ApplyStatus afterwards, which sets the stored text and
// colour and shows the toast if a status is still active.
TSharedRef<SWidget> UCorvaneQuickAccessWidget::BuildStatusToast()
{
    // clang-format off
    return SAssignNew(StatusBox, SBorder).Visibility(EVisibility::Collapsed).Tag(StatusBoxTag).BorderImage(&PanelBrush()).Padding(FMargin(24.0f, 12.0f))
        [
            SAssignNew(StatusText, STextBlock).Font(Font("Bold", 14.0f)).ColorAndOpacity(SuccessGreen)
        ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneQuickAccessWidget::BuildGuideColumn()
{
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(GetOwningPlayer<ACorvanePlayerController>());
    // Makes a guide line whose key is looked up whenever Slate reads the text, so a rebinding
    // shows without a rebuild. With creation mode on K, "{0}: ..." reads "K: ...". The fallback
    // letter appears when the controller is gone. The strings are captured as bare pointers, so
    // pass literals, not temporary buffers.
    const auto KeyLine = [WeakController](ECorvaneShortcutAction Action, const char* Fallback, const char* Format)
    {
        return TAttribute<FText>::Create(
            [WeakController, Action, Fallback, Format]
            {
                const ACorvanePlayerController* Controller = WeakController.Get();
                return FText::Format(Text(Format),
                                     Controller ? Controller->GetShortcutKeyText(Action) : Text(Fallback));
            });
    };
    const TWeakObjectPtr<UCorvaneQuickAccessWidget> WeakThis(this);
    // clang-format off
    return SAssignNew(GuideRoot, SBox)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).Padding(0.0f, 0.0f, 0.0f, 9.0f)
            [
                SNew(SBox).WidthOverride(430.0f)
                [
                    SAssignNew(ControlsGuideBox, SBorder).Tag(ControlsGuideTag).BorderImage(&PanelBrush()).Padding(FMargin(20.0f, 17.0f))
                    .Visibility(bControlsGuideVisible ? EVisibility::Visible : EVisibility::Collapsed)
                    [
                        SNew(SVerticalBox)
                        + SVerticalBox::Slot().AutoHeight()
                        [
                            SNew(STextBlock).Text(Text("조작 방식")).Font(Font("Bold", 17.0f)).ColorAndOpacity(TextWhite)
                        ]
                        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 0.0f)
                        [
                            SAssignNew(ControlsGuideText, STextBlock).Text(GuideBody()).Font(Font("Regular", 14.0f)).ColorAndOpacity(TextWhite)
                            .WrapTextAt(388.0f)
                        ]
                        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
                        [
                            SNew(STextBlock).Text(KeyLine(ECorvaneShortcutAction::CreationMode, "C", "{0}: 창조모드 · 공간 오브젝트 편집"))
                            .Font(Font("Bold", 14.0f)).ColorAndOpacity(KeyLineOrange).WrapTextAt(388.0f)
                        ]
                        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 6.0f, 0.0f, 0.0f)
                        [
                            SNew(STextBlock).Text(KeyLine(ECorvaneShortcutAction::Inventory, "I", "{0}: 인벤토리 · GLB 슬롯 드래그 배치"))
                            .Font(Font("Bold", 14.0f)).ColorAndOpacity(KeyLineOrange).WrapTextAt(388.0f)
                        ]
                    ]
                ]
            ]
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right)
            [
                SNew(SBox).WidthOverride(148.0f).HeightOverride(42.0f)
                [
                    SNew(SButton).ButtonStyle(&BorderlessButtonStyle()).ContentPadding(FMargin(0.0f)).IsFocusable(false)
                    .OnClicked([WeakThis] {
                        // The box changes its own visibility, not that of GuideRoot, so opening
                        // the guide and sliding it away do not disturb each other.
                        if (WeakThis.Get()) WeakThis->ToggleControlsGuide();
                        return FReply::Handled();
                    })
                    [
                        SNew(SBorder).BorderImage(&ButtonBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)
                        [
                            SNew(STextBlock).Text(Text("?  조작 안내")).Font(Font("Bold", 13.0f)).ColorAndOpacity(TextWhite)
                        ]
                    ]
                ]
            ]
        ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneQuickAccessWidget::BuildSlideToggle()
{
    // The label is filled in after the button exists, because it depends on whether the bar is
    // collapsed at the time of building.
    const TWeakObjectPtr<UCorvaneQuickAccessWidget> WeakThis(this);
    // clang-format off
    TSharedRef<SWidget> Toggle = SNew(SBox).WidthOverride(48.0f).HeightOverride(42.0f)
        [
            SNew(SButton).ButtonStyle(&BorderlessButtonStyle()).ContentPadding(FMargin(0.0f)).IsFocusable(false)
            .OnClicked([WeakThis] {
                if (WeakThis.Get()) WeakThis->ToggleSlide();
                return FReply::Handled();
            })
            [
                SNew(SBorder).BorderImage(&ButtonBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)
                [
                    SAssignNew(SlideToggleText, STextBlock).Font(Font("Bold", 18.0f)).ColorAndOpacity(TextWhite)
                ]
            ]
        ];
    // clang-format on
    SetSlideToggleLabel();
    return Toggle;
}

TAttribute<FText> UCorvaneQuickAccessWidget::MakeKeyBadgeText(ECorvaneShortcutAction Action) const
{
    return MakeShortcutKeyTextAttribute(*this, Action, FText());
}

// Wraps a controller method as a click handler. The controller is looked up at the click, not
// captured, so the handler follows the widget's current owner.
TFunction<FReply()> UCorvaneQuickAccessWidget::CallController(FControllerCall Call) const
{
    const TWeakObjectPtr<UCorvaneQuickAccessWidget> WeakThis(this);
    return [WeakThis, Call]
    {
        const UCorvaneQuickAccessWidget* Bar = WeakThis.Get();
        // With no widget or no controller the click does nothing, but it is still consumed and
        // does not fall through to the game.
        if (ACorvanePlayerController* Controller = Bar ? Bar->GetOwningPlayer<ACorvanePlayerController>() : nullptr)
            (Controller->*Call)();
        return FReply::Handled();
    };
}

// --- slide

void UCorvaneQuickAccessWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
    Super::NativeTick(MyGeometry, InDeltaTime);
    // A settled bar costs one comparison per frame.
    if (!IsBarAnimating()) return;
    // The visuals are applied after the step, so the step that reaches the target also sets the
    // final visibility; there is no later tick to do it.
    SlideAlpha = StepToward(SlideAlpha, SlideTarget(), InDeltaTime);
    ApplySlideVisuals();
}

// Turns SlideAlpha into what is seen, for the bar and the guide alike. It derives everything from
// the current state and can be called at any time, also before the widgets exist.
void UCorvaneQuickAccessWidget::ApplySlideVisuals()
{
    const float Clamped = FMath::Clamp(SlideAlpha, 0.0f, 1.0f);
    // Smooth start and stop: 0 and 1 stay as they are, and the slope is zero at both ends. At 0.25
    // it gives 0.0625 x 2.5 = 0.156, which moves the bar 35 units and leaves it 84% opaque.
    const float Eased = Clamped * Clamped * (3.0f - 2.0f * Clamped);
    const bool bSettled = !IsBarAnimating();
    // Clicks pass through while things move, so a button sliding by cannot be hit. At rest the
    // parts are either fully usable or out of the layout.
    const EVisibility Visibility = !bSettled    ? EVisibility::HitTestInvisible
                                   : bCollapsed ? EVisibility::Collapsed
                                                : EVisibility::Visible;
    const auto Apply = [&](const TSharedPtr<SBox>& Root, float Distance)
    {
        if (!Root) return;
        // A render transform shifts the drawing without changing the layout, so nothing else in
        // the overlay moves along.
        Root->SetRenderTransform(FSlateRenderTransform(FVector2D(Distance * Eased, 0.0)));
        if (Root->GetRenderOpacity() != 1.0f - Eased) Root->SetRenderOpacity(1.0f - Eased);
        Root->SetVisibility(Visibility);
    };
    Apply(BarRoot, BarSlideDistance);
    Apply(GuideRoot, GuideSlideDistance);
}

void UCorvaneQuickAccessWidget::SetCollapsed(bool bInCollapsed, bool bAnimate)
{
    bCollapsed = bInCollapsed;
    // The rename box sits in its own overlay slot and does not slide with the bar, so it would
    // stay behind on the screen.
    if (bCollapsed) CloseRenameBox();
    // Without animation the slide jumps to its end, and the visuals below see it as settled at
    // once. With animation the alpha is left where it is for NativeTick to move.
    if (!bAnimate) SlideAlpha = SlideTarget();
    SetSlideToggleLabel();
    ApplySlideVisuals();
}

void UCorvaneQuickAccessWidget::ToggleSlide()
{
    // A toggle during a slide reverses it from where it is.
    bCollapsed = !bCollapsed;
    if (bCollapsed) CloseRenameBox();
    SetSlideToggleLabel();
    // The alpha has not moved yet, but its target has, so this call already blocks clicks on the
    // bar and makes a collapsed bar drawable before the next tick.
    ApplySlideVisuals();
}

void UCorvaneQuickAccessWidget::SetSlideToggleLabel()
{
    // The arrows point the way the bar will go: left to bring it back, right to push it out.
    if (SlideToggleText) SlideToggleText->SetText(Text(bCollapsed ? "<<" : ">>"));
}

FString UCorvaneQuickAccessWidget::GetSlideToggleText() const
{
    // Empty when the toggle has not been built or has been released.
    return SlideToggleText ? SlideToggleText->GetText().ToString() : FString();
}

// --- guide

void UCorvaneQuickAccessWidget::SetControlsGuideVisible(bool bVisible)
{
    // Stored even without a box, since BuildGuideColumn reads it to choose the starting
    // visibility.
    bControlsGuideVisible = bVisible;
    if (ControlsGuideBox) ControlsGuideBox->SetVisibility(bVisible ? EVisibility::Visible : EVisibility::Collapsed);
}

void UCorvaneQuickAccessWidget::ToggleControlsGuide() { SetControlsGuideVisible(!bControlsGuideVisible); }

// --- rename

FReply UCorvaneQuickAccessWidget::ToggleRenameBox()
{
    // Both are needed: the box to show and the text field to receive the focus.
    if (!RenameBox || !RenameTextBox) return FReply::Handled();
    // The visible box is the state itself; there is no separate flag that could disagree with it.
    if (RenameBox->GetVisibility().IsVisible())
    {
        CloseRenameBox();
        return FReply::Handled();
    }
    if (const ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>())
    {
        // Starts from the current name. The field selects its whole text on focus, so typing
        // replaces the name and an arrow key keeps it for editing.
        RenameTextBox->SetText(FText::FromString(Controller->CharacterDisplayName));
    }
    // An error from an earlier attempt must not greet the user when the box opens again.
    if (RenameErrorText) RenameErrorText->SetVisibility(EVisibility::Collapsed);
    RenameBox->SetVisibility(EVisibility::Visible);
    // The focus travels with the reply, so the click's caller has to return it to Slate; dropping
    // it would open the box without a caret.
    return FReply::Handled().SetUserFocus(RenameTextBox, EFocusCause::SetDirectly);
}

// Reached from the apply button and from Enter. The controller decides whether the name is
// acceptable and supplies the error text.
void UCorvaneQuickAccessWidget::ApplyRename()
{
    ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>();
    if (!RenameTextBox || !Controller) return;
    FString Error;
    if (Controller->SetCharacterDisplayName(RenameTextBox->GetText().ToString(), Error))
    {
        CloseRenameBox();
        return;
    }
    if (!RenameErrorText) return;
    // After a refusal the box stays open with the typed text, and the reason appears below it.
    RenameErrorText->SetText(FText::FromString(Error));
    RenameErrorText->SetVisibility(EVisibility::Visible);
}

// Also called when the bar collapses with the box already closed, so it has to stay harmless when
// repeated.
void UCorvaneQuickAccessWidget::CloseRenameBox()
{
    if (!RenameBox) return;
    RenameBox->SetVisibility(EVisibility::Collapsed);
    // Gives the keyboard back to the game. The focus is cleared just when it lies in the name
    // field, so closing the box does not take it from another widget. Descendants are checked as
    // well, because the caret sits in an inner part of the field.
    if (RenameTextBox && (RenameTextBox->HasKeyboardFocus() || RenameTextBox->HasFocusedDescendants()))
    {
        FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
    }
}

// --- probes

bool UCorvaneQuickAccessWidget::IsBarAnimating() const
{
    // Measures against the target, so it becomes true as soon as the direction changes and not
    // just once the bar has moved.
    return FMath::Abs(SlideAlpha - SlideTarget()) > SettledTolerance;
}

// Asks for the flag, the finished slide and the visibility actually applied to both parts, so it
// is false during the slide and before the widgets are built.
bool UCorvaneQuickAccessWidget::IsBarFullyCollapsed() const
{
    return bCollapsed && FMath::Abs(SlideAlpha - 1.0f) <= SettledTolerance && BarRoot && GuideRoot &&
           BarRoot->GetVisibility() == EVisibility::Collapsed && GuideRoot->GetVisibility() == EVisibility::Collapsed;
}

// The counterpart for the expanded state. During a slide neither of the two is true.
bool UCorvaneQuickAccessWidget::IsBarFullyExpanded() const
{
    return !bCollapsed && FMath::Abs(SlideAlpha) <= SettledTolerance && BarRoot && GuideRoot &&
           BarRoot->GetVisibility() == EVisibility::Visible && GuideRoot->GetVisibility() == EVisibility::Visible;
}

// The label is created with the toggle button, so its pointer tells whether the button was built.
bool UCorvaneQuickAccessWidget::HasSlideToggle() const { return static_cast<bool>(SlideToggleText); }

bool UCorvaneQuickAccessWidget::GuideMentionsFrameDoubleClick() const
{
    if (!ControlsGuideText) return false;
    // Empty lines count, so the second line is the one after the first line feed.
    TArray<FString> Lines;
    ControlsGuideText->GetText().ToString().ParseIntoArray(Lines, FString("\n"), false);
    // Checks the place as well as the words: the line has to be the second one of the text shown.
    return Lines.Num() >= 2 && Lines[1] == FString(GuideLines[1]);
}

bool UCorvaneQuickAccessWidget::GuideMentionsFrameMaker() const
{
    // Unlike the probe above, this one accepts the line anywhere in the text, as does the
    // screenshot probe below.
    return ControlsGuideText &&
           ControlsGuideText->GetText().ToString().Contains(FString(GuideLines[2]), ESearchCase::CaseSensitive);
}

bool UCorvaneQuickAccessWidget::GuideMentionsScreenshot() const
{
    return ControlsGuideText &&
           ControlsGuideText->GetText().ToString().Contains(FString(GuideLines[3]), ESearchCase::CaseSensitive);
}

bool UCorvaneQuickAccessWidget::IsStatusShowing(const FString& Message) const
{
    // Reads the widgets, not the stored message, so it reports what is on the screen. The text has
    // to match in full.
    return StatusBox && StatusText && StatusBox->GetVisibility() != EVisibility::Collapsed &&
           StatusText->GetText().ToString() == Message;
}

// --- lifecycle

void UCorvaneQuickAccessWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    // The shared pointers would otherwise keep the old Slate tree alive. Flags, slide position and
    // status message are not reset, which is what lets RebuildWidget restore the same view. A new
    // Slate member needs its reset here too.
    Super::ReleaseSlateResources(bReleaseChildren);
    BarRoot.reset();
    RenameBox.reset();
    RenameTextBox.reset();
    RenameErrorText.reset();
    GuideRoot.reset();
    ControlsGuideBox.reset();
    ControlsGuideText.reset();
    SlideToggleText.reset();
    StatusBox.reset();
    StatusText.reset();
}
