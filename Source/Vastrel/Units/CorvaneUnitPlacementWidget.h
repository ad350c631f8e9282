// UCorvaneUnitPlacementWidget: the floating panel that places units. A scrolling list of unit cards (one per
// catalogue entry, padded with blank cards to fifteen), the formation and behaviour choices, the unit count and
// spacing with their sliders, the preview toggle, the place button and a status strip.
//
// Contracts:
// - The panel keeps no placement state: every value it shows is read each frame from the owning controller
//   through a weak pointer (with fixed fallbacks when it is gone), and every control calls one controller
//   operation, which clamps and stores.
// - Dragged by the top 180 units of its card (UCorvaneDraggablePanelWidget); the card scales down to fit.
// - Tiles, rows and icons are rebuilt from the catalogue on every rebuild (each open); the brushes and styles
//   are process-wide statics.
// - The root (SCorvaneUnitPlacementRoot) takes the pointer over the world only during a card drag or while a
//   placement is armed; otherwise clicks go through to the world.
#pragma once

#include "Core/Text.h"
#include "Frame/CorvaneDraggablePanelWidget.h"
#include "UI/SButton.h"
#include "UI/SSlider.h"
#include "UI/SlateBrush.h"
#include "UI/SlateColor.h"
#include "UI/Visibility.h"
#include "UI/WidgetStyles.h"

class ACorvanePlayerController;
class ITableRow;
class SBorder;
class SCorvaneUnitPlacementRoot;
class STableViewBase;
class STextBlock;
class UTexture2D;

// One card of the list; the brush pointers point into brushes the panel owns until its next rebuild.
struct FCorvaneUnitTile
{
    int32 CatalogIndex = -1;
    FText DisplayName;
    const FSlateBrush* PortraitBrush = nullptr;
    const FSlateBrush* IconBrush = nullptr;
    bool bHasUnit = false;
};

// One list row: up to three tiles in list order.
struct FCorvaneUnitTileRow
{
    TArray<TSharedPtr<FCorvaneUnitTile>> RowTiles;
};

class UCorvaneUnitPlacementWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneUnitPlacementWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvaneUnitPlacementWidget() = default;

    static constexpr int32 ViewportZOrder = 900;
    static constexpr float DragStripHeight = 180.0f;
    static constexpr int32 MinimumTileCount = 15;
    static constexpr int32 TilesPerRow = 3;
    static constexpr int32 IconCount = 8;
    // Icon indices, in the order of IconTextures.
    enum EIcon : int32 { IconBehavior, IconHeadcount, IconFile, IconFormation, IconPreview, IconRadius, IconUpload, IconUser };
    // Width of the count and spacing fill bars at their maximum.
    static constexpr float SliderFillWidth = 452.0f;

    // --- status strip (the controller's unit hint); nothing before the first rebuild or after a release
    // An empty text collapses the strip; any other shows it without making it hit-testable.
    void SetPlacementStatus(const FText& Status);
    void ClearPlacementStatus();

    // --- what the last rebuild made (for the verification run and tests)
    const TArray<TSharedPtr<FCorvaneUnitTile>>& GetTiles() const { return Tiles; }
    const TArray<TSharedPtr<FCorvaneUnitTileRow>>& GetTileRows() const { return TileRows; }
    const TArray<TObjectPtr<UTexture2D>>& GetIconTextures() const { return IconTextures; }
    const TArray<TObjectPtr<UTexture2D>>& GetPortraitTextures() const { return PortraitTextures; }
    const TArray<TSharedPtr<FSlateBrush>>& GetPortraitBrushes() const { return PortraitBrushes; }
    bool ArePortraitSlotsBlankVerified() const { return bPortraitSlotsBlankVerified; }

    // --- bound values (each falls back when the controller is gone)
    static FText GetPlacementCountText(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static float GetPlacementCountValue(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static float GetCountFillWidth(TWeakObjectPtr<ACorvanePlayerController> Owner);
    // Metres with one decimal ("10.0" for 1000 cm).
    static FText GetPlacementRadiusText(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static float GetPlacementRadiusValue(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static float GetRadiusFillWidth(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static EVisibility GetPreviewOnVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner);
    static EVisibility GetPreviewOffVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner);
    // Visible (catching the pointer over the world) only during a card drag or an armed placement.
    static EVisibility GetPlacementBusyVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner);

    // --- palette (CorvaneUnitPlacementWidget_Styles.cpp): static brushes and styles shared by every instance
    static const FSlateBrush* GetPanelBodyBrush();
    static const FSlateBrush* GetPanelGlowBrush();
    static const FSlateBrush* GetPanelShadowBrush();
    static const FSlateBrush* GetOptionsColumnBrush();
    static const FSlateBrush* GetPreviewRowBrush();
    static const FSlateBrush* GetStatusStripBrush();
    static const FSlateBrush* GetCloseButtonBrush();
    static const FSlateBrush* GetChoiceButtonNormalBrush();
    static const FSlateBrush* GetChoiceButtonSelectedBrush();
    static const FSlateBrush* GetStepperBoxBrush();
    static const FSlateBrush* GetSliderTrackBrush();
    static const FSlateBrush* GetSliderFillBrush();
    static const FSlateBrush* GetToggleKnobBrush();
    static const FSlateBrush* GetSectionDividerBrush();
    // The on track while the controller's preview is on, else (also without a controller) the off track.
    static const FSlateBrush* GetPreviewToggleBrush(TWeakObjectPtr<ACorvanePlayerController> Owner);
    // Selected when the controller's formation (bFormation) or behaviour equals Value.
    static const FSlateBrush* GetChoiceButtonBrush(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 Value, bool bFormation);
    static FSlateColor GetChoiceButtonTextColor(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 Value, bool bFormation);
    static FScrollBarStyle MakeUnitListScrollBarStyle();
    static const FScrollBarStyle& GetUnitListScrollBarStyle();
    static FSliderStyle MakeSliderStyle();
    static const FSliderStyle& GetSliderStyle();
    static const FButtonStyle& GetPlaceButtonStyle();

    // --- lifecycle overrides
    // Drops the widgets, tiles and brushes after the base lets go of the drag root.
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    // Tiles and icons from the catalogue, then the whole tree (CorvaneUnitPlacementWidget_Rebuild.cpp).
    TSharedRef<SWidget> RebuildWidget() override;

private:
    // --- rebuild steps
    void LoadIcons();
    void BuildTiles(const ACorvanePlayerController* Controller);
    TSharedRef<SWidget> MakePanelFrame(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeBodyColumn(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeHeader();
    TSharedRef<SWidget> MakeUnitList(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeOptionsBlock(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeChoiceRow(int32 IconIndex, const FText& Label, const FText (&Choices)[3], bool bFormation, TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeCountBlock(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeSpacingBlock(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakeSliderGroup(TAttribute<float> FillWidth, TAttribute<float> Value, float Minimum, float Maximum, float Step,
                                        const FOnFloatValueChanged& OnChanged, const char* MinimumLabel, const char* MaximumLabel);
    TSharedRef<SWidget> MakePreviewRow(TWeakObjectPtr<ACorvanePlayerController> Owner);
    TSharedRef<SWidget> MakePlaceButton();
    TSharedRef<SWidget> MakeStepperButton(const char* Glyph, FOnClicked OnClicked);
    TSharedRef<SWidget> MakeSectionHeader(int32 IconIndex, const FText& Label) const;
    TSharedRef<SWidget> MakeChoiceButton(const FText& Label, int32 Value, bool bFormation, TWeakObjectPtr<ACorvanePlayerController> Owner);
    static TSharedRef<SWidget> MakeSectionDivider();
    TSharedRef<ITableRow> GenerateUnitTileRow(TSharedPtr<FCorvaneUnitTileRow> Row, const TSharedRef<STableViewBase>& OwnerTable,
                                              TWeakObjectPtr<ACorvanePlayerController> Owner) const;

    // --- handlers: each calls one controller operation, nothing without the controller
    ACorvanePlayerController* GetOwningCorvaneController() const;
    FReply OnCloseClicked();
    FReply OnFormationChoiceClicked(int32 Value);
    FReply OnBehaviorChoiceClicked(int32 Value);
    FReply OnCountMinusClicked();
    FReply OnCountPlusClicked();
    void OnCountSliderChanged(float Value);
    void OnRadiusSliderChanged(float Value);
    FReply OnPreviewToggleClicked();
    FReply OnPlaceClicked();

    // --- widgets and what they draw
    TSharedPtr<SCorvaneUnitPlacementRoot> Root;
    TSharedPtr<SBorder> StatusBorder;
    TSharedPtr<STextBlock> StatusText;
    // Reflected, transient: portraits are never filled; icons hold eight entries (null where an asset is missing).
    TArray<TObjectPtr<UTexture2D>> PortraitTextures;
    TArray<TObjectPtr<UTexture2D>> IconTextures;
    TObjectPtr<UTexture2D> ReferenceTexture;
    TArray<TSharedPtr<FSlateBrush>> PortraitBrushes;
    TArray<TSharedPtr<FSlateBrush>> IconBrushes;
    TArray<TSharedPtr<FCorvaneUnitTile>> Tiles;
    TArray<TSharedPtr<FCorvaneUnitTileRow>> TileRows;
    TSharedPtr<FSlateBrush> ReferenceBrush;
    bool bPortraitSlotsBlankVerified = false;
};
