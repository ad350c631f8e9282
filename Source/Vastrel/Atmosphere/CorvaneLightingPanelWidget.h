// UCorvaneLightingPanelWidget: the floating lighting panel. Four cards over the environment control of the
// controller: the time and season presets, the sun's strength and shadow angle, the sun's position with the
// sky's brightness and colour temperature, and the colour grade (an on/off switch and five sliders). The panel
// keeps no lighting state: each control calls a controller setter, and the setters call RefreshFromController,
// so the panel always shows the controller's values.
//
// The panel is dragged by its own header (SCorvaneDraggableHeader), never by the base's strip: PanelOffset moves
// the centred card and keeps it EdgeMargin units inside the viewport. The offset lives on the object, so a panel
// closed and opened again comes back where it was left. Every frame clamps it again, so a viewport that shrank
// (a resized window) never leaves the card out of reach. The base's own offset (SetPanelOffset) does not move
// this panel; SetPanelPosition does.
//
// Keys while the panel has the focus: the creation-mode shortcut (as bound), One, O, Escape and K; repeats are
// left to the game, which ignores them.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Vector2D.h"
#include "Frame/CorvaneDraggablePanelWidget.h"

class ACorvanePlayerController;
class SBox;
class SSlider;
class STextBlock;

class UCorvaneLightingPanelWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneLightingPanelWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvaneLightingPanelWidget() = default;

    // --- showing the controller's values
    // Moves every slider to the controller's value without calling a setter, then UpdateValueTexts. Nothing
    // unless the owning player is the game's controller; widgets released with the tree are skipped.
    void RefreshFromController();
    void UpdateValueTexts();

    // --- position
    // Stores the offset from the centred place and applies it clamped to the viewport.
    void SetPanelPosition(const FVector2D& Offset);
    const FVector2D& GetPanelPosition() const { return PanelOffset; }
    // The header's drag step.
    void OnHeaderDragged(const FVector2D& Delta);

    // The viewport z-order the controller shows the panel at.
    static constexpr int32 ViewportZOrder = 1001;
    static constexpr float EdgeMargin = 18.0f;
    static constexpr float PanelWidth = 433.33334f;
    static constexpr float PanelHeight = 760.0f;
    // Tag of RootBox, for tests.
    static const FName RootBoxTag;

    // --- lifecycle overrides
    // The base's release, then every widget member; the offset stays.
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    // Each painted frame: the offset clamped to the viewport as it is now.
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
    // The header drags this panel, so the base has no root; the wheel card is the panel's box.
    TSharedPtr<SWidget> GetCardWidget() const override;

private:
    struct FSliderRow;
    // The eleven sliders in screen order (defined with the panel's source).
    static const TArray<FSliderRow>& SliderRows();

    ACorvanePlayerController* GetGameController() const;
    // The slider's value changed by the user: the setter, then the texts.
    void OnSliderChanged(const FSliderRow& Row, float Position);
    void OnPostProcessSwitchClicked();
    void OnCloseClicked();
    TSharedRef<SWidget> MakeSliderCard(const char* Tag, const char* Title, const char* Subtitle, int32 FirstRow, int32 RowCount,
                                       ACorvanePlayerController* Controller, const TSharedPtr<SWidget>& Lead = nullptr);
    TSharedRef<SWidget> MakeSliderRowFor(const FSliderRow& Row, ACorvanePlayerController* Controller);
    TSharedRef<SWidget> MakePostProcessSwitch(ACorvanePlayerController* Controller);
    void ApplyPanelOffset();

    // --- widgets of the current build (empty at construction and after a release)
    TSharedPtr<SBox> RootBox;
    TSharedPtr<SSlider> SunIntensitySlider;
    TSharedPtr<SSlider> SunElevationSlider;
    TSharedPtr<SSlider> SunAzimuthSlider;
    TSharedPtr<SSlider> ShadowAngleSlider;
    TSharedPtr<SSlider> SkyIntensitySlider;
    TSharedPtr<SSlider> SkyTemperatureSlider;
    TSharedPtr<SSlider> PostSaturationSlider;
    TSharedPtr<SSlider> PostContrastSlider;
    TSharedPtr<SSlider> PostGammaSlider;
    TSharedPtr<SSlider> PostTemperatureSlider;
    TSharedPtr<SSlider> PostTintSlider;
    TSharedPtr<STextBlock> SunIntensityText;
    TSharedPtr<STextBlock> SunElevationText;
    TSharedPtr<STextBlock> SunAzimuthText;
    TSharedPtr<STextBlock> ShadowAngleText;
    TSharedPtr<STextBlock> SkyIntensityText;
    TSharedPtr<STextBlock> SkyTemperatureText;
    TSharedPtr<STextBlock> PostProcessStateText;
    TSharedPtr<STextBlock> PostSaturationText;
    TSharedPtr<STextBlock> PostContrastText;
    TSharedPtr<STextBlock> PostGammaText;
    TSharedPtr<STextBlock> PostTemperatureText;
    TSharedPtr<STextBlock> PostTintText;

    // --- state
    // Offset from the centred place, in slate units.
    FVector2D PanelOffset = FVector2D::ZeroVector;
    // Set while RefreshFromController moves the sliders, so that their handlers leave the setters alone.
    bool bSyncingFromController = false;
};
