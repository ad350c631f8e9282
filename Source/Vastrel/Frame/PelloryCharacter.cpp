/*
 * Sets up a third-person character and drives it from input and movement. The constructor
 * configures capsule, movement and camera and finds the mesh and three clips by content path.
 * Input handlers feed movement along the control yaw, and Shift switches both the speed limit and
 * the sprint flag. Tick then reads the resulting velocity and that flag to choose a clip through
 * PlayAnimationState, and writes the playback rate itself, since the clip state does not cover it.
 */
#include "Frame/PelloryCharacter.h"

#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Input/InputComponent.h"
#include "Object/ConstructorHelpers.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/CameraComponent.h"
#include "World/CapsuleComponent.h"
#include "World/SpringArmComponent.h"

namespace
{
constexpr float WalkSpeed = 260.0f;
constexpr float SprintSpeed = 650.0f;
} // namespace

APelloryCharacter::APelloryCharacter()
{
    PrimaryActorTick.bCanEverTick = true;
    GetCapsuleComponent()->InitCapsuleSize(42.0f, 96.0f);
    bUseControllerRotationPitch = false;
    // Controller yaw must not turn the body, because bOrientRotationToMovement below turns it
    // towards its travel direction at up to 540 degrees per second; both together would compete
    // for the same yaw.
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->bOrientRotationToMovement = true;
    Movement->RotationRate = FRotator(0.0, 540.0, 0.0);
    Movement->JumpZVelocity = 620.0f;
    Movement->AirControl = 0.3f;
    Movement->MaxWalkSpeed = WalkSpeed;

    CameraBoom = CreateDefaultSubobject<USpringArmComponent>(FName("CameraBoom"));
    CameraBoom->SetupAttachment(GetRootComponent());
    CameraBoom->TargetArmLength = 360.0f;
    CameraBoom->SocketOffset = FVector(0.0, 45.0, 65.0);
    CameraBoom->bUsePawnControlRotation = true;
    FollowCamera = CreateDefaultSubobject<UCameraComponent>(FName("FollowCamera"));
    FollowCamera->SetupAttachment(CameraBoom.Get(), USpringArmComponent::SocketName);
    // The boom already applies the control rotation and the camera hangs on its socket, so the
    // camera must not apply that rotation a second time.
    FollowCamera->bUsePawnControlRotation = false;

    static ConstructorHelpers::FObjectFinder<USkeletalMesh> Mesh(TEXT("/Game/CharacterModeCM/PelloryCharacter.PelloryCharacter"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/CharacterModeCM/Pellory_Walk.Pellory_Walk"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Run(TEXT("/Game/CharacterModeCM/Pellory_Run.Pellory_Run"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Jump(TEXT("/Game/CharacterModeCM/Pellory_Jump.Pellory_Jump"));
    WalkAnimation = Walk.Object;
    RunAnimation = Run.Object;
    JumpAnimation = Jump.Object;
    USkeletalMeshComponent* MeshComponent = GetMesh();
    if (Mesh.Succeeded()) MeshComponent->SetSkeletalMesh(Mesh.Object, true);
    // The offset of -96 equals the capsule half height set above, which puts the mesh origin at
    // the capsule's bottom. Change both values together, or the feet float or sink.
    MeshComponent->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -96.0), FRotator(0.0, -90.0, 0.0));
    MeshComponent->SetRelativeScale3D(FVector(1.0, 1.0, 1.0));
    MeshComponent->SetAnimationMode(EAnimationMode::AnimationSingleNode);
}

void APelloryCharacter::PlayAnimationState(EPelloryAnimationState State)
{
    if (State == AnimationState) return;
    UAnimSequence* Clip = nullptr;
    bool bLooping = true;
    switch (State)
    {
    case EPelloryAnimationState::Walk: Clip = WalkAnimation.Get(); break;
    case EPelloryAnimationState::Run: Clip = RunAnimation.Get(); break;
    case EPelloryAnimationState::Jump: Clip = JumpAnimation.Get(); bLooping = false; break;
    case EPelloryAnimationState::None: return;
    }
    // Leaving AnimationState untouched when the clip is missing means a later call for the same
    // state tries again instead of being taken as already playing.
    if (!Clip) return;
    GetMesh()->PlayAnimation(Clip, bLooping);
    AnimationState = State;
}

void APelloryCharacter::BeginPlay()
{
    Super::BeginPlay();
    PlayAnimationState(EPelloryAnimationState::Walk);
    GetMesh()->SetPosition(0.0f);
    GetMesh()->GlobalAnimRateScale = 0.0f;
}

void APelloryCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    USkeletalMeshComponent* MeshComponent = GetMesh();
    // Without a mesh asset there is nothing to pose, so clip and rate stay as they are.
    if (!MeshComponent->GetSkeletalMeshAsset()) return;
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    if (Movement->IsFalling())
    {
        PlayAnimationState(EPelloryAnimationState::Jump);
        // The standing branch leaves the rate at 0, so it has to be raised again here or a jump
        // from standing would stay frozen.
        MeshComponent->GlobalAnimRateScale = 1.0f;
        return;
    }
    // Vertical speed is left out, so moving up or down does not count as walking.
    const float Speed = static_cast<float>(FVector(Movement->Velocity.X, Movement->Velocity.Y, 0.0).Size());
    if (Speed < 5.0f)
    {
        PlayAnimationState(EPelloryAnimationState::Walk);
        // Repeated in each standing frame, because the character may have stopped in the middle of
        // a stride.
        MeshComponent->SetPosition(0.0f);
        MeshComponent->GlobalAnimRateScale = 0.0f;
        return;
    }
    PlayAnimationState(bSprinting ? EPelloryAnimationState::Run : EPelloryAnimationState::Walk);
    // The rate follows the speed relative to the current limit, within bounds. Walking at 130
    // gives 130 / 260 = 0.5, raised to 0.7; just after Shift is released at 650, 650 / 260 = 2.5
    // is cut to 1.35.
    MeshComponent->GlobalAnimRateScale = FMath::Clamp(Speed / (bSprinting ? SprintSpeed : WalkSpeed), 0.7f, 1.35f);
}

void APelloryCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    PlayerInputComponent->BindAxis(FName("MoveForward"), this, &APelloryCharacter::MoveForward);
    PlayerInputComponent->BindAxis(FName("MoveRight"), this, &APelloryCharacter::MoveRight);
    PlayerInputComponent->BindAxis(FName("Turn"), this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis(FName("LookUp"), this, &APawn::AddControllerPitchInput);
    PlayerInputComponent->BindAction(FName("Jump"), IE_Pressed, this, &ACharacter::Jump);
    PlayerInputComponent->BindAction(FName("Jump"), IE_Released, this, &ACharacter::StopJumping);
    for (const FKey& Shift : {EKeys::LeftShift, EKeys::RightShift})
    {
        PlayerInputComponent->BindKey(Shift, IE_Pressed, this, &APelloryCharacter::StartSprint);
        PlayerInputComponent->BindKey(Shift, IE_Released, this, &APelloryCharacter::StopSprint);
    }
}

void APelloryCharacter::MoveForward(float Value)
{
    if (!GetController() || FMath::Abs(Value) <= 1e-8f) return;
    // Only the yaw of the control rotation is used, so looking up or down neither tilts the
    // direction nor slows the walk.
    AddMovementInput(FRotator(0.0, GetControlRotation().Yaw, 0.0).Quaternion().GetForwardVector(), Value);
}

void APelloryCharacter::MoveRight(float Value)
{
    if (!GetController() || FMath::Abs(Value) <= 1e-8f) return;
    AddMovementInput(FRotator(0.0, GetControlRotation().Yaw, 0.0).Quaternion().GetRightVector(), Value);
}

void APelloryCharacter::StartSprint()
{
    bSprinting = true;
    // Flag and speed limit change together, since Tick divides by the limit that belongs to the
    // flag.
    GetCharacterMovement()->MaxWalkSpeed = SprintSpeed;
}

void APelloryCharacter::StopSprint()
{
    bSprinting = false;
    GetCharacterMovement()->MaxWalkSpeed = WalkSpeed;
}
