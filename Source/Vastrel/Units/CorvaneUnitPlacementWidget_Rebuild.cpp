// The unit placement panel's tree: tiles and icons from the catalogue, then the frame, the unit list, the
// options block, the preview row and the place button, inside the root that takes placement input.
//
// Sections: tiles and icons; element builders; blocks; rebuild.

#include "Units/CorvaneUnitPlacementWidget.h"

#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneStatusStripMargin.h"
#include "Object/ObjectGlobals.h"
#include "UI/CoreStyle.h"
#include "UI/SBackgroundBlur.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SImage.h"
#include "UI/SListView.h"
#include "UI/SNullWidget.h"
#include "UI/SOverlay.h"
#include "UI/SScaleBox.h"
#include "UI/SSimpleGradient.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "Units/CorvaneUnitCards.h"
#include "Units/CorvaneUnitPanelStyle.h"
#include "World/Texture2D.h"

using namespace CorvaneUnitPanel;

namespace
{
// The position in this table is the icon index: it must run in the same order as EIcon, because
// LoadIcons appends in table order and callers look brushes up by enumerator. IconHeadcount, for
// instance, is 1 and so picks "Count". Inserting a name without its enumerator shifts the icons
// after it.
const char* const IconNames[UCorvaneUnitPlacementWidget::IconCount] = {"Behavior", "Count", "File", "Formation", "Preview", "Radius", "Upload", "User"};

// Points is the text size in card units. The frame sits in a scale box, so text inside the card
// shrinks with it, while the status strip outside the card keeps its size.
FSlateFontInfo RegularFont(float Points)
{
    return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Points);
}

// FromString yields text that is not gathered for localisation, so the labels built here stay as
// written in any culture. A parameter or local called Label would hide this helper inside its
// function.
FText Label(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

// For fixed text only: the string and colour are taken once, when the tree is built. Values that
// change, such as the count and the spacing, use their own text blocks with a bound lambda
// instead.
TSharedRef<STextBlock> MakeText(const FText& Text, const FLinearColor& Color, float Points)
{
    return SNew(STextBlock).Text(Text).Font(RegularFont(Points)).ColorAndOpacity(Color);
}

// Buttons with this style draw no frame of their own; what the user sees is the border placed
// inside them. That lets a choice button swap its brush with the selection. The pointer leads into
// the shared core style, which outlives the widgets.
const FButtonStyle* NoBorderStyle()
{
    return &FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("NoBorder");
}
} // namespace

// --- tiles and icons

void UCorvaneUnitPlacementWidget::LoadIcons()
{
    // Appends to both icon arrays without clearing them, so RebuildWidget has to empty them first;
    // a second run on full arrays would leave sixteen entries.
    for (const char* Name : IconNames)
    {
        // An object path names the package and then the object inside it, hence the name twice:
        // "User" gives "T_UnitUI_User.T_UnitUI_User" after the folder.
        const FString Path = FString::Printf("/Game/Corvane/UI/UnitPlacement/T_UnitUI_%s.T_UnitUI_%s", Name, Name);
        UTexture2D* Texture = LoadObject<UTexture2D>(nullptr, Path);
        // A missing icon keeps its slot, so the indices stay in step.
        IconTextures.Add(Texture);
        // A brush is made even when the texture is null, so IconBrushes grows in step with
        // IconTextures and one index serves both.
        IconBrushes.Add(MakeShared<FSlateImageBrush>(Texture, FVector2D(64.0, 64.0)));
    }
}

// Makes the flat tile list and then cuts it into rows of three. With 4 catalogue entries there are
// 15 tiles, the last 11 blank, in 5 rows; with 17 entries there are 17 tiles in 6 rows, the last
// row holding two. Without a controller the count is 0 and all fifteen tiles are blank.
void UCorvaneUnitPlacementWidget::BuildTiles(const ACorvanePlayerController* Controller)
{
    const int32 EntryCount = Controller ? Controller->UnitPlacementCatalog.Num() : 0;
    // Borrowed, not owned: each tile keeps this raw pointer into a brush held by IconBrushes, so
    // tiles must not be used after that array is emptied. It is null if LoadIcons has not run yet.
    const FSlateBrush* UserIcon = IconBrushes.Num() >= IconCount ? IconBrushes[IconUser].get() : nullptr;
    for (int32 Index = 0; Index < std::max(MinimumTileCount, EntryCount); ++Index)
    {
        const TSharedPtr<FCorvaneUnitTile> Tile = MakeShared<FCorvaneUnitTile>();
        // The catalogue may only be indexed when this is true. It also implies a valid controller,
        // since EntryCount is 0 without one, so the conditionals below need no null check of their
        // own.
        Tile->bHasUnit = Index < EntryCount;
        Tile->CatalogIndex = Tile->bHasUnit ? Index : -1;
        // Blank cards get a numbered name counted from one: with 4 entries the first blank has
        // Index 4 and reads "모델5 NPC".
        Tile->DisplayName = Tile->bHasUnit ? Controller->UnitPlacementCatalog[Index].DisplayName : FText::Format(Label("모델{0} NPC"), FText::AsNumber(Index + 1));
        Tile->IconBrush = UserIcon;
        Tiles.Add(Tile);
    }
    // Rows share the tile objects with Tiles rather than copying them. The inner bound stops at
    // the end of the list, so the last row may hold one or two tiles.
    for (int32 First = 0; First < Tiles.Num(); First += TilesPerRow)
    {
        const TSharedPtr<FCorvaneUnitTileRow> Row = MakeShared<FCorvaneUnitTileRow>();
        for (int32 Index = First; Index < std::min(First + TilesPerRow, Tiles.Num()); ++Index) Row->RowTiles.Add(Tiles[Index]);
        TileRows.Add(Row);
    }
}

// --- element builders

TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeSectionHeader(int32 IconIndex, const FText& Text) const
{
    // Null only when the icon list is too short for the index; a missing asset still has a brush.
    // The 34 by 34 box is laid out in both cases, so labels stay aligned from section to section.
    const FSlateBrush* Icon = IconBrushes.IsValidIndex(IconIndex) ? IconBrushes[IconIndex].get() : nullptr;
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 14.0f, 0.0f))
        [
            SNew(SBox).WidthOverride(34.0f).HeightOverride(34.0f)
            [
                Icon ? TSharedRef<SWidget>(SNew(SImage).Image(Icon).ColorAndOpacity(FLinearColor(0.72f, 0.79f, 1.0f, 0.92f))) : SNullWidget::NullWidget
            ]
        ]
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)[MakeText(Text, TextPrimary(), 19)];
    // clang-format on
}

// A click and the highlight are not linked directly. The click goes to the panel's handler and on
// to the controller, while the brush and text colour are bound to the controller's current choice.
// If the controller refuses or alters the choice, the button shows what was really stored.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeChoiceButton(const FText& Text, int32 Value, bool bFormation, TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // Held weakly because the button can outlive the panel object; a strong or raw capture would
    // either keep the panel alive through its own tree or dangle. The other handlers below follow
    // the same pattern.
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SButton).ButtonStyle(NoBorderStyle()).ContentPadding(FMargin(0.0f))
        .OnClicked_Lambda([Panel, Value, bFormation] {
            UCorvaneUnitPlacementWidget* Self = Panel.Get();
            // Still reports the click as handled when the panel is gone, so it does not travel on
            // to whatever lies behind the button.
            if (!Self) return FReply::Handled();
            return bFormation ? Self->OnFormationChoiceClicked(Value) : Self->OnBehaviorChoiceClicked(Value);
        })
        [
            SNew(SBorder)
            .BorderImage_Lambda([Owner, Value, bFormation] { return GetChoiceButtonBrush(Owner, Value, bFormation); })
            .Padding(FMargin(8.0f, 12.0f, 8.0f, 12.0f)).HAlign(HAlign_Center).VAlign(VAlign_Center)
            [
                SNew(STextBlock).Text(Text).Font(RegularFont(18))
                .ColorAndOpacity_Lambda([Owner, Value, bFormation] { return GetChoiceButtonTextColor(Owner, Value, bFormation); })
            ]
        ];
    // clang-format on
}

// The line is a border squeezed to one unit of height; the spacing around it comes from the slot
// padding in MakeOptionsBlock.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeSectionDivider()
{
    return SNew(SBox).HeightOverride(1.0f)[SNew(SBorder).BorderImage(GetSectionDividerBrush()).Padding(FMargin(0.0f))];
}

// Glyph is a UTF-8 literal, so the minus can be a real minus sign rather than a hyphen. The
// handler is moved in and should already cope with a vanished panel, as the two in MakeCountBlock
// do.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeStepperButton(const char* Glyph, FOnClicked OnClicked)
{
    // clang-format off
    return SNew(SButton).ButtonStyle(NoBorderStyle()).ContentPadding(FMargin(0.0f)).OnClicked(std::move(OnClicked))
    [
        SNew(SBox).WidthOverride(50.0f).HeightOverride(54.0f)
        [
            SNew(SBorder).BorderImage(GetStepperBoxBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)[MakeText(Label(Glyph), TextPrimary(), 28)]
        ]
    ];
    // clang-format on
}

// Called by the list through the lambda in MakeUnitList whenever it needs a widget for a row, not
// once per rebuild. Cards are therefore created from the tile data each time and must keep no
// state that has to survive scrolling.
TSharedRef<ITableRow> UCorvaneUnitPlacementWidget::GenerateUnitTileRow(TSharedPtr<FCorvaneUnitTileRow> Row, const TSharedRef<STableViewBase>& OwnerTable,
                                                                       TWeakObjectPtr<ACorvanePlayerController> Owner) const
{
    const TSharedRef<SHorizontalBox> Cards = SNew(SHorizontalBox);
    for (int32 Column = 0; Column < TilesPerRow; ++Column)
    {
        // A null row, or a column past the end of a short row, gives no tile.
        const FCorvaneUnitTile* Tile = Row && Row->RowTiles.IsValidIndex(Column) ? Row->RowTiles[Column].get() : nullptr;
        TSharedRef<SWidget> Card = SNullWidget::NullWidget;
        if (Tile)
        {
            Card = SNew(SCorvaneUnitCard).CatalogIndex(Tile->CatalogIndex).DisplayName(Tile->DisplayName).PortraitBrush(Tile->PortraitBrush)
                       .IconBrush(Tile->IconBrush).bHasUnit(Tile->bHasUnit).Owner(Owner);
        }
        // The slot is added even without a tile. In a last row of two tiles the empty third slot
        // still takes its third of the width, which keeps the cards under the columns above.
        Cards->AddSlot().FillWidth(1.0f).HAlign(HAlign_Center).VAlign(VAlign_Center)[Card];
    }
    // Row highlighting is off to match the list's selection mode of None; clicks are the cards'
    // business.
    return SNew(STableRow<TSharedPtr<FCorvaneUnitTileRow>>).Padding(FMargin(0.0f)).ShowSelection(false)[Cards];
}

// --- blocks

TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeHeader()
{
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SBox).HeightOverride(82.0f)
    [
        SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(FMargin(5.0f, 0.0f, 0.0f, 0.0f))[MakeText(Label("유닛 배치"), TextPrimary(), 42)]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 4.0f, 0.0f))
        [
            SNew(SButton).ButtonStyle(NoBorderStyle()).ContentPadding(FMargin(0.0f))
            .OnClicked_Lambda([Panel] { return Panel.Get() ? Panel->OnCloseClicked() : FReply::Handled(); })
            [
                SNew(SBox).WidthOverride(60.0f).HeightOverride(60.0f)
                [
                    SNew(SBorder).BorderImage(GetCloseButtonBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)[MakeText(Label("×"), TextPrimary(), 36)]
                ]
            ]
        ]
    ];
    // clang-format on
}

// The list keeps a pointer to TileRows rather than a copy, so the member array must be filled
// before this is called and must live as long as the list. Wheel input is always consumed, so
// scrolling past either end does not spill over to what lies behind the panel.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeUnitList(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const TWeakObjectPtr<const UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SListView<TSharedPtr<FCorvaneUnitTileRow>>)
        .ListItemsSource(&TileRows)
        .SelectionMode(ESelectionMode::None)
        .ScrollBarStyle(&GetUnitListScrollBarStyle())
        .ScrollBarAlwaysVisible(true)
        .WheelScrollMultiplier(96.0f)
        .ConsumeMouseWheel(EConsumeMouseWheel::Always)
        .OnGenerateRow_Lambda([Panel, Owner](TSharedPtr<FCorvaneUnitTileRow> Row, const TSharedRef<STableViewBase>& Table) -> TSharedRef<ITableRow> {
            // Falls through to an empty row once the panel is gone, because the list requires a
            // valid row widget back.
            if (const UCorvaneUnitPlacementWidget* Self = Panel.Get()) return Self->GenerateUnitTileRow(Row, Table, Owner);
            return SNew(STableRow<TSharedPtr<FCorvaneUnitTileRow>>);
        });
    // clang-format on
}

// A choice's place in the array is the value sent to the controller, 0 to 2, so reordering labels
// changes what they select. The fill shares add up to 1: in the 820 units inside the options
// column the header gets 287, the first button 180.4 and the other two 176.3 each.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeChoiceRow(int32 IconIndex, const FText& Text, const FText (&Choices)[3], bool bFormation,
                                                               TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // clang-format off
    return SNew(SBox).HeightOverride(58.0f)
    [
        SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(0.35f).VAlign(VAlign_Center)[MakeSectionHeader(IconIndex, Text)]
        + SHorizontalBox::Slot().FillWidth(0.22f)[MakeChoiceButton(Choices[0], 0, bFormation, Owner)]
        + SHorizontalBox::Slot().FillWidth(0.215f)[MakeChoiceButton(Choices[1], 1, bFormation, Owner)]
        + SHorizontalBox::Slot().FillWidth(0.215f)[MakeChoiceButton(Choices[2], 2, bFormation, Owner)]
    ];
    // clang-format on
}

// Three layers share one box: the track, a fill bar growing from the left, and the slider on top
// so that it receives the mouse. The slider's callback only reports a wish; Value and FillWidth
// are read back through attributes, so thumb and bar follow the stored value. MouseUsesStep makes
// dragging snap to Step as well, which would otherwise govern only keyboard and gamepad moves.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeSliderGroup(TAttribute<float> FillWidth, TAttribute<float> Value, float Minimum, float Maximum, float Step,
                                                                 const FOnFloatValueChanged& OnChanged, const char* MinimumLabel, const char* MaximumLabel)
{
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SBox).WidthOverride(SliderFillWidth).HeightOverride(30.0f)
            [
                SNew(SOverlay)
                + SOverlay::Slot().VAlign(VAlign_Center)[SNew(SBox).HeightOverride(8.0f)[SNew(SBorder).BorderImage(GetSliderTrackBrush())]]
                + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Center)
                [
                    SNew(SBox).HeightOverride(8.0f).WidthOverride_Lambda([FillWidth] { return FOptionalSize(FillWidth.Get()); })[SNew(SBorder).BorderImage(GetSliderFillBrush())]
                ]
                + SOverlay::Slot()
                [
                    SNew(SSlider).Style(&GetSliderStyle()).MinValue(Minimum).MaxValue(Maximum).StepSize(Step).MouseUsesStep(true)
                    .Value(std::move(Value)).OnValueChanged(OnChanged)
                ]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText(Label(MinimumLabel), TextMuted(), 14)]
            + SHorizontalBox::Slot().AutoWidth()[MakeText(Label(MaximumLabel), TextMuted(), 14)]
        ];
    // clang-format on
}

// The two steppers and the slider all change the same controller value, and the number, thumb and
// bar all read it back, so they cannot drift apart. The slider runs from 1 to 50 in whole units;
// its range and end labels are separate arguments and have to be changed together, along with the
// controller's own limits.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeCountBlock(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // Two kinds of capture are in use: handlers are members and need the panel, while the
    // displayed values come from static getters that need only the controller.
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SBox).HeightOverride(91.0f)
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)[MakeSectionHeader(IconHeadcount, Label("배치 인원"))]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().AutoWidth()[MakeStepperButton("−", [Panel] { return Panel.Get() ? Panel->OnCountMinusClicked() : FReply::Handled(); })]
                + SHorizontalBox::Slot().AutoWidth()
                [
                    SNew(SBox).WidthOverride(118.0f).HeightOverride(54.0f)
                    [
                        SNew(SBorder).BorderImage(GetStepperBoxBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)
                        [
                            SNew(STextBlock).Text_Lambda([Owner] { return GetPlacementCountText(Owner); }).Font(RegularFont(30)).ColorAndOpacity(AccentMint())
                        ]
                    ]
                ]
                + SHorizontalBox::Slot().AutoWidth()[MakeStepperButton("+", [Panel] { return Panel.Get() ? Panel->OnCountPlusClicked() : FReply::Handled(); })]
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(18.0f, 0.0f, 0.0f, 0.0f))[MakeText(Label("명"), TextSecondary(), 20)]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, -3.0f, 330.0f, 0.0f))
        [
            MakeSliderGroup(TAttribute<float>::Create([Owner] { return GetCountFillWidth(Owner); }),
                            TAttribute<float>::Create([Owner] { return GetPlacementCountValue(Owner); }), 1.0f, 50.0f, 1.0f,
                            [Panel](float Value) { if (Panel.Get()) Panel->OnCountSliderChanged(Value); }, "1", "50")
        ]
    ];
    // clang-format on
}

// The slider works in centimetres although the display is in metres: 100 to 5000 is labelled 1m to
// 50m. A step of 10 is 0.1 m, matching the single decimal of the text, so 1230 reads "12.3" and
// every step is visible.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeSpacingBlock(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SBox).HeightOverride(91.0f)
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[MakeSectionHeader(IconRadius, Label("배치 반경"))]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 36.0f, 0.0f))
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().AutoWidth()
                [
                    SNew(SBox).WidthOverride(146.0f).HeightOverride(54.0f)
                    [
                        SNew(SBorder).BorderImage(GetStepperBoxBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)
                        [
                            SNew(STextBlock).Text_Lambda([Owner] { return GetPlacementRadiusText(Owner); }).Font(RegularFont(30)).ColorAndOpacity(TextPrimary())
                        ]
                    ]
                ]
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(18.0f, 0.0f, 0.0f, 0.0f))[MakeText(Label("m"), TextSecondary(), 20)]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, -3.0f, 330.0f, 0.0f))
        [
            MakeSliderGroup(TAttribute<float>::Create([Owner] { return GetRadiusFillWidth(Owner); }),
                            TAttribute<float>::Create([Owner] { return GetPlacementRadiusValue(Owner); }), 100.0f, 5000.0f, 10.0f,
                            [Panel](float Value) { if (Panel.Get()) Panel->OnRadiusSliderChanged(Value); }, "1m", "50m")
        ]
    ];
    // clang-format on
}

// The 350 units hold 58 + 58 for the choice rows, 91 + 91 for the slider blocks and 3 × 15 for the
// dividers with their padding, 343 in all. Only 7 are left, so a taller row needs a taller box,
// and the fixed frame height then has to be shared out again.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeOptionsBlock(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // Order matters here: MakeChoiceRow turns positions into values, so index 0 must stay the
    // controller's formation 0, and likewise for the behaviours.
    const FText Formations[3] = {Label("자유"), Label("열"), Label("원형")};
    const FText Behaviors[3] = {Label("대기"), Label("순찰"), Label("추종")};
    // clang-format off
    return SNew(SBox).HeightOverride(350.0f)
    [
        SNew(SBorder).BorderImage(GetOptionsColumnBrush()).Padding(FMargin(20.0f, 0.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[MakeChoiceRow(IconFormation, Label("대형"), Formations, true, Owner)]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 7.0f))[MakeSectionDivider()]
            + SVerticalBox::Slot().AutoHeight()[MakeChoiceRow(IconBehavior, Label("행동"), Behaviors, false, Owner)]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 7.0f))[MakeSectionDivider()]
            + SVerticalBox::Slot().AutoHeight()[MakeCountBlock(Owner)]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 7.0f))[MakeSectionDivider()]
            + SVerticalBox::Slot().AutoHeight()[MakeSpacingBlock(Owner)]
        ]
    ];
    // clang-format on
}

// The switch does not slide one knob. Two knobs sit at opposite ends, right for on and left for
// off, and bound visibilities show the one that fits the controller's preview state; the track
// brush is bound to the same state.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakePreviewRow(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // A lambda rather than one shared widget, because a widget can have only one parent and each
    // end needs its own knob.
    auto Knob = [] { return SNew(SBox).WidthOverride(28.0f).HeightOverride(28.0f)[SNew(SBorder).BorderImage(GetToggleKnobBrush())]; };
    // clang-format off
    return SNew(SBox).HeightOverride(62.0f)
    [
        SNew(SBorder).BorderImage(GetPreviewRowBrush()).Padding(FMargin(20.0f, 8.0f))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[MakeSectionHeader(IconPreview, Label("미리보기"))]
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(FMargin(22.0f, 0.0f))
            [
                MakeText(Label("배치 범위를 미리 확인합니다."), TextSecondary(), 14)
            ]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(SButton).ButtonStyle(NoBorderStyle()).ContentPadding(FMargin(0.0f))
                .OnClicked_Lambda([Panel] { return Panel.Get() ? Panel->OnPreviewToggleClicked() : FReply::Handled(); })
                [
                    SNew(SBox).WidthOverride(78.0f).HeightOverride(38.0f)
                    [
                        SNew(SOverlay)
                        + SOverlay::Slot()[SNew(SBorder).BorderImage_Lambda([Owner] { return GetPreviewToggleBrush(Owner); })]
                        + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Center).Padding(FMargin(5.0f))
                        [
                            SNew(SBox).Visibility_Lambda([Owner] { return GetPreviewOnVisibility(Owner); })[Knob()]
                        ]
                        + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Center).Padding(FMargin(5.0f))
                        [
                            SNew(SBox).Visibility_Lambda([Owner] { return GetPreviewOffVisibility(Owner); })[Knob()]
                        ]
                    ]
                ]
            ]
        ]
    ];
    // clang-format on
}

// The gradient is inset by 14 and 7 units, so the button style's own hover and pressed looks show
// as a rim around it. The click goes to the controller through OnPlaceClicked; this widget keeps
// no armed state.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakePlaceButton()
{
    const TWeakObjectPtr<UCorvaneUnitPlacementWidget> Panel(this);
    // clang-format off
    return SNew(SBox).HeightOverride(91.0f)
    [
        SNew(SButton).ButtonStyle(&GetPlaceButtonStyle()).ContentPadding(FMargin(0.0f))
        .OnClicked_Lambda([Panel] { return Panel.Get() ? Panel->OnPlaceClicked() : FReply::Handled(); })
        [
            SNew(SOverlay)
            + SOverlay::Slot().Padding(FMargin(14.0f, 7.0f))
            [
                SNew(SSimpleGradient).StartColor(HexColor("315D9CB8")).EndColor(HexColor("45B99DC2")).Orientation(Orient_Horizontal)
            ]
            + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)[MakeText(Label("배치하기  »"), TextPrimary(), 35)]
        ]
    ];
    // clang-format on
}

// Stacks the fixed-height blocks from top to bottom. The heights are tuned to the frame's 1536
// units, and nothing here stretches to absorb a change, so growth in one block must be taken from
// another, most easily from the list's 798.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakeBodyColumn(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()[MakeHeader()]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 10.0f, 0.0f, 0.0f))[SNew(SBox).HeightOverride(798.0f)[MakeUnitList(Owner)]]
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SBox).HeightOverride(30.0f)
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().FillWidth(1.0f)[SNullWidget::NullWidget]
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 22.0f, 0.0f))[MakeText(Label("정렬"), TextSecondary(), 16)]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight()[MakeOptionsBlock(Owner)]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 6.0f, 0.0f, 0.0f))[MakePreviewRow(Owner)]
        + SVerticalBox::Slot().AutoHeight()[MakePlaceButton()];
    // clang-format on
}

// Everything is laid out at a fixed 1024 by 1536, and the scale box around it does the fitting.
// Later overlay slots draw over earlier ones: shadow, glow, then the blurred body. Body margins of
// 42 and padding of 40 on each side leave 860 units of content width.
TSharedRef<SWidget> UCorvaneUnitPlacementWidget::MakePanelFrame(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // The image takes a raw pointer, so the brush itself has to stay owned by the ReferenceBrush
    // member. When there is no brush the slot collapses; when there is one it is drawn over the
    // card at 42% without catching clicks.
    const TSharedPtr<FSlateBrush> Reference = ReferenceBrush;
    // clang-format off
    return SNew(SBox).WidthOverride(1024.0f).HeightOverride(1536.0f)
    [
        SNew(SOverlay)
        + SOverlay::Slot().Padding(FMargin(27.0f, 22.0f, 21.0f, 15.0f))[SNew(SBorder).BorderImage(GetPanelShadowBrush())]
        + SOverlay::Slot().Padding(FMargin(34.0f, 27.0f, 34.0f, 27.0f))[SNew(SBorder).BorderImage(GetPanelGlowBrush())]
        + SOverlay::Slot().Padding(FMargin(42.0f, 35.0f, 42.0f, 34.0f))
        [
            SNew(SBackgroundBlur).BlurStrength(8.0f).BlurRadius(18).bApplyAlphaToBlur(true).CornerRadius(FVector4(30.0, 0.0, 0.0, 1.0))
            [
                SNew(SBorder).BorderImage(GetPanelBodyBrush()).Padding(FMargin(40.0f, 22.0f, 40.0f, 18.0f))[MakeBodyColumn(Owner)]
            ]
        ]
        + SOverlay::Slot()
        [
            SNew(SImage).Image(Reference.get()).ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 0.42f))
            .Visibility(Reference ? EVisibility::HitTestInvisible : EVisibility::Collapsed)
        ]
    ];
    // clang-format on
}

// --- rebuild

TSharedRef<SWidget> UCorvaneUnitPlacementWidget::RebuildWidget()
{
    SetIsFocusable(false);
    ACorvanePlayerController* Controller = GetOwningCorvaneController();
    // The bindings throughout the tree copy this weak pointer, so the widgets never keep the
    // controller alive and can tell when it has gone.
    const TWeakObjectPtr<ACorvanePlayerController> Owner(Controller);
    // The steps below only append, so all lists start empty; otherwise reopening the panel would
    // double the tiles and icons. Tiles point into the icon brushes, so the two must be cleared
    // together.
    PortraitTextures.Empty();
    PortraitBrushes.Empty();
    IconTextures.Empty();
    IconBrushes.Empty();
    Tiles.Empty();
    TileRows.Empty();
    ReferenceTexture = nullptr;
    ReferenceBrush.reset();

    // Must come before BuildTiles, which takes the user icon's brush from the list filled here,
    // and both must precede MakePanelFrame, which reads them.
    LoadIcons();
    BuildTiles(Controller);
    // True only with a controller, at least one catalogue entry, no portraits and eight icon
    // slots. Slots with a null texture count too, so this does not show that the icon assets were
    // found.
    bPortraitSlotsBlankVerified = Controller && Controller->UnitPlacementCatalog.Num() > 0 && PortraitTextures.Num() == 0 && PortraitBrushes.Num() == 0 &&
                                  IconTextures.Num() == IconCount;

    // Filled by SAssignNew while the tree below is being built, so it can be used only after that
    // statement. Both the drag setup and the root need it.
    TSharedPtr<SScaleBox> Card;
    // clang-format off
    // The status strip takes the room right of the card, so a long hint never lies over the place button.
    const TSharedRef<SHorizontalBox> Overlay = SNew(SHorizontalBox)
        + SHorizontalBox::Slot().AutoWidth().HAlign(HAlign_Left).VAlign(VAlign_Center).Padding(FMargin(0.0f, 18.0f))
        [
            SAssignNew(Card, SScaleBox).Stretch(EStretch::ScaleToFit).StretchDirection(EStretchDirection::DownOnly).HAlign(HAlign_Left).VAlign(VAlign_Center)
            [
                MakePanelFrame(Owner)
            ]
        ]
        + SHorizontalBox::Slot().FillWidth(1.0f).HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(CorvaneStatusStrip::MarginAtBottomCentre(Owner, 20.0f))
        [
            SAssignNew(StatusBorder, SBorder).BorderImage(GetStatusStripBrush()).Padding(FMargin(18.0f, 9.0f)).Visibility(EVisibility::Collapsed)
            [
                SAssignNew(StatusText, STextBlock).Font(RegularFont(18)).ColorAndOpacity(TextPrimary()).AutoWrapText(true)
            ]
        ];
    // clang-format on
    SetDraggableRoot(Card, DragStripHeight);
    // Assigned last because it wraps the finished overlay and takes Card. Drag setup covers the
    // top 180 units of the card: the header ends at 35 + 22 + 82 = 139 and the list starts at 149,
    // so changing those paddings changes what lies under the strip.
    SAssignNew(Root, SCorvaneUnitPlacementRoot).Owner(Owner).PanelFrame(Card).Visibility_Lambda([Owner] { return GetPlacementBusyVisibility(Owner); })[Overlay];
    return Root;
}
