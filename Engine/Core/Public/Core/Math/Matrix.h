// FMatrix: 4x4 doubles in the row-vector convention FTransform uses: a point P maps to P * M, rows 0..2 hold the
// transformed (scaled) axes and row 3 the translation, and A * B applies A first, then B.
// Stored row by row, the array is exactly the column-major layout a GL shader expects for its column-vector
// form (Proj * View * vec4), so it uploads with transpose = false.
#pragma once

#include "Core/Math/Vector.h"
#include "Core/Math/Vector4.h"

struct FMatrix
{
    double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // --- construction
    FMatrix() = default;
    // From the three axis rows and the origin row (W column 0, 0, 0, 1).
    FMatrix(const FVector& AxisX, const FVector& AxisY, const FVector& AxisZ, const FVector& Origin);

    static const FMatrix Identity;

    // View space of a camera at Eye looking at Target: X right, Y up, Z forward (left-handed, like the world).
    // Up need not be exactly perpendicular to the view direction but must not be parallel to it.
    static FMatrix MakeLookAt(const FVector& Eye, const FVector& Target, const FVector& Up);
    // View space to GL clip space. HorizontalFovDegrees spans the width; Aspect is width / height. After the
    // divide by W: X right and Y up in [-1, 1], Z = -1 at NearZ and +1 at FarZ (GL's default depth range, so
    // depth tests use LESS). W of the clip position is the view depth.
    static FMatrix MakePerspective(double HorizontalFovDegrees, double Aspect, double NearZ, double FarZ);
    // View space to GL clip space for a box Width x Height centred on the view axis, depth as MakePerspective.
    static FMatrix MakeOrthographic(double Width, double Height, double NearZ, double FarZ);

    // --- arithmetic
    FMatrix operator*(const FMatrix& Other) const;
    FMatrix& operator*=(const FMatrix& Other) { return *this = *this * Other; }
    bool operator==(const FMatrix& Other) const;
    bool Equals(const FMatrix& Other, double Tolerance = KINDA_SMALL_NUMBER) const;

    // --- transforming
    FVector4 TransformFVector4(const FVector4& V) const;
    // As a point (W = 1); the resulting W is ignored, so use TransformFVector4 for projections.
    FVector TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V, 1.0)).XYZ(); }
    // As a direction (W = 0): no translation.
    FVector TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V, 0.0)).XYZ(); }

    // --- queries
    double Determinant() const;
    // False, leaving OutInverse untouched, when the matrix is singular (determinant zero or not finite).
    bool TryInverse(FMatrix& OutInverse) const;
    // The inverse, or the identity for a singular matrix; use TryInverse where that can happen.
    FMatrix Inverse() const;
    FMatrix GetTransposed() const;
    FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
    // Row Axis (0..2) as a vector, scale included.
    FVector GetScaledAxis(int32 Axis) const;
};

inline const FMatrix FMatrix::Identity{};
