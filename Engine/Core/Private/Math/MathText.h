// Reading the "Key=Value" texts the math types write (for example "X=1.000 Y=2.000 Z=3.000").
#pragma once

#include "Core/CoreTypes.h"

#include <initializer_list>

class FString;

namespace Vastrel::MathText
{
struct FKeyedNumber
{
    const char* Key;
    double* Target;
};

// Finds each key followed by '=' (as a whole word, any order, ASCII case ignored) and reads the number after it.
// Returns true only when every key is present with a readable number; only then are the targets written.
bool ParseKeyedNumbers(const FString& Text, std::initializer_list<FKeyedNumber> Fields);
} // namespace Vastrel::MathText
