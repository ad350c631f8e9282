// FGltfTransform: a glTF node's world matrix and the conversion of what it moves into engine space, shared by the
// importer and the game's own GLB reader so both put a model in the same place. Matrices use the row-vector
// convention (a point times Local, then times Parent; translation in row 3), so glTF's column-major list of 16
// numbers is the matrix row by row. glTF metres, Y up become centimetres, Z up: (x, z, y) x 100.
#pragma once

#include "Core/Math/Vector.h"

#include <array>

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
    FGltfMatrix World;
    double Cofactor[9];
    bool bMirrored = false;
};
