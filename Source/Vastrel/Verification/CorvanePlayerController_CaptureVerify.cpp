// The capture runs: near and far pictures of the character from the front, the start-up scene's state files and
// pictures, and the rescue run that drops the character so that the garden's fall rescue fires.
//
// Sections: visual capture; start-up capture; start-up state text; rescue.

#include "Core/FileHelper.h"
#include "Core/Math/MathUtility.h"
#include "Core/Paths.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/CorvaneScreenshotService.h"
#include "UI/GameViewportClient.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
const char* const VisualQuitSwitch = "CorvaneVisualCaptureQuit";
const char* const StartupQuitSwitch = "CorvaneStartupCaptureQuit";
const char* const RescueQuitSwitch = "CorvanePelloryRescueVerifyQuit";
const char* const StateFileName = "PelloryStartupState.txt";
const char* const LateStateFileName = "PelloryStartupLateState.txt";
const char* const FloorTileName = "floor_tile_1x1_6";
// Tested on X and Y separately, so the near area is a square of 80 m a side around the origin, at
// any height.
constexpr double NearOriginLimit = 4000.0;
// Tested before a line is added, so the text can pass this length by the last line that was let
// in.
constexpr int32 StateActorTextLimit = 5000;

void RequestVisualScreenshot(const char* FileName)
{
    const FString Path = FPaths::Combine(MakeCorvaneVerifyFolder(CorvaneVisualFolderName), FString(FileName));
    // The empty callback means the run goes on by its timers, whether or not the picture could be
    // written.
    FCorvaneScreenshotService::Request(Path, true, [](const FString&, bool) {});
}

const char* Bit(bool bValue)
{
    return bValue ? "1" : "0";
}

FString TextOrNone(const TFunction<FString()>& Text, bool bPresent)
{
    // Text is called only when the thing is present. The callers' lambdas dereference their
    // captured pointer without a test of their own and depend on this.
    return bPresent ? Text() : FString("None");
}

bool IsNearOrigin(const AActor& Actor)
{
    // An actor without a root component has no place in the world and counts as near, so it is
    // listed and not left out.
    if (!Actor.GetRootComponent()) return true;
    const FVector Location = Actor.GetActorLocation();
    return FMath::Abs(Location.X) < NearOriginLimit && FMath::Abs(Location.Y) < NearOriginLimit;
}

void SaveStateFile(const char* FileName, const FString& Text)
{
    FFileHelper::SaveStringToFile(Text, FPaths::Combine(MakeCorvaneVerifyFolder(CorvaneVerifyFolderName), FString(FileName)));
}
} // namespace

// --- visual capture

void ACorvanePlayerController::VisualCaptureVerify()
{
    // The run is a chain in which each step arms the next: near picture after 1.25 s, far set-up 1
    // s later, far picture 1.5 s after that, and the quit 1 s later, 4.75 s in all.
    EnterCharacterMode();
    if (!ControlledCharacter || !CharacterCameraBoom)
    {
        // When both are missing, the missing character is the reason given.
        return ReportCorvaneVerifyRefusal("VISUAL_CAPTURE", FString(ControlledCharacter ? "NoCameraBoom" : "NoCharacter"), VisualQuitSwitch);
    }
    // The wanted and the actual arm length are set to the same value, so no glide is still under
    // way when the picture is taken.
    DesiredArmLength = 300.0f;
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    SetBoomCollisionTest(true);
    SetBoomArmLength(300.0f);
    // Turned half round to look at the character's front.
    CameraOrbitRotation.Pitch = -8.0;
    // Fmod keeps the sign of its first number, so a negative yaw is lifted into 0 to 360 first and
    // then brought to the range above -180 up to 180. A yaw of 30 gives 210 and then -150; a yaw
    // of -200 gives -20, then 340, then -20 again.
    double Yaw = FMath::Fmod(CameraOrbitRotation.Yaw + 180.0, 360.0);
    if (Yaw < 0.0) Yaw += 360.0;
    if (Yaw > 180.0) Yaw -= 360.0;
    CameraOrbitRotation.Yaw = Yaw;
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    ArmCorvaneVerifyStep(*GetWorld(), *this, 1.25f, [this] { VisualCaptureVerifyNear(); });
}

void ACorvanePlayerController::VisualCaptureVerifyNear()
{
    RequestVisualScreenshot("Corvane_Tavinne_Near.png");
    ArmCorvaneVerifyStep(*GetWorld(), *this, 1.0f, [this] { VisualCaptureVerifyFarSetup(); });
}

void ACorvanePlayerController::VisualCaptureVerifyFarSetup()
{
    DesiredArmLength = 1000.0f;
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    // Without the collision test the boom keeps its full 10 m even when a wall stands between
    // camera and character; with it the far picture could be taken from close up.
    SetBoomCollisionTest(false);
    SetBoomArmLength(1000.0f);
    ArmCorvaneVerifyStep(*GetWorld(), *this, 1.5f, [this] { VisualCaptureVerifyFar(); });
}

void ACorvanePlayerController::VisualCaptureVerifyFar()
{
    RequestVisualScreenshot("Corvane_Tavinne_Far.png");
    ArmCorvaneVerifyStep(*GetWorld(), *this, 1.0f, [] { QuitIfCorvaneSwitch(VisualQuitSwitch); });
}

// --- start-up capture

void ACorvanePlayerController::StartupCaptureLambda()
{
    SaveStateFile(StateFileName, BuildStartupStateText());
    CaptureVerificationScreenshot(FString("PelloryStartup"));
    // Both times count from this point, so the quit at 19 s leaves the late step 2 s for its
    // picture and file. An earlier quit would cut the late capture off.
    ArmCorvaneVerifyStep(*GetWorld(), *this, 17.0f, [this] { StartupCaptureLateLambda(); });
    if (HasCorvaneVerifySwitch(StartupQuitSwitch)) ArmCorvaneQuitStep(*GetWorld(), 19.0f);
}

void ACorvanePlayerController::StartupCaptureLateLambda()
{
    CaptureVerificationScreenshot(FString("PelloryStartupLate"));
    SaveStateFile(LateStateFileName, BuildStartupFloorLine());
}

// --- start-up state text

FString ACorvanePlayerController::BuildStartupStateText() const
{
    const UWorld* World = GetWorld();
    const ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    const USpringArmComponent* Boom = CharacterCameraBoom.Get();
    FString Text = FString::Printf(
        "Map=%s\nPelloryMap=%s\nPawn=%s\nLocation=%s\nRotation=%s\nScale=%s\nControl=%s\nBoom=%s\nDesired=%s\nEntryApplied=%s\n",
        World ? World->GetMapName() : FString("None"), CorvaneVerifyFlag(IsPelloryMap()), CorvaneVerifyNameOf(Character),
        TextOrNone([Character] { return Character->GetActorLocation().ToString(); }, Character != nullptr),
        TextOrNone([Character] { return Character->GetActorRotation().ToString(); }, Character != nullptr),
        TextOrNone([Character] { return Character->GetActorScale3D().ToString(); }, Character != nullptr), GetControlRotation().ToString(),
        TextOrNone([Boom] { return Boom->GetComponentRotation().ToString(); }, Boom != nullptr), CameraOrbitRotation.ToString(),
        CorvaneVerifyFlag(bPelloryEntryApplied));
    // With no world the same count and switch lines are still written, with zeros and -1, so a
    // reader of the file finds the same fields.
    if (!World) return Text + FString("Actors=0 Nearby=0 StaticMeshes=0 NearbyStaticMeshes=0\n") + FString("ShowStatic=-1 ShowInstanced=-1 ShowLandscape=-1 ShowSkeletal=-1\n");

    int32 Actors = 0;
    int32 Nearby = 0;
    int32 StaticMeshes = 0;
    int32 NearbyStaticMeshes = 0;
    for (const AActor* Actor : TActorRange<AActor>(const_cast<UWorld*>(World)))
    {
        const bool bNear = IsNearOrigin(*Actor);
        const bool bStaticMesh = Actor->IsA<AStaticMeshActor>();
        // The counts take in the whole world, while the list below holds near actors only and
        // stops at the text limit. Nearby can therefore be larger than the number of lines listed.
        ++Actors;
        Nearby += bNear ? 1 : 0;
        StaticMeshes += bStaticMesh ? 1 : 0;
        NearbyStaticMeshes += (bNear && bStaticMesh) ? 1 : 0;
        if (!bNear || Text.Len() >= StateActorTextLimit) continue;
        Text += FString::Printf("Actor=%s Class=%s Pos=%s Hidden=%s\n", Actor->GetName(), Actor->GetClass()->GetName(), Actor->GetActorLocation().ToString(),
                                CorvaneVerifyFlag(Actor->IsHidden()));
    }
    // The totals are added after the list without a test of the limit, so a crowded level cannot
    // push them out.
    Text += FString::Printf("Actors=%d Nearby=%d StaticMeshes=%d NearbyStaticMeshes=%d\n", Actors, Nearby, StaticMeshes, NearbyStaticMeshes);
    // The renderer has no switches for these kinds: with a game viewport every one of them is drawn.
    Text += UGameViewportClient::GetActive() ? FString("ShowStatic=1 ShowInstanced=1 ShowLandscape=1 ShowSkeletal=1\n")
                                             : FString("ShowStatic=-1 ShowInstanced=-1 ShowLandscape=-1 ShowSkeletal=-1\n");
    return Text + BuildStartupFloorLine();
}

FString ACorvanePlayerController::BuildStartupFloorLine() const
{
    // Used for the start-up file and again for the late one, so the two LastRender values show
    // whether the floor tile was drawn in between. The text is empty when there is no world or no
    // such tile.
    UWorld* World = GetWorld();
    if (!World) return FString();
    for (const AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        // The name is compared whole but without regard to case, and the first match in world
        // order ends the search.
        if (!Actor->GetName().Equals(FString(FloorTileName), ESearchCase::IgnoreCase)) continue;
        const UStaticMeshComponent* Component = Actor->GetStaticMeshComponent();
        // A tile without a mesh component still gets its line, with both bits 0 and LastRender
        // -1.00.
        return FString::Printf("Floor=%s Mesh=%s Visible=%s Registered=%s LastRender=%.2f\n", Actor->GetName(),
                               CorvaneVerifyNameOf(Component ? Component->GetStaticMesh() : nullptr), Bit(Component && Component->IsVisible()),
                               Bit(Component && Component->IsRegistered()), Component ? Component->GetLastRenderTimeOnScreen() : -1.0);
    }
    return FString();
}

// --- rescue

void ACorvanePlayerController::PelloryRescueVerifyLambda()
{
    if (!IsPelloryMap())
    {
        // Only the garden rescues a fall; elsewhere the drop would prove nothing.
        return ReportCorvaneVerifyRefusal("PELLORY_RESCUE_VERIFY", FString::Printf("NotGarden Map=%s", GetWorld()->GetMapName()), RescueQuitSwitch);
    }
    // Moved without a sweep, so nothing on the way stops the character, and as a physics teleport,
    // so the jump in place is not turned into speed. It falls from 300 cm over the origin.
    if (ControlledCharacter) ControlledCharacter->SetActorLocation(FVector(0.0, 0.0, 300.0), false, nullptr, ETeleportType::TeleportPhysics);
    ArmCorvaneVerifyStep(*GetWorld(), *this, 0.5f, [] { QuitIfCorvaneSwitch(RescueQuitSwitch); });
}
