#include "Core/CoreTypes.h"

#include <cstdio>
#include <cstdlib>

namespace Vastrel::Detail
{
void AssertFailed(const char* Expression, const char* Message, const char* File, int Line)
{
    std::fprintf(stderr, "Assertion failed: %s %s (%s:%d)\n", Expression, Message, File, Line);
    std::fflush(stderr);
    std::abort();
}
} // namespace Vastrel::Detail
