/*
 * Checks how log lines are formatted, filtered by verbosity, handed to sinks and stored in the log
 * file. Output is observed through a scoped capture, a sink or the text of a file read back. The
 * log is shared by the whole process, so the file tests first call CloseFile to reach a known
 * state, and close again before reading. Lines written while no file is open are buffered and go
 * into the next file that opens, which two of the tests depend on.
 */
#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "ScopedTempDir.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogTestLines);

TEST(LogTest, WritesCategoryVerbosityAndFormattedMessage)
{
    struct FCase
    {
        ELogVerbosity Verbosity;
        const char* Expected;
    };
    const FCase Cases[] = {
        {ELogVerbosity::Error, "[LogTestLines] Error: 3 of 한글 at 0.50"},
        {ELogVerbosity::Warning, "[LogTestLines] Warning: 3 of 한글 at 0.50"},
        {ELogVerbosity::Display, "[LogTestLines] Display: 3 of 한글 at 0.50"},
        {ELogVerbosity::Log, "[LogTestLines] Log: 3 of 한글 at 0.50"},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh capture for each case lets the comparison demand exactly one line.
        FScopedLogCapture Capture;
        // An FString can be passed straight to %s, and 0.5 printed with %.2f gives 0.50.
        FLog::Write(LogTestLines, Case.Verbosity, FString::Printf("%d of %s at %.2f", 3, FString("한글"), 0.5));
        EXPECT_EQ(Capture.Lines(), TArray<FString>{FString(Case.Expected)}) << Case.Expected;
    }

    FScopedLogCapture Capture;
    VASTREL_LOG(LogTestLines, Warning, "Cannot read %s (%d)", FString("/tmp/x y.glb"), 7);
    VASTREL_LOG(LogTestLines, Display, "no arguments");
    EXPECT_EQ(Capture.Lines(), (TArray<FString>{"[LogTestLines] Warning: Cannot read /tmp/x y.glb (7)", "[LogTestLines] Display: no arguments"}));
}

TEST(LogTest, HiddenVerbositiesAreNotFormatted)
{
    // The category is local, so the verbosity changes below do not affect other tests. It starts
    // with Verbose hidden.
    FLogCategory LogQuiet("LogQuiet");
    FScopedLogCapture Capture;
    int32 Evaluated = 0;
    // Counts how often the macro evaluates its argument; the count also appears in the text of the
    // line.
    const auto Argument = [&Evaluated] { return ++Evaluated; };

    VASTREL_LOG(LogQuiet, Verbose, "detail %d", Argument());
    EXPECT_EQ(Evaluated, 0);
    EXPECT_FALSE(Capture.Contains("detail"));

    LogQuiet.SetVerbosity(ELogVerbosity::Verbose);
    VASTREL_LOG(LogQuiet, Verbose, "detail %d", Argument());
    EXPECT_TRUE(Capture.Contains("[LogQuiet] Verbose: detail 1"));

    // At this level the warning is hidden and its argument is not evaluated. The count therefore
    // goes from 1 to 2, and the error line prints 2 rather than 3.
    LogQuiet.SetVerbosity(ELogVerbosity::Error);
    VASTREL_LOG(LogQuiet, Warning, "warning %d", Argument());
    VASTREL_LOG(LogQuiet, Error, "error %d", Argument());
    EXPECT_FALSE(Capture.Contains("warning"));
    EXPECT_TRUE(Capture.Contains("[LogQuiet] Error: error 2"));
}

TEST(LogTest, RemovedSinkGetsNoMoreLines)
{
    TArray<FString> Seen;
    // The sink holds a reference to Seen, so it must be removed before Seen goes out of scope.
    const FLogSinkHandle Handle = FLog::AddSink([&Seen](const FLogLine& Line) { Seen.Add(Line.Message); });
    VASTREL_LOG(LogTestLines, Log, "while added");
    FLog::RemoveSink(Handle);
    VASTREL_LOG(LogTestLines, Log, "after removal");
    EXPECT_EQ(Seen, TArray<FString>{"while added"});
}

TEST(LogTest, LinesBeforeTheFileOpensAreWrittenIntoIt)
{
    FScopedTempDir Temp;
    const FString First = Temp.Path("Saved/Logs/Vastrel.log");
    const FString Second = Temp.Path("Other/Vastrel.log");
    // Closes a file that may be open already, so that the next line is buffered and not written
    // elsewhere.
    FLog::CloseFile();

    VASTREL_LOG(LogTestLines, Log, "before open 한글");
    // The folders Saved/Logs do not exist yet, so opening the file has to create them.
    ASSERT_TRUE(FLog::OpenFile(First));
    VASTREL_LOG(LogTestLines, Warning, "after open");
    FLog::CloseFile();
    VASTREL_LOG(LogTestLines, Log, "between files");
    ASSERT_TRUE(FLog::OpenFile(Second));
    FLog::CloseFile();

    const FString FirstText = ReadText(First);
    // One search across both lines proves that the buffered line comes first and that the second
    // begins directly with its category.
    EXPECT_TRUE(FirstText.Contains("[LogTestLines] Log: before open 한글\n[LogTestLines] Warning: after open\n", ESearchCase::CaseSensitive));
    EXPECT_FALSE(FirstText.Contains("between files"));
    const FString SecondText = ReadText(Second);
    EXPECT_TRUE(SecondText.Contains("[LogTestLines] Log: between files\n", ESearchCase::CaseSensitive));
    // Lines already written to the first file must leave the buffer; otherwise they would be
    // repeated here.
    EXPECT_FALSE(SecondText.Contains("after open"));
}

TEST(LogTest, FileThatCannotOpenKeepsLinesBufferedAndWarns)
{
    FScopedTempDir Temp;
    FLog::CloseFile();
    FScopedLogCapture Capture;
    // A folder stands where the file should go.
    ASSERT_TRUE(std::filesystem::create_directories(Temp.Path("Blocked/Vastrel.log").ToUtf8()));
    VASTREL_LOG(LogTestLines, Log, "kept for later");
    // A failed open must keep the buffer, so that the successful open below still writes the
    // earlier line. The warning has to name the path that failed.
    EXPECT_FALSE(FLog::OpenFile(Temp.Path("Blocked/Vastrel.log")));
    EXPECT_TRUE(Capture.Contains("Blocked/Vastrel.log"));

    ASSERT_TRUE(FLog::OpenFile(Temp.Path("Vastrel.log")));
    FLog::CloseFile();
    EXPECT_TRUE(ReadText(Temp.Path("Vastrel.log")).Contains("kept for later"));
}

TEST(LogTest, LinesFromManyThreadsStayWhole)
{
    FScopedTempDir Temp;
    FLog::CloseFile();
    ASSERT_TRUE(FLog::OpenFile(Temp.Path("Vastrel.log")));
    // Threads may interleave in any order, so sets are compared: 4 threads times 200 lines make
    // 800 distinct texts. A line torn or mixed with another would appear as an unexpected text.
    std::set<std::string> Expected;
    std::vector<std::thread> Threads;
    for (int32 Thread = 0; Thread < 4; ++Thread)
    {
        for (int32 Line = 0; Line < 200; ++Line)
            Expected.insert(FString::Printf("[LogTestLines] Log: thread %d line %d of a longer message", Thread, Line).ToUtf8());
        // Thread is captured by value because the loop variable changes while the threads run.
        Threads.emplace_back([Thread] {
            for (int32 Line = 0; Line < 200; ++Line) VASTREL_LOG(LogTestLines, Log, "thread %d line %d of a longer message", Thread, Line);
        });
    }
    // All writers must finish before the file is closed, or their last lines would miss it.
    for (std::thread& Each : Threads) Each.join();
    FLog::CloseFile();

    TArray<FString> Lines;
    ReadText(Temp.Path("Vastrel.log")).ParseIntoArray(Lines, "\n");
    std::set<std::string> Written;
    // The file may also hold lines buffered earlier by other code, so only the lines of this test
    // are kept.
    for (const FString& Line : Lines)
        if (Line.Contains("thread ")) Written.insert(Line.ToUtf8());
    EXPECT_EQ(Written, Expected);
}

TEST(LogDeathTest, FatalLogsThenExitsWithStatusOne)
{
    // The statement runs in a child process, so neither the exit nor the added sink reaches the
    // other tests. The sink prints to stderr because that is the output the pattern is matched
    // against, and the brackets are escaped because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            FLog::AddSink([](const FLogLine& Line) { std::fprintf(stderr, "%s\n", Line.ToString().ToUtf8().c_str()); });
            VASTREL_LOG(LogTestLines, Fatal, "start-up failed: %s", FString("no content"));
        },
        testing::ExitedWithCode(1), "\\[LogTestLines\\] Fatal: start-up failed: no content");
}
