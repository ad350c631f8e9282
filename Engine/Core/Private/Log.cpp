/*
 * Sends each log line to stdout, to the log file or a memory buffer, and then to the registered
 * sinks. All of them share one FLogState behind one mutex, so lines from different threads keep
 * the same order everywhere. Lines logged while no file is open wait in the buffer, and OpenFile
 * writes them out first. FScopedLogCapture is built on the sinks: it registers one for its
 * lifetime and collects the formatted lines for later queries.
 */
#include "Core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

VASTREL_DEFINE_LOG_CATEGORY(LogCore);

namespace
{
// Lines kept while no log file is open; start-up opens the file long before this fills.
constexpr size_t MaxBufferedLines = 4096;

struct FLogState
{
    // Recursive: a sink may itself log.
    std::recursive_mutex Mutex;
    std::FILE* File = nullptr;
    std::deque<std::string> Buffered;
    int64 DroppedLines = 0;
    std::vector<std::pair<FLogSinkHandle, FLogSink>> Sinks;
    FLogSinkHandle NextHandle = 1;

    // Drops the oldest line when full and counts it. After 5000 lines without a file, the last
    // 4096 remain and DroppedLines is 904.
    void Buffer(std::string Text)
    {
        Buffered.push_back(std::move(Text));
        if (Buffered.size() > MaxBufferedLines)
        {
            Buffered.pop_front();
            ++DroppedLines;
        }
    }

    // Needs an open File and the lock held. Flushing after each line keeps the file current if the
    // process dies.
    void WriteToFile(const std::string& Text)
    {
        std::fwrite(Text.data(), 1, Text.size(), File);
        std::fflush(File);
    }

    void FlushBufferToFile()
    {
        // The note comes first because the lost lines are older than the buffered ones. It is
        // written straight to the file, so stdout and the sinks do not see it.
        if (DroppedLines > 0)
            WriteToFile(FLogLine{LogCore.GetName(), ELogVerbosity::Warning,
                                 FString::Printf("%lld earlier lines were not kept", static_cast<long long>(DroppedLines))}
                            .ToString()
                            .ToUtf8() +
                        "\n");
        for (const std::string& Text : Buffered) WriteToFile(Text);
        Buffered.clear();
        DroppedLines = 0;
    }
};

// Never destroyed, so static destructors may still log.
FLogState& GetState()
{
    static FLogState* State = new FLogState;
    return *State;
}
} // namespace

const char* LexToString(ELogVerbosity Verbosity)
{
    switch (Verbosity)
    {
    case ELogVerbosity::Fatal: return "Fatal";
    case ELogVerbosity::Error: return "Error";
    case ELogVerbosity::Warning: return "Warning";
    case ELogVerbosity::Display: return "Display";
    case ELogVerbosity::Log: return "Log";
    case ELogVerbosity::Verbose: return "Verbose";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

FString FLogLine::ToString() const
{
    return FString::Printf("[%s] %s: ", Category, LexToString(Verbosity)) + Message;
}

void FLog::Write(const FLogCategory& Category, ELogVerbosity Verbosity, const FString& Message)
{
    const FLogLine Line{Category.GetName(), Verbosity, Message};
    std::string Text = Line.ToString().ToUtf8();
    Text += '\n';

    FLogState& State = GetState();
    {
        std::lock_guard Lock(State.Mutex);
        std::fwrite(Text.data(), 1, Text.size(), stdout);
        std::fflush(stdout);
        if (State.File) State.WriteToFile(Text);
        else State.Buffer(Text);
        // A copy: a sink may add or remove sinks while it runs.
        const auto Sinks = State.Sinks;
        // Sinks run with the lock held, so a slow one holds up logging on other threads. One that
        // is removed during this loop still gets the current line.
        for (const auto& Entry : Sinks) Entry.second(Line);
    }
    // Exits after the lock is released, so threads and exit handlers that still log are not
    // blocked by it.
    if (Verbosity == ELogVerbosity::Fatal) std::exit(1);
}

bool FLog::OpenFile(const FString& Path)
{
    const std::filesystem::path FilePath(Path.ToUtf8());
    std::error_code Error;
    // The error is not examined: if the folder is missing, fopen fails and that is reported.
    if (FilePath.has_parent_path()) std::filesystem::create_directories(FilePath.parent_path(), Error);

    FLogState& State = GetState();
    std::unique_lock Lock(State.Mutex);
    std::FILE* File = std::fopen(FilePath.c_str(), "w");
    if (!File)
    {
        Lock.unlock();
        VASTREL_LOG(LogCore, Warning, "Cannot open the log file %s", Path);
        return false;
    }
    // The old file is closed only once the new one is open, so a failed OpenFile leaves logging as
    // it was.
    if (State.File) std::fclose(State.File);
    State.File = File;
    State.FlushBufferToFile();
    return true;
}

void FLog::CloseFile()
{
    FLogState& State = GetState();
    std::lock_guard Lock(State.Mutex);
    if (State.File) std::fclose(State.File);
    // With File null, later lines go to the buffer again and reach the next file opened.
    State.File = nullptr;
}

FLogSinkHandle FLog::AddSink(FLogSink Sink)
{
    checkf(Sink, "FLog::AddSink needs a callable sink");
    FLogState& State = GetState();
    std::lock_guard Lock(State.Mutex);
    // Handles count up and are not reused, so removing an old one cannot hit a newer sink.
    const FLogSinkHandle Handle = State.NextHandle++;
    State.Sinks.emplace_back(Handle, std::move(Sink));
    return Handle;
}

void FLog::RemoveSink(FLogSinkHandle Handle)
{
    FLogState& State = GetState();
    std::lock_guard Lock(State.Mutex);
    std::erase_if(State.Sinks, [Handle](const auto& Entry) { return Entry.first == Handle; });
}

// Has its own mutex because Lines and Contains read without taking the log's lock.
struct FScopedLogCapture::FState
{
    mutable std::mutex Mutex;
    TArray<FString> Lines;
};

FScopedLogCapture::FScopedLogCapture() : State(MakeShared<FState>())
{
    // Captures the shared state, not this, so every copy of the sink that Write makes keeps the
    // state alive.
    Handle = FLog::AddSink([Captured = State](const FLogLine& Line) {
        std::lock_guard Lock(Captured->Mutex);
        Captured->Lines.Add(Line.ToString());
    });
}

FScopedLogCapture::~FScopedLogCapture() { FLog::RemoveSink(Handle); }

TArray<FString> FScopedLogCapture::Lines() const
{
    std::lock_guard Lock(State->Mutex);
    return State->Lines;
}

bool FScopedLogCapture::Contains(const FString& Text) const
{
    std::lock_guard Lock(State->Mutex);
    return State->Lines.ContainsByPredicate([&Text](const FString& Line) { return Line.Contains(Text, ESearchCase::CaseSensitive); });
}
