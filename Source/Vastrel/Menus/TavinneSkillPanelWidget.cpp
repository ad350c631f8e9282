/*
 * Shows the controller's skill settings as sliders and writes changes back to it. SliderSpecs
 * describes each slider's range, step, format and access, and the rest of the code works from that
 * table. A drag goes from position to value to the controller's setter; the stored value returns
 * through CurrentValue to handles and texts, so the controller stays the one source of the
 * settings. RebuildWidget creates the widgets and stores the handles the refresh methods use, and
 * must then set the drag root and apply the love-shot state. Before a build the handles are empty,
 * and the refreshes skip them.
 */
#include "Menus/TavinneSkillPanelWidget.h"


#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Menus/CorvaneShortcutKeyText.h"
#include "Menus/TavinneSkillPanelStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SOverlay.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"

#include <algorithm>
#include <cmath>

using namespace TavinneSkillStyle;

namespace
{
using FController = ACorvanePlayerController;

// Everything that differs between sliders. A new slider needs an enum value and an entry at the
// same index, plus a place in the layout.
struct FSliderSpec
{
    // Values at positions 0 and 1. High must exceed Low, and InverseSpan has to be changed with
    // them: 100 to 900 spans 800, and 1/800 is 0.00125.
    float Low;
    float High;
    // The single-precision reciprocal of High - Low, as the position is computed.
    float InverseSpan;
    // True for whole-number settings. ValueFromPosition then rounds, and FormatValue passes an
    // integer.
    bool bCount;
    // The value the slider shows without a controller (the skill's default).
    float Default;
    // The keyboard step, as a position.
    float Step;
    // Has to match bCount: %d when it is true, a floating-point conversion when it is false. A
    // mismatch is undefined behaviour in printf-style formatting.
    const char* Format;
    // Plain function pointers, which the table's lambdas convert to because they capture nothing.
    // Both expect an existing controller, so callers test for null first.
    float (*Read)(const FController&);
    void (*Write)(FController&, float);
};

// In ETavinneSkillSlider order. Each writer is the skill's setter, which quantises and clamps.
const FSliderSpec SliderSpecs[] = {
    {100.0f, 900.0f, 0.00125f, false, 100.0f, 0.0125f, "%.0f%%",
     [](const FController& C) { return C.MovementSpeedPercent; },
     [](FController& C, float V) { C.SetMovementSpeedPercent(V); }},
    {1.0f, 10.0f, 1.0f / 9.0f, false, 3.0f, 1.0f / 90.0f, "%.1fm",
     [](const FController& C) { return C.JumpHeightMeters; },
     [](FController& C, float V) { C.SetJumpHeightMeters(V); }},
    {1.0f, 10.0f, 1.0f / 9.0f, false, 5.0f, 1.0f / 90.0f, "%.1fm",
     [](const FController& C) { return C.FlashJumpDistanceMeters; },
     [](FController& C, float V) { C.SetFlashJumpDistanceMeters(V); }},
    {1.0f, 10.0f, 1.0f / 9.0f, true, 1.0f, 1.0f / 9.0f, "%d회",
     [](const FController& C) { return static_cast<float>(C.FlashJumpMaxCharges); },
     [](FController& C, float V) { C.SetFlashJumpMaxCharges(static_cast<int32>(V)); }},
    {1.0f, 15.0f, 1.0f / 14.0f, false, 4.0f, 1.0f / 140.0f, "%.1fm",
     [](const FController& C) { return C.FireballArcHeightMeters; },
     [](FController& C, float V) { C.SetLoveShotArcHeightMeters(V); }},
    {5.0f, 60.0f, 1.0f / 55.0f, false, 20.0f, 1.0f / 110.0f, "%.1fm",
     [](const FController& C) { return C.FireballLandingDistanceMeters; },
     [](FController& C, float V) { C.SetLoveShotLandingDistanceMeters(V); }},
    {5.0f, 50.0f, 1.0f / 45.0f, false, 18.0f, 1.0f / 90.0f, "%.1fm/s",
     [](const FController& C) { return C.FireballMovementSpeedMetersPerSecond; },
     [](FController& C, float V) { C.SetLoveShotSpeedMetersPerSecond(V); }},
    {1.0f, 60.0f, 1.0f / 59.0f, true, 20.0f, 1.0f / 59.0f, "%d개",
     [](const FController& C) { return static_cast<float>(C.FireballImpactHeartCount); },
     [](FController& C, float V) { C.SetLoveShotImpactHeartCount(static_cast<int32>(V)); }},
    {25.0f, 150.0f, 0.008f, false, 50.0f, 0.008f, "%.0f%%",
     [](const FController& C) { return C.FireballImpactSpreadPercent; },
     [](FController& C, float V) { C.SetLoveShotImpactSpreadPercent(V); }},
};

// Unchecked table lookup: Count or anything above it would read past the end.
const FSliderSpec& Spec(ETavinneSkillSlider Slider) { return SliderSpecs[static_cast<int32>(Slider)]; }
} // namespace

const FName UTavinneSkillPanelWidget::PanelTag("SkillPanelBox");

// --- value mapping

float UTavinneSkillPanelWidget::PositionFromValue(ETavinneSkillSlider Slider, float Value)
{
    const FSliderSpec& Range = Spec(Slider);
    // The clamp keeps the handle on the track for a setting outside the range. A jump height of 3
    // gives (3 - 1) / 9, about 0.22.
    return FMath::Clamp((Value - Range.Low) * Range.InverseSpan, 0.0f, 1.0f);
}

// Position steps correspond to round amounts: 0.0125 of the 800 movement span is 10 percent, and
// 1/110 of the 55 metre landing span is half a metre.
float UTavinneSkillPanelWidget::PositionStep(ETavinneSkillSlider Slider) { return Spec(Slider).Step; }

float UTavinneSkillPanelWidget::ValueFromPosition(ETavinneSkillSlider Slider, float Position)
{
    const FSliderSpec& Range = Spec(Slider);
    // Positions outside 0 to 1 would otherwise produce values beyond Low and High.
    const float Clamped = FMath::Clamp(Position, 0.0f, 1.0f);
    const float Span = Range.High - Range.Low;
    // Counts go to the nearest whole number: position 0.5 of the 1 to 10 charges gives floor(4.5 +
    // 0.5) + 1 = 6. Other sliders stay continuous, so 0.5 of the jump range gives 5.5, and any
    // grid is left to the setter.
    return Range.bCount ? std::floor(Span * Clamped + 0.5f) + Range.Low : Range.Low + Span * Clamped;
}

FString UTavinneSkillPanelWidget::FormatValue(ETavinneSkillSlider Slider, float Value)
{
    const FSliderSpec& Range = Spec(Slider);
    // The cast drops a fraction, which changes nothing for counts that are already whole.
    return Range.bCount ? FString::Printf(Range.Format, static_cast<int32>(Value))
                        : FString::Printf(Range.Format, Value);
}

// --- refreshing

ACorvanePlayerController* UTavinneSkillPanelWidget::GetController() const
{
    // May be null, so each user of the result tests it before the call.
    return GetOwningPlayer<ACorvanePlayerController>();
}

float UTavinneSkillPanelWidget::CurrentValue(ETavinneSkillSlider Slider) const
{
    const ACorvanePlayerController* Controller = GetController();
    // The fallback lets the panel be built and show sensible numbers with no controller behind it.
    return Controller ? Spec(Slider).Read(*Controller) : Spec(Slider).Default;
}

void UTavinneSkillPanelWidget::RefreshFromController()
{
    // Without a controller the widgets keep what they show instead of jumping back to the
    // defaults.
    if (!GetController()) return;
    for (int32 Index = 0; Index < SliderCount; ++Index)
    {
        // Empty before the first build and after ReleaseSlateResources, while a refresh can still
        // be called.
        if (Sliders[Index])
            Sliders[Index]->SetValue(PositionFromValue(static_cast<ETavinneSkillSlider>(Index),
                                                       CurrentValue(static_cast<ETavinneSkillSlider>(Index))));
    }
    // This call covers indices 0 to 3 and the next one 4 to the last. That split relies on
    // LoveShotArcHeight directly following FlashJumpCharges in the enum.
    RefreshMovementValueTexts();
    RefreshValueTexts(static_cast<int32>(ETavinneSkillSlider::LoveShotArcHeight), SliderCount - 1);
}

void UTavinneSkillPanelWidget::RefreshMovementValueTexts()
{
    if (!GetController()) return;
    RefreshValueTexts(0, static_cast<int32>(ETavinneSkillSlider::FlashJumpCharges));
}

void UTavinneSkillPanelWidget::RefreshValueTexts(int32 First, int32 Last)
{
    // Last is included, which is why RefreshFromController passes SliderCount - 1.
    for (int32 Index = First; Index <= Last; ++Index)
    {
        const ETavinneSkillSlider Slider = static_cast<ETavinneSkillSlider>(Index);
        if (ValueTexts[Index]) ValueTexts[Index]->SetText(FText::FromString(FormatValue(Slider, CurrentValue(Slider))));
    }
}

void UTavinneSkillPanelWidget::OnSliderChanged(ETavinneSkillSlider Slider, float Position)
{
    ACorvanePlayerController* Controller = GetController();
    // With no controller there is nowhere to store the value, so the number beside the slider
    // stays as it was.
    if (!Controller) return;
    // The setter quantises, pushes and calls RefreshFromController, which snaps the handle to the grid.
    Spec(Slider).Write(*Controller, ValueFromPosition(Slider, Position));
    // Reads the stored values back, so the movement and jump texts show what the setter accepted
    // and not the raw dragged value.
    RefreshMovementValueTexts();
}

TSharedPtr<SSlider> UTavinneSkillPanelWidget::GetSlider(ETavinneSkillSlider Slider) const
{
    // Count and above give null instead of reading past the array. A valid slider also gives null
    // while no widget is built.
    return Slider < ETavinneSkillSlider::Count ? Sliders[static_cast<int32>(Slider)] : nullptr;
}

TSharedPtr<STextBlock> UTavinneSkillPanelWidget::GetValueText(ETavinneSkillSlider Slider) const
{
    return Slider < ETavinneSkillSlider::Count ? ValueTexts[static_cast<int32>(Slider)] : nullptr;
}

// --- love-shot section

void UTavinneSkillPanelWidget::ToggleLoveShotEditor()
{
    // The flag belongs to the panel and not to a widget, so an open editor is open again after a
    // rebuild.
    bLoveShotEditorOpen = !bLoveShotEditorOpen;
    // Has to come before the scroll: a collapsed section has no place in the layout to scroll to.
    ApplyLoveShotEditorState();
    // The editor opens below the cards; without this it would open out of sight.
    if (bLoveShotEditorOpen && CardsScroll) CardsScroll->ScrollDescendantIntoView(LoveShotSection);
}

void UTavinneSkillPanelWidget::ApplyLoveShotEditorState()
{
    // Collapsed also gives up the section's space; Hidden would leave a gap at the end of the
    // scroll area.
    if (LoveShotSection)
        LoveShotSection->SetVisibility(bLoveShotEditorOpen ? EVisibility::Visible : EVisibility::Collapsed);
    if (LoveShotToggleLabel)
    {
        // The label names what the next click does, so it reads "close" while the editor is open.
        LoveShotToggleLabel->SetText(
            FText::FromString(FString(bLoveShotEditorOpen ? "하트 투사체 편집기 닫기" : "하트 투사체 편집기 열기")));
    }
}

// --- building

TSharedRef<SWidget> UTavinneSkillPanelWidget::RebuildWidget()
{
    // Key events reach NativeOnKeyDown only through keyboard focus, which the panel must be able
    // to take.
    SetIsFocusable(true);
    // clang-format off
    TSharedRef<SWidget> Root = SNew(SOverlay)
        + SOverlay::Slot()
        [
            SNew(SBorder).Visibility(EVisibility::HitTestInvisible).BorderImage(&Brushes().Clear)
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center).Padding(FMargin(18.0f))
        [
            SAssignNew(RootBox, SBox).Tag(PanelTag).WidthOverride(PanelWidth).HeightOverride(PanelHeight)
            [
                SNew(SBorder).BorderImage(&Brushes().Panel).Padding(FMargin(28.0f, 22.0f, 28.0f, 22.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[BuildHeader()]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 16.0f, 0.0f, 13.0f)
                    [
                        SNew(SBorder).BorderBackgroundColor(FLinearColor(0.16f, 0.17f, 0.25f, 0.75f)).Padding(FMargin(0.0f, 0.6f, 0.0f, 0.6f))
                    ]
                    + SVerticalBox::Slot().FillHeight(1.0f).Padding(0.0f, 4.0f, 0.0f, 0.0f)
                    [
                        SAssignNew(CardsScroll, SScrollBox)
                        + SScrollBox::Slot()
                        [
                            SNew(SVerticalBox)
                            + SVerticalBox::Slot().AutoHeight()[BuildMovementCard()]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)[BuildJumpCard()]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)[BuildFlashJumpCard()]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)[BuildLoveShotSection()]
                        ]
                    ]
                ]
            ]
        ];
    // clang-format on
    // The base drags the box by its top strip and keeps it inside; the offset survives rebuilds.
    SetDraggableRoot(RootBox, PanelDragStripHeight);
    // Uses handles assigned while the tree was built, so it cannot move above it. It gives the
    // toggle label its first text.
    ApplyLoveShotEditorState();
    return Root;
}

TSharedRef<SWidget> UTavinneSkillPanelWidget::BuildHeader()
{
    // Weak for the same reason as in the other callbacks: the button may outlive the panel object.
    const TWeakObjectPtr<UTavinneSkillPanelWidget> WeakThis(this);
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()
            [
                SNew(STextBlock).Text(FText::FromString(FString("PLAYER PROGRESSION"))).Font(Bold(9.0f)).ColorAndOpacity(Violet)
            ]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)
            [
                SNew(STextBlock).Text(FText::FromString(FString("스킬"))).Font(Bold(25.0f)).ColorAndOpacity(Light)
            ]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 10.0f, 0.0f)
        [
            SNew(SBorder).BorderImage(&Brushes().VioletBadge).Padding(FMargin(11.0f, 6.0f))
            [
                SNew(STextBlock).Text(MakeShortcutKeyTextAttribute(*this, ECorvaneShortcutAction::Skill, FText::FromString(FString("K"))))
                .Font(Bold(12.0f)).ColorAndOpacity(Light)
            ]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
        [
            SNew(SButton).ContentPadding(FMargin(9.0f, 4.0f)).ButtonColorAndOpacity(FLinearColor(0.14f, 0.14f, 0.22f, 1.0f)).IsFocusable(false)
            .OnClicked([WeakThis] {
                if (const UTavinneSkillPanelWidget* Panel = WeakThis.Get())
                {
                    // Closing goes through the controller, the same call that K and Escape make in
                    // NativeOnKeyDown.
                    if (ACorvanePlayerController* Controller = Panel->GetController()) Controller->CloseSkillPanel();
                }
                return FReply::Handled();
            })
            [
                SNew(STextBlock).Text(FText::FromString(FString("×"))).Font(Bold(17.0f)).ColorAndOpacity(Light)
            ]
        ];
    // clang-format on
}

// --- dragging

namespace
{
// The box's size in double precision, as the limits use it.
constexpr double BoxWidth = 413.3333333333333;
// Both sizes have to agree with PanelWidth and PanelHeight, which size the box in RebuildWidget;
// otherwise the drag limits fit a box of another size.
constexpr double BoxHeight = 632.6666434605916;

// How far the centred box may move from the centre along an axis of Size units.
double OffsetLimit(double Size, double BoxSize)
{
    // Half the free space, less the margin, since the box starts in the centre. In a 400 unit wide
    // area the 413 unit box leaves less than nothing, and max turns that into 0, which holds the
    // box at the centre.
    return static_cast<float>(std::max(0.0, (Size - BoxSize) / 2.0 - UCorvaneDraggablePanelWidget::EdgeMargin));
}
} // namespace

FVector2D UTavinneSkillPanelWidget::DraggedPanelOffset(const FGeometry& PanelGeometry, const FVector2D& Delta) const
{
    const FVector2D Size = PanelGeometry.GetLocalSize();
    const double LimitX = OffsetLimit(Size.X, BoxWidth);
    const double LimitY = OffsetLimit(Size.Y, BoxHeight);
    // Adds to the clamped offset, so movement past the edge is not saved up. With a limit of 100,
    // an offset of 90 and a delta of 30 end at 100, and a following -5 gives 95 at once.
    const FVector2D Moved = GetPanelOffset() + Delta;
    return FVector2D(FMath::Clamp(Moved.X, -LimitX, LimitX), FMath::Clamp(Moved.Y, -LimitY, LimitY));
}

// --- keys

FReply UTavinneSkillPanelWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // Holding a key down must not flip creation mode over and over, so repeats go to the base
    // class.
    if (InKeyEvent.IsRepeat()) return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    const FKey& Key = InKeyEvent.GetKey();
    ACorvanePlayerController* Controller = GetController();
    // Tested before the fixed keys, so a creation-mode shortcut bound to one of them wins.
    if (Controller && Key == Controller->GetShortcutKey(ECorvaneShortcutAction::CreationMode))
    {
        Controller->ToggleCreationMode();
        return FReply::Handled();
    }
    // Fixed keys of the panel; without the controller they are still taken and do nothing.
    using FControllerCall = void (ACorvanePlayerController::*)();
    // The branches only choose the method, which leaves a single null test and a single call for
    // all the fixed keys.
    FControllerCall Call = nullptr;
    if (Key == EKeys::One)
        Call = &ACorvanePlayerController::EnterCharacterMode;
    else if (Key == EKeys::Q)
        Call = &ACorvanePlayerController::CommandLoveShotAtCursor;
    else if (Key == EKeys::O)
        Call = &ACorvanePlayerController::ToggleLightingPanel;
    else if (Key == EKeys::K || Key == EKeys::Escape)
        Call = &ACorvanePlayerController::CloseSkillPanel;
    else
        return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    if (Controller) (Controller->*Call)();
    return FReply::Handled();
}

// --- lifecycle

void UTavinneSkillPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    RootBox.reset();
    // Dropping these references lets the Slate widgets be freed. The refresh methods then skip the
    // empty entries until the next build fills them.
    for (TSharedPtr<SSlider>& Slider : Sliders)
        Slider.reset();
    for (TSharedPtr<STextBlock>& Text : ValueTexts)
        Text.reset();
    // ApplyLoveShotEditorState tests both of these, and bLoveShotEditorOpen is left alone so the
    // next build can restore the state.
    LoveShotToggleLabel.reset();
    LoveShotSection.reset();
}
