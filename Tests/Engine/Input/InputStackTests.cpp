/*
 * Drives a possessed pawn and its controller with simulated keys and mouse moves and checks which
 * bindings answer. Key events go through the controller to the input components at once, and the
 * handlers write to GLog; axis values are sampled later, when Frame ticks the world. The
 * InputStack fixture spawns both actors, possesses the pawn and begins play before each test.
 * Tests that run several steps clear GLog between them, while keys that are held stay down from
 * one step to the next.
 */
#include "InputDriver.h"
#include "WorldFixture.h"

#include "Framework/Pawn.h"
#include "Input/InputComponent.h"
#include "Input/PlayerInput.h"
#include "Object/ObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Shared by the handlers of this file, so SetUp empties it to keep one test's notes out of the
// next.
std::string GLog;

// A space follows each note, which is why the expected strings end in one, as in "pc pawn ".
void Note(const char* Text) { GLog += std::string(Text) + " "; }

// Counts its input setups and binds Jump by action name, so the key for it has to come from the
// mappings.
class ARecordingController : public APlayerController
{
    VASTREL_CLASS(ARecordingController, APlayerController)

public:
    void SetupInputComponent() override
    {
        Super::SetupInputComponent();
        ++SetupCount;
        InputComponent->BindAction("Jump", IE_Pressed, this, &ARecordingController::OnJump);
    }
    void OnJump() { Note("jump"); }
    int32 SetupCount = 0;
};

// Counts its input setups and keeps the last value each movement axis delivered, so a test can
// tell a value of 0 from one left over from an earlier frame.
class ARecordingPawn : public APawn
{
    VASTREL_CLASS(ARecordingPawn, APawn)

public:
    void SetupPlayerInputComponent(UInputComponent* Input) override
    {
        ++SetupCount;
        Input->BindAxis("MoveForward", this, &ARecordingPawn::MoveForward);
        Input->BindAxis("MoveRight", [this](float Value) { Right = Value; });
        // Turn and LookUp go to the base pawn's methods and from there to the control rotation, so
        // their values are read from the input component instead of from fields here.
        Input->BindAxis("Turn", this, &APawn::AddControllerYawInput);
        Input->BindAxis("LookUp", this, &APawn::AddControllerPitchInput);
    }
    void MoveForward(float Value)
    {
        Forward = Value;
        AddMovementInput(FVector(1.0, 0.0, 0.0), Value);
    }
    void Poke() { ++Pokes; }

    int32 SetupCount = 0;
    int32 Pokes = 0;
    float Forward = 0.0f;
    float Right = 0.0f;
};

class InputStack : public testing::Test
{
protected:
    // The pawn is possessed before play begins, and the driver is made last because it needs the
    // spawned controller.
    void SetUp() override
    {
        GLog.clear();
        Controller = World.Spawn<ARecordingController>();
        Pawn = World.Spawn<ARecordingPawn>();
        Controller->Possess(Pawn);
        World->BeginPlay();
        Input = FInputDriver(Controller);
    }

    void Frame() { World.Tick(1.0f / 60.0f); }
    // This accessor and PawnInput fetch the component on each call. UnPossess drops the pawn's
    // component and Possess makes another, so a pointer kept in the fixture would go stale.
    UInputComponent* ControllerInput() const { return Controller->InputComponent.Get(); }
    UInputComponent* PawnInput() const { return Pawn->InputComponent.Get(); }
    // The handler keeps the pointer and not a copy of the text, so the text has to outlive the
    // binding. String literals do.
    static FInputActionHandler Noting(const char* Text) { return [Text] { Note(Text); }; }

    FWorldFixture World;
    ARecordingController* Controller = nullptr;
    ARecordingPawn* Pawn = nullptr;
    FInputDriver Input{nullptr};
};

TEST_F(InputStack, ControllerGoesFirstAndAConsumingBindingStopsTheKey)
{
    struct FCase
    {
        bool bControllerBinds;
        bool bConsume;
        bool bPawnBinds;
        std::string Fired;
        bool bHandled;
    };
    // With a consuming controller binding the pawn hears nothing; without consumption both fire,
    // controller first. In the last row nothing is bound to Q, so the tap is reported as not
    // handled.
    const FCase Cases[] = {
        {true, true, true, "pc ", true},
        {true, false, true, "pc pawn ", true},
        {false, true, true, "pawn ", true},
        {false, true, false, "", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Fired);
        ControllerInput()->ClearActionBindings();
        PawnInput()->ClearActionBindings();
        // BindKey hands back the stored binding, so the flag set here applies to later key events.
        if (Case.bControllerBinds) ControllerInput()->BindKey(EKeys::Q, IE_Pressed, Noting("pc")).bConsumeInput = Case.bConsume;
        if (Case.bPawnBinds) PawnInput()->BindKey(EKeys::Q, IE_Pressed, Noting("pawn"));
        GLog.clear();
        EXPECT_EQ(Input.Tap(EKeys::Q), Case.bHandled);
        EXPECT_EQ(GLog, Case.Fired);
    }
}

TEST_F(InputStack, PushedComponentsTakeTheirPlaceByPriority)
{
    UInputComponent* Pushed = NewObject<UInputComponent>(Controller, FName("Pushed"));
    Controller->PushInputComponent(Pushed);
    // No binding here consumes the key, so order and blocking alone decide who hears it.
    for (UInputComponent* Component : {ControllerInput(), Pushed, PawnInput()})
        Component->BindKey(EKeys::E, IE_Pressed, Noting(Component == Pushed ? "pushed" : Component == PawnInput() ? "pawn" : "pc")).bConsumeInput = false;

    struct FCase
    {
        int32 Priority;
        bool bBlock;
        std::string Fired;
    };
    // At priority 0 the pushed component sits between controller and pawn, and at 5 it goes in
    // front. Blocking at 5 silences both others, while at -1 it comes last and has nobody left to
    // block.
    const FCase Cases[] = {
        {0, false, "pc pushed pawn "},
        {5, false, "pushed pc pawn "},
        {5, true, "pushed "},
        {-1, true, "pc pawn pushed "},
    };
    for (const FCase& Case : Cases)
    {
        // The priority changes while the component is already pushed, so the order has to follow
        // the current value and not the one it had when pushed.
        Pushed->Priority = Case.Priority;
        Pushed->bBlockInput = Case.bBlock;
        GLog.clear();
        Input.Tap(EKeys::E);
        EXPECT_EQ(GLog, Case.Fired) << "priority " << Case.Priority;
    }
    EXPECT_TRUE(Controller->PopInputComponent(Pushed));
    GLog.clear();
    Input.Tap(EKeys::E);
    EXPECT_EQ(GLog, "pc pawn ");
}

TEST_F(InputStack, OnlyANonConsumingKeyBindingLeavesTheKeyToThePawnsAxis)
{
    for (const bool bConsume : {true, false})
    {
        ControllerInput()->ClearActionBindings();
        // W is also mapped to MoveForward, so this key binding and the pawn's axis compete for the
        // same key.
        ControllerInput()->BindKey(EKeys::W, IE_Pressed, Noting("tool")).bConsumeInput = bConsume;
        GLog.clear();
        Input.Press(EKeys::W);
        Frame();
        EXPECT_EQ(GLog, "tool ");
        EXPECT_FLOAT_EQ(Pawn->Forward, bConsume ? 0.0f : 1.0f) << "consume " << bConsume;
        // Without the release, W would still be down in the second pass and its press would count
        // as a repeat, which this binding does not hear.
        Input.Release(EKeys::W);
    }
}

TEST_F(InputStack, ChordsFireTheBindingNamingTheMostHeldModifiers)
{
    ControllerInput()->BindKey(FInputChord(EKeys::Z), IE_Pressed, Noting("z"));
    ControllerInput()->BindKey(FInputChord(EKeys::Z, false, true), IE_Pressed, Noting("ctrl+z"));
    ControllerInput()->BindKey(FInputChord(EKeys::Y), IE_Pressed, Noting("y"));
    // These modifiers travel inside the key event, and no modifier key is pressed for them.
    const FModifierKeysState CtrlInEvent{.bLeftControl = true};
    const FModifierKeysState ShiftInEvent{.bRightShift = true};

    struct FStep
    {
        const char* What;
        std::function<void(FInputDriver&)> Send;
        std::string Fired;
    };
    // With Ctrl and Shift held, both Z bindings fit and Ctrl+Z wins because it names more of the
    // held keys. With Shift alone, Ctrl+Z does not fit and plain Z fires. Y has no Ctrl binding,
    // so Ctrl+Y falls back to plain Y.
    const FStep Steps[] = {
        {"Z", [](FInputDriver& In) { In.Tap(EKeys::Z); }, "z "},
        {"Ctrl+Z held", [](FInputDriver& In) { In.TapChord(FInputChord(EKeys::Z, false, true)); }, "ctrl+z "},
        {"Ctrl+Shift+Z held", [](FInputDriver& In) { In.TapChord(FInputChord(EKeys::Z, true, true)); }, "ctrl+z "},
        {"Ctrl in the event", [&](FInputDriver& In) { In.Tap(EKeys::Z, CtrlInEvent); }, "ctrl+z "},
        {"Shift+Z", [&](FInputDriver& In) { In.Tap(EKeys::Z, ShiftInEvent); }, "z "},
        {"Ctrl+Y reaches plain Y", [](FInputDriver& In) { In.TapChord(FInputChord(EKeys::Y, false, true)); }, "y "},
    };
    for (const FStep& Step : Steps)
    {
        GLog.clear();
        Step.Send(Input);
        EXPECT_EQ(GLog, Step.Fired) << Step.What;
        // A modifier given in the event must not mark the key as held, and a tapped chord must let
        // go of its own.
        EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::LeftControl)) << Step.What;
    }
}

TEST_F(InputStack, AutoRepeatNeverLooksLikeAPress)
{
    for (const FKey& Key : {EKeys::G, EKeys::LeftMouseButton})
    {
        ControllerInput()->BindKey(Key, IE_Pressed, Noting("p"));
        ControllerInput()->BindKey(Key, IE_Repeat, Noting("r"));
        ControllerInput()->BindKey(Key, IE_Released, Noting("u"));
        ControllerInput()->BindKey(Key, IE_DoubleClick, Noting("d"));
    }
    struct FStep
    {
        FKey Key;
        EInputEvent Event;
        bool bHandled;
        std::string Fired;
        bool bDownAfter;
    };
    // The steps build on the key state left by the one before. A second press of a held key fires
    // the repeat binding, and a repeat or release of a key that is up is dropped. A double click
    // fires its own binding and not the press, but still puts the button down, even when it
    // follows a release.
    const FStep Steps[] = {
        {EKeys::G, IE_Pressed, true, "p ", true},
        {EKeys::G, IE_Pressed, true, "r ", true},
        {EKeys::G, IE_Repeat, true, "r ", true},
        {EKeys::G, IE_Released, true, "u ", false},
        {EKeys::G, IE_Repeat, false, "", false},
        {EKeys::G, IE_Released, false, "", false},
        {EKeys::G, IE_Pressed, true, "p ", true},
        {EKeys::LeftMouseButton, IE_Pressed, true, "p ", true},
        {EKeys::LeftMouseButton, IE_DoubleClick, true, "d ", true},
        {EKeys::LeftMouseButton, IE_Released, true, "u ", false},
        {EKeys::LeftMouseButton, IE_DoubleClick, true, "d ", true},
        {FKey("NoSuchKey"), IE_Pressed, false, "", false},
    };
    int32 Index = 0;
    for (const FStep& Step : Steps)
    {
        // The index tells apart steps that share the same event name in a failure message.
        SCOPED_TRACE(testing::Message() << "step " << Index++ << " " << LexToString(Step.Event));
        GLog.clear();
        EXPECT_EQ(Controller->InputKey(FInputKeyEventArgs(Step.Key, Step.Event)), Step.bHandled);
        EXPECT_EQ(GLog, Step.Fired);
        EXPECT_EQ(Controller->IsInputKeyDown(Step.Key), Step.bDownAfter);
    }
}

TEST_F(InputStack, FlushReleasesHeldKeysNowAndDropsTheirLateRelease)
{
    ControllerInput()->BindKey(EKeys::LeftShift, IE_Released, Noting("walk"));
    ControllerInput()->BindKey(EKeys::RightMouseButton, IE_Released, Noting("orbit-off"));
    Input.Press(EKeys::LeftShift);
    Input.Press(EKeys::RightMouseButton);
    Input.Press(EKeys::W);
    // The release bindings run inside this call, in the order the keys were pressed. W has none,
    // so it adds no note, but its axis must read 0 in the next frame.
    Controller->FlushPressedKeys();
    EXPECT_EQ(GLog, "walk orbit-off ");
    for (const FKey& Key : {EKeys::LeftShift, EKeys::RightMouseButton, EKeys::W}) EXPECT_FALSE(Controller->IsInputKeyDown(Key));
    Frame();
    EXPECT_FLOAT_EQ(Pawn->Forward, 0.0f);

    GLog.clear();
    // The real release arrives after the flush, when the key already counts as up. It must not run
    // the binding a second time.
    EXPECT_FALSE(Input.Release(EKeys::LeftShift));
    EXPECT_FALSE(Input.Release(EKeys::RightMouseButton));
    EXPECT_EQ(GLog, "");
}

TEST_F(InputStack, AxesSampleTheMappingsOnceAFrame)
{
    constexpr float MouseSensitivity = 0.07f;
    struct FStep
    {
        const char* What;
        std::function<void(FInputDriver&)> Send;
        float Forward, Right, Turn, LookUp;
    };
    // Held keys carry over: W and S together give 1 - 1 = 0, and letting go of W leaves -1. Mouse
    // moves within one frame add up, so 2 and 3 pixels make 5, and they are gone in the next
    // frame.
    const FStep Steps[] = {
        {"W", [](FInputDriver& In) { In.Press(EKeys::W); }, 1, 0, 0, 0},
        {"W+S", [](FInputDriver& In) { In.Press(EKeys::S); }, 0, 0, 0, 0},
        {"S", [](FInputDriver& In) { In.Release(EKeys::W); }, -1, 0, 0, 0},
        {"S+A", [](FInputDriver& In) { In.Press(EKeys::A); }, -1, -1, 0, 0},
        // The project's mouse sensitivity scales the pixels before the axes see them.
        {"mouse right 5, down 3", [](FInputDriver& In) { In.MoveMouse(2, 1); In.MoveMouse(3, 2); }, -1, -1, 5 * MouseSensitivity, 3 * MouseSensitivity},
        {"mouse still", [](FInputDriver&) {}, -1, -1, 0, 0},
        {"mouse up 4", [](FInputDriver& In) { In.MoveMouse(0, -4); }, -1, -1, 0, -4 * MouseSensitivity},
        {"nothing held", [](FInputDriver& In) { In.Release(EKeys::S); In.Release(EKeys::A); }, 0, 0, 0, 0},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        Step.Send(Input);
        Frame();
        EXPECT_FLOAT_EQ(Pawn->Forward, Step.Forward);
        EXPECT_FLOAT_EQ(Pawn->Right, Step.Right);
        EXPECT_FLOAT_EQ(PawnInput()->GetAxisValue("Turn"), Step.Turn);
        EXPECT_FLOAT_EQ(PawnInput()->GetAxisValue("LookUp"), Step.LookUp);
        float DeltaX = 0.0f, DeltaY = 0.0f;
        Controller->GetInputMouseDelta(DeltaX, DeltaY);
        EXPECT_FLOAT_EQ(DeltaX, Step.Turn);
        // Moving the mouse down gives a negative MouseY, and LookUp is mapped with scale -1. Three
        // pixels down are therefore -0.21 here and +0.21 on the axis.
        EXPECT_FLOAT_EQ(DeltaY, -Step.LookUp);
    }
}

TEST_F(InputStack, EachAxisKeyHasItsOwnSensitivity)
{
    // This is a copy, so the changes below stay out of the project's settings that other tests
    // read.
    FInputSettings Settings = FInputSettings::GetDefault();
    Settings.SetAxisSensitivity(EKeys::MouseX, 0.5f);
    Settings.AddAxisMapping({FName("Zoom"), EKeys::MouseWheelAxis, 1.0f});
    Controller->GetPlayerInput()->SetSettings(Settings);
    // Ten pixels right give 10 * 0.5 = 5. Ten pixels up give 10 * 0.07 = 0.7 on MouseY, which the
    // LookUp scale of -1 turns into -0.7.
    Input.MoveMouse(10, -10);
    Input.Axis(EKeys::MouseWheelAxis, 2.0f);
    Frame();
    // MouseX at 0.5, MouseY still at the project's 0.07, the wheel at 1 because it has no entry.
    EXPECT_FLOAT_EQ(PawnInput()->GetAxisValue("Turn"), 5.0f);
    EXPECT_FLOAT_EQ(PawnInput()->GetAxisValue("LookUp"), -0.7f);
    EXPECT_FLOAT_EQ(Controller->GetPlayerInput()->GetKeyValue(EKeys::MouseWheelAxis), 2.0f);
}

TEST_F(InputStack, IgnoredMoveAndLookInputAddNothing)
{
    Input.Press(EKeys::W);
    Controller->SetIgnoreMoveInput(true);
    Frame();
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    // W is still held, so the next frame moves the pawn without a new press. The pending input is
    // then exactly 1, which shows that the ignored frame added nothing.
    Controller->SetIgnoreMoveInput(false);
    Frame();
    EXPECT_DOUBLE_EQ(Pawn->GetPendingMovementInputVector().X, 1.0);

    const double StartYaw = Controller->GetControlRotation().Yaw;
    Controller->SetIgnoreLookInput(true);
    Input.MoveMouse(10, 0);
    Frame();
    EXPECT_DOUBLE_EQ(Controller->GetControlRotation().Yaw, StartYaw);
    Controller->SetIgnoreLookInput(false);
    // The ignored 10 pixels must not be kept for later: the yaw grows by 0.7 and not by 1.4.
    Input.MoveMouse(10, 0);
    Frame();
    // 10 px at the project's mouse sensitivity 0.07, one degree a unit.
    EXPECT_NEAR(Controller->GetControlRotation().Yaw, StartYaw + 0.7, 1e-4);
}

TEST_F(InputStack, JustPressedLastsThroughTheFollowingFrame)
{
    Input.Press(EKeys::K);
    EXPECT_TRUE(Controller->WasInputKeyJustPressed(EKeys::K));
    // The press came before this frame, so it still counts as new after the first tick and stops
    // doing so after the second, although the key remains down.
    Frame();
    EXPECT_TRUE(Controller->WasInputKeyJustPressed(EKeys::K));
    Frame();
    EXPECT_FALSE(Controller->WasInputKeyJustPressed(EKeys::K));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::K));
    EXPECT_FALSE(Controller->WasInputKeyJustReleased(EKeys::K));
    Input.Release(EKeys::K);
    EXPECT_TRUE(Controller->WasInputKeyJustReleased(EKeys::K));
}

TEST_F(InputStack, MousePositionIsUnknownUntilReported)
{
    float X = -1.0f, Y = -1.0f;
    EXPECT_FALSE(Controller->GetMousePosition(X, Y));
    // A failed query leaves the caller's values as they were.
    EXPECT_FLOAT_EQ(X, -1.0f);
    Input.SetMousePosition(FVector2D(640, 360));
    // Relative moves shift the reported position: 640 - 40 = 600 and 360 + 20 = 380.
    Input.MoveMouse(-40, 20);
    ASSERT_TRUE(Controller->GetMousePosition(X, Y));
    EXPECT_FLOAT_EQ(X, 600.0f);
    EXPECT_FLOAT_EQ(Y, 380.0f);
}

TEST_F(InputStack, WheelNotchesArePressesAndAnAxisValue)
{
    ControllerInput()->BindKey(EKeys::MouseScrollUp, IE_Pressed, Noting("in"));
    ControllerInput()->BindKey(EKeys::MouseScrollDown, IE_Pressed, Noting("out"));
    // The handler does nothing; the binding is there so that GetAxisKeyValue has a value to read
    // back.
    PawnInput()->BindAxisKey(EKeys::MouseWheelAxis, [](float) {});
    // Three notches fire three presses but do not leave the scroll key down, while the axis reads
    // their sum once the frame has run.
    Input.Wheel(3);
    EXPECT_EQ(GLog, "in in in ");
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::MouseScrollUp));
    Frame();
    EXPECT_FLOAT_EQ(PawnInput()->GetAxisKeyValue(EKeys::MouseWheelAxis), 3.0f);
    Input.Wheel(-1);
    Frame();
    EXPECT_EQ(GLog, "in in in out ");
    // The value covers the latest frame alone: -1, not 3 - 1 = 2.
    EXPECT_FLOAT_EQ(PawnInput()->GetAxisKeyValue(EKeys::MouseWheelAxis), -1.0f);
}

TEST_F(InputStack, ActionsComeFromTheMappingsAndSetupRunsOncePerOwner)
{
    EXPECT_EQ(Controller->SetupCount, 1);
    // SpaceBar reaches OnJump through the project's Jump mapping, since the controller binds the
    // action and not the key.
    EXPECT_TRUE(Input.Tap(EKeys::SpaceBar));
    EXPECT_EQ(GLog, "jump ");

    EXPECT_EQ(Pawn->SetupCount, 1);
    UInputComponent* First = PawnInput();
    First->BindKey(EKeys::O, IE_Pressed, Noting("pawn"));
    // Releasing the pawn discards its input component together with the O binding made above.
    // Possessing it again runs the setup a second time on a new component.
    Controller->UnPossess();
    EXPECT_EQ(Pawn->InputComponent.Get(), nullptr);
    EXPECT_FALSE(Input.Tap(EKeys::O));

    Controller->Possess(Pawn);
    EXPECT_EQ(Pawn->SetupCount, 2);
    ASSERT_NE(PawnInput(), nullptr);
    // First is compared by address and not used after the UnPossess above.
    EXPECT_NE(PawnInput(), First);
    EXPECT_EQ(GLog, "jump ");
}

TEST_F(InputStack, ActionChordsAndConsumingActionsFollowTheMappings)
{
    FInputSettings Settings = FInputSettings::GetDefault();
    Settings.AddActionMapping({FName("Undo"), FInputChord(EKeys::Z, false, true)});
    Settings.AddActionMapping({FName("Sprint"), FInputChord(EKeys::W, true)});
    Controller->GetPlayerInput()->SetSettings(Settings);
    ControllerInput()->BindAction("Undo", IE_Pressed, Noting("undo"));
    ControllerInput()->BindAction("Sprint", IE_Pressed, Noting("sprint"));

    // Undo needs Ctrl, so plain Z finds no binding and is not handled.
    EXPECT_FALSE(Input.Tap(EKeys::Z));
    EXPECT_TRUE(Input.TapChord(FInputChord(EKeys::Z, false, true)));
    EXPECT_EQ(GLog, "undo ");

    // The consuming Sprint action owns W, so the pawn's MoveForward below no longer reads it.
    Input.Press(EKeys::W);
    Frame();
    // Sprint is mapped to Shift+W and Shift is not held, so it does not fire, yet it still keeps W
    // from the axis.
    EXPECT_EQ(GLog, "undo ");
    EXPECT_FLOAT_EQ(Pawn->Forward, 0.0f);
}

TEST_F(InputStack, MethodBindingsOfADestroyedObjectDoNothing)
{
    // This pawn is not possessed; it is just the target of a method bound on the controller's
    // component.
    ARecordingPawn* Other = World.Spawn<ARecordingPawn>();
    ControllerInput()->BindKey(EKeys::P, IE_Pressed, Other, &ARecordingPawn::Poke);
    Input.Tap(EKeys::P);
    EXPECT_EQ(Other->Pokes, 1);
    Other->Destroy();
    Input.Tap(EKeys::P);
    // The binding outlives its target, so the second tap has to skip the call. A count of 2 would
    // mean that it ran on a destroyed object.
    EXPECT_EQ(Other->Pokes, 1);
}
} // namespace
