/*
 * Ends the process on a failed check: prints the expression, formatted message and source position
 * to stderr, flushes so the text survives, then aborts.
 */
#include "Core/CoreTypes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Vastrel::Detail
{
void AssertFailed(const char* Expression, const char* File, int Line, const char* Format, ...)
{
    std::fprintf(stderr, "Assertion failed: %s ", Expression);
    va_list Args;
    va_start(Args, Format);
    std::vfprintf(stderr, Format, Args);
    va_end(Args);
    std::fprintf(stderr, " (%s:%d)\n", File, Line);
    std::fflush(stderr);
    std::abort();
}
} // namespace Vastrel::Detail
