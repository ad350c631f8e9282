// Fixed-width integer names, the text macro and the misuse assertions every module uses.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

// One UTF-16 code unit of an FString.
using TCHAR = char16_t;

// Literals stay UTF-8 in source; FString decodes them.
#define TEXT(x) x

inline constexpr int32 INDEX_NONE = -1;

namespace Vastrel::Detail
{
// Format is printf-style UTF-8; the arguments must be plain printf types.
[[noreturn]] void AssertFailed(const char* Expression, const char* File, int Line, const char* Format, ...)
    __attribute__((format(printf, 4, 5)));
} // namespace Vastrel::Detail

// Programmer misuse: stops with the message that says the fix. Never used for outside input.
// checkf takes a printf-style message: checkf(Index >= 0, "bad index %d", Index).
#define check(expr) ((expr) ? (void)0 : ::Vastrel::Detail::AssertFailed(#expr, __FILE__, __LINE__, "%s", ""))
#define checkf(expr, ...) ((expr) ? (void)0 : ::Vastrel::Detail::AssertFailed(#expr, __FILE__, __LINE__, __VA_ARGS__))
