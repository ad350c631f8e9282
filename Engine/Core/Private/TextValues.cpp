/*
 * Converts between text and numbers or flags. Both numeric Read overloads share ReadNumber, which
 * parses into a local value and assigns Out only once all checks have passed.
 */
#include "TextValues.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace
{
template <typename T> bool ReadNumber(const FString& Text, T& Out)
{
    std::string Utf8 = Text.TrimStartAndEnd().ToUtf8();
    // from_chars does not accept a leading '+'.
    if (!Utf8.empty() && Utf8.front() == '+') Utf8.erase(0, 1);
    T Value{};
    const auto [End, Error] = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Value);
    if (Utf8.empty() || Error != std::errc() || End != Utf8.data() + Utf8.size()) return false;
    // from_chars also reads "inf" and "nan", which are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(Value)) return false;
    Out = Value;
    return true;
}
} // namespace

namespace Vastrel::TextValues
{
bool Read(const FString& Text, int32& Out) { return ReadNumber(Text, Out); }

bool Read(const FString& Text, float& Out) { return ReadNumber(Text, Out); }

bool Read(const FString& Text, bool& Out)
{
    const FString Word = Text.TrimStartAndEnd();
    for (const char* Yes : {"true", "1", "yes", "on"})
        if (Word.Equals(Yes, ESearchCase::IgnoreCase)) return Out = true, true;
    for (const char* No : {"false", "0", "no", "off"})
        if (Word.Equals(No, ESearchCase::IgnoreCase)) return Out = false, true;
    return false;
}

FString Write(float Value)
{
    char Buffer[32];
    // Without a format, to_chars picks the shorter of fixed and scientific notation; a float fits
    // easily in 32 bytes.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(std::string_view(Buffer, static_cast<size_t>(Result.ptr - Buffer)));
}
} // namespace Vastrel::TextValues
