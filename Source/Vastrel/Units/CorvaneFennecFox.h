// ACorvaneFennecFox: a fox of the outdoor level. It walks random straight legs around its home (where it began
// play), never probing farther than WanderRadius from it, avoiding walls, steps and drops, with short pauses.
// When the player's pawn comes near on the same level it stops, turns to face it and shows its speech bubble;
// when the pawn leaves it walks on.
//
// Contracts:
// - Greeting starts at a horizontal distance <= GreetingDistance and ends beyond GreetingReleaseDistance or when
//   the pawn is 160 cm or more above or below; while greeting the fox is stopped every tick.
// - A direction is accepted when its 180 cm probe point stays within WanderRadius of home, no wall lies within
//   140 cm, and the ground at the probe point is level enough (normal Z >= 0.65) and within 65 cm of the feet.
// - A fox that finds no direction walks home for 1 s when that way passes, else pauses and tries again.
// - Missing mesh, clip or material skip their steps (scaling, yaw fix, bubble at the head, foot samples).
#pragma once

#include "Framework/Character.h"

class UAnimSequence;
class UMaterialInterface;
class UWidgetComponent;

class ACorvaneFennecFox : public ACharacter
{
    VASTREL_CLASS(ACorvaneFennecFox, ACharacter)

public:
    ACorvaneFennecFox();

    // --- state for the fennec verification run
    bool IsSpeechBubbleVisible() const;
    bool IsGreetingPlayer() const { return bGreetingPlayer; }
    float GetWanderDistance() const { return WanderDistance; }
    float GetMaxWalkFootPoseChange() const { return MaxWalkFootPoseChange; }
    bool IsPausing() const { return bPausing; }
    const FVector& GetWanderDirection() const { return WanderDirection; }
    const FVector& GetHomeLocation() const { return HomeLocation; }

    // --- wandering
    // Whether walking that way is allowed now; false without a world or for a direction without a horizontal part.
    bool TryWanderDirection(const FVector& Direction) const;

    // --- lifecycle overrides
    // Takes the home, sizes the mesh to 72 cm on the capsule's bottom, starts the walk clip and the first walk.
    void BeginPlay() override;
    // Yaw fix, bubble placement, greeting, wandering and walk statistics.
    void Tick(float DeltaSeconds) override;

    // --- tuning (reflected)
    float WanderSpeed = 115.0f;
    float WanderRadius = 850.0f;
    float GreetingDistance = 265.0f;
    float GreetingReleaseDistance = 350.0f;

    // --- components and assets (reflected; the assets are transient)
    TObjectPtr<UWidgetComponent> SpeechBubble;
    TObjectPtr<UAnimSequence> WalkAnimation;
    TObjectPtr<UMaterialInterface> FoxMaterial;

private:
    void ChooseNewWanderTarget();
    void SetGreetingPlayer(bool bGreet);
    void SetPausing(bool bPause);
    void CorrectMeshYaw();
    void FitMeshToCapsule();
    void PlaceSpeechBubble();
    void UpdateGreeting(float DeltaSeconds);
    void TickWander(float DeltaSeconds);
    void SampleWalkStatistics(float DeltaSeconds);
    void StartWalkAnimation();
    // The fox stands in the first walk frame.
    void HoldFirstWalkFrame();
    bool HasSkeletalMesh() const;

    // --- run-time state
    FVector HomeLocation = FVector::ZeroVector;
    FVector WanderDirection = FVector(1.0, 0.0, 0.0);
    FVector LastLocation = FVector::ZeroVector;
    float WanderTimeRemaining = 0.0f;
    float ObstacleRecheckTime = 0.0f;
    bool bGreetingPlayer = false;
    bool bPausing = false;
    bool bMeshYawCorrected = false;

    // --- walk statistics
    float WanderDistance = 0.0f;
    float FootSampleTimeRemaining = 0.0f;
    float MaxWalkFootPoseChange = 0.0f;
    FVector LastFrontLegLocation = FVector::ZeroVector;
    bool bHasFrontLegSample = false;
};
