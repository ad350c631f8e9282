// UCorvaneFrameMakerWidget: the floating panel in which the user makes a picture frame: two sliders for its width
// and height (0.30 to 5.00 m in whole centimetres), a preview of its proportions, a plaque option with a title
// and a description, and the place button, which hands all of it to ACorvanePlayerController::CreateFrame.
//
// Contracts:
// - Unlike the other panels it keeps what it shows (sizes, plaque option and texts) on the object, which lives
//   as long as the controller: a closed and reopened panel, or a rebuilt tree, starts from them.
// - Sizes are always whole centimetres within 0.30..5.00 m, whether they come from a slider or SetFrameSize, so
//   the value texts show exactly what CreateFrame gets.
// - The title box holds at most 80 and the description box at most 320 UTF-16 units, cut where no character is
//   split: what the boxes show is what the plaque gets.
// - Dragged by the top 84 units of its card (UCorvaneDraggablePanelWidget). The place button leaves the panel
//   open with its values, so pressing it again places another frame.
// - Without an owning Corvane controller its buttons do nothing and its hint names the default key.
#pragma once

#include "Core/Math/Vector2D.h"
#include "Core/String.h"
#include "Frame/CorvaneDraggablePanelWidget.h"
#include "UI/SButton.h"
#include "UI/SlateEnums.h"

class SEditableTextBox;
class SSlider;
class STextBlock;
enum class ECheckBoxState : uint8;

class UCorvaneFrameMakerWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneFrameMakerWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvaneFrameMakerWidget() = default;

    // --- sizes
    // A slider position (clamped to 0..1) to metres: 30 + 470 x v centimetres to the nearest whole one, halves up.
    static float SliderValueToMeters(float SliderValue);
    // Metres to the slider position, clamped to 0..1.
    static float MetersToSliderValue(float Meters);
    // Metres to the nearest whole centimetre within 0.30..5.00; a size that is not a number gives 0.30.
    static float SnapMeters(float Meters);
    // "2.40 m  (240 cm)".
    static FString FormatSize(float Meters);
    // Both sizes snapped; the sliders move without their handlers.
    void SetFrameSize(float WidthMeters, float HeightMeters);
    float GetFrameWidthMeters() const { return FrameWidthMeters; }
    float GetFrameHeightMeters() const { return FrameHeightMeters; }
    // Width over height; 1 for a height of at most 0.0001.
    float GetAspectRatio() const;
    // The preview frame in panel units: 280 wide for landscape and square, 264 high for portrait, never under 24.
    FVector2D GetPreviewSize() const;

    // --- plaque
    // The option and both texts (cut as the boxes cut them); the boxes show them when they exist.
    void SetPlaqueFields(bool bPlaque, const FString& Title, const FString& Description);
    bool IsPlaqueOn() const { return bCreatePlaque; }
    const FString& GetPlaqueTitle() const { return PlaqueTitle; }
    const FString& GetPlaqueDescription() const { return PlaqueDescription; }

    // --- tree
    // Raised at the end of every build, lowered at its start and by a release.
    bool IsPanelBuilt() const { return bPanelBuilt; }

    static constexpr int32 ViewportZOrder = 1003;
    static constexpr float DragStripHeight = 84.0f;
    static constexpr int32 MaxTitleLength = 80;
    static constexpr int32 MaxDescriptionLength = 320;
    // Tags of the controls, for finding them.
    static const FName CardTag;
    static const FName CloseButtonTag;
    static const FName PlaceButtonTag;
    static const FName PlaqueCheckTag;
    static const FName FieldsBoxTag;
    static const FName TitleBoxTag;
    static const FName DescriptionBoxTag;
    static const FName PreviewFrameTag;

    // --- lifecycle overrides
    // The base's release, then the held widgets; sizes, option and texts stay.
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    // A click that runs Handler while the panel lives and is always handled.
    FOnClicked MakeClick(void (UCorvaneFrameMakerWidget::*Handler)());
    TSharedRef<SWidget> MakeHeader();
    TSharedRef<SWidget> MakePreviewCard();
    TSharedRef<SWidget> MakeSizeSliderRow(const char* Label, float SliderValue, TSharedPtr<SSlider>& OutSlider, TSharedPtr<STextBlock>& OutValueText,
                                          void (UCorvaneFrameMakerWidget::*OnChanged)(float));
    TSharedRef<SWidget> MakePlaqueCard();
    TSharedRef<SWidget> MakeFooter();
    void RefreshSizeLabels();
    void OnWidthSliderChanged(float SliderValue);
    void OnHeightSliderChanged(float SliderValue);
    void OnPlaqueCheckChanged(ECheckBoxState State);
    void OnTitleChanged(const FText& Text);
    void OnDescriptionChanged(const FText& Text);
    // Every click is handled, also without a controller.
    void OnCloseClicked();
    void OnPlaceFrameClicked();
    ECheckBoxState GetPlaqueCheckState() const;
    EVisibility GetPlaqueFieldsVisibility() const;
    // "윗부분을 드래그해 패널 이동  ·  <key>로 열기/닫기" with the key bound to the frame maker.
    FText GetHintText() const;

    // --- held widgets (null until built and after a release)
    TSharedPtr<SSlider> WidthSlider;
    TSharedPtr<SSlider> HeightSlider;
    TSharedPtr<STextBlock> WidthValueText;
    TSharedPtr<STextBlock> HeightValueText;
    TSharedPtr<SEditableTextBox> TitleTextBox;
    TSharedPtr<SEditableTextBox> DescriptionTextBox;

    // --- state
    float FrameWidthMeters = 1.0f;
    float FrameHeightMeters = 1.0f;
    // Set while SetFrameSize moves the sliders.
    bool bSuppressSliderEvents = false;
    bool bPanelBuilt = false;
    bool bCreatePlaque = false;
    FString PlaqueTitle;
    FString PlaqueDescription;
};
