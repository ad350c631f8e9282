/*
 * Builds the character and turns its movement state into animation. The constructor sets up
 * movement, camera, light, nameplate and mesh with values that match the field defaults of 100
 * percent speed and a 3 m jump. The setters store a rounded, clamped value and write the derived
 * numbers to the movement component. Each Tick reads velocity and falling back from that
 * component, chooses a state and passes it to PlayMovementAnimation, which changes clip only when
 * the state's sequence differs. Axis input moves the pawn relative to the controller's yaw.
 */
#include "Frame/BrannockPlayerCharacter.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockAnimInstance.h"
#include "Frame/TavinneNameplateWidget.h"
#include "Input/InputComponent.h"
#include "Object/ConstructorHelpers.h"
#include "Physics/CharacterMovementComponent.h"
#include "UI/WidgetComponent.h"
#include "World/CameraComponent.h"
#include "World/CapsuleComponent.h"
#include "World/MaterialInterface.h"
#include "World/SpotLightComponent.h"
#include "World/SpringArmComponent.h"

#include <cmath>

namespace
{
// Multiplied by the speed percent to give cm/s: 100 percent walks at 390 and runs at 975, while
// 900 percent walks at 3510 and runs at 8775.
constexpr float WalkSpeedPerPercent = 3.9f;
constexpr float RunSpeedPerPercent = 9.75f;
// 512 / 980: with the engine's gravity the apex is h metres and the air time 1.25 s for every h.
constexpr float GravityScalePerMeter = 0.52244896f;
// For 3 m the take-off speed is 960 cm/s and gravity 3 x 512 = 1536 cm/s², so the apex is 960² /
// (2 x 1536) = 300 cm and the air time 2 x 960 / 1536 = 1.25 s.
constexpr float JumpSpeedPerMeter = 320.0f;

const UBrannockAnimInstance* AnimDefaults()
{
    return GetDefault<UBrannockAnimInstance>();
}
} // namespace

ABrannockPlayerCharacter::ABrannockPlayerCharacter()
{
    PrimaryActorTick.bCanEverTick = true;
    bUseControllerRotationPitch = false;
    // The body ignores the controller's yaw and turns toward its movement instead, at up to 540
    // degrees a second as set below.
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;
    // An overlapping spawn point shifts the character if room is found, and never cancels the
    // spawn.
    SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    AutoPossessPlayer = EAutoReceiveInput::Disabled;

    GetCapsuleComponent()->InitCapsuleSize(42.0f, 92.0f);

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->bOrientRotationToMovement = true;
    Movement->RotationRate = FRotator(0.0, 540.0, 0.0);
    Movement->bAlwaysCheckFloor = true;
    // Gravity, jump speed and walking speed repeat what the setters would compute from the default
    // fields; a changed default for JumpHeightMeters or MovementSpeedPercent has to be changed
    // here as well.
    Movement->GravityScale = 3.0f * GravityScalePerMeter;
    Movement->JumpZVelocity = 3.0f * JumpSpeedPerMeter;
    Movement->MaxStepHeight = 70.0f;
    Movement->AirControl = 0.3f;
    Movement->MaxWalkSpeed = 100.0f * WalkSpeedPerPercent;
    Movement->MinAnalogWalkSpeed = 15.0f;
    Movement->BrakingDecelerationWalking = 1700.0f;

    CameraBoom = CreateDefaultSubobject<USpringArmComponent>(FName("CameraBoom"));
    CameraBoom->SetupAttachment(GetRootComponent());
    CameraBoom->TargetArmLength = 300.0f;
    CameraBoom->SocketOffset = FVector(0.0, 55.0, 70.0);
    CameraBoom->bUsePawnControlRotation = false;

    FollowCamera = CreateDefaultSubobject<UCameraComponent>(FName("FollowCamera"));
    FollowCamera->SetupAttachment(CameraBoom.Get(), USpringArmComponent::SocketName);
    FollowCamera->bUsePawnControlRotation = false;

    FaceFillLight = CreateDefaultSubobject<USpotLightComponent>(FName("TavinneFaceFill"));
    FaceFillLight->SetupAttachment(FollowCamera.Get());
    FaceFillLight->SetMobility(EComponentMobility::Movable);
    FaceFillLight->SetIntensityUnits(ELightUnits::Lumens);
    FaceFillLight->SetIntensity(40.0f);
    FaceFillLight->SetAttenuationRadius(1200.0f);
    FaceFillLight->SetInnerConeAngle(11.0f);
    FaceFillLight->SetOuterConeAngle(32.0f);
    FaceFillLight->SetUseTemperature(true);
    FaceFillLight->SetTemperature(5200.0f);
    FaceFillLight->SetCastShadows(false);
    FaceFillLight->SetLightingChannels(false, true, false);

    // Screen-space components are painted straight onto the viewport, so there is no render target whose
    // background, blend mode or texture opacity would need setting.
    Nameplate = CreateDefaultSubobject<UWidgetComponent>(FName("TavinneNameplate"));
    Nameplate->SetupAttachment(GetRootComponent());
    // The capsule's top is 92 above its centre, so the plate's centre floats 13 cm over it.
    Nameplate->SetRelativeLocation(FVector(0.0, 0.0, 105.0));
    Nameplate->SetWidgetSpace(EWidgetSpace::Screen);
    Nameplate->SetDrawSize(FVector2D(180.0, 56.0));
    Nameplate->SetDrawAtDesiredSize(false);
    Nameplate->SetPivot(FVector2D(0.5, 0.5));
    Nameplate->SetTwoSided(false);
    Nameplate->SetTintColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    Nameplate->SetWidgetClass(UTavinneNameplateWidget::StaticClass());
    Nameplate->SetCollisionEnabled(ECollisionEnabled::NoCollision);

    USkeletalMeshComponent* MeshComponent = GetMesh();

    static ConstructorHelpers::FObjectFinder<USkeletalMesh> MeshAsset(
        TEXT("/Game/StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.SK_Tavinne_FaceFixed_20260725"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> SkinMaterial(
        TEXT("/Game/StylizedIsland/Player/Tavinne/M_Tavinne_FaceBright_20260804.M_Tavinne_FaceBright_20260804"));
    if (MeshAsset.Succeeded())
    {
        MeshComponent->SetSkeletalMesh(MeshAsset.Object);
        // The offset puts the mesh origin 2 cm below the capsule's bottom at -92, and the yaw of
        // -90 turns the mesh's +Y onto the actor's forward +X.
        MeshComponent->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -94.0), FRotator(0.0, -90.0, 0.0));
        // PlayMovementAnimation works through the single-node instance this mode provides; in
        // another mode it returns without doing anything.
        MeshComponent->SetAnimationMode(EAnimationMode::AnimationSingleNode);
        MeshComponent->SetAnimation(AnimDefaults()->IdleAnimation.Get());
        // Keeps the pose advancing while the mesh is off screen.
        MeshComponent->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
        // Channel 0 keeps ordinary lights on the body, and channel 1 is the one FaceFillLight
        // uses; without it the fill light would not reach this mesh.
        MeshComponent->SetLightingChannels(true, true, false);
        if (SkinMaterial.Succeeded()) MeshComponent->SetMaterial(0, SkinMaterial.Object);
    }
}

// --- identity

void ABrannockPlayerCharacter::SetCharacterName(const FString& Name)
{
    CharacterName = Name;
    // Does nothing while there is no widget; the stored name is then shown by BeginPlay.
    PushNameToNameplate();
}

UTavinneNameplateWidget* ABrannockPlayerCharacter::GetNameplateWidget() const
{
    return Nameplate ? Cast<UTavinneNameplateWidget>(Nameplate->GetUserWidgetObject()) : nullptr;
}

void ABrannockPlayerCharacter::PushNameToNameplate()
{
    if (UTavinneNameplateWidget* Widget = GetNameplateWidget()) Widget->SetDisplayName(CharacterName);
}

// --- movement skills

void ABrannockPlayerCharacter::SetMovementSpeedPercent(float Percent)
{
    // Halves round up: 154 becomes 150 and 155 becomes 160. Clamping comes after rounding, so 94
    // goes to 90 and then to 100.
    const float Rounded = std::floor(Percent / 10.0f + 0.5f) * 10.0f;
    MovementSpeedPercent = FMath::Clamp(Rounded, 100.0f, 900.0f);
    ApplyMaxWalkSpeed();
}

void ABrannockPlayerCharacter::SetJumpHeightMeters(float Meters)
{
    const float Rounded = std::floor(Meters * 10.0f + 0.5f) * 0.1f;
    JumpHeightMeters = FMath::Clamp(Rounded, 1.0f, 10.0f);
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    // Both values scale with the height and must change together, or the apex and the constant air
    // time no longer hold. Gravity also acts on a jump already under way.
    Movement->GravityScale = JumpHeightMeters * GravityScalePerMeter;
    Movement->JumpZVelocity = JumpHeightMeters * JumpSpeedPerMeter;
}

void ABrannockPlayerCharacter::SetRunning(bool bRun)
{
    bRunning = bRun;
    ApplyMaxWalkSpeed();
}

void ABrannockPlayerCharacter::ApplyMaxWalkSpeed()
{
    // Both setters end here, so the limit is right in whichever order they are called; 250 percent
    // gives 975 walking and 2437.5 running.
    GetCharacterMovement()->MaxWalkSpeed = MovementSpeedPercent * (bRunning ? RunSpeedPerPercent : WalkSpeedPerPercent);
}

// --- animation

EBrannockMovementAnimation ABrannockPlayerCharacter::ChooseMovementAnimation(bool bFalling, bool bRunningHeld, float HorizontalSpeed)
{
    // Falling is tested first, so a fast fall never shows the run.
    if (bFalling) return EBrannockMovementAnimation::Jump;
    // Holding run from a standstill shows the walk until 450 cm/s, and releasing it shows the walk
    // at once, even while the speed is still high.
    if (bRunningHeld && HorizontalSpeed > 450.0f) return EBrannockMovementAnimation::Run;
    if (HorizontalSpeed > 5.0f) return EBrannockMovementAnimation::Walk;
    return EBrannockMovementAnimation::Idle;
}

float ABrannockPlayerCharacter::ComputePlayRate(EBrannockMovementAnimation State, float Speed)
{
    switch (State)
    {
    // The factor is 1 / 390, so the clip plays at its own pace at normal walking speed. The clamp
    // holds 0.72 below about 281 cm/s and 1.3 above 507.
    case EBrannockMovementAnimation::Walk: return Speed > 8.0f ? FMath::Clamp(Speed * 0.0025641026f, 0.72f, 1.3f) : 1.0f;
    // The factor is 1 / 975, the normal running speed. The lower clamp holds up to 702 cm/s, so
    // the 0.72 returned at 390 and below joins it without a jump.
    case EBrannockMovementAnimation::Run: return Speed > 390.0f ? FMath::Clamp(Speed * 0.001025641f, 0.72f, 1.2f) : 0.72f;
    default: return 1.0f;
    }
}

void ABrannockPlayerCharacter::PlayMovementAnimation(EBrannockMovementAnimation State, float Speed)
{
    UAnimSingleNodeInstance* Instance = GetMesh()->GetSingleNodeInstance();
    if (!Instance) return;

    const UBrannockAnimInstance* Defaults = AnimDefaults();
    UAnimSequence* Sequence = nullptr;
    bool bLooping = true;
    switch (State)
    {
    case EBrannockMovementAnimation::Walk: Sequence = Defaults->WalkAnimation.Get(); break;
    case EBrannockMovementAnimation::Run: Sequence = Defaults->RunAnimation.Get(); break;
    case EBrannockMovementAnimation::Jump: Sequence = Defaults->JumpAnimation.Get(); bLooping = false; break;
    default: Sequence = Defaults->IdleAnimation.Get(); break;
    }
    const float Rate = ComputePlayRate(State, Speed);
    // Tick calls this every frame, so the comparison is what keeps a clip from restarting each
    // time. A null sequence leaves the current clip in place.
    if (Sequence && Sequence != Instance->GetAnimationAsset())
    {
        Instance->SetAnimationAsset(Sequence, bLooping, Rate);
        Instance->SetPosition(0.0f);
        Instance->SetPlaying(true);
        return;
    }
    // Same sequence (or none): a running cycle keeps its position while its rate follows the speed.
    Instance->SetLooping(bLooping);
    Instance->SetPlayRate(Rate);
    // The mesh is given the idle clip stopped, so the first idle would never move; a finished jump stays held.
    if (bLooping && !Instance->IsPlaying()) Instance->SetPlaying(true);
}

// --- lifecycle

void ABrannockPlayerCharacter::BeginPlay()
{
    Super::BeginPlay();
    PushNameToNameplate();
    PlayMovementAnimation(EBrannockMovementAnimation::Idle, 0.0f);
}

void ABrannockPlayerCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UTavinneNameplateWidget* NameplateWidget = GetNameplateWidget();
    // Passes the arm's target length, not the length left after the boom has been shortened by a
    // collision.
    if (CameraBoom && NameplateWidget) NameplateWidget->SetCameraDistance(CameraBoom->TargetArmLength);
    const FVector Velocity = GetCharacterMovement()->Velocity;
    // Vertical speed is dropped, so slopes and jumps do not count toward the walk and run
    // thresholds.
    const float HorizontalSpeed = static_cast<float>(FVector(Velocity.X, Velocity.Y, 0.0).Size());
    MovementAnimation = ChooseMovementAnimation(GetCharacterMovement()->IsFalling(), bRunning, HorizontalSpeed);
    PlayMovementAnimation(MovementAnimation, HorizontalSpeed);
}

void ABrannockPlayerCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    PlayerInputComponent->BindAxis(FName("MoveForward"), this, &ABrannockPlayerCharacter::MoveForward);
    PlayerInputComponent->BindAxis(FName("MoveRight"), this, &ABrannockPlayerCharacter::MoveRight);
    PlayerInputComponent->BindAxis(FName("Turn"), this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis(FName("LookUp"), this, &APawn::AddControllerPitchInput);
}

void ABrannockPlayerCharacter::MoveForward(float Value)
{
    // Axis bindings fire every frame, also with 0 for no input, and the control rotation below
    // needs a controller.
    if (!GetController() || FMath::Abs(Value) <= 1e-8f) return;
    // Pitch and roll are dropped so that looking up or down neither tilts nor shortens the push; a
    // yaw of 90 makes forward +Y, and right -X in MoveRight.
    const FRotator YawOnly(0.0, GetControlRotation().Yaw, 0.0);
    AddMovementInput(YawOnly.Quaternion().GetForwardVector(), Value);
}

void ABrannockPlayerCharacter::MoveRight(float Value)
{
    if (!GetController() || FMath::Abs(Value) <= 1e-8f) return;
    const FRotator YawOnly(0.0, GetControlRotation().Yaw, 0.0);
    AddMovementInput(YawOnly.Quaternion().GetRightVector().GetSafeNormal(), Value);
}
