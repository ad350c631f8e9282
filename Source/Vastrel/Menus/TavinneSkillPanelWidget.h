// UTavinneSkillPanelWidget: the floating panel on which the user tunes the nine skill values. A fixed-size box
// in the middle of the viewport holds a header (caption, title, the "K" badge and a close button) and a scroll
// area with the movement, jump and flash-jump cards and the love-shot section, which opens on demand. The panel
// keeps no values: every slider calls the controller's setter, every setter calls RefreshFromController, and the
// handle snaps to the setter's grid while it is dragged. The box is dragged by its top 92 units and stays 12
// units inside the viewport; the offset and the love-shot section's state outlive the panel's removal.
//
// While the panel (or one of its controls) has keyboard focus a first press of the creation key toggles creation
// mode, One enters character mode, Q fires the love shot, O toggles the lighting panel, K or Escape closes.
#pragma once

#include "Frame/CorvaneDraggablePanelWidget.h"

class ACorvanePlayerController;
class SBorder;
class SBox;
class SScrollBox;
class SSlider;
class STextBlock;
struct FSlateBrush;

// The nine sliders, in the order of the controller's skill values.
enum class ETavinneSkillSlider : uint8
{
    MovementSpeed,
    JumpHeight,
    FlashJumpDistance,
    FlashJumpCharges,
    LoveShotArcHeight,
    LoveShotLandingDistance,
    LoveShotSpeed,
    LoveShotHeartCount,
    LoveShotSpread,
    Count
};

class UTavinneSkillPanelWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UTavinneSkillPanelWidget, UCorvaneDraggablePanelWidget)

  public:
    UTavinneSkillPanelWidget() = default;

    static constexpr int32 ViewportZOrder = 1000;
    static constexpr float PanelWidth = 413.33334f;
    static constexpr float PanelHeight = 632.66663f;
    static constexpr float PanelDragStripHeight = 92.0f;
    // Tag of the panel box, for tests.
    static const FName PanelTag;

    // --- refreshing from the controller (every skill setter calls it, also while the panel is closed)
    // Every slider to its value's position, all nine value texts rewritten; nothing without a controller.
    void RefreshFromController();
    void RefreshMovementValueTexts();

    // --- the mapping between a slider's position (0..1) and its value
    static float PositionFromValue(ETavinneSkillSlider Slider, float Value);
    // Clamped to 0..1 first; the counts round half up.
    static float ValueFromPosition(ETavinneSkillSlider Slider, float Position);
    // The step of the arrow keys, as a position (one grid step of the value).
    static float PositionStep(ETavinneSkillSlider Slider);
    // "250%", "3.0m", "3회", "18.0m/s", "20개".
    static FString FormatValue(ETavinneSkillSlider Slider, float Value);

    // --- the built tree (null before a build and after the release)
    TSharedPtr<SSlider> GetSlider(ETavinneSkillSlider Slider) const;
    TSharedPtr<STextBlock> GetValueText(ETavinneSkillSlider Slider) const;
    bool IsLoveShotEditorOpen() const { return bLoveShotEditorOpen; }
    void ToggleLoveShotEditor();

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

  protected:
    TSharedRef<SWidget> RebuildWidget() override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    // The box is centred and of a fixed size, so its limits follow from the widget's own size, also before the box
    // is first laid out; in a widget narrower (or lower) than the box plus the margins the offset is pinned to 0
    // on that axis.
    FVector2D DraggedPanelOffset(const FGeometry& PanelGeometry, const FVector2D& Delta) const override;

  private:
    static constexpr int32 SliderCount = static_cast<int32>(ETavinneSkillSlider::Count);

    // --- building (the sections live in TavinneSkillPanelSections.cpp)
    TSharedRef<SWidget> BuildHeader();
    TSharedRef<SWidget> BuildMovementCard();
    TSharedRef<SWidget> BuildJumpCard();
    TSharedRef<SWidget> BuildFlashJumpCard();
    TSharedRef<SWidget> BuildLoveShotSection();
    TSharedRef<SWidget> MakeHeaderCard(const char* Glyph, const FSlateBrush& BadgeBrush, const FLinearColor& Accent,
                                       const char* Caption, const char* Title, ETavinneSkillSlider Slider,
                                       const char* RangeLeft, const char* RangeRight);
    TSharedRef<SWidget> MakeValueRow(const char* Label, ETavinneSkillSlider Slider, const FLinearColor& Accent);
    TSharedRef<SWidget> MakeSkillSlider(ETavinneSkillSlider Slider, const FLinearColor& BarColor,
                                        const FLinearColor& HandleColor);
    TSharedRef<SWidget> MakeValueText(ETavinneSkillSlider Slider, const FLinearColor& Accent, float FontSize);

    // --- behaviour
    ACorvanePlayerController* GetController() const;
    // The controller's current value, or the default without a controller.
    float CurrentValue(ETavinneSkillSlider Slider) const;
    void OnSliderChanged(ETavinneSkillSlider Slider, float Position);
    void RefreshValueTexts(int32 First, int32 Last);
    void ApplyLoveShotEditorState();

    // --- the built tree
    TSharedPtr<SBox> RootBox;
    TSharedPtr<SSlider> Sliders[SliderCount];
    TSharedPtr<STextBlock> ValueTexts[SliderCount];
    TSharedPtr<STextBlock> LoveShotToggleLabel;
    TSharedPtr<SBorder> LoveShotSection;
    TSharedPtr<SScrollBox> CardsScroll;

    // --- state (survives the release of the tree)
    bool bLoveShotEditorOpen = false;
};
