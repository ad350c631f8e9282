// FSceneView: where the main view looks from. Horizontal field of view in degrees; clip distances in cm.
#pragma once

#include "Core/Math/Math.h"

class UWorld;

struct FSceneView
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float FieldOfView = 90.0f;
    float NearClip = 10.0f;
    float FarClip = 2000000.0f;

    // The first player controller's view point and its view camera's field of view; without a controller the
    // first player start, else the origin looking along +X.
    static FSceneView FromWorld(const UWorld& World);

    // --- matrices (row-vector, see FMatrix)
    FMatrix GetViewMatrix() const;
    FMatrix GetProjectionMatrix(double Aspect) const;
    FMatrix GetViewProjectionMatrix(double Aspect) const { return GetViewMatrix() * GetProjectionMatrix(Aspect); }
};
