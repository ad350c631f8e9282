// FGltfTransform: a glTF node's world matrix and the conversion of what it moves into engine space, shared by the
// importer and the game's own GLB reader so both put a model in the same place. Matrices use the row-vector
// convention (a point times Local, then times Parent; translation in row 3), so glTF's column-major list of 16
// numbers is the matrix row by row. glTF metres, Y up become centimetres, Z up: (x, z, y) x 100.
#pragma once

#include "Core/Math/Vector.h"

#include <array>
#include <cmath>

using FGltfMatrix = std::array<double, 16>;

class FGltfTransform
{
public:
    // --- matrices
    static FGltfMatrix Identity();
    // Scale, then rotation (x, y, z, w; normalised when longer than 1e-8), then translation.
    static FGltfMatrix FromTranslationRotationScale(const double Translation[3], const double Rotation[4], const double Scale[3]);
    static FGltfMatrix Multiply(const FGltfMatrix& A, const FGltfMatrix& B);

    // --- construction
    explicit FGltfTransform(const FGltfMatrix& InWorld);

    // --- conversion to engine space
    FVector TransformPoint(double X, double Y, double Z) const;
    // Through the cofactor matrix, unit length (zero when shorter than 1e-4); flipped back for a mirroring
    // transform so that it still points out of the surface.
    FVector TransformNormal(double X, double Y, double Z) const;
    FVector TransformDirection(double X, double Y, double Z) const;
    // A negative determinant: winding must be reversed to keep faces outward.
    bool IsMirrored() const { return bMirrored; }

private:
    static FVector SwapAndNormalize(double X, double Y, double Z);

    FGltfMatrix World;
    double Cofactor[9];
    bool bMirrored = false;
};

// Inline: a model's every vertex goes through these, in loops that should not pay a call each.
inline FVector FGltfTransform::TransformPoint(double X, double Y, double Z) const
{
    const double OutX = X * World[0] + Y * World[4] + Z * World[8] + World[12];
    const double OutY = X * World[1] + Y * World[5] + Z * World[9] + World[13];
    const double OutZ = X * World[2] + Y * World[6] + Z * World[10] + World[14];
    return FVector(OutX * 100.0, OutZ * 100.0, OutY * 100.0);
}

inline FVector FGltfTransform::TransformNormal(double X, double Y, double Z) const
{
    const double Sign = bMirrored ? -1.0 : 1.0;
    const double* C = Cofactor;
    return SwapAndNormalize(Sign * (X * C[0] + Y * C[3] + Z * C[6]), Sign * (X * C[1] + Y * C[4] + Z * C[7]), Sign * (X * C[2] + Y * C[5] + Z * C[8]));
}

inline FVector FGltfTransform::TransformDirection(double X, double Y, double Z) const
{
    return SwapAndNormalize(X * World[0] + Y * World[4] + Z * World[8], X * World[1] + Y * World[5] + Z * World[9], X * World[2] + Y * World[6] + Z * World[10]);
}

inline FVector FGltfTransform::SwapAndNormalize(double X, double Y, double Z)
{
    const FVector Swapped(X, Z, Y);
    const double SizeSquared = Swapped.SizeSquared();
    return SizeSquared < 1e-8 ? FVector(0.0, 0.0, 0.0) : Swapped / std::sqrt(SizeSquared);
}
