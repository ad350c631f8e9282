// FHitResult: what a trace, sweep or swept move found. Filled by the physics module; plain data here.
#pragma once

#include "Core/Math/Math.h"
#include "Core/Name.h"
#include "Object/ObjectPtr.h"

class AActor;
class UPrimitiveComponent;

struct FHitResult
{
    bool bBlockingHit = false;
    // The shape overlapped the blocker already at the start; Time and Distance are 0 then.
    bool bStartPenetrating = false;
    // Fraction of the way from TraceStart to TraceEnd (1 when nothing was hit).
    float Time = 1.0f;
    float Distance = 0.0f;
    // Where the moving shape's centre ended up.
    FVector Location = FVector::ZeroVector;
    // Where the shapes touch.
    FVector ImpactPoint = FVector::ZeroVector;
    // Normal of the moving shape at the hit (for a line trace, the impact normal).
    FVector Normal = FVector::ZeroVector;
    // Normal of the surface that was hit.
    FVector ImpactNormal = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
    float PenetrationDepth = 0.0f;
    int32 FaceIndex = INDEX_NONE;
    FName BoneName;
    TWeakObjectPtr<AActor> HitActor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    FHitResult() = default;
    FHitResult(const FVector& Start, const FVector& End) : Location(End), TraceStart(Start), TraceEnd(End) {}

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    void Reset(float InTime = 1.0f) { *this = FHitResult(); Time = InTime; }
};
