// The outdoor level's loading overlay against a faked render time, the welcome toast, and the fall rescue.
#include "FrameTestWorld.h"
#include "WidgetDriver.h"

#include "Menus/CorvaneQuickAccessWidget.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// Builds a frame world on the outdoor map and drives time by ticking, so the overlay, the status
// text and the fall rescue can be checked to within a few frames. No real drawing is needed: floor
// tiles are spawned by name, and MarkRendered stamps them with a render time that the controller
// reads on its next ticks. The status text on the quick-access bar is read back through Status,
// which ties the overlay tests and the rescue tests together. The "-nullrhi" command line keeps
// the overlay from appearing, so the rescue can be tested without waiting for a tile.
FFrameWorldOptions OutdoorOptions(const char* CommandLine)
{
    FFrameWorldOptions Options;
    Options.MapName = FString("Modular_Pellory_Map");
    Options.CommandLine = FString(CommandLine);
    Options.FloorTopZ = 2066.0;
    Options.CharacterLocation = FVector(0.0, 0.0, 2160.0);
    return Options;
}

AStaticMeshActor* SpawnTile(FFrameWorld& Frame, const char* Name, const FVector& Location)
{
    return Frame.World.Spawn<AStaticMeshActor>(FName(Name), FTransform(Location));
}

// The renderer's report that the tile was drawn SecondsAgo before now.
void MarkRendered(FFrameWorld& Frame, AStaticMeshActor* Tile, double SecondsAgo = 0.0)
{
    // The stamp is a fixed world time, so it ages as the frame ticks: a tile marked once is older
    // than 0.5 s after about 30 frames.
    Tile->GetStaticMeshComponent()->SetLastRenderTimeOnScreen(Frame.GetWorld()->GetTimeSeconds() - SecondsAgo);
}

// A missing bar and a hidden status both read as an empty string, so text left in a hidden box
// does not count as shown.
FString Status(const FFrameWorld& Frame)
{
    const UCorvaneQuickAccessWidget* Bar = Frame.Controller->QuickAccessWidget.Get();
    return Bar && Bar->IsStatusVisible() ? Bar->GetStatusText().ToString() : FString();
}

const FString Welcome("Solmaro에 오신 것을 환영합니다 · WASD 이동 · Space 점프 · 우하단 ? 조작 안내");
} // namespace

TEST(FrameLoadingOverlay, LiftsOneSecondAfterANearTileWasSeenRendered)
{
    // The character stands at X 0, Y 0. The far tile is 1900 cm away, while the near one is 1200 *
    // sqrt(2), about 1697 cm, so it is inside 1800 although its X and Y add up to 2400. The two
    // names also differ in case, and the capitalised one must still be recognised.
    FFrameWorld Frame(OutdoorOptions(""));
    AStaticMeshActor* Far = SpawnTile(Frame, "floor_tile_1x1_9", FVector(1900.0, 0.0, 2066.0));
    AStaticMeshActor* Near = SpawnTile(Frame, "Floor_Tile_1x1_1", FVector(1200.0, 1200.0, 2066.0));
    Frame.Start();
    ASSERT_TRUE(Frame.Controller->LoadingOverlay);
    EXPECT_TRUE(Frame.Controller->IsMoveInputIgnored());

    // A tile beyond 1800 cm does not count, nor does a render older than 0.5 s.
    MarkRendered(Frame, Far);
    Frame.TickSeconds(2.0);
    // A negative time means that no floor has been seen yet. The far tile's stamp was fresh during
    // the first half second of these ticks, so its distance is what ruled it out.
    EXPECT_LT(Frame.Controller->FirstFloorRenderTime, 0.0f);
    MarkRendered(Frame, Near, 0.6);
    Frame.Tick();
    EXPECT_LT(Frame.Controller->FirstFloorRenderTime, 0.0f);

    MarkRendered(Frame, Near);
    Frame.Tick();
    const float SeenAt = Frame.Controller->FirstFloorRenderTime;
    ASSERT_GE(SeenAt, 0.0f);
    // 58 + 1 + 1 frames make the full second at 60 frames a second: the overlay must still be
    // there after 59 and gone after 60. The tile's stamp is over 0.5 s old by then, so one
    // sighting is enough to start the countdown.
    Frame.Tick(58);
    EXPECT_TRUE(Frame.Controller->LoadingOverlay);
    Frame.Tick(1);
    EXPECT_TRUE(Frame.Controller->LoadingOverlay);
    Frame.Tick(1);
    EXPECT_FALSE(Frame.Controller->LoadingOverlay);
    EXPECT_FALSE(Frame.Controller->IsMoveInputIgnored());
    EXPECT_FALSE(Frame.Controller->IsLookInputIgnored());
    EXPECT_EQ(Status(Frame).ToUtf8(), Welcome.ToUtf8());

    // The welcome stays 7 s.
    Frame.TickSeconds(6.9);
    EXPECT_EQ(Status(Frame).ToUtf8(), Welcome.ToUtf8());
    Frame.TickSeconds(0.2);
    EXPECT_TRUE(Status(Frame).IsEmpty());
}

TEST(FrameLoadingOverlay, CoversTheScreenThenLeavesTheWelcomeOnTheBar)
{
    // Declared before the frame, so the driver exists when the controller adds its widgets and is
    // destroyed after it.
    FWidgetDriver Driver;
    FFrameWorld Frame(OutdoorOptions(""));
    AStaticMeshActor* Tile = SpawnTile(Frame, "floor_tile_1x1_1", FVector(0.0, 0.0, 2066.0));
    Frame.Start();
    Driver.Tick();
    // This array holds shared pointers, so the overlay widget stays alive after the controller
    // drops it. The later text search therefore shows that it left the viewport.
    const TArray<TSharedPtr<SWidget>> Layers = Driver.Viewport().GetViewportWidgets();
    ASSERT_FALSE(Layers.IsEmpty());
    EXPECT_EQ(Layers.Last(), Frame.Controller->LoadingOverlay);
    EXPECT_TRUE(Driver.FindByText(FString("정원을 준비하고 있어요...")));
    const TSharedPtr<SWidget> StatusBox = Driver.FindByTag(UCorvaneQuickAccessWidget::StatusBoxTag);
    ASSERT_TRUE(StatusBox);
    EXPECT_FALSE(StatusBox->GetVisibility().IsVisible());

    MarkRendered(Frame, Tile);
    // 1.1 s is 66 frames, enough for one to see the tile and 60 more to lift the overlay.
    Frame.TickSeconds(1.1);
    Driver.Tick();
    EXPECT_FALSE(Driver.FindByText(FString("정원을 준비하고 있어요...")));
    EXPECT_TRUE(StatusBox->GetVisibility().IsVisible());
    EXPECT_TRUE(Driver.FindByText(Welcome));
}

TEST(FrameLoadingOverlay, GivesUpWhenNoTileIsEverSeen)
{
    FFrameWorld Frame(OutdoorOptions(""));
    Frame.Start();
    Frame.TickSeconds(19.9);
    EXPECT_TRUE(Frame.Controller->LoadingOverlay);
    // The total is now 20.1 s, just past the point where waiting for a tile ends and movement is
    // given back.
    Frame.TickSeconds(0.2);
    EXPECT_FALSE(Frame.Controller->LoadingOverlay);
    EXPECT_FALSE(Frame.Controller->IsMoveInputIgnored());
}

TEST(FrameLoadingOverlay, OnlyOnTheOutdoorMapAndNeverUnderNullRhi)
{
    const struct
    {
        const char* Map;
        // Each case breaks one condition alone: another map with rendering, then the outdoor map
        // without it.
        const char* CommandLine;
    } Cases[] = {{"ModernArtMuseum", ""}, {"Modular_Pellory_Map", "-nullrhi"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        FFrameWorldOptions Options = OutdoorOptions(Case.CommandLine);
        Options.MapName = FString(Case.Map);
        FFrameWorld Frame(Options);
        Frame.Start();
        EXPECT_FALSE(Frame.Controller->LoadingOverlay);
        EXPECT_FALSE(Frame.Controller->IsMoveInputIgnored());
        // A welcome lasts 7 s, so one shown during these 2 s would still be on the bar.
        Frame.TickSeconds(2.0);
        EXPECT_TRUE(Status(Frame).IsEmpty());
    }
}

TEST(FrameFallRescue, ReturnsTheCharacterToTheEntry)
{
    FFrameWorld Frame(OutdoorOptions("-nullrhi"));
    Frame.Start();
    ASSERT_NE(Frame.Controller->ControlledCharacter, nullptr);
    // The first bind on the outdoor map puts the character at the entry.
    EXPECT_NEAR(Frame.Character->GetActorLocation().X, 0.0, 1e-6);
    EXPECT_NEAR(Frame.Character->GetActorRotation().Yaw, 90.0, 1e-6);

    // An arm length far from the default makes the reset to 300 visible after the rescue.
    Frame.Controller->DesiredArmLength = 7000.0f;
    Frame.Character->SetActorLocation(FVector(8000.0, 0.0, 1000.0));
    Frame.Tick();
    EXPECT_GT(Frame.Character->GetActorLocation().X, 7000.0);
    Frame.TickSeconds(3.0);
    EXPECT_NEAR(Frame.Character->GetActorLocation().X, 0.0, 1.0);
    EXPECT_NEAR(Frame.Character->GetActorLocation().Y, 0.0, 1.0);
    EXPECT_GT(Frame.Character->GetActorLocation().Z, 2000.0);
    EXPECT_FLOAT_EQ(Frame.Controller->DesiredArmLength, 300.0f);
    EXPECT_DOUBLE_EQ(Frame.Controller->CameraOrbitRotation.Pitch, -20.0);
    EXPECT_DOUBLE_EQ(Frame.Controller->CameraOrbitRotation.Yaw, 90.0);
    EXPECT_EQ(Status(Frame).ToUtf8(), "정원 밖으로 떨어져 입구로 돌아왔어요");
    // Counted from the end of the 3 s run, not from the rescue itself, which came somewhere within
    // it.
    Frame.TickSeconds(5.1);
    EXPECT_TRUE(Status(Frame).IsEmpty());
}

TEST(FrameFallRescue, WaitsForTheOverlayAndStaysOffOtherMaps)
{
    const struct
    {
        const char* Map;
        const char* CommandLine;
    } Cases[] = {{"Modular_Pellory_Map", ""}, {"ModernArtMuseum", "-nullrhi"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        FFrameWorldOptions Options = OutdoorOptions(Case.CommandLine);
        Options.MapName = FString(Case.Map);
        FFrameWorld Frame(Options);
        Frame.Start();
        Frame.Character->SetActorLocation(FVector(8000.0, 0.0, 300.0));
        Frame.TickSeconds(0.5);
        EXPECT_GT(Frame.Character->GetActorLocation().X, 7000.0);
    }
}
