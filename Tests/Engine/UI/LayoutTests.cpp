// Layout: slot rules, boxes, fills and the UI scale, checked as painted pixel rectangles.
#include "WidgetDriver.h"

#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SOverlay.h"
#include "UI/SScaleBox.h"
#include "UI/SWrapBox.h"
#include "UI/CoreStyle.h"

#include <gtest/gtest.h>

namespace
{
// Makes an empty box that a test can find again by its tag. A side left unset has no size of its
// own and takes what the slot gives: "Header" sets only its height of 50 and gets the column's
// full width.
TSharedRef<SWidget> Tagged(const char* Tag, FOptionalSize Width = FOptionalSize(), FOptionalSize Height = FOptionalSize())
{
    return SNew(SBox).Tag(FName(Tag)).WidthOverride(Width).HeightOverride(Height);
}

// A 400x300 card 10 units from the top-left corner: a border with padding 20 around a column of a 50-high
// header and a row that fills the rest below a 10-unit gap: 100 fixed, then fills 1:3.
TSharedRef<SWidget> MakeCard()
{
    // Padding leaves 360x260 units at (30, 30). The header takes 50 and the gap 10, so the row is
    // 200 high and starts at 90. After the fixed 100, 260 units of width remain; fills of 1 and 3
    // split them into 65 and 195, putting the border between them at 130 + 65 = 195.
    return SNew(SOverlay)
        + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(10.0f))
        [
            SNew(SBox).WidthOverride(400.0f).HeightOverride(300.0f)
            [
                SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush("NoBorder")).Padding(FMargin(20.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[Tagged("Header", FOptionalSize(), 50.0f)]
                    + SVerticalBox::Slot().FillHeight(1.0f).Padding(FMargin(0.0f, 10.0f, 0.0f, 0.0f))
                    [
                        SNew(SHorizontalBox)
                        + SHorizontalBox::Slot().AutoWidth()[Tagged("Fixed", 100.0f)]
                        + SHorizontalBox::Slot().FillWidth(1.0f)[Tagged("One")]
                        + SHorizontalBox::Slot().FillWidth(3.0f)[Tagged("Three")]
                    ]
                ]
            ]
        ];
}

// Compares the edges one by one with a small tolerance, since scales such as 720/1080 give pixel
// values that have no exact binary form. The tag names the widget when an edge is off.
void ExpectRect(const FSlateRect& Actual, const FSlateRect& Expected, const char* Tag)
{
    EXPECT_NEAR(Actual.Left, Expected.Left, 1e-3) << Tag;
    EXPECT_NEAR(Actual.Top, Expected.Top, 1e-3) << Tag;
    EXPECT_NEAR(Actual.Right, Expected.Right, 1e-3) << Tag;
    EXPECT_NEAR(Actual.Bottom, Expected.Bottom, 1e-3) << Tag;
}
} // namespace

// Lays out the same card in four viewports and expects the same unit rectangles times the scale.
// In the portrait viewport the shorter side is the width, so 1080x1920 has scale 1 just like
// 1920x1080.
TEST(UILayout, NestedBoxesLandOnThePixelsOfEachViewportScale)
{
    struct FCase
    {
        FIntPoint Viewport;
        double Scale;
    };
    // The shorter side over 1080 is the UI scale.
    const FCase Cases[] = {{{1920, 1080}, 1.0}, {{3840, 2160}, 2.0}, {{1280, 720}, 720.0 / 1080.0}, {{1080, 1920}, 1.0}};
    // Slate-unit rectangles; pixels are these times the scale.
    const struct
    {
        const char* Tag;
        FSlateRect Units;
    } Expected[] = {
        {"Header", {30, 30, 390, 80}},
        {"Fixed", {30, 90, 130, 290}},
        {"One", {130, 90, 195, 290}},
        {"Three", {195, 90, 390, 290}},
    };
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver(Case.Viewport);
        Driver.Add(MakeCard());
        // Checked before the rectangles, so a wrong scale shows up as itself and not only as
        // shifted edges.
        EXPECT_NEAR(Driver.Viewport().GetDPIScale(), Case.Scale, 1e-6);
        for (const auto& Each : Expected)
        {
            const FSlateRect& U = Each.Units;
            // At 1280x720 the scale is 2/3, so the header's left edge of 30 lands on pixel 20 and
            // its right edge of 390 on 260.
            ExpectRect(FWidgetDriver::RectOf(Driver.FindByTag(FName(Each.Tag))),
                       {U.Left * Case.Scale, U.Top * Case.Scale, U.Right * Case.Scale, U.Bottom * Case.Scale}, Each.Tag);
        }
    }
}

// The padded space runs from (10, 5) to (170, 85). Centring gives 10 + (160 - 40) / 2 = 70 across
// and 5 + (80 - 20) / 2 = 35 down. Right and bottom count back from the far edges: 170 - 40 = 130
// and 85 - 20 = 65. Fill ignores the child's own 40x20 and takes all 160x80.
TEST(UILayout, AlignmentsPlaceAChildInsideItsPaddedSlot)
{
    struct FCase
    {
        EHorizontalAlignment HAlign;
        EVerticalAlignment VAlign;
        FSlateRect Expected;
    };
    // A 40x20 child in a 200x100 overlay cell with padding (10, 5, 30, 15): the inner space is 160x80 at (10, 5).
    const FCase Cases[] = {
        {HAlign_Left, VAlign_Top, {10, 5, 50, 25}},
        {HAlign_Center, VAlign_Center, {70, 35, 110, 55}},
        {HAlign_Right, VAlign_Bottom, {130, 65, 170, 85}},
        {HAlign_Fill, VAlign_Fill, {10, 5, 170, 85}},
    };
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        // The outer overlay pins the 200x100 cell to the corner of the window. At scale 1 the
        // child's painted rectangle can then be compared directly with cell coordinates.
        Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
                   [
                       SNew(SBox).WidthOverride(200.0f).HeightOverride(100.0f)
                       [
                           SNew(SOverlay) + SOverlay::Slot().HAlign(Case.HAlign).VAlign(Case.VAlign).Padding(10.0f, 5.0f, 30.0f, 15.0f)
                           [
                               Tagged("Child", 40.0f, 20.0f)
                           ]
                       ]
                   ]);
        ExpectRect(FWidgetDriver::RectOf(Driver.FindByTag("Child")), Case.Expected, "Child");
    }
}

// Stacks a limited box, a 40-high box and a last box, and uses the top of the last one to tell how
// much height the two above it take.
TEST(UILayout, BoxLimitsAndCollapsedChildren)
{
    FWidgetDriver Driver;
    TSharedPtr<SBox> Limited, Hidden;
    TSharedPtr<SVerticalBox> Column;
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SAssignNew(Column, SVerticalBox)
                   + SVerticalBox::Slot().AutoHeight()[SAssignNew(Limited, SBox).MinDesiredWidth(120.0f).MaxDesiredHeight(30.0f)[Tagged("Inner", 50.0f, 80.0f)]]
                   + SVerticalBox::Slot().AutoHeight()[SAssignNew(Hidden, SBox).HeightOverride(40.0f)]
                   + SVerticalBox::Slot().AutoHeight()[Tagged("Last", 10.0f, 10.0f)]
               ]);
    // The inner box asks for 50x80. The minimum raises the width to 120 and the maximum cuts the
    // height to 30.
    EXPECT_EQ(Limited->GetDesiredSize(), FVector2D(120.0, 30.0));
    // The limited 30 plus the 40 of the second box.
    EXPECT_NEAR(FWidgetDriver::RectOf(Driver.FindByTag("Last")).Top, 70.0, 1e-6);

    // A collapsed child takes no space; a hidden one keeps its space but is not painted.
    Hidden->SetVisibility(EVisibility::Collapsed);
    // The painted rectangles come from the latest frame, so a new frame has to run before the
    // changed visibility can be seen in them.
    Driver.Tick();
    EXPECT_NEAR(FWidgetDriver::RectOf(Driver.FindByTag("Last")).Top, 30.0, 1e-6);
    Hidden->SetVisibility(EVisibility::Hidden);
    Driver.Tick();
    EXPECT_NEAR(FWidgetDriver::RectOf(Driver.FindByTag("Last")).Top, 70.0, 1e-6);
    // The last paint frame is older than the current one, which shows that the hidden box kept its
    // place without being painted.
    EXPECT_NE(Hidden->GetLastPaintFrame(), Driver.Viewport().GetFrameNumber());
}

// Landscape leaves 1080 - 2 * 18 = 1044 units for 1220, so the scale is about 0.856 and the width
// shrinks with it to about 736. Portrait leaves 1884, which would allow about 1.54, but DownOnly
// holds the scale at 1.
TEST(UILayout, ScaleBoxShrinksTheDesignSizeToFitButNeverGrowsIt)
{
    struct FCase
    {
        FIntPoint Viewport;
        double ExpectedScale;
    };
    // An 860x1220 design inside 18 units of vertical margin: a landscape 1080 leaves 1044 units of height,
    // a portrait 1080x1920 (UI scale 1) leaves more than the design needs.
    const FCase Cases[] = {{{1920, 1080}, 1044.0 / 1220.0}, {{1080, 1920}, 1.0}};
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver(Case.Viewport);
        TSharedPtr<SScaleBox> Scale;
        Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Center).Padding(0.0f, 18.0f)
                   [
                       SAssignNew(Scale, SScaleBox).Stretch(EStretch::ScaleToFit).StretchDirection(EStretchDirection::DownOnly).HAlign(HAlign_Left)
                       [
                           Tagged("Design", 860.0f, 1220.0f)
                       ]
                   ]);
        EXPECT_NEAR(Scale->GetLastScale(), Case.ExpectedScale, 1e-6);
        const FSlateRect Design = FWidgetDriver::RectOf(Driver.FindByTag("Design"));
        EXPECT_NEAR(Design.GetSize().X, 860.0 * Case.ExpectedScale, 1e-3);
        EXPECT_NEAR(Design.GetSize().Y, 1220.0 * Case.ExpectedScale, 1e-3);
        // Shrinking leaves free width beside the design; left alignment keeps the design at the
        // edge.
        EXPECT_NEAR(Design.Left, 0.0, 1e-6);
    }
}

TEST(UILayout, WrapBoxBreaksLinesAtItsWidthWithInnerPadding)
{
    FWidgetDriver Driver;
    TSharedPtr<SWrapBox> Wrap;
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SNew(SBox).WidthOverride(250.0f)
                   [
                       SAssignNew(Wrap, SWrapBox).UseAllottedSize(true).InnerSlotPadding(FVector2D(12.0, 12.0))
                   ]
               ]);
    // The slots are added when the tree is already in the viewport, so layout has to run again
    // before any rectangle is read.
    for (const char* Tag : {"A", "B", "C"}) Wrap->AddSlot()[Tagged(Tag, 110.0f, 40.0f)];
    Driver.Tick();
    Driver.Tick();
    // Two 110-unit cards and a 12-unit gap fit in 250; the third wraps below.
    ExpectRect(FWidgetDriver::RectOf(Driver.FindByTag("B")), {122, 0, 232, 40}, "B");
    ExpectRect(FWidgetDriver::RectOf(Driver.FindByTag("C")), {0, 52, 110, 92}, "C");
    // Gaps count only between cards: 110 + 12 + 110 = 232 wide and 40 + 12 + 40 = 92 high, with
    // nothing added at the outer edges. A third card in the first line would need 354 of the 250
    // units.
    EXPECT_EQ(Wrap->GetDesiredSize(), FVector2D(232.0, 92.0));
}

// Moves one box of a row by a render transform. Its neighbour must stay at x = 100, as if the box
// had not moved, while the box's own painted rectangle and its point conversion follow the move.
TEST(UILayout, RenderTranslationMovesPaintAndHitButNotLayout)
{
    FWidgetDriver Driver;
    TSharedPtr<SBox> Moved;
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SNew(SHorizontalBox)
                   + SHorizontalBox::Slot().AutoWidth()[SAssignNew(Moved, SBox).WidthOverride(100.0f).HeightOverride(100.0f)]
                   + SHorizontalBox::Slot().AutoWidth()[Tagged("Next", 50.0f, 50.0f)]
               ]);
    Moved->SetRenderTransform(FSlateRenderTransform(FVector2D(300.0, 40.0)));
    Driver.Tick();
    ExpectRect(FWidgetDriver::RectOf(Moved), {300, 40, 400, 140}, "Moved");
    // The row's slots fill its height by default.
    ExpectRect(FWidgetDriver::RectOf(Driver.FindByTag("Next")), {100, 0, 150, 100}, "Next");
    // Conversion to local space takes the translation off again: (310, 50) less (300, 40) is (10,
    // 10), so a pointer over the moved picture finds the right local point.
    EXPECT_EQ(Moved->GetPaintSpaceGeometry().AbsoluteToLocal(FVector2D(310.0, 50.0)), FVector2D(10.0, 10.0));
}
