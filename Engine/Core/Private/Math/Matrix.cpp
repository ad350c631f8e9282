/*
 * Builds and combines 4x4 matrices for row vectors, so a point is multiplied from the left and
 * translation sits in row 3. In a product A * B, A is therefore applied first. The view and
 * projection builders fill in only the entries that differ from a default FMatrix, and the inverse
 * is computed from cofactors that the determinant shares. Changing the row or column order in one
 * method would break its agreement with the others.
 */
#include "Core/Math/Matrix.h"

#include <cmath>

namespace
{
// Determinant of the 3x3 minor of Matrix without row SkipRow and column SkipColumn.
double Minor(const double (&Matrix)[4][4], int32 SkipRow, int32 SkipColumn)
{
    // Copies the nine remaining entries in order, then expands the 3x3 determinant along its first
    // row.
    double Sub[3][3];
    for (int32 Row = 0, SubRow = 0; Row < 4; ++Row)
    {
        if (Row == SkipRow) continue;
        for (int32 Column = 0, SubColumn = 0; Column < 4; ++Column)
        {
            if (Column == SkipColumn) continue;
            Sub[SubRow][SubColumn++] = Matrix[Row][Column];
        }
        ++SubRow;
    }
    return Sub[0][0] * (Sub[1][1] * Sub[2][2] - Sub[1][2] * Sub[2][1]) -
           Sub[0][1] * (Sub[1][0] * Sub[2][2] - Sub[1][2] * Sub[2][0]) +
           Sub[0][2] * (Sub[1][0] * Sub[2][1] - Sub[1][1] * Sub[2][0]);
}

double Cofactor(const double (&Matrix)[4][4], int32 Row, int32 Column)
{
    // The signs alternate like a chessboard, with plus at [0][0].
    return ((Row + Column) % 2 == 0 ? 1.0 : -1.0) * Minor(Matrix, Row, Column);
}

// Depth rows shared by both projections: clip Z = -W at NearZ and +W at FarZ.
void SetGlDepthRange(FMatrix& Matrix, double NearZ, double FarZ, bool bPerspective)
{
    checkf(FarZ > NearZ, "A projection needs FarZ > NearZ");
    const double Range = FarZ - NearZ;
    if (bPerspective)
    {
        // With W equal to the view depth, NearZ 1 and FarZ 3 give 2 here and -3 below: depth 1
        // maps to -1 with W 1, and depth 3 maps to 3 with W 3.
        Matrix.M[2][2] = (FarZ + NearZ) / Range;
        Matrix.M[3][2] = -2.0 * FarZ * NearZ / Range;
    }
    else
    {
        // W stays 1 here, so depth maps linearly. NearZ 1 and FarZ 3 give 1 and -2: depth 1 maps
        // to -1 and depth 3 to 1.
        Matrix.M[2][2] = 2.0 / Range;
        Matrix.M[3][2] = -(FarZ + NearZ) / Range;
    }
}
} // namespace

FMatrix::FMatrix(const FVector& AxisX, const FVector& AxisY, const FVector& AxisZ, const FVector& Origin)
{
    const FVector* Rows[] = {&AxisX, &AxisY, &AxisZ, &Origin};
    for (int32 Row = 0; Row < 4; ++Row)
    {
        M[Row][0] = Rows[Row]->X;
        M[Row][1] = Rows[Row]->Y;
        M[Row][2] = Rows[Row]->Z;
        // Only the origin row gets a 1, so translation moves points (W = 1) but not directions (W
        // = 0).
        M[Row][3] = Row == 3 ? 1.0 : 0.0;
    }
}

FMatrix FMatrix::MakeLookAt(const FVector& Eye, const FVector& Target, const FVector& Up)
{
    const FVector Forward = (Target - Eye).GetSafeNormal();
    // The operand order sets the handedness; swapping it would mirror the view. The product is
    // zero when Up runs along the view, which the check below catches.
    const FVector Right = (Up ^ Forward).GetSafeNormal();
    checkf(!Forward.IsZero() && !Right.IsZero(), "MakeLookAt needs Target apart from Eye and Up not along the view");
    // Already of unit length, since Forward and Right are perpendicular unit vectors. Up may lean
    // towards the view; its slant is removed here.
    const FVector TrueUp = Forward ^ Right;
    // The basis vectors are the columns: P * M gives (P - Eye) against Right, Up and Forward.
    FMatrix Result;
    const FVector* Columns[] = {&Right, &TrueUp, &Forward};
    for (int32 Column = 0; Column < 3; ++Column)
    {
        Result.M[0][Column] = Columns[Column]->X;
        Result.M[1][Column] = Columns[Column]->Y;
        Result.M[2][Column] = Columns[Column]->Z;
        // Moves Eye to the origin, measured along each view axis because the translation applies
        // after the rotation.
        Result.M[3][Column] = -(Eye | *Columns[Column]);
    }
    return Result;
}

FMatrix FMatrix::MakePerspective(double HorizontalFovDegrees, double Aspect, double NearZ, double FarZ)
{
    checkf(HorizontalFovDegrees > 0.0 && HorizontalFovDegrees < 180.0 && Aspect > 0.0 && NearZ > 0.0,
           "MakePerspective needs a field of view in (0, 180), a positive aspect and a positive NearZ");
    // Scales the edge of the horizontal view to 1; a field of view of 90 degrees gives exactly 1,
    // up to rounding.
    const double InvTanHalfFov = 1.0 / FMath::Tan(FMath::DegreesToRadians(HorizontalFovDegrees) * 0.5);
    FMatrix Result;
    Result.M[0][0] = InvTanHalfFov;
    // Aspect is width over height. At 90 degrees and 16:9 this is about 1.78, so the vertical view
    // is narrower.
    Result.M[1][1] = InvTanHalfFov * Aspect;
    SetGlDepthRange(Result, NearZ, FarZ, true);
    // Copies the view depth into W, so the later divide by W shrinks distant things. The 1 in
    // [3][3] has to go, or W would be depth plus one.
    Result.M[2][3] = 1.0;
    Result.M[3][3] = 0.0;
    return Result;
}

FMatrix FMatrix::MakeOrthographic(double Width, double Height, double NearZ, double FarZ)
{
    checkf(Width > 0.0 && Height > 0.0, "MakeOrthographic needs a positive width and height");
    FMatrix Result;
    // Half the width to either side of the centre maps to 1 and -1; the height works the same way.
    Result.M[0][0] = 2.0 / Width;
    Result.M[1][1] = 2.0 / Height;
    SetGlDepthRange(Result, NearZ, FarZ, false);
    return Result;
}

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Column = 0; Column < 4; ++Column)
        {
            // Row of this matrix against column of Other. The sums go into a separate result, so a
            // matrix can be multiplied by itself.
            double Sum = 0.0;
            for (int32 K = 0; K < 4; ++K) Sum += M[Row][K] * Other.M[K][Column];
            Result.M[Row][Column] = Sum;
        }
    }
    return Result;
}

bool FMatrix::operator==(const FMatrix& Other) const
{
    return Equals(Other, 0.0);
}

bool FMatrix::Equals(const FMatrix& Other, double Tolerance) const
{
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Column = 0; Column < 4; ++Column)
        {
            if (FMath::Abs(M[Row][Column] - Other.M[Row][Column]) > Tolerance) return false;
        }
    }
    return true;
}

FVector4 FMatrix::TransformFVector4(const FVector4& V) const
{
    FVector4 Result;
    for (int32 Column = 0; Column < 4; ++Column)
    {
        Result[Column] = V.X * M[0][Column] + V.Y * M[1][Column] + V.Z * M[2][Column] + V.W * M[3][Column];
    }
    return Result;
}

double FMatrix::Determinant() const
{
    double Result = 0.0;
    // Expansion along row 0, with the same cofactors that TryInverse uses.
    for (int32 Column = 0; Column < 4; ++Column) Result += M[0][Column] * Cofactor(M, 0, Column);
    return Result;
}

bool FMatrix::TryInverse(FMatrix& OutInverse) const
{
    const double Det = Determinant();
    // Only an exact zero or a non-finite determinant is refused; a very small one still yields an
    // inverse with large entries. OutInverse is untouched on failure.
    if (Det == 0.0 || !std::isfinite(Det)) return false;
    // Adjugate (transposed cofactors) over the determinant; built apart so OutInverse may be this matrix.
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Column = 0; Column < 4; ++Column) Result.M[Column][Row] = Cofactor(M, Row, Column) / Det;
    }
    OutInverse = Result;
    return true;
}

FMatrix FMatrix::Inverse() const
{
    FMatrix Result;
    // A singular matrix silently gives Identity; call TryInverse where the difference matters.
    return TryInverse(Result) ? Result : Identity;
}

FMatrix FMatrix::GetTransposed() const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Column = 0; Column < 4; ++Column) Result.M[Column][Row] = M[Row][Column];
    }
    return Result;
}

FVector FMatrix::GetScaledAxis(int32 Axis) const
{
    checkf(Axis >= 0 && Axis < 3, "GetScaledAxis takes 0, 1 or 2");
    // The row is returned as stored, so its length is the scale along that axis.
    return {M[Axis][0], M[Axis][1], M[Axis][2]};
}
