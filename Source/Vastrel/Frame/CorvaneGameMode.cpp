// The game mode: class choice, per-level preparation, the demo level's collision rules and floors, its stair
// spawn, and the shared actor sort.
//
// Sections: construction; start; demo level collision; demo floors and spawn; lights; sorting.

#include "Frame/CorvaneGameMode.h"

#include "Audio/SoundBase.h"
#include "Core/CommandLine.h"
#include "Core/Parse.h"
#include "Creation/CorvaneEditableCollision.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/PelloryCharacter.h"
#include "Frame/PelloryPlayerController.h"
#include "Framework/DefaultPawn.h"
#include "Object/ConstructorHelpers.h"
#include "Units/CorvaneSelectionHUD.h"
#include "World/ActorIterator.h"
#include "World/BoxComponent.h"
#include "World/CollisionShape.h"
#include "World/LightComponent.h"
#include "World/PostProcessVolume.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <cmath>

namespace
{
// The level's own floor meshes stop carrying the pawn; the hidden safety floor carries it instead.
const char* const DemoFloorMeshNames[] = {"SM_RR_FloorA", "SM_GJJ_HG_FloorA", "SM_GJJ_HG_FloorB"};
const char* const RailingWords[] = {"Railing", "Handrail", "Fence", "Balustrade"};
// Matched as substrings in any letter case, so "Stair" also takes in "Staircase".
const char* const WalkableWords[] = {"Floor", "Stair", "Stepping", "Ground", "Road", "Walkway", "Terrain", "Bridge", "Platform", "Courtyard"};

// Top height of the safety floor when the level has no main floor mesh.
constexpr double FallbackFloorTopZ = 97.0;
// Single-precision values of the content, held as doubles.
const FVector MainFloorTopLocal(0.0, 0.0, 72.62359619140625);
// Given in the main floor mesh's local space, like the half extent below; PlaceDemoFloors carries
// both into the world with that component's transform.
const FVector TerraceCentreLocal(1.9240000247955322, 2414.967529296875, 89.95909881591797);
const FVector TerraceHalfExtentLocal(4960.61279296875, 2022.306884765625, 10.0);
const FVector DefaultDemoStart(85.0, 1600.0, 800.0);
// Added to the stair ornament's location: the sweep starts 800 units above it.
const FVector StairSpawnOffset(-84.0, 220.0, 800.0);
constexpr double SpawnSweepEndZ = -500.0;
constexpr double FallbackSpawnZ = 192.0;
constexpr double MinSpawnNormalZ = 0.55;

template <size_t N> bool ContainsAnyOf(const FString& Text, const char* const (&Words)[N])
{
    for (const char* Word : Words)
    {
        if (Text.Contains(FString(Word), ESearchCase::IgnoreCase)) return true;
    }
    return false;
}

// Hidden, disabled for now, world static, blocking only the pawn when enabled.
void ConfigureHiddenFloor(UBoxComponent* Floor, const FVector& HalfExtent)
{
    Floor->SetBoxExtent(HalfExtent);
    Floor->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Floor->SetCollisionObjectType(ECC_WorldStatic);
    // The blanket ignore comes first; after the pawn's line it would undo the block.
    Floor->SetCollisionResponseToAllChannels(ECR_Ignore);
    Floor->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
    Floor->SetGenerateOverlapEvents(false);
    Floor->SetHiddenInGame(true, true);
}

void EnableFloorForPawn(UBoxComponent* Floor)
{
    Floor->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Floor->SetCollisionResponseToAllChannels(ECR_Ignore);
    Floor->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
}

// Changes only these two channels, so queries on other channels still find the component.
void IgnorePawnAndCamera(UPrimitiveComponent* Component)
{
    Component->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
    if (Component->GetCollisionResponseToChannel(ECC_Camera) != ECR_Ignore) Component->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
}

float ToFloat(double Value)
{
    return static_cast<float>(Value);
}
} // namespace

// --- construction

ACorvaneGameMode::ACorvaneGameMode()
{
    const FString& CommandLine = FCommandLine::Get();
    const bool bWander = FParse::Param(CommandLine, FString("CorvaneWanderVerify"));
    const bool bRts = FParse::Param(CommandLine, FString("CorvaneRTSVerify"));
    // Nothing else selects the character mode's controller, so its two checks bring it along.
    bPelloryCheckClasses = !bWander && (FParse::Param(CommandLine, FString("PelloryVerify")) || FParse::Param(CommandLine, FString("PelloryCameraVerify")));
    // Wander gives the default pawn with the plain controller, RTS the default pawn with the
    // Corvane controller, and no switch the Brannock character with the Corvane controller. A
    // Pellory switch replaces both picks, even beside RTS, but gives way to wander.
    DefaultPawnClass = (bWander || bRts) ? ADefaultPawn::StaticClass() : ABrannockPlayerCharacter::StaticClass();
    PlayerControllerClass = bWander ? APlayerController::StaticClass() : ACorvanePlayerController::StaticClass();
    if (bPelloryCheckClasses)
    {
        DefaultPawnClass = APelloryCharacter::StaticClass();
        PlayerControllerClass = APelloryPlayerController::StaticClass();
    }
    HUDClass = ACorvaneSelectionHUD::StaticClass();
    // The tick starts decoded MP3s, also while the world is paused: the music plays on then.
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bTickEvenWhenPaused = true;

    // Static, so the lookup runs at the first construction and later ones reuse its result.
    static ConstructorHelpers::FObjectFinder<USoundBase> DefaultTrack(TEXT("/Game/Audio/Morning_Garden.Morning_Garden"));
    BackgroundMusic = DefaultTrack.Object;

    FreeTraversalSafetyFloor = CreateDefaultSubobject<UBoxComponent>(FName("FreeTraversalSafetyFloor"), true);
    // As the root, this box carries the terrace floor attached below it. Moving it moves both, so
    // PlaceDemoFloors places it first and the terrace afterwards.
    SetRootComponent(FreeTraversalSafetyFloor.Get());
    ConfigureHiddenFloor(FreeTraversalSafetyFloor.Get(), FVector(500000.0, 500000.0, 10.0));
    FrontTerraceSupportFloor = CreateDefaultSubobject<UBoxComponent>(FName("FrontTerraceSupportFloor"), true);
    FrontTerraceSupportFloor->SetupAttachment(FreeTraversalSafetyFloor.Get());
    // A stand-by size; the real extent depends on the scale of the level's floor and is set in
    // PlaceDemoFloors.
    ConfigureHiddenFloor(FrontTerraceSupportFloor.Get(), FVector(1.0, 1.0, 1.0));
}

// --- start

bool ACorvaneGameMode::MapNameContains(const char* Name) const
{
    const UWorld* World = GetWorld();
    return World && World->GetMapName().Contains(FString(Name), ESearchCase::IgnoreCase);
}

void ACorvaneGameMode::BeginPlay()
{
    Super::BeginPlay();
    if (!GetWorld()) return;
    const bool bOutdoor = MapNameContains("Modular_Pellory_Map");
    const bool bDemo = MapNameContains("Demo_Voziruzadovar");
    const bool bMuseum = MapNameContains("ModernArtMuseum");
    // The demo level takes this branch alone, so its lights keep their mobility.
    if (bDemo) SetupDemoMap();
    else if (bMuseum || bOutdoor) MakeAllLightsMovable();
    // A level that is none of the three gets no music, no foxes and no fennec check.
    if (!bDemo && !bMuseum && !bOutdoor) return;

    QueueDefaultBackgroundMusic();
    if (bOutdoor) SpawnFennecFoxes();
    // Also armed where no fox lives, so that the check reports that and quits instead of never starting.
    if (FParse::Param(FCommandLine::Get(), FString("CorvaneFennecVerify")))
    {
        SetObjectTimer(FennecVerifyTimerHandle, &ACorvaneGameMode::FennecVerify, 8.0f, false);
    }
}

void ACorvaneGameMode::RestartPlayer(AController* NewPlayer)
{
    if (!MapNameContains("Demo_Voziruzadovar")) return Super::RestartPlayer(NewPlayer);
    // The spawn sweep always runs after the demo floors are in place.
    SetupDemoMap();
    RestartPlayerAtTransform(NewPlayer, ComputeDemoSpawnTransform());
}

// --- demo level collision

void ACorvaneGameMode::SetupDemoMap()
{
    // Both BeginPlay and RestartPlayer call this; whichever comes first does the work, and later
    // restarts reuse the floors.
    if (bDemoMapPrepared) return;
    bDemoMapPrepared = true;
    if (!GetWorld()) return;
    // Here the level's own floor meshes let go of the pawn, and the next call enables the hidden
    // boxes that take over. Without that second step the pawn would fall through the hall.
    PrepareDemoCollision();
    PlaceDemoFloors();
}

void ACorvaneGameMode::PrepareDemoCollision()
{
    UWorld* World = GetWorld();
    for (ACorvaneEditableCollision* Editable : TActorRange<ACorvaneEditableCollision>(World))
    {
        // Switched off before the destruction, so the box stops blocking at once; the loop below
        // also skips this class.
        Editable->SetActorEnableCollision(false);
        Editable->Destroy();
    }
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        // The game mode's own boxes are the replacement floors, not part of the level.
        if (Actor == this || Actor->IsA<ACorvaneEditableCollision>()) continue;
        for (UPrimitiveComponent* Component : Actor->GetComponentsByClass<UPrimitiveComponent>())
        {
            // Components that do not block the pawn now are left exactly as they are.
            if (!Component->IsCollisionEnabled() || Component->GetCollisionResponseToChannel(ECC_Pawn) != ECR_Block) continue;
            // The engine has no volume class; the post-process volume is the volume a level holds.
            if (Actor->IsHidden() || Component->bHiddenInGame || !Component->IsVisible() || Actor->IsA<APostProcessVolume>())
            {
                // The camera is freed too, so that neither it nor the pawn is held up by something
                // the player cannot see.
                IgnorePawnAndCamera(Component);
                continue;
            }
            UStaticMeshComponent* MeshComponent = Cast<UStaticMeshComponent>(Component);
            // A visible component of another kind keeps blocking the pawn.
            if (!MeshComponent) continue;
            // The order matters: "SM_RR_FloorA" contains "Floor" and would pass as walkable, so
            // the replaced floors are tested first. Other meshes that are not walkable lose only
            // the pawn and keep their response to the camera.
            if (IsDemoFloorMesh(MeshComponent->GetStaticMesh())) IgnorePawnAndCamera(Component);
            else if (!IsWalkableDemoComponent(Actor, MeshComponent)) Component->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
        }
    }
}

bool ACorvaneGameMode::IsDemoFloorMesh(const UStaticMesh* Mesh)
{
    if (!IsValid(Mesh)) return false;
    for (const char* Name : DemoFloorMeshNames)
    {
        // Compares the whole name, unlike the word lists: "SM_RR_FloorA_2" is no replaced floor
        // and stays walkable through its "Floor".
        if (Mesh->GetName().Equals(FString(Name), ESearchCase::IgnoreCase)) return true;
    }
    return false;
}

bool ACorvaneGameMode::IsWalkableDemoComponent(const AActor* Actor, const UStaticMeshComponent* Component)
{
    if (!IsValid(Actor) || !IsValid(Component) || !IsValid(Component->GetStaticMesh())) return false;
    // The space keeps a word from forming across the end of one name and the start of the other.
    const FString Text = Component->GetStaticMesh()->GetName() + FString(" ") + Actor->GetName();
    // Tested first, so "SM_Stair_Railing" is not walkable although it contains "Stair".
    if (ContainsAnyOf(Text, RailingWords)) return false;
    return ContainsAnyOf(Text, WalkableWords);
}

// --- demo floors and spawn

void ACorvaneGameMode::PlaceDemoFloors()
{
    const UWorld* World = GetWorld();
    UStaticMeshComponent* MainFloor = FindMainFloorComponent(World);
    const double TopZ = MainFloor ? ToFloat(MainFloor->GetComponentTransform().TransformPosition(MainFloorTopLocal).Z) : FallbackFloorTopZ;
    // The box is 10 units in half height, so its centre goes 10 below the wanted top. With the
    // fallback of 97 the centre lies at 87 and the upper face at 97.
    FreeTraversalSafetyFloor->SetWorldLocation(FVector(0.0, 0.0, TopZ - 10.0));
    EnableFloorForPawn(FreeTraversalSafetyFloor.Get());

    MainFloor = FindMainFloorComponent(World);
    // Without the main floor the terrace box stays disabled, and the safety floor alone carries
    // the pawn.
    if (!MainFloor) return;
    const FTransform& Floor = MainFloor->GetComponentTransform();
    FrontTerraceSupportFloor->SetWorldLocationAndRotation(Floor.TransformPosition(TerraceCentreLocal), Floor.Rotator());
    // The box takes over the floor's scale through its extent, as only location and rotation are
    // set above. The absolute value keeps a mirrored floor from giving a negative extent: a scale
    // of (2, -1, 1) gives about (9921, 2022, 10).
    FrontTerraceSupportFloor->SetBoxExtent(Floor.GetScale3D().GetAbs() * TerraceHalfExtentLocal);
    EnableFloorForPawn(FrontTerraceSupportFloor.Get());
}

UStaticMeshComponent* ACorvaneGameMode::FindMainFloorComponent(const UWorld* World)
{
    if (!World) return nullptr;
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        const UStaticMesh* Mesh = Actor->GetStaticMeshComponent() ? Actor->GetStaticMeshComponent()->GetStaticMesh() : nullptr;
        // The first match in iteration order is taken, whether or not others follow.
        if (Mesh && Mesh->GetName().Equals(FString("SM_RR_FloorA"), ESearchCase::IgnoreCase)) return Actor->GetStaticMeshComponent();
    }
    return nullptr;
}

AStaticMeshActor* ACorvaneGameMode::FindStairSpawnActor(const UWorld* World)
{
    if (!World) return nullptr;
    AStaticMeshActor* Best = nullptr;
    float BestAbsX = 0.0f;
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        const UStaticMesh* Mesh = Actor->GetStaticMeshComponent() ? Actor->GetStaticMeshComponent()->GetStaticMesh() : nullptr;
        if (!Mesh) continue;
        // A named ornament wins as soon as it is met.
        if ((Actor->GetName() + FString(" ") + Mesh->GetName()).Contains(FString("SM_RR_Ornament01A3"), ESearchCase::IgnoreCase)) return Actor;
        // Needs the whole mesh name, so longer ornament names are passed over.
        if (!Mesh->GetName().Equals(FString("SM_RR_Ornament01A"), ESearchCase::IgnoreCase)) continue;
        const USceneComponent* Root = Actor->GetRootComponent();
        const float AbsX = std::fabs(ToFloat(Root ? Root->GetComponentLocation().X : 0.0));
        // Picks the ornament nearest to X = 0. Only a strictly smaller distance replaces the best,
        // so with X at -300, 120 and -120 the one at 120 stays.
        if (!Best || AbsX < BestAbsX)
        {
            Best = Actor;
            BestAbsX = AbsX;
        }
    }
    return Best;
}

FTransform ACorvaneGameMode::ComputeDemoSpawnTransform() const
{
    const UWorld* World = GetWorld();
    FVector Start = DefaultDemoStart;
    if (const AStaticMeshActor* Stair = FindStairSpawnActor(World))
    {
        const USceneComponent* Root = Stair->GetRootComponent();
        Start = (Root ? Root->GetComponentLocation() : FVector::ZeroVector) + StairSpawnOffset;
    }
    // Stands when the sweep gives no usable ground: the start's X and Y at a fixed height.
    FVector Location(Start.X, Start.Y, FallbackSpawnZ);
    FHitResult Hit;
    const FCollisionQueryParams Params(FName("CorvaneStairSpawn"), false);
    // Drops a capsule straight down from the start. It looks for world static objects, the type
    // ConfigureHiddenFloor gives the hidden boxes, so they can be found as ground.
    const bool bHit = World && World->SweepSingleByObjectType(Hit, Start, FVector(Start.X, Start.Y, SpawnSweepEndZ), FQuat::Identity,
                                                               FCollisionObjectQueryParams(ECC_WorldStatic), FCollisionShape::MakeCapsule(42.0, 92.0), Params);
    // Hit.Location is the capsule's centre at contact, so it can serve as the pawn's location; the
    // extra unit lifts it clear of the surface. Level ground at Z 97 gives about 97 + 92 + 1 =
    // 190. A start inside geometry or a slope that is too steep keeps the fallback.
    if (bHit && Hit.bBlockingHit && !Hit.bStartPenetrating && Hit.ImpactNormal.Z >= MinSpawnNormalZ) Location = Hit.Location + FVector(0.0, 0.0, 1.0);
    // A yaw of 90 degrees makes the player face along +Y.
    return FTransform(FRotator(0.0, 90.0, 0.0), Location, FVector(1.0, 1.0, 1.0));
}

// --- lights

void ACorvaneGameMode::MakeAllLightsMovable()
{
    UWorld* World = GetWorld();
    if (!World) return;
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        for (ULightComponent* Light : Actor->GetComponentsByClass<ULightComponent>())
        {
            // Lights that are already movable are left alone; the others change so that they can
            // be moved and altered while the game runs.
            if (IsValid(Light) && Light->GetMobility() != EComponentMobility::Movable) Light->SetMobility(EComponentMobility::Movable);
        }
    }
}

// --- sorting

bool ACorvaneGameMode::CompareActorNames(const AActor* A, const AActor* B)
{
    // A null actor counts as an empty name, so it sorts before every named one and two nulls are
    // equal.
    const FString NameA = A ? A->GetName() : FString();
    const FString NameB = B ? B->GetName() : FString();
    const int32 Shared = FMath::Min(NameA.Len(), NameB.Len());
    for (int32 Index = 0; Index < Shared; ++Index)
    {
        const TCHAR CharA = FChar::ToLower(NameA[Index]);
        const TCHAR CharB = FChar::ToLower(NameB[Index]);
        // The first differing character decides, whatever the lengths: "Lamp_B" comes after
        // "lamp_a_long".
        if (CharA != CharB) return CharA < CharB;
    }
    // Reached when one name is a prefix of the other or both match. Names that differ only in
    // ASCII letter case compare as equal in both directions, which std::sort accepts, though it
    // may leave them in either order.
    return NameA.Len() < NameB.Len();
}
