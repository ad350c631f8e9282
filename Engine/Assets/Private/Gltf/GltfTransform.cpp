/*
 * Builds and chains 4x4 node matrices in doubles, then derives from a finished world matrix what
 * normals and winding need. Matrices are stored row by row for row vectors, so the translation
 * sits in elements 12 to 14. The constructor computes the cofactors and the mirror flag once, from
 * the matrix it is given.
 */
#include "Assets/GltfTransform.h"

#include <algorithm>
#include <cmath>

FGltfMatrix FGltfTransform::Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

FGltfMatrix FGltfTransform::FromTranslationRotationScale(const double Translation[3], const double Rotation[4], const double Scale[3])
{
    double Q[4] = {Rotation[0], Rotation[1], Rotation[2], Rotation[3]};
    const double Length = std::sqrt(Q[0] * Q[0] + Q[1] * Q[1] + Q[2] * Q[2] + Q[3] * Q[3]);
    // A near-zero quaternion is not divided; all zeros then yields no rotation.
    if (Length > 1e-8) for (double& Each : Q) Each /= Length;
    const double X = Q[0], Y = Q[1], Z = Q[2], W = Q[3];
    const double* S = Scale;
    return {S[0] * (1 - 2 * (Y * Y + Z * Z)), S[0] * 2 * (X * Y + W * Z), S[0] * 2 * (X * Z - W * Y), 0,
            S[1] * 2 * (X * Y - W * Z), S[1] * (1 - 2 * (X * X + Z * Z)), S[1] * 2 * (Y * Z + W * X), 0,
            S[2] * 2 * (X * Z + W * Y), S[2] * 2 * (Y * Z - W * X), S[2] * (1 - 2 * (X * X + Y * Y)), 0,
            Translation[0], Translation[1], Translation[2], 1};
}

// A acts first, so a child's local matrix goes left of its parent's world matrix.
FGltfMatrix FGltfTransform::Multiply(const FGltfMatrix& A, const FGltfMatrix& B)
{
    FGltfMatrix Result{};
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column)
            for (int K = 0; K < 4; ++K) Result[size_t(Row * 4 + Column)] += A[size_t(Row * 4 + K)] * B[size_t(K * 4 + Column)];
    return Result;
}

FGltfTransform::FGltfTransform(const FGltfMatrix& InWorld) : World(InWorld)
{
    const auto A = [this](int Row, int Column) { return World[size_t(Row * 4 + Column)]; };
    // Determinant times inverse transpose, without a division, so a zero scale still works. Scale
    // (2, 1, 1) gives the diagonal (1, 2, 2).
    const double C[9] = {A(1, 1) * A(2, 2) - A(1, 2) * A(2, 1), A(1, 2) * A(2, 0) - A(1, 0) * A(2, 2), A(1, 0) * A(2, 1) - A(1, 1) * A(2, 0),
                         A(0, 2) * A(2, 1) - A(0, 1) * A(2, 2), A(0, 0) * A(2, 2) - A(0, 2) * A(2, 0), A(0, 1) * A(2, 0) - A(0, 0) * A(2, 1),
                         A(0, 1) * A(1, 2) - A(0, 2) * A(1, 1), A(0, 2) * A(1, 0) - A(0, 0) * A(1, 2), A(0, 0) * A(1, 1) - A(0, 1) * A(1, 0)};
    std::copy(C, C + 9, Cofactor);
    // Determinant along the first row: scale (-1, 1, 1) gives -1, so mirrored; a flattened matrix
    // gives 0, so not.
    bMirrored = A(0, 0) * C[0] + A(0, 1) * C[1] + A(0, 2) * C[2] < 0.0;
}
