// Logging: named categories, six verbosities, lines "[Category] Verbosity: message" to stdout, to the log file
// and to every registered sink. Thread-safe; sinks run under the log lock, in registration order.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Core/Templates.h"

#include <atomic>

enum class ELogVerbosity : uint8 { Fatal, Error, Warning, Display, Log, Verbose };

const char* LexToString(ELogVerbosity Verbosity);

// A category is constant-initialised, so it can be used by any static initialiser. Lines above its verbosity
// (Verbose, by default) are dropped before they are formatted.
class FLogCategory
{
public:
    constexpr explicit FLogCategory(const char* InName, ELogVerbosity InVerbosity = ELogVerbosity::Log)
        : Name(InName), Verbosity(InVerbosity) {}

    const char* GetName() const { return Name; }
    bool IsShown(ELogVerbosity Line) const { return Line <= Verbosity.load(std::memory_order_relaxed); }
    void SetVerbosity(ELogVerbosity InVerbosity) { Verbosity.store(InVerbosity, std::memory_order_relaxed); }

private:
    const char* Name;
    std::atomic<ELogVerbosity> Verbosity;
};

struct FLogLine
{
    const char* Category = "";
    ELogVerbosity Verbosity = ELogVerbosity::Log;
    FString Message;

    // "[Category] Verbosity: message", the form written everywhere.
    FString ToString() const;
};

using FLogSink = TFunction<void(const FLogLine&)>;
using FLogSinkHandle = uint64;

class FLog
{
public:
    // --- writing
    // A Fatal line is written and flushed, then the process exits with status 1.
    static void Write(const FLogCategory& Category, ELogVerbosity Verbosity, const FString& Message);

    // --- log file
    // Creates the parent folders, truncates the file and writes into it every line buffered while no file was
    // open. Returns false (and logs a warning) when the file cannot be opened; lines stay buffered then.
    static bool OpenFile(const FString& Path);
    // After closing, lines are buffered again until the next OpenFile. The buffer keeps the newest lines only.
    static void CloseFile();

    // --- sinks
    static FLogSinkHandle AddSink(FLogSink Sink);
    static void RemoveSink(FLogSinkHandle Handle);
};

// Collects every line written while it lives; for tests and for callers that report log output.
class FScopedLogCapture
{
public:
    FScopedLogCapture();
    ~FScopedLogCapture();
    FScopedLogCapture(const FScopedLogCapture&) = delete;
    FScopedLogCapture& operator=(const FScopedLogCapture&) = delete;

    // Full lines as written ("[Category] Verbosity: message").
    TArray<FString> Lines() const;
    // True when any captured line contains Text (case-sensitive).
    bool Contains(const FString& Text) const;

private:
    struct FState;
    TSharedPtr<FState> State;
    FLogSinkHandle Handle = 0;
};

#define VASTREL_DECLARE_LOG_CATEGORY(CategoryName) extern FLogCategory CategoryName
#define VASTREL_DEFINE_LOG_CATEGORY(CategoryName) FLogCategory CategoryName(#CategoryName)
#define VASTREL_DEFINE_LOG_CATEGORY_STATIC(CategoryName) static FLogCategory CategoryName(#CategoryName)

// VASTREL_LOG(LogFoo, Warning, "Cannot read %s", Path) with a UTF-8 printf format; FString and FName arguments
// are passed as they are. Arguments are not evaluated when the category hides the verbosity.
#define VASTREL_LOG(CategoryName, VerbosityName, Format, ...)                                                     \
    do                                                                                                            \
    {                                                                                                             \
        if ((CategoryName).IsShown(ELogVerbosity::VerbosityName))                                                 \
            FLog::Write((CategoryName), ELogVerbosity::VerbosityName,                                             \
                        FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__));                                      \
    } while (false)

// The engine's own general category.
VASTREL_DECLARE_LOG_CATEGORY(LogCore);
