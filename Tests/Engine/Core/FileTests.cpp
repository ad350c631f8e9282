/*
 * Exercises file loading, saving, atomic replacement, copying, moving, deleting and listing
 * against real files on disk. Each test owns an FScopedTempDir and builds its paths from it, so
 * tests share no files. Encoding is checked on raw bytes, and the refusals are checked by return
 * value, in many cases also by the log line caught in an FScopedLogCapture. The set-up leans on
 * POSIX calls such as mkfifo, setrlimit and utimensat to create conditions that the file helpers
 * cannot produce themselves.
 */
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "ScopedTempDir.h"

#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Takes int so that byte values and character literals mix in one list. The cast keeps only the
// low 8 bits, so values belong in 0 to 255; 256 would become 0.
TArray<uint8> Bytes(std::initializer_list<int> Values)
{
    TArray<uint8> Result;
    for (const int Value : Values) Result.Add(static_cast<uint8>(Value));
    return Result;
}

// A failed load is recorded without stopping the test, so the caller goes on to compare whatever
// Result holds and reports a second mismatch.
TArray<uint8> ReadBytes(const FString& Path)
{
    TArray<uint8> Result;
    EXPECT_TRUE(FFileHelper::LoadFileToArray(Result, Path)) << Path.ToUtf8();
    return Result;
}

// Names in Folder that are not Expected, such as a temporary file left behind.
TArray<FString> StrayFiles(const FString& Folder, const TArray<FString>& Expected)
{
    // FindFiles lists only the files directly in Folder, so neither subfolders nor anything inside
    // them is ever reported as stray.
    return FFileManager::Get().FindFiles(Folder).FilterByPredicate([&Expected](const FString& Name) { return !Expected.Contains(Name); });
}
} // namespace

TEST(FileHelperTest, TextIsUtf8WithoutMarkAndAnyMarkIsReadBack)
{
    FScopedTempDir Temp;
    const FString Text = "한글 text\n";
    // The folders deep and deep/er do not exist yet, so the save has to create them.
    ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, Temp.Path("deep/er/plain.txt")));
    // The two Korean letters take three bytes each (U+D55C is ED 95 9C). The exact list also rules
    // out a leading EF BB BF mark and any widening of the newline to two bytes.
    EXPECT_EQ(ReadBytes(Temp.Path("deep/er/plain.txt")), Bytes({0xED, 0x95, 0x9C, 0xEA, 0xB8, 0x80, ' ', 't', 'e', 'x', 't', '\n'}));

    struct FCase
    {
        const char* Name;
        TArray<uint8> Content;
    };
    // All four contents spell the same two characters. U+D55C is stored as 5C D5 in little-endian
    // and D5 5C in big-endian UTF-16, so ignoring the mark or swapping the order would give other
    // text.
    const FCase Cases[] = {
        {"utf8", Bytes({0xED, 0x95, 0x9C, 'a'})},
        {"utf8 with mark", Bytes({0xEF, 0xBB, 0xBF, 0xED, 0x95, 0x9C, 'a'})},
        {"utf16 little-endian", Bytes({0xFF, 0xFE, 0x5C, 0xD5, 'a', 0})},
        {"utf16 big-endian", Bytes({0xFE, 0xFF, 0xD5, 0x5C, 0, 'a'})},
    };
    for (const FCase& Case : Cases)
    {
        const FString Path = Temp.Path(Case.Name);
        ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.Content, Path));
        FString Read;
        ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Path)) << Case.Name;
        EXPECT_EQ(Read, FString("한a")) << Case.Name;
    }
}

TEST(FileHelperTest, ReadsRefuseMissingFoldersAndOversizedFiles)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("ten.bin");
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Path));

    // One old element goes in first: a load that appended would end with 11 elements instead of
    // 10. The limit is inclusive, so 10 bytes pass a limit of 10.
    TArray<uint8> Read = Bytes({42});
    EXPECT_TRUE(FFileHelper::LoadFileToArray(Read, Path, 10));
    EXPECT_EQ(Read.Num(), 10);

    FScopedLogCapture Capture;
    // The array is filled again so that the comparisons after the refused loads prove that a
    // failure leaves the caller's data as it was.
    Read = Bytes({42});
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, Path, 9));
    EXPECT_TRUE(Capture.Contains("ten.bin: 10 bytes is over the limit of 9"));
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, Temp.Path("missing.bin")));
    EXPECT_TRUE(Capture.Contains("Cannot read " + Temp.Path("missing.bin")));
    // Path() without a name is the temporary folder itself, which must be refused like a missing
    // file.
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, Temp.Path()));
    EXPECT_EQ(Read, Bytes({42}));
    // A FIFO with no writer would block an open without O_NONBLOCK: it is refused at once instead.
    ASSERT_EQ(mkfifo(Temp.Path("pipe").ToUtf8().c_str(), 0600), 0);
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, Temp.Path("pipe")));
    EXPECT_EQ(Read, Bytes({42}));
}

TEST(FileHelperTest, AtomicSaveReplacesTheFileAndLeavesNoTemporary)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("Slot.sav");
    ASSERT_TRUE(FFileHelper::SaveStringToFile("old", Path));
    ASSERT_TRUE(FFileHelper::SaveStringToFile("new contents", Path, FFileHelper::EWriteMode::Atomic));
    EXPECT_EQ(ReadText(Path), FString("new contents"));
    // Listing the folder shows whether a temporary was left next to the target.
    EXPECT_TRUE(StrayFiles(Temp.Path(), {"Slot.sav"}).IsEmpty());
}

TEST(FileHelperTest, AtomicSaveThatCannotRenameLeavesTheTargetAlone)
{
    FScopedTempDir Temp;
    // A non-empty folder where the file should go: writing the temporary works, the rename fails.
    const FString Target = Temp.Path("Slot.sav");
    // Saving keep.txt creates Slot.sav as its parent folder, and the file inside keeps that folder
    // from being replaced by a rename.
    ASSERT_TRUE(FFileHelper::SaveStringToFile("inside", FPaths::Combine(Target, "keep.txt")));

    FScopedLogCapture Capture;
    EXPECT_FALSE(FFileHelper::SaveStringToFile("new", Target, FFileHelper::EWriteMode::Atomic));
    EXPECT_TRUE(Capture.Contains("Cannot replace " + Target));
    EXPECT_EQ(ReadText(FPaths::Combine(Target, "keep.txt")), FString("inside"));
    // Nothing is listed as expected because Slot.sav is a folder here and FindFiles returns files
    // only.
    EXPECT_TRUE(StrayFiles(Temp.Path(), {}).IsEmpty());
}

TEST(FileHelperTest, AtomicSaveInterruptedWhileWritingKeepsTheOldFile)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("Slot.sav");
    const TArray<uint8> Old = Bytes({1, 2, 3});
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(Old, Path));
    TArray<uint8> Large;
    // 65536 bytes is far above the 4096-byte limit set below, so the write cannot complete.
    Large.Init(7, 64 * 1024);

    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit Previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the save can handle.
    const auto PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limited = Previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    Limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limited), 0);
    FScopedLogCapture Capture;
    // The result is stored and checked later, because the limit applies to the whole process and
    // must be lifted before anything else writes a file.
    const bool bSaved = FFileHelper::SaveArrayToFile(Large, Path, FFileHelper::EWriteMode::Atomic);
    // The limit is restored before the signal handler; in the other order, a large write in
    // between could end the process.
    setrlimit(RLIMIT_FSIZE, &Previous);
    std::signal(SIGXFSZ, PreviousHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_TRUE(Capture.Contains("Cannot write"));
    EXPECT_EQ(ReadBytes(Path), Old);
    EXPECT_TRUE(StrayFiles(Temp.Path(), {"Slot.sav"}).IsEmpty());
}

TEST(FileManagerTest, SizesFoldersAndDeletes)
{
    FScopedTempDir Temp;
    FFileManager& Files = FFileManager::Get();
    const FString File = Temp.Path("a.bin");
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({1, 2, 3, 4, 5}), File));
    EXPECT_EQ(Files.FileSize(File), 5);
    // A missing path and a folder both give -1, so the size alone does not tell them apart.
    EXPECT_EQ(Files.FileSize(Temp.Path("missing")), -1);
    EXPECT_EQ(Files.FileSize(Temp.Path()), -1);

    FScopedLogCapture Capture;
    // Without the second argument only the last folder may be created, and here x and x/y are
    // missing too. Passing true creates the whole chain.
    EXPECT_FALSE(Files.MakeDirectory(Temp.Path("x/y/z")));
    EXPECT_TRUE(Capture.Contains("Cannot create the folder " + Temp.Path("x/y/z")));
    EXPECT_TRUE(Files.MakeDirectory(Temp.Path("x/y/z"), true));
    EXPECT_TRUE(Files.DirectoryExists(Temp.Path("x/y/z")));
    // A folder that already exists counts as success, even without the second argument; a file in
    // its place does not.
    EXPECT_TRUE(Files.MakeDirectory(Temp.Path("x/y/z")));
    EXPECT_FALSE(Files.MakeDirectory(File, true));

    EXPECT_TRUE(Files.DeleteFile(File));
    EXPECT_EQ(Files.FileSize(File), -1);
    // Deleting a file that is already gone succeeds, so the call can be repeated. A folder is
    // refused and stays.
    EXPECT_TRUE(Files.DeleteFile(File));
    EXPECT_FALSE(Files.DeleteFile(Temp.Path("x")));
    EXPECT_TRUE(Files.DirectoryExists(Temp.Path("x")));
}

TEST(FileManagerTest, MovesAndCopiesReplaceTheTarget)
{
    FScopedTempDir Temp;
    FFileManager& Files = FFileManager::Get();
    ASSERT_TRUE(FFileHelper::SaveStringToFile("first", Temp.Path("from.txt")));
    ASSERT_TRUE(FFileHelper::SaveStringToFile("old", Temp.Path("to.txt")));

    // Both calls take the destination first and the source second. The copy has to come before the
    // move, which removes from.txt.
    EXPECT_TRUE(Files.CopyFile(Temp.Path("copy.txt"), Temp.Path("from.txt")));
    EXPECT_TRUE(Files.MoveFile(Temp.Path("to.txt"), Temp.Path("from.txt")));
    EXPECT_EQ(ReadText(Temp.Path("to.txt")), FString("first"));
    EXPECT_EQ(ReadText(Temp.Path("copy.txt")), FString("first"));
    EXPECT_FALSE(FPaths::FileExists(Temp.Path("from.txt")));

    FScopedLogCapture Capture;
    // The source is gone since the move above, so both calls fail. The messages name the source
    // first, the reverse of the argument order.
    EXPECT_FALSE(Files.CopyFile(Temp.Path("c.txt"), Temp.Path("from.txt")));
    EXPECT_FALSE(Files.MoveFile(Temp.Path("c.txt"), Temp.Path("from.txt")));
    EXPECT_TRUE(Capture.Contains("Cannot copy " + Temp.Path("from.txt") + " to " + Temp.Path("c.txt")));
    EXPECT_TRUE(Capture.Contains("Cannot move " + Temp.Path("from.txt") + " to " + Temp.Path("c.txt")));
}

TEST(FileManagerTest, FindsFilesSortedAndFiltered)
{
    FScopedTempDir Temp;
    // The names mix upper and lower case, a missing extension and two folder levels; saving
    // creates the subfolders.
    for (const char* Name : {"b.PNG", "a.png", "c.jpg", "noext", "sub/d.png", "sub/deeper/e.png", "sub/f.txt"})
        ASSERT_TRUE(FFileHelper::SaveStringToFile("x", Temp.Path(Name)));
    FFileManager& Files = FFileManager::Get();

    struct FCase
    {
        const char* Extension;
        TArray<FString> Direct;
    };
    // The extension matches with or without its dot and ignores case, so b.PNG is found by png.
    // Names come back bare and sorted, and the folder sub is not among them.
    const FCase Cases[] = {
        {"png", {"a.png", "b.PNG"}},
        {".png", {"a.png", "b.PNG"}},
        {"", {"a.png", "b.PNG", "c.jpg", "noext"}},
        {"gif", {}},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(Files.FindFiles(Temp.Path(), Case.Extension), Case.Direct) << Case.Extension;

    // The recursive search returns full paths rather than bare names. sub/d.png comes before
    // sub/deeper/e.png because '.' sorts before 'e'.
    EXPECT_EQ(Files.FindFilesRecursive(Temp.Path(), "png"),
              (TArray<FString>{Temp.Path("a.png"), Temp.Path("b.PNG"), Temp.Path("sub/d.png"), Temp.Path("sub/deeper/e.png")}));

    FScopedLogCapture Capture;
    // A missing folder gives an empty list, so only the log line tells it from a folder without
    // files.
    EXPECT_TRUE(Files.FindFiles(Temp.Path("missing")).IsEmpty());
    EXPECT_TRUE(Capture.Contains("Cannot list " + Temp.Path("missing")));
}

TEST(FileManagerTest, TimeStampIsTheModificationTimeInUtc)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("stamped.txt");
    ASSERT_TRUE(FFileHelper::SaveStringToFile("x", Path));
    // 2021-03-04 05:06:07.250 UTC.
    const timespec Times[2] = {{1614834367, 250'000'000}, {1614834367, 250'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path.ToUtf8().c_str(), Times, 0), 0);

    // The 250,000,000 nanoseconds set above come back as 250 milliseconds, so the fraction of a
    // second must survive the conversion. A missing file gives a default FDateTime.
    EXPECT_EQ(FFileManager::Get().GetTimeStamp(Path), FDateTime(2021, 3, 4, 5, 6, 7, 250));
    EXPECT_EQ(FFileManager::Get().GetTimeStamp(Temp.Path("missing")), FDateTime());
}
