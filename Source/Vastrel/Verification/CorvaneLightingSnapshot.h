// The controller's twelve lighting values held in the saved settings' own fields, so that a run can take them
// before it changes them and put them back afterwards. The save leaves those fields at their defaults (the live
// lighting is not saved), so a snapshot never taken holds the controller's start values.
#pragma once

#include "Core/Array.h"
#include "Persistence/CorvaneSpaceSaveGame.h"

class ACorvanePlayerController;

// One numeric lighting value: where it lives on the controller and in the saved settings, and its setter.
struct FCorvaneLightingValue
{
    float ACorvanePlayerController::*Live;
    float FCorvaneSavedSettingsState::*Saved;
    void (ACorvanePlayerController::*Set)(float);
};

// The eleven numbers in the order they are put back; the post-process switch is the twelfth value.
const TArray<FCorvaneLightingValue>& CorvaneLightingValues();

// The other fields keep their defaults.
FCorvaneSavedSettingsState TakeLightingSnapshot(const ACorvanePlayerController& Controller);
// Through the setters, the post-process switch last.
void ApplyLightingSnapshot(const FCorvaneSavedSettingsState& Snapshot, ACorvanePlayerController& Controller);
// Every number within Tolerance and the same post-process switch.
bool IsSameLighting(const FCorvaneSavedSettingsState& A, const FCorvaneSavedSettingsState& B, float Tolerance);
