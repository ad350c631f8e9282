// The lighting panel on the viewport, driven by real input: opening and closing through the controller, the
// sliders reaching the setters and showing the stored values, the preset highlight, the grade switch, the
// header drag with its 18-unit margin, and the panel's keys.
#include "LightingPanelWorld.h"

#include "Menus/CorvaneShortcutAction.h"
#include "Object/ObjectGlobals.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SOverlay.h"
#include "World/PostProcessVolume.h"

#include <cmath>

namespace
{
using FController = ACorvanePlayerController;

bool IsOnViewport(const FLightingPanelWorld& World)
{
    const UCorvaneLightingPanelWidget* Panel = World.Panel();
    return Panel && Panel->IsInViewport();
}
} // namespace

TEST(AtmosphereLightingPanel, TheToggleOpensThePanelAboveTheBarAndClosingKeepsTheObject)
{
    FLightingPanelWorld World;
    UCorvaneLightingPanelWidget* Panel = World.Panel();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(World.Controller().bLightingPanelOpen);
    EXPECT_EQ(World.Driver.Viewport().GetViewportWidgets().Last(), Panel->GetCachedWidget());
    EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_TRUE(World.Controller().bShowMouseCursor);
    // Opened on the controller's values: the startup look's saturation.
    EXPECT_EQ(World.ValueOf("채도"), FString("130%"));

    // The close button.
    World.Driver.Click(World.Find("×"));
    EXPECT_FALSE(World.Controller().bLightingPanelOpen);
    EXPECT_FALSE(Panel->IsInViewport());
    EXPECT_EQ(World.Panel(), Panel);

    // A setter while closed refreshes a panel without widgets.
    World.Controller().SetPostSaturationPercent(80.0f);
    World.Controller().ToggleLightingPanel();
    World.Driver.Tick();
    EXPECT_EQ(World.Panel(), Panel);
    EXPECT_TRUE(Panel->IsInViewport());
    EXPECT_EQ(World.ValueOf("채도"), FString("80%"));

    World.Controller().ToggleLightingPanel();
    EXPECT_FALSE(IsOnViewport(World));
    EXPECT_FALSE(World.Controller().bLightingPanelOpen);
}

TEST(AtmosphereLightingPanel, NothingOpensWithoutTheCharacter)
{
    FWidgetDriver Driver;
    FFrameWorldOptions Options;
    Options.bSpawnCharacter = false;
    FFrameWorld Frame(Options);
    Frame.Start();
    Frame.Controller->ToggleLightingPanel();
    EXPECT_EQ(Frame.Controller->LightingPanel, nullptr);
    EXPECT_FALSE(Frame.Controller->bLightingPanelOpen);
}

TEST(AtmosphereLightingPanel, ASliderCallsItsSetterWithTheValueAtItsPosition)
{
    struct FCase
    {
        const char* Label;
        double Position;
        float FController::*Member;
        float Expected;
        const char* Text;
    } const Cases[] = {
        {"태양 고도", 0.5, &FController::SunElevationDegrees, 42.0f, "42°"},
        {"태양 고도", 0.0, &FController::SunElevationDegrees, -5.0f, "-5°"},
        {"태양 고도", 1.0, &FController::SunElevationDegrees, 89.0f, "89°"},
        {"하늘 색온도", 0.5, &FController::SkyTemperatureKelvin, 8250.0f, "8250K"},
        {"빛의 세기", 1.0, &FController::SunIntensityPercent, 300.0f, "300%"},
        // 360 degrees is a full turn: the setter keeps 0.
        {"태양 방위각", 1.0, &FController::SunAzimuthDegrees, 0.0f, "0°"},
        {"대비", 0.0, &FController::PostContrastPercent, 50.0f, "50%"},
        {"색조", 1.0, &FController::PostTintAmount, 100.0f, "100"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Label) + " at " + std::to_string(Case.Position));
        FLightingPanelWorld World;
        World.Controller().SetTimePreset(1);
        const TSharedPtr<SSlider> Slider = World.SliderOf(Case.Label);
        ASSERT_TRUE(Slider);
        World.ScrollToShow(Slider);
        World.Driver.Click(World.SliderPoint(Slider, Case.Position));
        EXPECT_FLOAT_EQ(World.Controller().*Case.Member, Case.Expected);
        EXPECT_EQ(World.ValueOf(Case.Label), FString(Case.Text));
        // Any slider makes the look custom.
        EXPECT_EQ(World.Controller().TimePreset, -1);
        EXPECT_EQ(World.Controller().SeasonPreset, -1);
    }
}

TEST(AtmosphereLightingPanel, TheShadowSliderSnapsToTheWholeDegreeItsSetterStores)
{
    FLightingPanelWorld World;
    const TSharedPtr<SSlider> Slider = World.SliderOf("그림자 각도");
    ASSERT_TRUE(Slider);
    // The level's own angle shows with its decimal.
    EXPECT_EQ(World.ValueOf("그림자 각도"), FString("0.5°"));

    // A press at the left end takes the keyboard focus; one arrow step is half a degree.
    World.Driver.Click(World.SliderPoint(Slider, 0.0));
    EXPECT_FLOAT_EQ(World.Controller().ShadowSourceAngleDegrees, 0.0f);
    World.Driver.Key(EKeys::Right);
    EXPECT_FLOAT_EQ(World.Controller().ShadowSourceAngleDegrees, 1.0f);
    EXPECT_FLOAT_EQ(Slider->GetValue(), 1.0f / 60.0f);
    EXPECT_EQ(World.ValueOf("그림자 각도"), FString("1.0°"));
}

TEST(AtmosphereLightingPanel, TheSlidersFollowTheControllerWithoutCallingItsSetters)
{
    FLightingPanelWorld World;
    World.Controller().SetSunIntensityPercent(150.0f);
    EXPECT_FLOAT_EQ(World.SliderOf("빛의 세기")->GetValue(), 0.5f);
    EXPECT_EQ(World.ValueOf("빛의 세기"), FString("150%"));

    // A preset moves every slider; had the moves reached the setters, the look would be custom again.
    World.Controller().SetTimePreset(3);
    EXPECT_EQ(World.Controller().TimePreset, 3);
    EXPECT_EQ(World.Controller().SeasonPreset, 1);
    EXPECT_FLOAT_EQ(World.SliderOf("태양 고도")->GetValue(), 0.0f);
    EXPECT_EQ(World.ValueOf("태양 고도"), FString("-5°"));
    EXPECT_EQ(World.ValueOf("빛의 세기"), FString("10%"));
    EXPECT_EQ(World.ValueOf("대비"), FString("112%"));
    EXPECT_EQ(World.ValueOf("온도"), FString("20"));
}

TEST(AtmosphereLightingPanel, PresetButtonsHighlightTheControllersPresets)
{
    FLightingPanelWorld World;
    const FSlateBrush* Idle = World.PresetBrush("아침");
    ASSERT_NE(Idle, nullptr);
    const char* const Labels[] = {"아침", "낮", "노을", "밤", "봄", "여름", "가을", "겨울"};
    const auto Highlighted = [&World, &Labels, Idle] {
        FString Names;
        for (const char* Label : Labels)
        {
            if (World.PresetBrush(Label) != Idle) Names += FString(Label) + FString(" ");
        }
        return Names;
    };
    EXPECT_EQ(Highlighted(), FString(""));

    // Night while the season is custom brings Summer along.
    World.Driver.Click(World.Find("밤"));
    EXPECT_EQ(World.Controller().TimePreset, 3);
    EXPECT_EQ(World.Controller().SeasonPreset, 1);
    EXPECT_EQ(Highlighted(), FString("밤 여름 "));

    World.Driver.Click(World.Find("겨울"));
    EXPECT_EQ(Highlighted(), FString("밤 겨울 "));
    EXPECT_FLOAT_EQ(World.Controller().SkyTemperatureKelvin, 9000.0f);

    // Set from code, the highlight follows on the next paint.
    World.Controller().SetTimePreset(0);
    World.Driver.Tick();
    EXPECT_EQ(Highlighted(), FString("아침 겨울 "));

    const TSharedPtr<SSlider> Slider = World.SliderOf("빛의 세기");
    World.Driver.Click(World.SliderPoint(Slider, 0.5));
    EXPECT_EQ(Highlighted(), FString(""));
}

TEST(AtmosphereLightingPanel, TheGradeSwitchTurnsThePostProcessOffAndOn)
{
    FLightingPanelWorld World;
    const TSharedPtr<SWidget> Switch = World.Find("후처리 적용");
    ASSERT_TRUE(Switch);
    World.ScrollToShow(Switch);
    const TSharedPtr<SWidget> State = World.Find("ON");
    ASSERT_TRUE(State);
    const FLinearColor Accent = World.PaintedColorOf(State);
    const FLinearColor Label = World.PaintedColorOf(Switch);
    EXPECT_NE(Accent, Label);

    World.Driver.Click(Switch);
    EXPECT_FALSE(World.Controller().bPostProcessEnabled);
    EXPECT_FALSE(World.Controller().MainPostProcessVolume->bEnabled);
    EXPECT_FLOAT_EQ(World.Controller().MainPostProcessVolume->BlendWeight, 0.0f);
    EXPECT_EQ(World.TextOf(State), FString("OFF"));
    const FLinearColor Muted = World.PaintedColorOf(State);
    EXPECT_NE(Muted, Accent);
    EXPECT_NE(Muted, Label);

    World.Driver.Click(Switch);
    EXPECT_TRUE(World.Controller().bPostProcessEnabled);
    EXPECT_EQ(World.TextOf(State), FString("ON"));
    EXPECT_EQ(World.PaintedColorOf(State), Accent);
}

TEST(AtmosphereLightingPanel, TheHeaderDragsThePanelUntilEighteenUnitsFromTheEdge)
{
    FLightingPanelWorld World;
    const FSlateRect Start = World.PanelRect();
    // Centred in the 1920x1080 viewport.
    EXPECT_NEAR((Start.Left + Start.Right) * 0.5, 960.0, 0.01);
    EXPECT_NEAR((Start.Top + Start.Bottom) * 0.5, 540.0, 0.01);

    const FVector2D Grip = FWidgetDriver::CenterOf(World.Find("환경 설정"));
    World.Driver.Drag(Grip, Grip + FVector2D(-120.0, 40.0));
    EXPECT_NEAR(World.PanelRect().Left, Start.Left - 120.0, 0.01);
    EXPECT_NEAR(World.PanelRect().Top, Start.Top + 40.0, 0.01);

    const FVector2D Moved = FWidgetDriver::CenterOf(World.Find("환경 설정"));
    World.Driver.Drag(Moved, Moved + FVector2D(-3000.0, -3000.0));
    EXPECT_NEAR(World.PanelRect().Left, UCorvaneLightingPanelWidget::EdgeMargin, 0.01);
    EXPECT_NEAR(World.PanelRect().Top, UCorvaneLightingPanelWidget::EdgeMargin, 0.01);

    // A press on the close button is the button's, not a drag.
    World.Driver.Drag(FWidgetDriver::CenterOf(World.Find("×")), FWidgetDriver::CenterOf(World.Find("×")) + FVector2D(200.0, 0.0));
    EXPECT_NEAR(World.PanelRect().Left, UCorvaneLightingPanelWidget::EdgeMargin, 0.01);

    // Closed and opened again, the panel is where it was left.
    const FVector2D Offset = World.Panel()->GetPanelPosition();
    World.Controller().CloseLightingPanel();
    World.Open();
    EXPECT_EQ(World.Panel()->GetPanelPosition(), Offset);
    EXPECT_NEAR(World.PanelRect().Left, UCorvaneLightingPanelWidget::EdgeMargin, 0.01);
}

TEST(AtmosphereLightingPanel, SetPanelPositionIsClampedToTheViewportOnceLaidOut)
{
    struct FCase
    {
        FVector2D Requested;
        FVector2D Expected;
    } const Cases[] = {
        {FVector2D(-74.0, 18.0), FVector2D(-74.0, 18.0)},
        // (1920 - 433.33) / 2 - 18 and (1080 - 760) / 2 - 18.
        {FVector2D(5000.0, 5000.0), FVector2D(725.33333, 142.0)},
        {FVector2D(-5000.0, -5000.0), FVector2D(-725.33333, -142.0)},
    };
    for (const FCase& Case : Cases)
    {
        FLightingPanelWorld World;
        World.Panel()->SetPanelPosition(Case.Requested);
        EXPECT_NEAR(World.Panel()->GetPanelPosition().X, Case.Expected.X, 0.001);
        EXPECT_NEAR(World.Panel()->GetPanelPosition().Y, Case.Expected.Y, 0.001);
    }
}

TEST(AtmosphereLightingPanel, AViewportThatShrinksPullsThePanelBackInside)
{
    FLightingPanelWorld World;
    World.Panel()->SetPanelPosition(FVector2D(5000.0, 0.0));
    World.Driver.Tick();
    EXPECT_NEAR(World.PanelRect().Right, 1920.0 - UCorvaneLightingPanelWidget::EdgeMargin, 0.01);

    // 4:3 is 1440 units wide: reopened there, the card comes back inside, and it follows a resize while open.
    World.Driver.SetViewportSize(FIntPoint(1440, 1080));
    World.Controller().CloseLightingPanel();
    World.Open();
    EXPECT_NEAR(World.PanelRect().Right, 1440.0 - UCorvaneLightingPanelWidget::EdgeMargin, 0.01);
    World.Driver.SetViewportSize(FIntPoint(1280, 1080));
    World.Driver.Tick();
    World.Driver.Tick();
    EXPECT_NEAR(World.PanelRect().Right, 1280.0 - UCorvaneLightingPanelWidget::EdgeMargin, 0.01);
}

TEST(AtmosphereLightingPanel, AnAreaNarrowerThanThePanelAndItsMarginsPinsTheOffset)
{
    // Hosted in a 460-unit column instead of the viewport: no room to move sideways.
    FLightingPanelWorld World(false);
    UCorvaneLightingPanelWidget* Panel = CreateWidget<UCorvaneLightingPanelWidget>(&World.Controller());
    // clang-format off
    World.Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left)[SNew(SBox).WidthOverride(460.0f)[Panel->TakeWidget()]], 1001);
    // clang-format on
    World.Driver.Tick();
    Panel->SetPanelPosition(FVector2D(300.0, 50.0));
    EXPECT_DOUBLE_EQ(Panel->GetPanelPosition().X, 0.0);
    EXPECT_DOUBLE_EQ(Panel->GetPanelPosition().Y, 50.0);
}

// Creation mode and character mode both bind the character again, which stops its running; only character
// mode also makes it the view target. K opens the skill panel.
TEST(AtmosphereLightingPanel, ThePanelsKeysFollowTheCreationShortcutAndActOncePerPress)
{
    struct FCase
    {
        const char* Name;
        // Bound to the creation-mode action; the invalid key keeps its default (C).
        FKey CreationKey;
        FKey Pressed;
        bool bRebindsCharacter;
        bool bCharacterMode;
        bool bHandled;
    } const Cases[] = {
        {"the default creation key", FKey(), EKeys::C, true, false, true},
        {"a rebound creation key", EKeys::B, EKeys::B, true, false, true},
        {"the old key once rebound", EKeys::B, EKeys::C, false, false, false},
        {"One, character mode", FKey(), EKeys::One, true, true, true},
        // Fixed, whatever is bound: One stays character mode even when creation mode has another key.
        {"One with creation on One", EKeys::One, EKeys::One, true, false, true},
        {"another key", FKey(), EKeys::I, false, false, false},
        {"K, the skill panel", FKey(), EKeys::K, false, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FLightingPanelWorld World;
        ACorvanePlayerController& Controller = World.Controller();
        if (Case.CreationKey.IsValid()) Controller.ShortcutBindings.Add(static_cast<uint8>(ECorvaneShortcutAction::CreationMode), Case.CreationKey);
        AActor* Elsewhere = World.Frame.World.Spawn<AActor>(FName("Elsewhere"));
        Controller.SetViewTarget(Elsewhere);
        World.Frame.Character->SetRunning(true);
        World.Panel()->SetKeyboardFocus();
        World.Driver.Tick();
        ASSERT_TRUE(World.Panel()->HasKeyboardFocus());

        EXPECT_EQ(World.Driver.KeyDown(Case.Pressed), Case.bHandled);
        EXPECT_EQ(World.Frame.Character->bRunning, !Case.bRebindsCharacter);
        EXPECT_EQ(Controller.GetViewTarget() == World.Frame.Character, Case.bCharacterMode);
        EXPECT_EQ(Controller.bSkillPanelOpen, Case.Pressed == EKeys::K);

        // Held down: the repeats are not the panel's.
        World.Frame.Character->SetRunning(true);
        Controller.SetViewTarget(Elsewhere);
        EXPECT_FALSE(World.Driver.KeyDown(Case.Pressed, true));
        EXPECT_TRUE(World.Frame.Character->bRunning);
        EXPECT_EQ(Controller.GetViewTarget(), Elsewhere);
        EXPECT_EQ(Controller.bSkillPanelOpen, Case.Pressed == EKeys::K);
        World.Driver.KeyUp(Case.Pressed);
    }
}

TEST(AtmosphereLightingPanel, EscapeAndOCloseThePanelFromAnyOfItsControls)
{
    for (const FKey& Close : {EKeys::Escape, EKeys::O})
    {
        SCOPED_TRACE(Close.ToString().ToUtf8());
        FLightingPanelWorld World;
        // A press on a preset button focuses the button; its keys bubble up to the panel.
        World.Driver.Click(World.Find("노을"));
        EXPECT_TRUE(World.Driver.Key(Close));
        EXPECT_FALSE(World.Controller().bLightingPanelOpen);
        EXPECT_FALSE(IsOnViewport(World));
    }
}

TEST(AtmosphereLightingPanel, WithoutTheGamesControllerThePanelShowsItsOwnDefaults)
{
    FWidgetDriver Driver;
    UCorvaneLightingPanelWidget* Panel = NewObject<UCorvaneLightingPanelWidget>();
    Panel->AddToViewport(UCorvaneLightingPanelWidget::ViewportZOrder);
    Driver.Tick();
    struct FCase
    {
        const char* Label;
        const char* Text;
    } const Cases[] = {
        {"빛의 세기", "100%"}, {"그림자 각도", "0.5°"}, {"태양 고도", "45°"}, {"태양 방위각", "180°"}, {"하늘 밝기", "100%"}, {"하늘 색온도", "6500K"},
        {"채도", "100%"},      {"대비", "100%"},        {"감마", "100%"},      {"온도", "0"},          {"색조", "0"},
    };
    for (const FCase& Case : Cases)
    {
        const TSharedPtr<SWidget> Label = Driver.FindByText(FString(Case.Label));
        ASSERT_TRUE(Label) << Case.Label;
        EXPECT_EQ(Label->GetParentWidget()->GetChildAt(1)->GetDisplayString(), FString(Case.Text)) << Case.Label;
    }
    EXPECT_TRUE(Driver.FindByText(FString("ON")));

    // Its controls and keys change nothing and break nothing.
    Driver.Click(Driver.FindByText(FString("밤")));
    Driver.Click(Driver.FindByText(FString("×")));
    Panel->SetKeyboardFocus();
    EXPECT_FALSE(Driver.KeyDown(EKeys::Escape));
    Panel->RefreshFromController();
    EXPECT_TRUE(Panel->IsInViewport());
    EXPECT_EQ(Driver.FindByText(FString("빛의 세기"))->GetParentWidget()->GetChildAt(1)->GetDisplayString(), FString("100%"));
    Panel->RemoveFromParent();
}
