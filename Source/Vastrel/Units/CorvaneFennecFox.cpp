// The fennec fox.
//
// Sections: construction; begin play and tick; wandering; greeting; mesh fitting; walk statistics; animation.

#include "Units/CorvaneFennecFox.h"

#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Gameplay/GameplayStatics.h"
#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"
#include "Physics/CharacterMovementComponent.h"
#include "UI/WidgetComponent.h"
#include "Units/CorvaneFennecBubbleWidget.h"
#include "World/CapsuleComponent.h"
#include "World/CollisionShape.h"
#include "World/MaterialInterface.h"
#include "World/World.h"

#include <cfloat>
#include <cmath>

VASTREL_PROPERTIES(ACorvaneFennecFox, WanderSpeed, WanderRadius, GreetingDistance, GreetingReleaseDistance, SpeechBubble, WalkAnimation, FoxMaterial)
VASTREL_PROPERTY_FLAGS(ACorvaneFennecFox, WalkAnimation, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneFennecFox, FoxMaterial, EPropertyFlags::Transient)

namespace
{
constexpr float CapsuleRadius = 24.0f;
constexpr float CapsuleHalfHeight = 42.0f;
constexpr double FoxHeight = 72.0;
constexpr int32 WanderDirectionTries = 20;
constexpr float ObstacleRecheckSeconds = 0.25f;
constexpr float HomeWalkSeconds = 1.0f;
// Reaches past the wall sweep, whose sphere ends at 140 + 18 = 158 cm.
constexpr double ProbeDistance = 180.0;
constexpr double SweepDistance = 140.0;
constexpr double SweepRadius = 18.0;
constexpr double SweepHeight = 12.0;
constexpr double GroundRise = 180.0;
constexpr double GroundDrop = 260.0;
// A surface steeper than about 57 degrees counts as a wall.
constexpr double WallNormalZ = 0.55;
// Ground may slope up to about 49 degrees.
constexpr double GroundNormalZ = 0.65;
constexpr double GroundHeightTolerance = 65.0;
constexpr double SameLevelHeight = 160.0;
constexpr double TurnInterpSpeed = 7.0;
constexpr double BubbleAboveHead = 24.0;
constexpr float FootSampleSeconds = 0.12f;
const FName HeadBone("head");
const FName HipsBone("Hips");
const FName FrontLegBone("frontleg2");

// A 15-bit draw of the shared C generator as a fraction of 32767.
double RandFraction()
{
    return FMath::Rand() / 32767.0;
}

// Returns zero for a direction with almost no horizontal part; callers test for that as "no
// direction".
FVector FlatUnit(const FVector& Direction)
{
    const FVector Flat(Direction.X, Direction.Y, 0.0);
    return Flat.Size2D() < KINDA_SMALL_NUMBER ? FVector::ZeroVector : Flat / Flat.Size2D();
}

float DrawPauseSeconds()
{
    // Between 0.25 and 0.8 s.
    return static_cast<float>(0.25 + RandFraction() * 0.55);
}
} // namespace

// --- construction

ACorvaneFennecFox::ACorvaneFennecFox()
{
    PrimaryActorTick.bCanEverTick = true;
    // The controller must not turn the fox: its yaw comes from the movement component while it
    // walks and from UpdateGreeting while it greets.
    bUseControllerRotationPitch = false;
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;
    SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;

    GetCapsuleComponent()->InitCapsuleSize(CapsuleRadius, CapsuleHalfHeight);

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->MaxWalkSpeed = WanderSpeed;
    Movement->MaxAcceleration = 450.0f;
    Movement->BrakingDecelerationWalking = 650.0f;
    Movement->MaxStepHeight = 35.0f;
    Movement->RotationRate = FRotator(0.0, 200.0, 0.0);
    Movement->bOrientRotationToMovement = true;
    // Lets the movement input from TickWander move a fox that no controller possesses.
    Movement->bRunPhysicsWithNoController = true;
    Movement->bAlwaysCheckFloor = true;

    USkeletalMeshComponent* MeshComponent = GetMesh();
    static ConstructorHelpers::FObjectFinder<USkeletalMesh> MeshAsset(TEXT("/Game/Characters/FennecFox/SK_FennecFox.SK_FennecFox"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/Characters/FennecFox/A_FennecFox_Walk.A_FennecFox_Walk"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> Fur(TEXT("/Game/Characters/FennecFox/M_FennecFox.M_FennecFox"));
    WalkAnimation = Walk.Object;
    FoxMaterial = Fur.Object;
    if (MeshAsset.Succeeded()) MeshComponent->SetSkeletalMesh(MeshAsset.Object);
    MeshComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    MeshComponent->SetGenerateOverlapEvents(false);
    // The run samples the front leg of foxes nobody looks at.
    MeshComponent->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

    SpeechBubble = CreateDefaultSubobject<UWidgetComponent>(FName("SpeechBubble"));
    SpeechBubble->SetupAttachment(GetCapsuleComponent());
    SpeechBubble->SetRelativeLocation(FVector::ZeroVector);
    SpeechBubble->SetWidgetClass(UCorvaneFennecBubbleWidget::StaticClass());
    // Screen space keeps the bubble facing the viewer, whichever way the fox turns.
    SpeechBubble->SetWidgetSpace(EWidgetSpace::Screen);
    SpeechBubble->SetDrawSize(FVector2D(190.0, 78.0));
    SpeechBubble->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SpeechBubble->SetVisibility(false, true);
}

bool ACorvaneFennecFox::IsSpeechBubbleVisible() const
{
    return SpeechBubble && SpeechBubble->IsVisible();
}

bool ACorvaneFennecFox::HasSkeletalMesh() const
{
    return GetMesh() && GetMesh()->GetSkeletalMeshAsset();
}

// --- begin play and tick

void ACorvaneFennecFox::BeginPlay()
{
    Super::BeginPlay();
    // The spawn point is the centre of the wander circle that TryWanderDirection checks.
    HomeLocation = GetActorLocation();
    LastLocation = HomeLocation;
    // A speed changed on the instance takes effect here.
    GetCharacterMovement()->MaxWalkSpeed = WanderSpeed;
    FitMeshToCapsule();
    if (FoxMaterial && GetMesh()) GetMesh()->SetMaterial(0, FoxMaterial.Get());
    if (WalkAnimation && GetMesh()) GetMesh()->PlayAnimation(WalkAnimation.Get(), true);
    // Comes last because it decides whether the walk animation started above keeps running or is
    // held.
    ChooseNewWanderTarget();
}

void ACorvaneFennecFox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bMeshYawCorrected) CorrectMeshYaw();
    PlaceSpeechBubble();
    // Runs before the wander step, so a fox that starts greeting in this frame gets no more
    // walking input.
    UpdateGreeting(DeltaSeconds);
    if (!bGreetingPlayer) TickWander(DeltaSeconds);
    if (!bGreetingPlayer && !bPausing) SampleWalkStatistics(DeltaSeconds);
    // Updated on every tick, also while greeting or pausing, so movement in those states is not
    // added to the walk distance later. It must follow the sampling, which reads the old value.
    LastLocation = GetActorLocation();
}

// --- wandering

void ACorvaneFennecFox::ChooseNewWanderTarget()
{
    // Takes the first random heading that passes the checks. If none does, the fox tries a short
    // walk home, and if that is blocked too it pauses and searches again afterwards.
    for (int32 Try = 0; Try < WanderDirectionTries; ++Try)
    {
        // Maps a draw of 0 to -PI and 32767 to PI.
        const double Angle = FMath::Rand() * (2.0 * PI) / 32767.0 - PI;
        const FVector Direction(std::cos(Angle), std::sin(Angle), 0.0);
        if (!TryWanderDirection(Direction)) continue;
        WanderDirection = Direction;
        bPausing = false;
        StartWalkAnimation();
        ObstacleRecheckTime = ObstacleRecheckSeconds;
        // Walks for 2 to 4.8 s.
        WanderTimeRemaining = static_cast<float>(2.0 + RandFraction() * 2.8);
        return;
    }
    WanderDirection = FlatUnit(HomeLocation - GetActorLocation());
    if (!WanderDirection.IsNearlyZero(KINDA_SMALL_NUMBER) && TryWanderDirection(WanderDirection))
    {
        bPausing = false;
        StartWalkAnimation();
        WanderTimeRemaining = HomeWalkSeconds;
        return;
    }
    bPausing = true;
    WanderTimeRemaining = DrawPauseSeconds();
    GetCharacterMovement()->StopMovementImmediately();
    HoldFirstWalkFrame();
}

bool ACorvaneFennecFox::TryWanderDirection(const FVector& Direction) const
{
    const UWorld* World = GetWorld();
    const FVector Flat = FlatUnit(Direction);
    if (!World || Flat.IsZero()) return false;
    const FVector Location = GetActorLocation();
    const FVector Probe = Location + Flat * ProbeDistance;
    // Tests the point ahead and not the fox itself, so it turns away before it reaches the edge of
    // the circle.
    if (FVector::Dist2D(HomeLocation, Probe) > WanderRadius) return false;

    const FCollisionQueryParams Params(FName("CorvaneFennecWander"), false, this);
    FHitResult Wall;
    // The sphere's lowest point is 42 + 12 - 18 = 36 cm above the feet, just over the 35 cm step
    // height, so ledges the fox can step onto do not count as walls. Changing the capsule, the
    // sphere or MaxStepHeight shifts this balance.
    const FVector SweepStart(Location.X, Location.Y, Location.Z + SweepHeight);
    const bool bSwept = World->SweepSingleByChannel(Wall, SweepStart, SweepStart + Flat * SweepDistance, FQuat::Identity, ECC_Visibility,
                                                    FCollisionShape::MakeSphere(SweepRadius), Params);
    // A slope is not a wall.
    if (bSwept && Wall.bBlockingHit && Wall.ImpactNormal.Z < WallNormalZ) return false;

    // Looks for floor at the probe point, which keeps the fox from walking off edges or onto steep
    // ground.
    FHitResult Ground;
    const bool bGround = World->LineTraceSingleByChannel(Ground, FVector(Probe.X, Probe.Y, Location.Z + GroundRise),
                                                         FVector(Probe.X, Probe.Y, Location.Z - GroundDrop), ECC_Visibility, Params);
    // The actor's location is the capsule's centre. At Z 100 the feet are at 58, and ground
    // between -7 and 123 is accepted.
    const double Feet = Location.Z - CapsuleHalfHeight;
    return bGround && Ground.bBlockingHit && Ground.ImpactNormal.Z >= GroundNormalZ && FMath::Abs(Ground.ImpactPoint.Z - Feet) < GroundHeightTolerance;
}

void ACorvaneFennecFox::TickWander(float DeltaSeconds)
{
    WanderTimeRemaining -= DeltaSeconds;
    ObstacleRecheckTime -= DeltaSeconds;
    if (bPausing)
    {
        if (WanderTimeRemaining <= 0.0f) ChooseNewWanderTarget();
        return;
    }
    // A finished walk is followed by a pause, and the pause by a new search.
    if (WanderTimeRemaining <= 0.0f) return SetPausing(true);
    if (ObstacleRecheckTime <= 0.0f)
    {
        ObstacleRecheckTime = ObstacleRecheckSeconds;
        // Rechecks the heading on the way, since the ground and walls ahead change as the fox
        // moves. A blocked heading is replaced at once, without a pause first.
        if (!TryWanderDirection(WanderDirection)) ChooseNewWanderTarget();
    }
    // A failed search may have paused the fox: it then stands still from this frame.
    if (!bPausing) AddMovementInput(WanderDirection, 1.0f);
}

void ACorvaneFennecFox::SetPausing(bool bPause)
{
    bPausing = bPause;
    if (bPause)
    {
        WanderTimeRemaining = DrawPauseSeconds();
        GetCharacterMovement()->StopMovementImmediately();
        HoldFirstWalkFrame();
    }
    else
    {
        StartWalkAnimation();
    }
}

// --- greeting

void ACorvaneFennecFox::UpdateGreeting(float DeltaSeconds)
{
    const APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);
    const bool bLivePawn = IsValid(Pawn);
    const FVector Location = GetActorLocation();
    const FVector Offset = bLivePawn ? Pawn->GetActorLocation() - Location : FVector::ZeroVector;
    // Without a pawn the distance is huge and the level test fails, so a running greeting ends and
    // no new one starts.
    const double Distance = bLivePawn ? Offset.Size2D() : DBL_MAX;
    const bool bSameLevel = bLivePawn && FMath::Abs(Offset.Z) < SameLevelHeight;

    // Two distances give hysteresis: a player between them leaves the state as it is. This needs
    // the release distance to be the larger one, or the greeting would flicker on and off.
    if (bGreetingPlayer && (!bSameLevel || Distance > GreetingReleaseDistance)) SetGreetingPlayer(false);
    else if (!bGreetingPlayer && bSameLevel && Distance <= GreetingDistance) SetGreetingPlayer(true);
    if (!bGreetingPlayer) return;

    GetCharacterMovement()->StopMovementImmediately();
    // A player straight above or below gives no heading, so the fox keeps the one it has.
    if (!bLivePawn || (FMath::Abs(Offset.X) <= KINDA_SMALL_NUMBER && FMath::Abs(Offset.Y) <= KINDA_SMALL_NUMBER)) return;
    const FRotator Target(0.0, FVector(Offset.X, Offset.Y, 0.0).Rotation().Yaw, 0.0);
    // Closes a share of the remaining angle per frame, about 12 % at 60 frames per second, so the
    // turn slows as it nears the player.
    SetActorRotation(FMath::RInterpTo(GetActorRotation(), Target, DeltaSeconds, TurnInterpSpeed));
}

void ACorvaneFennecFox::SetGreetingPlayer(bool bGreet)
{
    if (bGreet == bGreetingPlayer) return;
    bGreetingPlayer = bGreet;
    // Off while greeting, so the movement component does not compete with the turn towards the
    // player.
    GetCharacterMovement()->bOrientRotationToMovement = !bGreet;
    if (SpeechBubble) SpeechBubble->SetVisibility(bGreet, true);
    if (bGreet)
    {
        GetCharacterMovement()->StopMovementImmediately();
        HoldFirstWalkFrame();
        return;
    }
    StartWalkAnimation();
    // Comes after the walk animation starts, because a failed search pauses the fox and must be
    // able to freeze it again. The search also replaces the heading and time left from before the
    // greeting.
    ChooseNewWanderTarget();
}

void ACorvaneFennecFox::PlaceSpeechBubble()
{
    if (!SpeechBubble || !HasSkeletalMesh()) return;
    // Follows the animated bone, so the bubble moves with the head. The offset is in world space
    // and stays upright.
    SpeechBubble->SetWorldLocation(GetMesh()->GetBoneLocation(HeadBone, WorldSpace) + FVector(0.0, 0.0, BubbleAboveHead));
}

// --- mesh fitting

void ACorvaneFennecFox::FitMeshToCapsule()
{
    if (!HasSkeletalMesh()) return;
    // 72 cm tall with the lowest point on the capsule's bottom, whatever size the mesh was authored at.
    const FBoxSphereBounds& Bounds = GetMesh()->GetSkeletalMeshAsset()->GetBounds();
    // BoxExtent is half the size, hence the factor 2. A mesh 0.72 units tall gets scale 100; the
    // Max avoids dividing by zero for a flat one.
    const double Scale = FMath::Clamp(FoxHeight / FMath::Max(2.0 * Bounds.BoxExtent.Z, 0.001), 0.01, 10000.0);
    GetMesh()->SetRelativeScale3D(FVector(Scale, Scale, Scale));
    // The mesh's lowest point must be scaled too, because the relative location is in the
    // capsule's units. At scale 100 a mesh whose bottom is at -0.36 goes to -42 + 36 = -6.
    GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -CapsuleHalfHeight - (Bounds.Origin.Z - Bounds.BoxExtent.Z) * Scale));
}

void ACorvaneFennecFox::CorrectMeshYaw()
{
    if (!HasSkeletalMesh()) return;
    // Component space leaves out the mesh's own rotation and the actor's, so this measures how the
    // model itself was built.
    const FVector HipsToHead = GetMesh()->GetBoneLocation(HeadBone, ComponentSpace) - GetMesh()->GetBoneLocation(HipsBone, ComponentSpace);
    const FVector Facing = FlatUnit(HipsToHead);
    // No pose yet: the next tick tries again.
    if (Facing.IsZero()) return;
    // Turns the hips-to-head line onto +X, the actor's forward axis. A model facing +Y measures 90
    // degrees and gets a yaw of -90.
    GetMesh()->SetRelativeRotation(FRotator(0.0, -FMath::RadiansToDegrees(std::atan2(Facing.Y, Facing.X)), 0.0));
    // Done once, so later head movement in the animation does not swing the whole body.
    bMeshYawCorrected = true;
}

// --- walk statistics

void ACorvaneFennecFox::SampleWalkStatistics(float DeltaSeconds)
{
    // Added on each walking tick, while the leg sample below waits for its 0.12 s interval.
    WanderDistance += static_cast<float>(FVector::Dist2D(LastLocation, GetActorLocation()));
    FootSampleTimeRemaining -= DeltaSeconds;
    if (FootSampleTimeRemaining > 0.0f || !HasSkeletalMesh()) return;
    FootSampleTimeRemaining = FootSampleSeconds;
    // In component space the fox's travel does not count, only the leg's movement within the pose.
    const FVector FrontLeg = GetMesh()->GetBoneLocation(FrontLegBone, ComponentSpace);
    if (bHasFrontLegSample)
    {
        // Bone positions in component space are unscaled, so the mesh scale converts the change to
        // world units.
        const double Change = (FrontLeg - LastFrontLegLocation).Size() * GetMesh()->GetRelativeScale3D().X;
        MaxWalkFootPoseChange = FMath::Max(MaxWalkFootPoseChange, static_cast<float>(Change));
    }
    // The first sample has nothing to compare with and is just stored.
    bHasFrontLegSample = true;
    LastFrontLegLocation = FrontLeg;
}

// --- animation

void ACorvaneFennecFox::StartWalkAnimation()
{
    // Resumes the sequence that BeginPlay set, looping.
    if (WalkAnimation && GetMesh()) GetMesh()->Play(true);
}

void ACorvaneFennecFox::HoldFirstWalkFrame()
{
    if (!WalkAnimation || !GetMesh()) return;
    // Rewinds before stopping, so the fox stands in the same pose at each halt instead of in
    // mid-stride.
    GetMesh()->SetPosition(0.0f);
    GetMesh()->Stop();
}
