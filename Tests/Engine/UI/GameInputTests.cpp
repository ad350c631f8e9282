// The game side of the viewport: what widgets leave reaches the player controller's bindings, input modes
// share input as the controller says, and the HUD draws on the viewport's canvas before the widgets.
#include "WidgetDriver.h"
#include "WorldFixture.h"

#include "Framework/HUD.h"
#include "Framework/PlayerController.h"
#include "Framework/PlayerViewportInput.h"
#include "Input/InputComponent.h"
#include "UI/SButton.h"
#include "UI/SEditableTextBox.h"
#include "UI/SOverlay.h"

#include <gtest/gtest.h>

// Counts presses through ordinary key bindings, so a count goes up only when input has travelled
// from the viewport to the controller's input component.
class AClickCountingController : public APlayerController
{
    VASTREL_CLASS(AClickCountingController, APlayerController)

public:
    int32 LeftPresses = 0;
    int32 EscapePresses = 0;

    void SetupInputComponent() override
    {
        // Bound to the press alone, so a full click of press and release counts once.
        InputComponent->BindKey(FInputChord(EKeys::LeftMouseButton), IE_Pressed, [this] { ++LeftPresses; });
        InputComponent->BindKey(FInputChord(EKeys::Escape), IE_Pressed, [this] { ++EscapePresses; });
    }
};

// Draws two shapes with known numbers for the draw list test: a 300x150 box at (100, 200) and a
// line along its top edge, ending at x = 100 + 300 = 400.
class AMarqueeHUD : public AHUD
{
    VASTREL_CLASS(AMarqueeHUD, AHUD)

public:
    void DrawHUD() override
    {
        DrawRect(FLinearColor(0.04f, 0.72f, 1.0f, 0.1f), 100.0f, 200.0f, 300.0f, 150.0f);
        DrawLine(100.0f, 200.0f, 400.0f, 200.0f, FLinearColor(0.15f, 0.9f, 1.0f, 0.95f), 2.0f);
    }
};

namespace
{
// Joins a playing world, a widget viewport and a controller, with one button in the top-left
// corner. The tests click either that button or empty space at (900, 600) to see who gets the
// input.
struct FGameScene
{
    FWorldFixture World;
    FWidgetDriver Driver;
    AClickCountingController* Controller = nullptr;
    // Declared after the world and the driver, so it is destroyed before them, while the viewport
    // and the controller it was given still exist.
    TUniquePtr<FPlayerViewportInput> Input;
    int32 ButtonClicks = 0;

    FGameScene()
    {
        World->BeginPlay();
        Controller = World.Spawn<AClickCountingController>("Player");
        Input = MakeUnique<FPlayerViewportInput>(Controller);
        Input->Connect(&Driver.Viewport());
        Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
                   [
                       SNew(SButton).Text(INVTEXT("닫기")).OnClicked_Lambda([this] {
                           // Returning Handled marks the click as used by the button, which is
                           // what should keep it from the controller's binding.
                           ++ButtonClicks;
                           return FReply::Handled();
                       })
                   ]);
    }
};
} // namespace

TEST(UIGameInput, UnhandledClicksReachTheControllersBindings)
{
    FGameScene Scene;
    Scene.Controller->bShowMouseCursor = true;
    Scene.Controller->SetInputMode(FInputModeGameAndUI());
    Scene.Driver.Click(FVector2D(900.0, 600.0));
    EXPECT_EQ(Scene.Controller->LeftPresses, 1);
    Scene.Driver.Click(Scene.Driver.FindByText("닫기"));
    EXPECT_EQ(Scene.ButtonClicks, 1);
    // Still 1: the click on the button went up in ButtonClicks and did not reach the game as well.
    EXPECT_EQ(Scene.Controller->LeftPresses, 1);
    // The viewport's size reached the controller.
    int32 Width = 0, Height = 0;
    Scene.Controller->GetViewportSize(Width, Height);
    EXPECT_EQ(FIntPoint(Width, Height), FIntPoint(1920, 1080));
}

TEST(UIGameInput, TheControllersInputModeSharesInput)
{
    struct FCase
    {
        const char* Mode;
        TFunction<void(APlayerController&)> Apply;
        // Expected counts after two clicks, one on the button and one on empty space. Game and UI
        // splits them 1 and 1. UI only gives 1 and 0, so the click on empty space is dropped and
        // not passed on.
        int32 ButtonClicks;
        int32 ControllerPresses;
    };
    const TArray<FCase> Cases = {
        // Cursor hidden, game only: the button never sees the pointer; both presses reach the controller.
        {"game only", [](APlayerController& PC) { PC.bShowMouseCursor = false; PC.SetInputMode(FInputModeGameOnly()); }, 0, 2},
        {"game and UI", [](APlayerController& PC) { PC.bShowMouseCursor = true; PC.SetInputMode(FInputModeGameAndUI()); }, 1, 1},
        {"UI only", [](APlayerController& PC) { PC.bShowMouseCursor = true; PC.SetInputMode(FInputModeUIOnly()); }, 1, 0},
    };
    for (const FCase& Case : Cases)
    {
        FGameScene Scene;
        Case.Apply(*Scene.Controller);
        Scene.Driver.Click(Scene.Driver.FindByText("닫기"));
        Scene.Driver.Click(FVector2D(900.0, 600.0));
        EXPECT_EQ(Scene.ButtonClicks, Case.ButtonClicks) << Case.Mode;
        EXPECT_EQ(Scene.Controller->LeftPresses, Case.ControllerPresses) << Case.Mode;
        Scene.Driver.Key(EKeys::Escape);
        // Escape follows the same sharing as the mouse: it arrives once in the two modes that let
        // the controller have presses, and not at all in UI only.
        EXPECT_EQ(Scene.Controller->EscapePresses, Case.ControllerPresses > 0 ? 1 : 0) << Case.Mode;
    }
}

TEST(UIGameInput, TheHUDDrawsBelowTheWidgetsWhileItPlays)
{
    FGameScene Scene;
    AMarqueeHUD* HUD = Scene.World.Spawn<AMarqueeHUD>("HUD");
    Scene.Driver.Tick();
    const TArray<FDrawElement>& Elements = Scene.Driver.Viewport().GetDrawList().GetElements();
    // Two elements from the HUD and at least one from the button. The HUD's must be at indices 0
    // and 1, since earlier elements lie below later ones.
    ASSERT_GE(Elements.Num(), 3);
    EXPECT_EQ(Elements[0].Kind, EDrawElementKind::RoundedBox);
    EXPECT_EQ(Elements[0].Position, FVector2D(100.0, 200.0));
    EXPECT_EQ(Elements[0].Size, FVector2D(300.0, 150.0));
    EXPECT_EQ(Elements[1].Kind, EDrawElementKind::Line);
    EXPECT_FLOAT_EQ(Elements[1].Thickness, 2.0f);
    // FirstPoint is an index into a point array kept by the draw list, so the next entry is the
    // line's end.
    EXPECT_EQ(Scene.Driver.Viewport().GetDrawList().GetLinePoints()[Elements[1].FirstPoint + 1], FVector2D(400.0, 200.0));

    HUD->bShowHUD = false;
    Scene.Driver.Tick();
    // With the HUD off, the first element is no longer its box. The button still draws, so the
    // list has an element to look at.
    EXPECT_NE(Scene.Driver.Viewport().GetDrawList().GetElements()[0].Position, FVector2D(100.0, 200.0));
    // Shown again before Destroy, so that the next check depends on the HUD being gone and not on
    // the flag.
    HUD->bShowHUD = true;
    HUD->Destroy();
    Scene.Driver.Tick();
    EXPECT_NE(Scene.Driver.Viewport().GetDrawList().GetElements()[0].Position, FVector2D(100.0, 200.0));
}

// Clicks into a text box and then holds one key. Keys that would type text stay with the box,
// while function keys, Ctrl combinations and keys pressed in read-only text go on to the
// controller.
TEST(UIGameInput, AFocusedTextKeepsTypingKeysFromTheGame)
{
    const struct
    {
        const char* Name;
        FKey Key;
        bool bCtrl;
        bool bReadOnly;
        bool bReachesGame;
    } Cases[] = {
        {"a letter", EKeys::W, false, false, false},
        {"a digit", EKeys::One, false, false, false},
        {"space", EKeys::SpaceBar, false, false, false},
        {"a number-pad key", EKeys::NumPadFive, false, false, false},
        {"a function key", EKeys::F7, false, false, true},
        {"a letter with Ctrl", EKeys::K, true, false, true},
        {"a letter in read-only text", EKeys::W, false, true, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new scene for each case, so no held key or focus carries over from the one before.
        FGameScene Scene;
        Scene.Controller->bShowMouseCursor = true;
        Scene.Controller->SetInputMode(FInputModeGameAndUI());
        TSharedPtr<SEditableTextBox> Box;
        Scene.Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Bottom)
                         [
                             SAssignNew(Box, SEditableTextBox).IsReadOnly(Case.bReadOnly).MinDesiredWidth(200.0f)
                         ]);
        Scene.Driver.Click(Box);
        // Focus may sit on the box itself or on a widget inside it; either one counts as typing in
        // the box.
        ASSERT_TRUE(Box->HasKeyboardFocus() || Box->HasFocusedDescendants());
        FModifierKeysState Modifiers;
        Modifiers.bLeftControl = Case.bCtrl;
        // Set before the key goes down, so Ctrl already applies when the viewport handles the key.
        Scene.Driver.Viewport().SetModifierKeys(Modifiers);
        Scene.Driver.KeyDown(Case.Key);
        // Has to be asked between KeyDown and KeyUp, because it reads whether the key is held at
        // this moment.
        EXPECT_EQ(Scene.Controller->IsInputKeyDown(Case.Key), Case.bReachesGame);
        Scene.Driver.KeyUp(Case.Key);
        Scene.Driver.Viewport().SetModifierKeys(FModifierKeysState());
    }
}
