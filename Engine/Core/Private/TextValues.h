// Reading numbers and flags from text, shared by the command line, console variables and ini files. Each
// reads the whole text (blanks around it allowed) or fails with Out untouched.
#pragma once

#include "Core/String.h"

namespace Vastrel::TextValues
{
bool Read(const FString& Text, int32& Out);
// Finite values only.
bool Read(const FString& Text, float& Out);
// true/false, 1/0, yes/no, on/off in any case.
bool Read(const FString& Text, bool& Out);

// The shortest text that reads back as the same float ("0.1", "3", "1e+20").
FString Write(float Value);
} // namespace Vastrel::TextValues
