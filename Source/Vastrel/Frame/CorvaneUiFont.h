// MakeUiFont: the default typeface of the slider panels (lighting and skill): two points under the asked size,
// never below 6, so that the smallest labels stay readable.
#pragma once

#include "Core/Math/MathUtility.h"
#include "UI/CoreStyle.h"

inline FSlateFontInfo MakeUiFont(FName Style, float Size)
{
    return FCoreStyle::GetDefaultFontStyle(Style, FMath::Max(Size - 2.0f, 6.0f));
}
