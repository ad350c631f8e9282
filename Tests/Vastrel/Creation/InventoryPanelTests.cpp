// The inventory through the user's path on a running frame: the panel opened by its bound key, objects stored
// with the save tool, cards dragged onto the floor with their preview following the cursor, drags cancelled by
// Esc and by a drop on the panel, and the panel's texts.
#include "InventoryTestScene.h"

#include "Creation/CorvaneInventoryPanelStyle.h"
#include "Creation/CorvaneInventorySlots.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/SBorder.h"
#include "UI/SScrollBox.h"
#include "UI/STextBlock.h"
#include "World/ActorIterator.h"

#include <gtest/gtest.h>

using namespace InventoryTest;

namespace
{
const FName CreationObjectTag("Corvane.CreationObject");

TArray<ACorvaneCreatedProp*> PlacedBenches(const FInventoryScene& Scene)
{
    TArray<ACorvaneCreatedProp*> Found;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(Scene.Frame.GetWorld()))
    {
        const UStaticMesh* Mesh = Prop->GetStaticMeshComponent()->GetStaticMesh();
        if (Prop->ActorHasTag(CreationObjectTag) && Mesh && Mesh->GetName() == FString("SM_Bench")) Found.Add(Prop);
    }
    return Found;
}

double BoundsBottom(const AActor& Actor)
{
    FVector Origin;
    FVector Extent;
    Actor.GetActorBounds(false, Origin, Extent);
    return Origin.Z - Extent.Z;
}

// A floor point on the right of the screen, clear of the panel on the left.
const FVector FloorPoint(900.0, 250.0, 0.0);

TSharedPtr<SBorder> PaintedBorderWith(const FInventoryScene& Scene, const FSlateBrush* Brush)
{
    for (const TSharedPtr<SBorder>& Border : Scene.Driver.FindAll<SBorder>())
        if (Border->GetBorderImage() == Brush && FMenusScene::IsPainted(Border)) return Border;
    return nullptr;
}

const FIntPoint WindowSizes[] = {FIntPoint(1280, 720), FIntPoint(1920, 1080)};

// The panel opened with its key on a viewport of Size.
void OpenThePanelAt(FInventoryScene& Scene, const FIntPoint& Size)
{
    Scene.Driver.SetViewportSize(Size);
    Scene.Driver.Key(EKeys::I);
    Scene.TickSeconds(0.05);
    EXPECT_TRUE(Scene.Controller().bInventoryPanelOpen);
}

void ExpectInside(const TSharedPtr<SWidget>& Inner, const TSharedPtr<SWidget>& Outer, const char* What)
{
    ASSERT_NE(Inner, nullptr) << What;
    ASSERT_NE(Outer, nullptr) << What;
    const FSlateRect In = FWidgetDriver::RectOf(Inner);
    const FSlateRect Out = FWidgetDriver::RectOf(Outer);
    constexpr double Tolerance = 0.5;
    EXPECT_GE(In.Left, Out.Left - Tolerance) << What;
    EXPECT_GE(In.Top, Out.Top - Tolerance) << What;
    EXPECT_LE(In.Right, Out.Right + Tolerance) << What;
    EXPECT_LE(In.Bottom, Out.Bottom + Tolerance) << What;
}
// The painted widgets of type T in the panel's own tree.
template <typename T> TArray<TSharedPtr<T>> PaintedInPanel(const FInventoryScene& Scene)
{
    TArray<TSharedPtr<T>> Found;
    TArray<SWidget*> Pending{Scene.Panel()->GetCachedWidget().get()};
    while (!Pending.IsEmpty())
    {
        SWidget* Widget = Pending.Pop();
        if (!Widget) continue;
        if (TSharedPtr<T> Typed = std::dynamic_pointer_cast<T>(Widget->AsShared()); Typed && FMenusScene::IsPainted(Typed)) Found.Add(Typed);
        for (int32 Index = 0; Index < Widget->GetNumChildren(); ++Index) Pending.Add(Widget->GetChildAt(Index));
    }
    return Found;
}

// Glyph bitmaps are whole pixels around pen positions that are not.
constexpr double InkTolerance = 1.0;

bool Holds(const FSlateRect& Box, const FSlateRect& Ink)
{
    return Ink.Left >= Box.Left - InkTolerance && Ink.Top >= Box.Top - InkTolerance && Ink.Right <= Box.Right + InkTolerance &&
           Ink.Bottom <= Box.Bottom + InkTolerance;
}

bool Meets(const FSlateRect& Box, const FSlateRect& Ink)
{
    const FSlateRect Overlap = Box.IntersectionWith(Ink);
    return Overlap.GetSize().X > InkTolerance && Overlap.GetSize().Y > InkTolerance;
}

// No text run of the panel crosses the edge of one of the panel's boxes (borders): each lies wholly inside a box
// or wholly outside it, so a line that runs past the bottom of its box is caught. Returns how many runs were checked.
int32 ExpectNoTextCrossesABox(const FInventoryScene& Scene)
{
    TArray<FSlateRect> Boxes;
    for (const TSharedPtr<SBorder>& Border : PaintedInPanel<SBorder>(Scene)) Boxes.Add(FWidgetDriver::RectOf(Border));
    const TSharedPtr<SBorder> Body = PaintedBorderWith(Scene, CorvaneInventoryPanel::PanelBodyBrush());
    if (!Body) return 0;
    const FSlateRect Panel = FWidgetDriver::RectOf(Body);
    int32 Checked = 0;
    for (const FWidgetDriver::FTextInk& Run : Scene.Driver.PaintedTextInk())
    {
        if (!Panel.ContainsPoint(Run.Pen)) continue;
        ++Checked;
        for (const FSlateRect& Box : Boxes)
        {
            EXPECT_TRUE(Holds(Box, Run.Ink) || !Meets(Box, Run.Ink))
                << "text drawn over " << Run.Ink.Left << "," << Run.Ink.Top << " - " << Run.Ink.Right << "," << Run.Ink.Bottom << " crosses the box "
                << Box.Left << "," << Box.Top << " - " << Box.Right << "," << Box.Bottom;
        }
    }
    return Checked;
}
} // namespace

TEST(InventoryPanel, OpensWithItsBoundKeyAndWithAReboundKey)
{
    FInventoryScene Scene;
    Scene.Driver.Key(EKeys::I);
    Scene.TickSeconds(0.05);
    ASSERT_TRUE(Scene.Controller().bInventoryPanelOpen);
    ASSERT_NE(Scene.Panel(), nullptr);
    EXPECT_TRUE(Scene.Panel()->IsInViewport());
    for (const char* Text : {"맵 오브젝트와 GLB 보관함", "파일 추가", "오브젝트 슬롯", "0개", "아직 인벤토리에 파일이 없습니다.",
                             "'파일 추가'를 눌러 GLB를 인벤토리 슬롯으로 등록하세요.", "슬롯 드래그 → 화면의 바닥이나 평면에 놓기 → 해당 위치에 즉시 배치"})
    {
        EXPECT_NE(Scene.FindOnePainted(Text), nullptr) << Text;
    }
    // The close button.
    Scene.Driver.Click(Scene.FindOnePainted("×"));
    Scene.TickSeconds(0.05);
    EXPECT_FALSE(Scene.Controller().bInventoryPanelOpen);
    EXPECT_FALSE(Scene.Panel()->IsInViewport());

    Scene.Controller().BeginShortcutCapture(ECorvaneShortcutAction::Inventory);
    ASSERT_TRUE(Scene.Controller().ApplyCapturedShortcut(EKeys::J));
    Scene.Driver.Key(EKeys::I);
    Scene.TickSeconds(0.05);
    EXPECT_FALSE(Scene.Controller().bInventoryPanelOpen);
    Scene.Driver.Key(EKeys::J);
    Scene.TickSeconds(0.05);
    EXPECT_TRUE(Scene.Controller().bInventoryPanelOpen);
    Scene.Driver.Key(EKeys::J);
    Scene.TickSeconds(0.05);
    EXPECT_FALSE(Scene.Controller().bInventoryPanelOpen);
}

TEST(InventoryPanel, TheEmptyStateCardFitsItsSectionAtEitherWindowSize)
{
    for (const FIntPoint& Size : WindowSizes)
    {
        SCOPED_TRACE(Size.X);
        FInventoryScene Scene;
        OpenThePanelAt(Scene, Size);
        ASSERT_TRUE(Scene.Controller().bInventoryPanelOpen);
        const TSharedPtr<SBorder> Card = PaintedBorderWith(Scene, CorvaneInventoryPanel::EmptyCardBrush());
        const TSharedPtr<SScrollBox> CardArea = Scene.Driver.Find<SScrollBox>();
        ExpectInside(Card, CardArea, "the card in the cards' section");
        ExpectInside(Card, PaintedBorderWith(Scene, CorvaneInventoryPanel::PanelBodyBrush()), "the card in the panel");
        ExpectInside(Scene.FindOnePainted("아직 인벤토리에 파일이 없습니다."), Card, "the first line in the card");
        ExpectInside(Scene.FindOnePainted("'파일 추가'를 눌러 GLB를 인벤토리 슬롯으로 등록하세요."), Card, "the second line in the card");
        if (!Card || !CardArea) continue;
        // It takes the section's width, less its slot's margins, rather than shrinking to its texts.
        EXPECT_GT(FWidgetDriver::RectOf(Card).GetSize().X, 0.97 * FWidgetDriver::RectOf(CardArea).GetSize().X);
    }
}

// Every text of the panel (header, description, add section, cards, footer) is drawn inside its box on a small and
// on a large screen, whatever the panel's scale makes of the type sizes.
TEST(InventoryPanel, EveryTextIsDrawnInsideItsBoxAtEitherWindowSize)
{
    for (const FIntPoint& Size : WindowSizes)
    {
        SCOPED_TRACE(Size.X);
        FInventoryScene Scene;
        OpenThePanelAt(Scene, Size);
        EXPECT_GE(ExpectNoTextCrossesABox(Scene), 8) << "the empty panel's texts";
        Scene.StoreWithTheSaveTool(Scene.AddBench("Bench_01", FVector(700.0, -250.0, 0.0)));
        // Creation mode's tool bar and the toast lie over the panel's corner at the small size: both go first.
        Scene.Controller().ToggleCreationMode();
        Scene.TickSeconds(3.0);
        ASSERT_EQ(Scene.Controller().InventoryFiles.Num(), 1);
        ASSERT_TRUE(Scene.Controller().bInventoryPanelOpen);
        ASSERT_FALSE(Scene.Controller().IsCreationModeActive());
        EXPECT_GE(ExpectNoTextCrossesABox(Scene), 10) << "the panel's texts with a card";
    }
}

// The status line and the quick-access toast share the bottom centre: the line stands above the toast while it shows.
TEST(InventoryPanel, TheStatusLineStandsClearOfTheToast)
{
    for (const FIntPoint& Size : WindowSizes)
    {
        SCOPED_TRACE(Size.X);
        FInventoryScene Scene;
        OpenThePanelAt(Scene, Size);
        const char* Hint = "GLB 미리보기 준비가 완료되었습니다.";
        Scene.Controller().SetInventoryHint(FText::FromString(FString(Hint)), 0.0f);
        Scene.Controller().ShowToast(FText::FromString(FString("공간을 저장했습니다.")), true);
        Scene.Driver.Tick();
        const TSharedPtr<SWidget> Line = Scene.FindOnePainted(Hint);
        const TSharedPtr<SWidget> Toast = Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::StatusBoxTag);
        ASSERT_TRUE(Line && FMenusScene::IsPainted(Toast));
        EXPECT_TRUE(FWidgetDriver::RectOf(Line->GetParentWidget()).IntersectionWith(FWidgetDriver::RectOf(Toast)).IsEmpty());
    }
}

TEST(InventoryPanel, AStoredBenchGetsACardAndDragsOntoTheFloorAsOftenAsWanted)
{
    FInventoryScene Scene;
    AStaticMeshActor* Bench = Scene.AddBench("Bench_01", FVector(700.0, -250.0, 0.0));
    Scene.StoreWithTheSaveTool(Bench);
    ASSERT_EQ(Scene.Controller().InventoryFiles.Num(), 1);
    EXPECT_TRUE(IsValid(Bench) && !Bench->IsHidden()) << "storing leaves the object in the level";
    // The save tool opens the panel; the toast tells how the quiet save went (both outcomes are the entry tests').
    ASSERT_TRUE(Scene.Controller().bInventoryPanelOpen);
    const bool bToastShown = Scene.FindOnePainted("오브젝트를 인벤토리에 저장했습니다. I 키로 열 수 있습니다.") || Scene.FindOnePainted("인벤토리에 추가했습니다. Ctrl+S로 저장해 주세요.");
    EXPECT_TRUE(bToastShown);
    for (const char* Text : {"SM_Bench", "MAP", "정원", "드래그해서 배치", "1개"}) EXPECT_NE(Scene.FindOnePainted(Text), nullptr) << Text;

    // While the card is dragged the preview stands under the cursor, inert.
    const TSharedPtr<SWidget> Card = Scene.FindCard("SM_Bench");
    ASSERT_NE(Card, nullptr);
    const FVector2D Target = Scene.PixelOf(FloorPoint);
    Scene.Driver.Press(FWidgetDriver::CenterOf(Card));
    for (int32 Step = 1; Step <= 12; ++Step) Scene.Driver.MoveTo(FMath::Lerp(FWidgetDriver::CenterOf(Card), Target, Step / 12.0));
    Scene.TickSeconds(0.02);
    ASSERT_TRUE(Scene.Controller().bInventoryDragActive);
    // Weak: the world frees the preview after the drop, and the test looks at it then.
    const TWeakObjectPtr<AActor> Preview = Scene.Controller().InventoryMapPreviewActor.Get();
    ASSERT_TRUE(Preview.IsValid());
    EXPECT_FALSE(Preview->IsHidden());
    EXPECT_FALSE(Preview->ActorHasTag(CreationObjectTag)) << "a preview is no object of the space";
    EXPECT_NEAR(Preview->GetActorLocation().X, FloorPoint.X, 2.0);
    EXPECT_NEAR(Preview->GetActorLocation().Y, FloorPoint.Y, 2.0);
    EXPECT_NEAR(BoundsBottom(*Preview), 1.0, 1e-3);
    EXPECT_TRUE(FSlateApplication::Get().IsDragDropping());
    Scene.Driver.Release(Target);
    Scene.TickSeconds(0.05);

    TArray<ACorvaneCreatedProp*> Placed = PlacedBenches(Scene);
    ASSERT_EQ(Placed.Num(), 1);
    EXPECT_NEAR(Placed[0]->GetActorLocation().X, FloorPoint.X, 2.0);
    EXPECT_NEAR(BoundsBottom(*Placed[0]), 1.0, 1e-3);
    EXPECT_TRUE(Placed[0]->GetActorQuat().Equals(Bench->GetActorQuat(), 1e-6));
    EXPECT_FALSE(IsValid(Preview.Get())) << "the preview goes with the drop";
    EXPECT_FALSE(Scene.Controller().bInventoryDragActive);
    EXPECT_NE(Scene.FindOnePainted("맵 오브젝트를 배치했습니다. Ctrl+S로 공간을 저장하세요."), nullptr);

    Scene.DragCardTo("SM_Bench", Scene.PixelOf(FloorPoint + FVector(0.0, 150.0, 0.0)));
    Scene.DragCardTo("SM_Bench", Scene.PixelOf(FloorPoint + FVector(0.0, -150.0, 0.0)));
    EXPECT_EQ(PlacedBenches(Scene).Num(), 3);
    EXPECT_EQ(Scene.Controller().InventoryFiles.Num(), 1) << "the entry stays";
}

TEST(InventoryPanel, EscAndADropOnThePanelEndTheDragWithNothingPlaced)
{
    FInventoryScene Scene;
    Scene.StoreWithTheSaveTool(Scene.AddBench("Bench_01", FVector(700.0, -250.0, 0.0)));
    ASSERT_TRUE(Scene.Controller().bInventoryPanelOpen);
    const FVector2D CardCentre = FWidgetDriver::CenterOf(Scene.FindCard("SM_Bench"));

    Scene.Driver.Press(CardCentre);
    Scene.Driver.MoveTo(CardCentre + FVector2D(40.0, 0.0));
    Scene.Driver.MoveTo(Scene.PixelOf(FloorPoint));
    ASSERT_TRUE(Scene.Controller().bInventoryDragActive);
    const TWeakObjectPtr<AActor> Preview = Scene.Controller().InventoryMapPreviewActor.Get();
    ASSERT_TRUE(Preview.IsValid());
    Scene.Driver.Key(EKeys::Escape);
    Scene.TickSeconds(0.02);
    EXPECT_FALSE(Scene.Controller().bInventoryDragActive);
    EXPECT_FALSE(IsValid(Preview.Get()));
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen) << "Esc went to the drag";
    Scene.Driver.Release(Scene.PixelOf(FloorPoint));
    Scene.TickSeconds(0.02);
    EXPECT_TRUE(PlacedBenches(Scene).IsEmpty());

    // Released over the panel's own card area.
    Scene.DragCardTo("SM_Bench", CardCentre + FVector2D(120.0, 260.0));
    EXPECT_FALSE(Scene.Controller().bInventoryDragActive);
    EXPECT_EQ(Scene.Controller().InventoryMapPreviewActor.Get(), nullptr);
    EXPECT_TRUE(PlacedBenches(Scene).IsEmpty());
}

TEST(InventoryPanel, RefusedDragsAndDropsSayWhyOnTheStatusLine)
{
    FInventoryScene Scene;
    Scene.StoreWithTheSaveTool(Scene.AddBench("Bench_01", FVector(700.0, -250.0, 0.0)));
    // Into the sky: no surface under the cursor.
    Scene.DragCardTo("SM_Bench", FVector2D(1500.0, 40.0));
    EXPECT_NE(Scene.FindOnePainted("바닥이나 평평한 표면 위에 놓아 주세요."), nullptr);
    EXPECT_TRUE(PlacedBenches(Scene).IsEmpty());
    // The hint clears itself after 4 s.
    Scene.TickSeconds(4.1);
    EXPECT_TRUE(Scene.FindPainted(FString("바닥이나 평평한 표면 위에 놓아 주세요.")).IsEmpty());

    // A mesh that no longer loads: no preview, so no drag and no decorator.
    Scene.Controller().InventoryFiles[0].StaticMeshPath = FSoftObjectPath("/Game/InventoryTests/SM_Gone.SM_Gone");
    Scene.Panel()->RefreshInventorySlots();
    Scene.TickSeconds(0.02);
    Scene.DragCardTo("SM_Bench", Scene.PixelOf(FloorPoint));
    EXPECT_FALSE(Scene.Controller().bInventoryDragActive);
    EXPECT_NE(Scene.FindOnePainted("맵 오브젝트를 불러오지 못했습니다."), nullptr);
    EXPECT_TRUE(Scene.FindPainted(FString("반투명 모델 미리보기")).IsEmpty());
}

TEST(InventoryPanel, CardTextsAndTheStatusLineFollowTheController)
{
    struct FCase
    {
        int64 Bytes;
        const char* Subtitle;
    };
    const FCase Cases[] = {{1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {2048, "2.0 KB"}, {5 * 1048576 + 104858, "5.1 MB"}};
    for (const FCase& Case : Cases)
    {
        FCorvaneInventoryFileEntry Entry;
        Entry.SourceFile = FString("/home/user/Models/Chair.glb");
        Entry.FileSizeBytes = Case.Bytes;
        EXPECT_EQ(UCorvaneObjectPlacementWidget::MakeSlotSubtitle(Entry).ToString(), FString(Case.Subtitle));
        EXPECT_EQ(UCorvaneObjectPlacementWidget::MakeSlotSourcePath(Entry), Entry.SourceFile);
    }
    FCorvaneInventoryFileEntry Both;
    Both.StaticMeshPath = FSoftObjectPath("/Game/Props/SM_Bench.SM_Bench");
    EXPECT_EQ(UCorvaneObjectPlacementWidget::MakeSlotSubtitle(Both).ToString(), FString("정원"));
    EXPECT_EQ(UCorvaneObjectPlacementWidget::MakeSlotSourcePath(Both), FString("/Game/Props/SM_Bench.SM_Bench"));
    Both.ActorClassPath = FSoftObjectPath("/Game/Props/BP_Lamp.BP_Lamp_C");
    EXPECT_EQ(UCorvaneObjectPlacementWidget::MakeSlotSourcePath(Both), FString("/Game/Props/BP_Lamp.BP_Lamp_C"));

    FInventoryScene Scene;
    Scene.Controller().SetInventoryHint(FText::FromString(FString("힌트 하나")), 0.0f);
    Scene.Controller().ToggleInventoryPanel();
    Scene.TickSeconds(0.05);
    EXPECT_NE(Scene.FindOnePainted("힌트 하나"), nullptr) << "a hint set before opening shows";
    // A long title ends in an ellipsis inside its card; a right press starts no drag.
    FCorvaneInventoryFileEntry Long = Both;
    Long.DisplayName = FText::FromString(FString("SM_A_Very_Long_Bench_Name_That_Does_Not_Fit_On_One_Card_At_All"));
    Scene.Controller().InventoryFiles.Add(Long);
    Scene.Panel()->RefreshInventorySlots();
    Scene.TickSeconds(0.05);
    const TSharedPtr<SCorvaneInventorySlot> Card = Scene.Driver.Find<SCorvaneInventorySlot>();
    ASSERT_NE(Card, nullptr);
    const TSharedPtr<SWidget> Title = Scene.FindOnePainted("SM_A_Very_Long_Bench_Name_That_Does_Not_Fit_On_One_Card_At_All");
    ASSERT_NE(Title, nullptr);
    EXPECT_LE(FWidgetDriver::RectOf(Title).Right, FWidgetDriver::RectOf(Card).Right);
    Scene.Driver.Drag(FWidgetDriver::CenterOf(Card), Scene.PixelOf(FloorPoint), 8, EKeys::RightMouseButton);
    EXPECT_FALSE(Scene.Controller().bInventoryDragActive);
    Scene.Controller().ClearInventoryHint();
    Scene.TickSeconds(0.05);
    EXPECT_TRUE(Scene.FindPainted(FString("힌트 하나")).IsEmpty());
}
