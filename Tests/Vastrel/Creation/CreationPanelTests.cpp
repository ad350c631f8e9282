// The creation tool panel on a running frame, through the keys and clicks a user gives it: the tiles follow
// W, E and R, the save button toggles the save tool, the status line names the selection and the bound
// inventory key, the close reminder names the bound creation key, and only the title panel is dragged.
#include "../Menus/MenusTestScene.h"
#include "CreationTestMeshes.h"

#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneCreationModeWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/DrawList.h"
#include "UI/SBorder.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// Drives the creation panel through the shared menu scene and judges it mostly by what gets
// painted. The fixture presses C as it is built, so a test starts inside the mode with the panel
// open. Input then goes through the driver or the controller, a short tick lets the panel take up
// the new state, and the lookups search the painted texts again. A tile's state has no text, so
// the fixture reads it from the fill colour in the draw list.
const FLinearColor ActiveTileFill(0.055f, 0.2f, 0.23f, 0.99f);
// The two fills lie 0.13 apart in green and 0.15 in blue, far more than the 1e-4 used for
// comparing, so one tile cannot match both.
const FLinearColor InactiveTileFill(0.055f, 0.07f, 0.08f, 0.98f);

class FCreationPanelScene : public FMenusScene
{
public:
    // This C press counts as the first entry into the mode, which is why the first test finds the
    // hint on screen without pressing anything itself.
    FCreationPanelScene()
    {
        Start();
        Driver.Key(EKeys::C);
        TickSeconds(0.1);
    }

    UCorvaneCreationModeComponent& Mode() const { return *Controller().CreationMode; }
    // Null once the mode is left, and a different widget after the next entry, so fetch it again
    // after a C press instead of keeping the pointer.
    UCorvaneCreationModeWidget* Panel() const { return Mode().CreationWidget.Get(); }

    // The bench is spawned but not selected. The status line names its mesh, SM_Bench, and not the
    // actor, Bench_01.
    AStaticMeshActor* AddBench()
    {
        AStaticMeshActor* Bench = Frame.World.Spawn<AStaticMeshActor>(FName("Bench_01"), FTransform(FVector(600.0, 0.0, 60.0)));
        Bench->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Bench"), FVector(50.0)));
        return Bench;
    }

    // The fill of the box painted over the tile that shows Name.
    FLinearColor TileFill(const char* Name) const
    {
        const TSharedPtr<SWidget> Label = FindOnePainted(Name);
        // Transparent equals neither tile fill, so a missing label makes IsOnlyActiveTile return
        // false.
        if (!Label) return FLinearColor::Transparent;
        // The label sits somewhere inside the tile, so the climb through the parents stops at the
        // nearest border, whose rectangle is then looked up in the draw list.
        TSharedPtr<SWidget> Tile = Label->GetParentWidget();
        while (Tile && !std::dynamic_pointer_cast<SBorder>(Tile)) Tile = Tile->GetParentWidget();
        const FSlateRect Rect = FWidgetDriver::RectOf(Tile);
        for (const FDrawElement& Element : Driver.Viewport().GetDrawList().GetElements())
        {
            // A draw element is matched to the tile by place and size alone, within 0.01. The
            // first rounded box that fits gives the colour.
            if (Element.Kind == EDrawElementKind::RoundedBox && Element.Position.Equals(Rect.GetTopLeft(), 0.01) && Element.Size.Equals(Rect.GetSize(), 0.01))
                return Element.Color;
        }
        return FLinearColor::Transparent;
    }

    // The title panel's texts, top left: the quick-access bar names the mode too.
    TSharedPtr<SWidget> FindInTitle(const char* Text) const { return FindOnePainted(Text, FSlateRect(0.0, 0.0, 960.0, 400.0)); }

    // True when Name has the active fill and the other three tiles have the inactive one. If E lit
    // "회전" but left "이동" lit as well, the result would be false, and so it would for a tile with
    // some third colour.
    bool IsOnlyActiveTile(const char* Name) const
    {
        bool bOk = true;
        for (const char* Tile : {"이동", "회전", "스케일", "인벤토리에 저장"})
        {
            const bool bActive = TileFill(Tile).Equals(ActiveTileFill, 1e-4);
            const bool bInactive = TileFill(Tile).Equals(InactiveTileFill, 1e-4);
            const bool bWanted = FString(Tile) == FString(Name);
            if (!(bWanted ? bActive : bInactive)) bOk = false;
        }
        return bOk;
    }
};
} // namespace

TEST(CreationPanel, OpensAtItsZOrderWithTheTitleTilesFooterAndTheHintOfTheFirstEntry)
{
    FCreationPanelScene Scene;
    ASSERT_NE(Scene.Panel(), nullptr);
    EXPECT_TRUE(Scene.Panel()->IsInViewport());
    for (const char* Text : {"WORLD CREATOR", "C 종료"}) EXPECT_NE(Scene.FindInTitle(Text), nullptr) << Text;
    for (const char* Text : {"이동", "W", "회전", "E", "스케일", "R", "인벤토리에 저장", "오브젝트를 좌클릭해 선택하세요",
                             "Delete 제거  ·  Ctrl+Z 실행 취소  ·  Ctrl+Y / Ctrl+Shift+Z 다시 실행",
                             "이동(W)상태에서 쉬프트 키를 누르고 X,Y,Z축 화살표를 드래그해보세요. 오브젝트가 해당 방향으로 복붙됩니다."})
    {
        EXPECT_NE(Scene.FindOnePainted(Text), nullptr) << Text;
    }
    EXPECT_TRUE(Scene.IsOnlyActiveTile("이동"));
    // Leaving drops the panel; the next entry makes a new one, without the hint of the first entry.
    Scene.Driver.Key(EKeys::C);
    // The tick comes before the checks because the panel's removal is looked for both in the
    // mode's pointer and in the painted texts.
    Scene.TickSeconds(0.1);
    EXPECT_EQ(Scene.Panel(), nullptr);
    EXPECT_EQ(Scene.FindInTitle("WORLD CREATOR"), nullptr);
    Scene.Driver.Key(EKeys::C);
    Scene.TickSeconds(0.1);
    ASSERT_NE(Scene.Panel(), nullptr);
    EXPECT_NE(Scene.FindInTitle("창조모드"), nullptr);
    EXPECT_TRUE(Scene.FindPainted(FString("이동(W)상태에서 쉬프트 키를 누르고 X,Y,Z축 화살표를 드래그해보세요. 오브젝트가 해당 방향으로 복붙됩니다.")).IsEmpty());
}

TEST(CreationPanel, TilesFollowTheToolKeysAndTheStatusLineNamesTheSelection)
{
    FCreationPanelScene Scene;
    Scene.Mode().SetSelectedActor(Scene.AddBench());
    struct FCase
    {
        FKey Key;
        const char* ActiveTile;
    };
    // W comes last on purpose: the mode starts with the move tool, so W as the first case would
    // pass even if the key did nothing.
    const FCase Cases[] = {{EKeys::E, "회전"}, {EKeys::R, "스케일"}, {EKeys::W, "이동"}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ActiveTile);
        Scene.Driver.Key(Case.Key);
        Scene.TickSeconds(0.05);
        EXPECT_TRUE(Scene.IsOnlyActiveTile(Case.ActiveTile));
        // Checked after each key, as changing the tool must not drop the selection.
        EXPECT_NE(Scene.FindOnePainted("선택: SM_Bench"), nullptr);
    }
}

TEST(CreationPanel, TheSaveButtonTogglesTheSaveToolAndTheTilesTakeNoClicks)
{
    FCreationPanelScene Scene;
    AStaticMeshActor* Bench = Scene.AddBench();
    // The rotate tile only shows state. The click on it must leave the starting tool, Translate,
    // in place.
    Scene.Driver.Click(Scene.FindOnePainted("회전"));
    Scene.TickSeconds(0.05);
    EXPECT_EQ(Scene.Mode().CurrentTool, ECorvaneCreationTool::Translate);
    Scene.Mode().SetSelectedActor(Bench);

    Scene.Driver.Click(Scene.FindOnePainted("인벤토리에 저장"));
    Scene.TickSeconds(0.05);
    EXPECT_EQ(Scene.Mode().CurrentTool, ECorvaneCreationTool::SaveToInventory);
    EXPECT_TRUE(Scene.IsOnlyActiveTile("인벤토리에 저장"));
    EXPECT_NE(Scene.FindOnePainted("저장 대상: SM_Bench  ·  인벤토리: I"), nullptr);
    // Clearing the selection keeps the save tool active, so the same line changes from naming the
    // target to asking for a click.
    Scene.Mode().SetSelectedActor(nullptr);
    Scene.TickSeconds(0.05);
    EXPECT_NE(Scene.FindOnePainted("저장할 오브젝트를 좌클릭하세요  ·  인벤토리: I"), nullptr);

    // The second click on the same button goes back to Translate, which was also the tool before
    // the first click.
    Scene.Driver.Click(Scene.FindOnePainted("인벤토리에 저장"));
    Scene.TickSeconds(0.05);
    EXPECT_EQ(Scene.Mode().CurrentTool, ECorvaneCreationTool::Translate);
    EXPECT_TRUE(Scene.IsOnlyActiveTile("이동"));
}

TEST(CreationPanel, ReboundKeysAreNamedWithoutARebuild)
{
    FCreationPanelScene Scene;
    // Begin chooses the action and Apply gives it the key, so the calls go in pairs: K to the
    // creation mode, then J to the inventory.
    Scene.Controller().BeginShortcutCapture(ECorvaneShortcutAction::CreationMode);
    ASSERT_TRUE(Scene.Controller().ApplyCapturedShortcut(EKeys::K));
    Scene.Controller().BeginShortcutCapture(ECorvaneShortcutAction::Inventory);
    ASSERT_TRUE(Scene.Controller().ApplyCapturedShortcut(EKeys::J));
    // The inventory key is part of the save tool's status line. With the move tool and no
    // selection the line is a plain request to select, without a key.
    Scene.Controller().ToggleSaveToInventoryTool();
    Scene.TickSeconds(0.05);
    EXPECT_NE(Scene.FindOnePainted("K 종료"), nullptr);
    EXPECT_NE(Scene.FindOnePainted("저장할 오브젝트를 좌클릭하세요  ·  인벤토리: J"), nullptr);
}

TEST(CreationPanel, SetToolStateClampsAndAPanelWithoutAControllerNamesTheDefaultKeys)
{
    FCreationPanelScene Scene;
    UCorvaneCreationModeWidget* Panel = Scene.Panel();
    // The tool index is held to 0 to 3: -1 becomes 0 and 7 becomes 3, the save tool, which is why
    // the status line below speaks of a save target.
    Panel->SetToolState(-1, FString(), false);
    EXPECT_EQ(Panel->GetTool(), 0);
    Panel->SetToolState(7, FString("SM_Bench"), false);
    EXPECT_EQ(Panel->GetTool(), 3);
    EXPECT_EQ(Panel->MakeStatusLine(), FString("저장 대상: SM_Bench  ·  인벤토리: I"));

    UCorvaneCreationModeWidget* Loose = NewObject<UCorvaneCreationModeWidget>();
    Loose->SetToolState(3, FString(), true);
    EXPECT_EQ(Loose->MakeStatusLine(), FString("저장할 오브젝트를 좌클릭하세요  ·  인벤토리: I"));
    EXPECT_EQ(Loose->MakeCloseLabel().ToString(), FString("C 종료"));
}

TEST(CreationPanel, DraggingTheTitleMovesOnlyTheTitlePanel)
{
    FCreationPanelScene Scene;
    const TSharedPtr<SWidget> Title = Scene.FindInTitle("창조모드");
    const TSharedPtr<SWidget> Tile = Scene.FindOnePainted("이동");
    ASSERT_TRUE(Title && Tile);
    const FVector2D TitleBefore = FWidgetDriver::CenterOf(Title);
    const FVector2D TileBefore = FWidgetDriver::CenterOf(Tile);
    // The title has to stay inside the 960 x 400 area that FindInTitle searches, or the lookup
    // after the drag would find nothing.
    Scene.Driver.Drag(TitleBefore, TitleBefore + FVector2D(300.0, 200.0));
    Scene.TickSeconds(0.05);
    EXPECT_TRUE(FWidgetDriver::CenterOf(Scene.FindInTitle("창조모드")).Equals(TitleBefore + FVector2D(300.0, 200.0), 0.5));
    // The tile gets a tighter tolerance than the title, 0.01 against 0.5, because it must not move
    // at all.
    EXPECT_TRUE(FWidgetDriver::CenterOf(Scene.FindOnePainted("이동")).Equals(TileBefore, 0.01));
}
