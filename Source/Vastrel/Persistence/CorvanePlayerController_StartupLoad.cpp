// The start-up load: the museum's default space when the user has none, the level's slot, the default track,
// and on the first start of this experience revision the character at the level's first player start.
#include "Core/CommandLine.h"
#include "Core/Parse.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Persistence/CorvaneDefaultSpace.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/PlayerStart.h"
#include "World/SceneComponent.h"
#include "World/World.h"

namespace
{
// "PlayerStart_0" in any case, else the first valid start of the world.
APlayerStart* ChooseFirstRunPlayerStart(const UWorld& World)
{
    const TArray<APlayerStart*> Starts = World.GetAllActorsOfClass<APlayerStart>();
    for (APlayerStart* Start : Starts)
        if (IsValid(Start) && Start->GetName().Equals(FString("PlayerStart_0"), ESearchCase::IgnoreCase)) return Start;
    for (APlayerStart* Start : Starts)
        if (IsValid(Start)) return Start;
    return nullptr;
}
} // namespace

void ACorvanePlayerController::StartupLoadSpace()
{
    const FString SlotName = MakeSpaceSlotName(UGameplayStatics::GetCurrentLevelName(this, true));
    const FString FirstRunMarker = FCorvaneDefaultSpace::GetFirstRunMarkerPath();
    const bool bFirstRunDone = FCorvaneDefaultSpace::IsMarkerPresent(FirstRunMarker);

    InstallDefaultSpaceIfNeeded(SlotName);
    // A load that returns false, or its last model, opens the save gate.
    LoadSpace(SlotName);
    // The default track replaces whatever track a load selected; its mode, volume and files stay.
    const bool bTrackStarted = PlayPlaylistTrack(0, 0.0f, false);

    if (IsPelloryMap())
    {
        // The outdoor level always starts at its entry with the default camera.
        BindControlledCharacter();
        ReturnCharacterToPelloryEntry();
        return;
    }
    if (!bFirstRunDone) PlaceCharacterForFirstRun(FirstRunMarker, bTrackStarted);
    if (HasCorvaneVerifySwitch("CorvaneFirstRunExperienceTestQuit")) RequestCorvaneVerifyQuit();
}

void ACorvanePlayerController::PlaceCharacterForFirstRun(const FString& MarkerPath, bool bTrackStarted)
{
    BindControlledCharacter();
    const UWorld* World = GetWorld();
    APlayerStart* Start = World ? ChooseFirstRunPlayerStart(*World) : nullptr;
    // Without a character, a start or the music the placement is tried again at the next start.
    if (!IsValid(ControlledCharacter) || !Start) return;
    ControlledCharacter->SetActorTransform(Start->GetActorTransform(), false, nullptr, ETeleportType::TeleportPhysics);
    const USceneComponent* Root = Start->GetRootComponent();
    SetControlRotation(Root ? Root->GetComponentRotation() : FRotator::ZeroRotator);
    if (bTrackStarted) FCorvaneDefaultSpace::WriteMarker(MarkerPath, FCorvaneDefaultSpace::MakeFirstRunMarkerText(Start->GetName()));
}
