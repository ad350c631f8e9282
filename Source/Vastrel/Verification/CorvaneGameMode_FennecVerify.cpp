// The fennec check: frames the fox nearest (800, 1100) with a camera of its own, photographs its greeting, and
// puts the pawn and the view back. Its output is the screenshot; a world without fox or pawn reports that.
//
// Sections: choosing the fox; framing; screenshot; putting back.

#include "Core/Paths.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Object/ObjectGlobals.h"
#include "Gameplay/GameplayStatics.h"
#include "Framework/Pawn.h"
#include "Framework/PlayerController.h"
#include "Units/CorvaneFennecFox.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/CameraComponent.h"
#include "World/World.h"

namespace
{
const char* const QuitSwitch = "CorvaneFennecVerifyQuit";
const FVector ChosenFoxSpot(800.0, 1100.0, 0.0);
// Offset from the fox in world axes, so the pawn's side does not depend on where the fox faces.
const FVector PawnBesideFox(145.0, 0.0, 48.0);
const FVector FarAway(15000.0, 15000.0, 5000.0);

FViewTargetTransitionParams CutTransition()
{
    // A zero blend time makes the view switch a cut, so no picture is taken halfway between two
    // cameras.
    FViewTargetTransitionParams Transition;
    Transition.BlendTime = 0.0f;
    return Transition;
}

ACorvaneFennecFox* FindFoxNearest(UWorld* World, const FVector& Spot)
{
    ACorvaneFennecFox* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (ACorvaneFennecFox* Fox : TActorRange<ACorvaneFennecFox>(World))
    {
        // Squared distances order the same way as real ones, and height is ignored. On a tie the
        // fox found first stays: a fox at (800, 1200) gives 10000, and a later one at (900, 1100)
        // does not replace it.
        const double Distance = FVector::DistSquared2D(Fox->GetActorLocation(), Spot);
        if (Nearest && Distance >= NearestDistance) continue;
        Nearest = Fox;
        NearestDistance = Distance;
    }
    return Nearest;
}
} // namespace

// --- choosing the fox

void ACorvaneGameMode::FennecVerify()
{
    UWorld* World = GetWorld();
    ACorvaneFennecFox* Fox = FindFoxNearest(World, ChosenFoxSpot);
    APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);
    // The later steps run from timers and read the fox and pawn back through these members,
    // testing each again because either may be gone by then.
    FennecVerifyFox = Fox;
    FennecVerifyPawn = Pawn;
    if (!Pawn || Pawn->IsActorBeingDestroyed() || !Fox)
    {
        ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("FENNEC_VERIFY", false, FString(Fox ? "Reason=NoPawn" : "Reason=NoFox")));
        return FennecVerifyFinish();
    }
    FennecVerifySavedPawnTransform = Pawn->GetActorTransform();
    APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
    // Must be read before FennecVerifyFrame switches to its own camera, or the finish would have
    // no earlier view to return to.
    FennecVerifyPreviousViewTarget = Controller ? Controller->GetViewTarget() : nullptr;
    Pawn->SetActorLocation(Fox->GetActorLocation() + PawnBesideFox, false, nullptr, ETeleportType::TeleportPhysics);
    // Each step arms the next on this one handle, so a single step is pending at a time: frame,
    // screenshot, move away, finish.
    SetObjectTimer(FennecVerifyTimerHandle, &ACorvaneGameMode::FennecVerifyFrame, 0.8f, false);
}

// --- framing

void ACorvaneGameMode::FennecVerifyFrame()
{
    AActor* Fox = FennecVerifyFox.Get();
    APawn* Pawn = FennecVerifyPawn.Get();
    if (Fox && Pawn)
    {
        // The hidden state is kept before it is overwritten, so a pawn that was already hidden
        // stays hidden after the finish.
        bFennecVerifySavedPawnHidden = Pawn->IsHidden();
        Pawn->SetActorHiddenInGame(true);
        const FVector FoxLocation = Fox->GetActorLocation();
        // For a level fox the eye lies about 284 units away horizontally (220 ahead, 180 to the
        // right) and 35 up. Aiming at a point 12 up gives a drop of 23, so the camera looks down
        // by roughly 4.6 degrees.
        const FVector Eye = FoxLocation + 220.0 * Fox->GetActorForwardVector() + 180.0 * Fox->GetActorRightVector() + FVector(0.0, 0.0, 35.0);
        const FRotator Look = (FoxLocation + FVector(0.0, 0.0, 12.0) - Eye).Rotation();
        FActorSpawnParameters Parameters;
        Parameters.Name = FName("FennecVerifyCamera");
        AActor* CameraActor = GetWorld()->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Look, Eye), Parameters);
        if (CameraActor)
        {
            UCameraComponent* Camera = NewObject<UCameraComponent>(CameraActor, UCameraComponent::StaticClass(), FName("Camera"));
            // The camera component becomes the root only after the spawn, so the pose is set on it
            // again below rather than left to the spawn transform.
            CameraActor->SetRootComponent(Camera);
            Camera->RegisterComponent();
            Camera->SetWorldLocationAndRotation(Eye, Look);
            Camera->SetFieldOfView(60.0f);
            FennecVerifyCamera = CameraActor;
            if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0)) Controller->SetViewTarget(CameraActor, CutTransition());
        }
    }
    // The greeting is given time to settle before the picture.
    SetObjectTimer(FennecVerifyTimerHandle, &ACorvaneGameMode::FennecVerifyScreenshot, 105.0f, false);
}

// --- screenshot

void ACorvaneGameMode::FennecVerifyScreenshot()
{
    const FString Path = FPaths::Combine(MakeCorvaneVerifyFolder(CorvaneVerifyFolderName), FString("FennecGreeting.png"));
    // The callback does nothing: the next step follows the timer, not the outcome of the request.
    FCorvaneScreenshotService::Request(Path, true, [](const FString&, bool) {});
    SetObjectTimer(FennecVerifyTimerHandle, &ACorvaneGameMode::FennecVerifyMoveAway, 0.5f, false);
}

// --- putting back

void ACorvaneGameMode::FennecVerifyMoveAway()
{
    // The pawn leaves the fox's surroundings before the finish returns it to its saved place, with
    // 0.65 s spent away in between.
    if (APawn* Pawn = FennecVerifyPawn.Get()) Pawn->SetActorLocation(FarAway, false, nullptr, ETeleportType::TeleportPhysics);
    SetObjectTimer(FennecVerifyTimerHandle, &ACorvaneGameMode::FennecVerifyFinish, 0.65f, false);
}

void ACorvaneGameMode::FennecVerifyFinish()
{
    if (APawn* Pawn = FennecVerifyPawn.Get())
    {
        Pawn->SetActorHiddenInGame(bFennecVerifySavedPawnHidden);
        Pawn->SetActorTransform(FennecVerifySavedPawnTransform, false, nullptr, ETeleportType::TeleportPhysics);
    }
    APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
    // The view goes back before the camera actor is destroyed, so the player is not left looking
    // through an actor on its way out. A previous target that has died meanwhile is skipped.
    if (Controller && FennecVerifyPreviousViewTarget.IsValid()) Controller->SetViewTarget(FennecVerifyPreviousViewTarget.Get(), CutTransition());
    if (AActor* Camera = FennecVerifyCamera.Get()) Camera->Destroy();
    // Reached from the early exit as well as from the full sequence, so a run without a fox or
    // pawn can also end the program.
    QuitIfCorvaneSwitch(QuitSwitch);
}
