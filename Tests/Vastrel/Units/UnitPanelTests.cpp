// The unit placement panel's palette and bound values, and the tiles its rebuild makes from the catalogue.
#include "UnitPlacementTestWorld.h"

#include "Units/CorvaneUnitPanelStyle.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "Units/CorvaneWanderingAvatar.h"

#include <gtest/gtest.h>

TEST(UnitPanelStyle, HexColoursDecodeThroughTheSrgbTableWithALinearAlpha)
{
    const FLinearColor Body = CorvaneUnitPanel::HexColor("081020F7");
    // The red byte 08 is 8 / 255, about 0.031, which lies in the straight lower part of the sRGB
    // curve, where decoding is a division by 12.92. The result is about 0.0024.
    EXPECT_NEAR(Body.R, 8.0f / 255.0f / 12.92f, 1e-6f);
    // Alpha skips the curve: F7 is 247, so the value is 247 / 255, about 0.969.
    EXPECT_NEAR(Body.A, 247.0f / 255.0f, 1e-6f);
}

TEST(UnitPanelStyle, ChoiceLooksFollowTheControllerAndFallBackWithoutIt)
{
    FPlacementWorld World;
    const TWeakObjectPtr<ACorvanePlayerController> Owner(World.Controller);
    World.Controller->SetFormationShape(2);
    // With shape 2 set, just the last of the three values may look selected; the other two must
    // show the normal brush and text colour.
    for (int32 Value = 0; Value < 3; ++Value)
    {
        SCOPED_TRACE(Value);
        const bool bSelected = Value == 2;
        // Brushes are compared by address, so each getter has to return the same shared brush on
        // every call.
        EXPECT_EQ(UCorvaneUnitPlacementWidget::GetChoiceButtonBrush(Owner, Value, true),
                  bSelected ? UCorvaneUnitPlacementWidget::GetChoiceButtonSelectedBrush() : UCorvaneUnitPlacementWidget::GetChoiceButtonNormalBrush());
        EXPECT_EQ(UCorvaneUnitPlacementWidget::GetChoiceButtonTextColor(Owner, Value, true).GetColor(FLinearColor::Black),
                  bSelected ? CorvaneUnitPanel::AccentMint() : CorvaneUnitPanel::TextPrimary());
    }
    // A weak pointer that was never set stands in for a controller that is gone. The getters must
    // then give a default look and not dereference it.
    const TWeakObjectPtr<ACorvanePlayerController> Gone;
    EXPECT_EQ(UCorvaneUnitPlacementWidget::GetChoiceButtonBrush(Gone, 0, true), UCorvaneUnitPlacementWidget::GetChoiceButtonNormalBrush());
    const FSlateBrush* OnTrack = UCorvaneUnitPlacementWidget::GetPreviewToggleBrush(Owner);
    EXPECT_NE(OnTrack, UCorvaneUnitPlacementWidget::GetPreviewToggleBrush(Gone)) << "without a controller the off track shows";
    World.Controller->SetUnitPlacementPreviewEnabled(false);
    // The off track has no getter of its own here, so the brush returned without a controller
    // serves as the reference for it.
    EXPECT_EQ(UCorvaneUnitPlacementWidget::GetPreviewToggleBrush(Owner), UCorvaneUnitPlacementWidget::GetPreviewToggleBrush(Gone));
}

TEST(UnitPanel, CountAndSpacingShowAsTextAndFillWidths)
{
    struct FCase
    {
        int32 Count;
        float CountFill;
        float Spacing;
        const char* SpacingText;
        float SpacingFill;
    };
    // The fill is 452 wide at the top of each range and 0 at the bottom. Count 12 gives 452 * (12
    // - 1) / (50 - 1), about 101.5; spacing 1000 gives 452 * (1000 - 100) / (5000 - 100), about
    // 83.0. The text is the spacing divided by 100 with one decimal, so 1000 reads "10.0".
    const FCase Cases[] = {
        {1, 0.0f, 100.0f, "1.0", 0.0f},
        {50, 452.0f, 5000.0f, "50.0", 452.0f},
        {12, 452.0f * 11.0f / 49.0f, 1000.0f, "10.0", 452.0f * 900.0f / 4900.0f},
    };
    FPlacementWorld World;
    const TWeakObjectPtr<ACorvanePlayerController> Owner(World.Controller);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Count);
        World.Controller->SetUnitPlacementBatchCount(Case.Count);
        World.Controller->SetUnitPlacementSpacing(Case.Spacing);
        EXPECT_NEAR(UCorvaneUnitPlacementWidget::GetCountFillWidth(Owner), Case.CountFill, 1e-3f);
        EXPECT_EQ(UCorvaneUnitPlacementWidget::GetPlacementRadiusText(Owner).ToString(), FString(Case.SpacingText));
        EXPECT_NEAR(UCorvaneUnitPlacementWidget::GetRadiusFillWidth(Owner), Case.SpacingFill, 1e-3f);
    }
    const TWeakObjectPtr<ACorvanePlayerController> Gone;
    // Without a controller the texts fall back to fixed values, 12 units and a spacing of 10.0,
    // and don't go blank.
    EXPECT_EQ(UCorvaneUnitPlacementWidget::GetPlacementCountText(Gone).ToString(), FString("12"));
    EXPECT_EQ(UCorvaneUnitPlacementWidget::GetPlacementRadiusText(Gone).ToString(), FString("10.0"));
}

TEST(UnitPanel, RebuildPadsTheCatalogueToFifteenTilesInRowsOfThree)
{
    FPlacementWorld World;
    UCorvaneUnitPlacementWidget* Panel = CreateWidget<UCorvaneUnitPlacementWidget>(World.Controller);
    ASSERT_NE(Panel, nullptr);
    // The tree lives while it is held; letting go releases the tiles with it.
    const TSharedRef<SWidget> Tree = Panel->TakeWidget();
    // Asserted because the checks below index up to tile 14. Fifteen tiles at three to a row make
    // the five rows.
    ASSERT_EQ(Panel->GetTiles().Num(), 15);
    EXPECT_EQ(Panel->GetTileRows().Num(), 5);
    EXPECT_EQ(Panel->GetIconTextures().Num(), 8);
    EXPECT_TRUE(Panel->ArePortraitSlotsBlankVerified());
    EXPECT_TRUE(Panel->GetTiles()[2]->bHasUnit);
    // A tile with no unit behind it carries -1 in place of a catalogue index.
    EXPECT_EQ(Panel->GetTiles()[3]->CatalogIndex, -1);
    // Blank tiles are named by their position counted from 1, so tile 3 is number 4 and tile 14 is
    // number 15.
    EXPECT_EQ(Panel->GetTiles()[3]->DisplayName.ToString(), FString("모델4 NPC"));
    EXPECT_EQ(Panel->GetTiles()[14]->DisplayName.ToString(), FString("모델15 NPC"));
}
