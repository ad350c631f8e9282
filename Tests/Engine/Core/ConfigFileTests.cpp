/*
 * Runs ini text through FConfigFile in both directions and checks the dirty flag that says whether
 * a write is due. Files are read from and written to a temporary folder, and a second read or the
 * raw text confirms what reached the disk. The last test adds FConfigCache, which hands out files
 * by name and writes them below the saved folder. That cache and the folder override are shared
 * state, so the test clears both when it is done.
 */
#include "Core/ConfigFile.h"
#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "ScopedTempDir.h"

#include <gtest/gtest.h>

TEST(ConfigFileTest, ReadsWritesAndReadsBackKoreanValues)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("Settings.ini");
    // The input mixes a UTF-8 byte order mark, both line endings, both comment signs and blanks
    // around a name and its value. Motto is quoted, which keeps its outer spaces and stops # and ;
    // from starting a comment. Volume appears twice in different letter case and counts as one
    // key, so the later 0.5 replaces 0.75.
    ASSERT_TRUE(FFileHelper::SaveStringToFile("\xEF\xBB\xBF; user settings\r\n"
                                              "[Corvane.PlayerIdentity]\r\n"
                                              "  CharacterDisplayName = 타빈 \r\n"
                                              "# another comment\n"
                                              "Motto=\"  빛#과 ;그림자  \"\n"
                                              "\n"
                                              "[Audio]\n"
                                              "Volume=0.75\n"
                                              "volume=0.5\n",
                                              Path));
    FConfigFile Config;
    ASSERT_TRUE(Config.Read(Path));
    EXPECT_FALSE(Config.IsDirty());

    FString Name, Motto;
    float Volume = 0.0f;
    EXPECT_TRUE(Config.GetString("corvane.playeridentity", "CHARACTERDISPLAYNAME", Name));
    EXPECT_EQ(Name, FString("타빈"));
    EXPECT_TRUE(Config.GetString("Corvane.PlayerIdentity", "Motto", Motto));
    EXPECT_EQ(Motto, FString("  빛#과 ;그림자  "));
    EXPECT_TRUE(Config.GetFloat("Audio", "Volume", Volume));
    EXPECT_FLOAT_EQ(Volume, 0.5f);

    Config.SetString("Corvane.PlayerIdentity", "CharacterDisplayName", "새 이름");
    // A line break, quotes and a final backslash would each break a plain Key=Value line, so the
    // writer has to escape them and the reader has to undo it.
    Config.SetString("New Section", "Multi", "첫 줄\n\"둘째\" 줄 \\");
    EXPECT_TRUE(Config.IsDirty());
    ASSERT_TRUE(Config.Write(Path));
    EXPECT_FALSE(Config.IsDirty());
    // The output begins directly with the section: the byte order mark and the leading comment are
    // not written back. The changed key keeps its place as the first of its section.
    EXPECT_TRUE(ReadText(Path).StartsWith("[Corvane.PlayerIdentity]\nCharacterDisplayName=새 이름\n", ESearchCase::CaseSensitive));

    // A separate object makes sure the values come from the disk and not from what Config still
    // holds in memory.
    FConfigFile Again;
    ASSERT_TRUE(Again.Read(Path));
    FString Multi;
    EXPECT_TRUE(Again.GetString("Corvane.PlayerIdentity", "CharacterDisplayName", Name));
    EXPECT_EQ(Name, FString("새 이름"));
    EXPECT_TRUE(Again.GetString("Corvane.PlayerIdentity", "Motto", Motto));
    EXPECT_EQ(Motto, FString("  빛#과 ;그림자  "));
    EXPECT_TRUE(Again.GetString("New Section", "Multi", Multi));
    EXPECT_EQ(Multi, FString("첫 줄\n\"둘째\" 줄 \\"));
}

TEST(ConfigFileTest, TypedSettersReadBackAndTextMustReadWhole)
{
    FConfigFile Config;
    Config.SetInt("S", "Int", -42);
    // The exact comparison further down needs a text form with enough digits to give back the same
    // float.
    Config.SetFloat("S", "Float", 0.1f);
    Config.SetBool("S", "Bool", false);
    Config.SetString("S", "Partly", "12abc");
    int32 Int = 0;
    float Float = 0.0f;
    // Starts as true so that reading back false is visible.
    bool Bool = true;
    EXPECT_TRUE(Config.GetInt("S", "Int", Int));
    EXPECT_EQ(Int, -42);
    EXPECT_TRUE(Config.GetFloat("S", "Float", Float));
    EXPECT_EQ(Float, 0.1f);
    EXPECT_TRUE(Config.GetBool("S", "Bool", Bool));
    EXPECT_FALSE(Bool);
    // A failed read must not touch its output. Int still being -42 afterwards shows that the
    // leading 12 of 12abc was not stored.
    EXPECT_FALSE(Config.GetInt("S", "Partly", Int));
    EXPECT_FALSE(Config.GetBool("S", "Int", Bool));
    EXPECT_FALSE(Config.GetFloat("S", "Missing", Float));
    EXPECT_EQ(Int, -42);
    EXPECT_EQ(Float, 0.1f);
}

TEST(ConfigFileTest, ChangesMarkTheFileDirtyOnlyWhenSomethingChanged)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("Dirty.ini");
    FConfigFile Config;
    Config.SetString("A", "Key", "1");
    Config.SetString("B", "Key", "2");
    ASSERT_TRUE(Config.Write(Path));

    // Section and key are found in any letter case, and storing an equal value is no change, so
    // the file stays clean after the write.
    Config.SetString("a", "KEY", "1");
    EXPECT_FALSE(Config.IsDirty());
    EXPECT_FALSE(Config.RemoveKey("A", "Other"));
    EXPECT_FALSE(Config.RemoveKey("Missing", "Key"));
    EXPECT_FALSE(Config.IsDirty());
    EXPECT_TRUE(Config.RemoveKey("A", "key"));
    EXPECT_TRUE(Config.IsDirty());
    ASSERT_TRUE(Config.Write(Path));
    // Removing the last key of A also drops its header from the written text.
    EXPECT_EQ(ReadText(Path), FString("[B]\nKey=2\n"));
}

// Malformed lines are logged and skipped while Read still succeeds, so Good is kept. Line numbers
// count from 1 and include the section header, which puts the two bad lines at 2 and 3.
TEST(ConfigFileTest, BadLinesAndMissingFilesAreReported)
{
    FScopedTempDir Temp;
    const FString Path = Temp.Path("Bad.ini");
    ASSERT_TRUE(FFileHelper::SaveStringToFile("[S]\nno equals sign\n=no key\nGood=yes\n", Path));
    FScopedLogCapture Capture;
    FConfigFile Config;
    ASSERT_TRUE(Config.Read(Path));
    EXPECT_TRUE(Capture.Contains("Bad.ini line 2 is not \"Key=Value\""));
    EXPECT_TRUE(Capture.Contains("Bad.ini line 3 is not \"Key=Value\""));
    bool bGood = false;
    EXPECT_TRUE(Config.GetBool("S", "Good", bGood));
    EXPECT_TRUE(bGood);

    EXPECT_FALSE(Config.Read(Temp.Path("Missing.ini")));
    EXPECT_TRUE(Capture.Contains("Missing.ini"));
    // The failed read also emptied the object: Good was there before and is gone now.
    EXPECT_FALSE(Config.GetBool("S", "Good", bGood));
}

TEST(ConfigCacheTest, UserSettingsLiveInTheSavedConfigFolder)
{
    FScopedTempDir Temp;
    FPaths::SetSavedDirOverride(Temp.Path());
    FConfigCache& Cache = FConfigCache::Get();
    // An entry left in the cache by earlier code would hide the temporary folder, so it is dropped
    // before the first GetFile.
    Cache.Unload(GGameUserSettingsIni);

    FString Name;
    FConfigFile& Settings = Cache.GetFile(GGameUserSettingsIni);
    EXPECT_FALSE(Settings.GetString("Corvane.PlayerIdentity", "CharacterDisplayName", Name));
    // Flushing an unchanged file counts as success but creates nothing on disk.
    EXPECT_TRUE(Cache.Flush(GGameUserSettingsIni));
    EXPECT_FALSE(FPaths::FileExists(Temp.Path("Config/GameUserSettings.ini")));

    Settings.SetString("Corvane.PlayerIdentity", "CharacterDisplayName", "타빈");
    EXPECT_TRUE(Cache.Flush(GGameUserSettingsIni));
    EXPECT_EQ(ReadText(Temp.Path("Config/GameUserSettings.ini")), FString("[Corvane.PlayerIdentity]\nCharacterDisplayName=타빈\n"));

    // Dropping the entry forces the next GetFile to load the text that Flush wrote. The Settings
    // reference is not used after this point.
    Cache.Unload(GGameUserSettingsIni);
    EXPECT_TRUE(Cache.GetFile(GGameUserSettingsIni).GetString("Corvane.PlayerIdentity", "CharacterDisplayName", Name));
    EXPECT_EQ(Name, FString("타빈"));
    EXPECT_FALSE(Cache.Flush("NeverUsed"));

    Cache.Unload(GGameUserSettingsIni);
    FPaths::SetSavedDirOverride(FString());
}
