// The system-menu run: the menu opens with its eight rows, a key is rebound and the defaults come back, and
// Ctrl+S through the key hook saves; every save of the run goes to a slot of its own.
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Menus/CorvaneSystemMenuWidget.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/World.h"

namespace
{
const char* const RunSlotName = "CorvaneSpace_SystemMenuVerify_v2";
constexpr float FinishDelaySeconds = 0.8f;
constexpr float QuitDelaySeconds = 1.5f;

bool IsBoundTo(const ACorvanePlayerController& Controller, ECorvaneShortcutAction Action, const FKey& Key)
{
    return Controller.GetShortcutKey(Action) == Key;
}
} // namespace

void ACorvanePlayerController::SystemMenuVerify()
{
    CurrentSpaceSlotName = FString(RunSlotName);
    ToggleSystemMenu();
    const UCorvaneSystemMenuWidget* Menu = SystemMenuWidget.Get();
    FCorvaneVerifyChecks Checks;
    Checks.Check("MenuOpen", bSystemMenuOpen && Menu && Menu->IsInViewport() && Menu->ShortcutRowCount == CorvaneShortcutActionCount &&
                                 Menu->bShortcutRowsBuilt && Menu->bShortcutRowsReady);

    BeginShortcutCapture(ECorvaneShortcutAction::UnitPlacement);
    const bool bApplied = ApplyCapturedShortcut(EKeys::J);
    Checks.Check("Rebound", bApplied && IsBoundTo(*this, ECorvaneShortcutAction::UnitPlacement, EKeys::J));

    ResetShortcutsAndSave();
    Checks.Check("Defaults", IsBoundTo(*this, ECorvaneShortcutAction::Inventory, EKeys::I) && IsBoundTo(*this, ECorvaneShortcutAction::CreationMode, EKeys::C) &&
                                 IsBoundTo(*this, ECorvaneShortcutAction::UnitPlacement, EKeys::U));

    // The open menu lets Control through to the input, so the S press finds it held and saves with a toast.
    SendCorvaneVerifyKey(*this, EKeys::LeftControl, true);
    SendCorvaneVerifyKey(*this, EKeys::S, true);
    SendCorvaneVerifyKey(*this, EKeys::LeftControl, false);
    Checks.Check("Saved", UGameplayStatics::DoesSaveGameExist(GetCurrentSpaceSlotName(), 0));

    bSystemMenuVerifyPassed = Checks.Passed();
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("SYSTEM_MENU_VERIFY", bSystemMenuVerifyPassed,
                                                  FString::Printf("Slot=%s UnitPlacementKey=%s", GetCurrentSpaceSlotName(),
                                                                  GetShortcutKey(ECorvaneShortcutAction::UnitPlacement).GetFName().ToString()) +
                                                      Checks.FailedField()));
    ArmCorvaneVerifyStep(*GetWorld(), *this, FinishDelaySeconds, [this] { SystemMenuVerifyFinish(); });
}

void ACorvanePlayerController::SystemMenuVerifyFinish()
{
    CaptureVerificationScreenshot(FString("SystemMenu"));
    // The menu stays open.
    if (HasCorvaneVerifySwitch("CorvaneSystemMenuVerifyQuit")) ArmCorvaneQuitStep(*GetWorld(), QuitDelaySeconds);
}
