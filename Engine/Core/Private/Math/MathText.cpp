/*
 * Pulls numbers out of "Key=Value" text for the InitFromString methods of the math types.
 * ParseKeyedNumbers converts the text to UTF-8 and has ReadValue scan it once per key, with KeyAt
 * testing each position. The numbers wait in a local array until every key has been read, so a
 * failed parse leaves the targets as they were.
 */
#include "MathText.h"

#include "Core/String.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace Vastrel::MathText
{
namespace
{
bool IsWordChar(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

bool KeyAt(const std::string& Text, size_t Pos, const std::string& Key)
{
    // Stops "Y" from matching inside "KEY=1".
    if (Pos > 0 && IsWordChar(Text[Pos - 1])) return false;
    for (size_t I = 0; I < Key.size(); ++I)
    {
        if (std::toupper(static_cast<unsigned char>(Text[Pos + I])) != std::toupper(static_cast<unsigned char>(Key[I]))) return false;
    }
    return Text[Pos + Key.size()] == '=';
}

bool ReadValue(const std::string& Text, const std::string& Key, double& OutValue)
{
    // The bound leaves room for the '=' after the key, so KeyAt stays inside the text.
    for (size_t Pos = 0; Pos + Key.size() < Text.size(); ++Pos)
    {
        if (!KeyAt(Text, Pos, Key)) continue;
        const char* Begin = Text.c_str() + Pos + Key.size() + 1;
        char* End = nullptr;
        OutValue = std::strtod(Begin, &End);
        // strtod leaves End at Begin when it reads no number. The first match decides; a later
        // repeat of the key is not tried.
        return End != Begin;
    }
    return false;
}
} // namespace

bool ParseKeyedNumbers(const FString& Text, std::initializer_list<FKeyedNumber> Fields)
{
    checkf(Fields.size() <= 8, "ParseKeyedNumbers reads at most eight keys");
    const std::string Utf8 = Text.ToUtf8();
    double Values[8];
    size_t Index = 0;
    for (const FKeyedNumber& Field : Fields)
    {
        if (!ReadValue(Utf8, Field.Key, Values[Index++])) return false;
    }
    Index = 0;
    for (const FKeyedNumber& Field : Fields) *Field.Target = Values[Index++];
    return true;
}
} // namespace Vastrel::MathText
