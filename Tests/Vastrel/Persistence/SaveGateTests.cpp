// When a save may run and what the user sees of it: the gate before the start-up load and during a load, Ctrl+S
// feedback on success and failure, the quiet save after a rebinding, and the menu's save-and-quit.
#include "PersistenceTestWorld.h"

#include "Core/ExitRequest.h"
#include "Input/InputChord.h"
#include "Menus/CorvaneShortcutAction.h"

using namespace PersistenceTest;

namespace
{
// The tests drive the controller by key press or direct call and compare what the slot file, the
// menu line SystemMenuMessage and the toast hold afterwards. A world that has only been started
// still refuses saves, while one taken through StartPastStartupLoad accepts them. Write failures
// last only for a block that holds an FFailingSlotWrites, so the old slot can be read or the save
// repeated once the block ends.
const char* const RefusedText = "공간을 불러오는 중이라 아직 저장할 수 없습니다.";

void PressCtrlS(FPersistenceWorld& World)
{
    // The chord goes through the input object instead of calling the save directly, so the key
    // binding is tested along with the gate.
    World.Input->TapChord(FInputChord(EKeys::S, false, true, false));
}
} // namespace

TEST(PersistenceGate, SavesWaitForTheStartupLoadAndForARunningLoad)
{
    // 0.7 s lies before the 0.75 s mark and is refused, 0.8 s lies after it and saves. The last
    // three cases run at 1.0 s, past that mark, so only the flag set by Setup can refuse them.
    const struct
    {
        const char* Name;
        // Seconds after the start; the start-up load is armed at 0.75 s.
        double Seconds;
        std::function<void(ACorvanePlayerController&)> Setup;
        bool bSaves;
    } Cases[] = {
        {"right after the start", 0.0, [](ACorvanePlayerController&) {}, false},
        {"just before the start-up load", 0.7, [](ACorvanePlayerController&) {}, false},
        {"after the start-up load", 0.8, [](ACorvanePlayerController&) {}, true},
        {"while a load applies its records", 1.0, [](ACorvanePlayerController& Pc) { Pc.bRestoringSpace = true; }, false},
        {"while a saved model is imported", 1.0, [](ACorvanePlayerController& Pc) { Pc.bWaitingForSavedGlb = true; }, false},
        {"between two saved models", 1.0, [](ACorvanePlayerController& Pc) { Pc.bSpaceLoadRunning = true; }, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPersistenceWorld World;
        World.Start();
        World.TickSeconds(Case.Seconds);
        // Runs after the ticks, so no frame can change the flag before the key press.
        Case.Setup(World.Pc());
        PressCtrlS(World);
        EXPECT_EQ(UGameplayStatics::DoesSaveGameExist(World.Slot(), 0), Case.bSaves);
        EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString(Case.bSaves ? "공간을 저장했습니다." : RefusedText));
        EXPECT_EQ(World.ToastText(), FString(Case.bSaves ? "공간이 저장되었습니다  ·  Ctrl+S" : RefusedText));
    }
}

TEST(PersistenceGate, ARunThatHoldsTheStartupLoadBackSavesAtOnce)
{
    FFrameWorldOptions Options;
    Options.CommandLine = FString("-nullrhi -CorvaneNoSuchVerify");
    // With these options no start-up load is pending after Start, so the save passes without a
    // single tick.
    Options.bHoldStartupLoad = false;
    FPersistenceWorld World(Options);
    World.Start();
    EXPECT_FALSE(World.Pc().bStartupSpaceLoadPending);
    EXPECT_TRUE(World.Pc().SaveSpaceToCurrentSlot(false));
}

TEST(PersistenceGate, AFailedWriteIsShownAndKeepsTheOldSlot)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    World.Pc().MovementSpeedPercent = 200.0f;
    ASSERT_TRUE(World.Pc().SaveSpaceToCurrentSlot(false));
    // The slot holds 200 while the controller moves on to 500; reading 200 at the end shows that
    // the failed write left the earlier file intact.
    World.Pc().SetMovementSpeedPercent(500.0f);
    {
        const FFailingSlotWrites Failing;
        PressCtrlS(World);
    }
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("공간을 저장하지 못했습니다."));
    EXPECT_EQ(World.ToastText(), FString("저장에 실패했습니다"));
    const UCorvaneSpaceSaveGame* Save = World.ReadSlot();
    ASSERT_NE(Save, nullptr);
    EXPECT_FLOAT_EQ(Save->Settings.MovementSpeedPercent, 200.0f);
}

TEST(PersistenceGate, TheQuietSaveAfterARebindingKeepsItsConfirmation)
{
    {
        // Refused before the start-up load: the line says the binding was not saved.
        FPersistenceWorld Early;
        Early.Start();
        Early.Pc().BeginShortcutCapture(ECorvaneShortcutAction::Skill);
        // The result is true even here: the rebinding itself succeeds and only the save behind it
        // is refused.
        ASSERT_TRUE(Early.Pc().ApplyCapturedShortcut(EKeys::L));
        EXPECT_EQ(Str(Early.Pc().SystemMenuMessage), FString(RefusedText));
        EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Early.Slot(), 0));
    }
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    World.Pc().BeginShortcutCapture(ECorvaneShortcutAction::Skill);
    ASSERT_TRUE(World.Pc().ApplyCapturedShortcut(EKeys::L));
    // A successful quiet save must not replace this line with its own success text.
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("스킬 단축키를 L(으)로 변경했습니다."));
    const UCorvaneSpaceSaveGame* Save = World.ReadSlot();
    ASSERT_NE(Save, nullptr);
    EXPECT_EQ(Save->Shortcuts[4].KeyName, FName("L"));
}

TEST(PersistenceGate, SaveAndQuitStaysOpenWhenTheSaveFails)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    World.Pc().ToggleSystemMenu();
    {
        const FFailingSlotWrites Failing;
        World.Pc().SaveSpaceAndQuit();
    }
    // A failed save cancels the quit and leaves the menu open, where the failure line can be read.
    EXPECT_FALSE(FExitRequest::IsRequested());
    EXPECT_TRUE(World.Pc().bSystemMenuOpen);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("공간을 저장하지 못했습니다."));
    EXPECT_EQ(World.ToastText(), FString("저장에 실패했습니다"));

    World.Pc().SaveSpaceAndQuit();
    EXPECT_TRUE(FExitRequest::IsRequested());
    EXPECT_EQ(FExitRequest::GetExitCode(), 0);
    // The exit request is static state, so it is cleared before another test can see it.
    FExitRequest::Clear();
}
