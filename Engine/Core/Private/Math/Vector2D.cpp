/*
 * Adds indexing, safe normalization and text conversion to the 2D vector, with the text read back
 * through ParseKeyedNumbers.
 */
#include "Core/Math/Vector2D.h"

#include "Core/String.h"
#include "MathText.h"

double& FVector2D::operator[](int32 Index)
{
    checkf(Index == 0 || Index == 1, "FVector2D component index must be 0 or 1");
    return Index == 0 ? X : Y;
}

FVector2D FVector2D::GetSafeNormal(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    // Tolerance applies to the squared length; shorter vectors give zero instead of a huge factor.
    if (SquareSum <= Tolerance) return ZeroVector;
    return *this * FMath::InvSqrt(SquareSum);
}

FString FVector2D::ToString() const
{
    return FString::Printf("X=%.3f Y=%.3f", X, Y);
}

bool FVector2D::InitFromString(const FString& Text)
{
    return Vastrel::MathText::ParseKeyedNumbers(Text, {{"X", &X}, {"Y", &Y}});
}
