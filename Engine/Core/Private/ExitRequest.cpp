#include "Core/ExitRequest.h"

#include <atomic>

namespace
{
// Requests may come from a worker thread (an import that fails fatally), so the state is atomic.
std::atomic<bool> bRequested{false};
std::atomic<int32> RequestedCode{0};
} // namespace

void FExitRequest::Request(int32 ExitCode)
{
    bool bExpected = false;
    if (bRequested.compare_exchange_strong(bExpected, true)) RequestedCode.store(ExitCode);
}

bool FExitRequest::IsRequested() { return bRequested.load(); }

int32 FExitRequest::GetExitCode() { return RequestedCode.load(); }

void FExitRequest::Clear()
{
    bRequested.store(false);
    RequestedCode.store(0);
}
