/*
 * Saves test objects to bytes through UGameplayStatics, loads the bytes back and compares the
 * fields, watching the log where a load must skip or refuse something. Files from another build of
 * a class are imitated by relabelling the class path in the bytes, and damaged files by editing a
 * good one. Two stored files are also loaded and saved again, and must come out identical. The
 * helpers that build records supply the expected values for those files, so they cannot change
 * without the files.
 */
#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Gameplay/GameplayStatics.h"
#include "SaveGameTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// Replaces a text of equal length inside a save file. For the class path this keeps the frame valid, so the
// file reads as if an older or newer build of the class had written it.
TArray<uint8> ReplaceText(TArray<uint8> Bytes, const FString& From, const FString& To)
{
    const std::string Old = From.ToUtf8();
    const std::string New = To.ToUtf8();
    // Lengths are compared in UTF-8 bytes, as the text lies in the file. A longer or shorter text
    // would shift everything after it. EXPECT is used because the ASSERT macros cannot stand in a
    // function that returns a value.
    EXPECT_EQ(Old.size(), New.size());
    auto& Data = Bytes.GetStdVector();
    const auto At = std::search(Data.begin(), Data.end(), Old.begin(), Old.end());
    EXPECT_NE(At, Data.end()) << From.ToUtf8();
    // Only the first match is replaced. If there is none, the test is marked as failed and the
    // bytes go back unchanged.
    if (At != Data.end()) std::copy(New.begin(), New.end(), At);
    return Bytes;
}

// Works only between classes whose path names have equal length, as with UTestSaveWide,
// UTestSaveThin and UTestSaveText. A new test class used here needs a name that fits.
TArray<uint8> Relabel(const TArray<uint8>& Bytes, const UClass* From, const UClass* To)
{
    return ReplaceText(Bytes, From->GetPathName(), To->GetPathName());
}

TArray<uint8> SaveBytes(USaveGame* SaveGame)
{
    TArray<uint8> Bytes;
    EXPECT_TRUE(UGameplayStatics::SaveGameToMemory(SaveGame, Bytes));
    return Bytes;
}

// Equal arguments give equal records, which lets the tests rebuild an expected record instead of
// keeping one. The fixed values also describe the contents of WideSave.sav, so changing them
// breaks the test that reads it.
FTestActorRecord MakeRecord(const char* Name, double X, int32 Group)
{
    FTestActorRecord Record;
    Record.ActorName = Name;
    Record.ClassPath = "/Game/Blueprints/BP_Chair.BP_Chair_C";
    Record.Transform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(X, -20.5, 3.0), FVector(1.0, 2.0, 0.5));
    Record.GroupId = Group;
    Record.bCollisionEnabled = false;
    // Hangul takes several bytes per character in UTF-8, so a reader that mixes up characters and
    // bytes would go wrong here.
    Record.Notes = {"왼쪽 창가", "second"};
    return Record;
}
} // namespace

TEST(SaveGameSerializer, RoundTripsNestedStructsArraysAndMaps)
{
    UTestSaveWide* Saved = Cast<UTestSaveWide>(UGameplayStatics::CreateSaveGameObject(UTestSaveWide::StaticClass()));
    ASSERT_NE(Saved, nullptr);
    Saved->MapName = "Modern Art Museum";
    Saved->Actors = {MakeRecord("Chair_1", 10.0, 3), MakeRecord("Lamp", -400.25, -1)};
    Saved->ActorsByName.Add("Chair_1", MakeRecord("Chair_1", 10.0, 3));
    Saved->ActorsByName.Add("Table", MakeRecord("Table", 77.0, 9));
    Saved->Settings.Volume = 35.5f;
    Saved->Settings.Favourite = MakeRecord("Vase", 1.0, 2);
    Saved->Settings.Counters.Add(FName("Photos"), 4);
    // A zero is stored on purpose: an entry with that value must come back too, not vanish as if
    // it were unset.
    Saved->Settings.Counters.Add(FName("Units"), 0);
    Saved->CameraDistance = 512.0f;
    Saved->Extra = 99;

    UTestSaveWide* Loaded = Cast<UTestSaveWide>(UGameplayStatics::LoadGameFromMemory(SaveBytes(Saved)));
    ASSERT_NE(Loaded, nullptr);
    // Loading must build a new object. If it returned the saved one, every comparison below would
    // pass without proving anything.
    EXPECT_NE(Loaded, Saved);
    EXPECT_EQ(Loaded->MapName, Saved->MapName);
    EXPECT_EQ(Loaded->Actors, Saved->Actors);
    EXPECT_EQ(Loaded->ActorsByName.GetKeys(), Saved->ActorsByName.GetKeys());
    EXPECT_EQ(Loaded->ActorsByName.FindChecked("Table"), Saved->ActorsByName.FindChecked("Table"));
    EXPECT_EQ(Loaded->Settings.Volume, 35.5f);
    EXPECT_EQ(Loaded->Settings.Favourite, Saved->Settings.Favourite);
    EXPECT_EQ(Loaded->Settings.Counters, Saved->Settings.Counters);
    EXPECT_EQ(Loaded->CameraDistance, 512.0f);
    EXPECT_EQ(Loaded->Extra, 99);
}

TEST(SaveGameSerializer, SkipsPropertiesTheClassNoLongerHas)
{
    UTestSaveWide* Saved = NewObject<UTestSaveWide>();
    Saved->MapName = "Demo";
    Saved->Actors = {MakeRecord("Chair_1", 10.0, 3)};
    Saved->Extra = 99;
    Saved->CameraDistance = 450.0f;

    // The bytes hold a wide save but name the thin class. The fields both classes share must still
    // arrive intact although the file carries others as well.
    UTestSaveThin* Loaded = Cast<UTestSaveThin>(
        UGameplayStatics::LoadGameFromMemory(Relabel(SaveBytes(Saved), UTestSaveWide::StaticClass(), UTestSaveThin::StaticClass())));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->MapName, "Demo");
    EXPECT_EQ(Loaded->CameraDistance, 450.0f);
}

TEST(SaveGameSerializer, MissingPropertiesKeepTheirDefaults)
{
    UTestSaveThin* Saved = NewObject<UTestSaveThin>();
    Saved->MapName = "Demo";
    Saved->FormatVersion = 4;

    // The reverse direction: a thin save is read as the wide class, so the file has no value for
    // some of the fields checked below.
    UTestSaveWide* Loaded = Cast<UTestSaveWide>(
        UGameplayStatics::LoadGameFromMemory(Relabel(SaveBytes(Saved), UTestSaveThin::StaticClass(), UTestSaveWide::StaticClass())));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->FormatVersion, 4);
    EXPECT_EQ(Loaded->MapName, "Demo");
    // From here on the expected values were not set by this test. They are the defaults of the
    // wide class and its settings, which loading must leave alone.
    EXPECT_EQ(Loaded->Extra, 7);
    EXPECT_EQ(Loaded->Settings.Volume, 100.0f);
    EXPECT_EQ(Loaded->Settings.Favourite.GroupId, -1);
    EXPECT_TRUE(Loaded->Actors.IsEmpty());
}

TEST(SaveGameSerializer, TypeMismatchSkipsThatPropertyWithALogLine)
{
    UTestSaveWide* Saved = NewObject<UTestSaveWide>();
    Saved->FormatVersion = 11;
    Saved->CameraDistance = 450.0f;
    const TArray<uint8> Bytes = Relabel(SaveBytes(Saved), UTestSaveWide::StaticClass(), UTestSaveText::StaticClass());

    // Opened after the save and the relabelling, so the log line it finds can only come from the
    // load.
    FScopedLogCapture Log;
    UTestSaveText* Loaded = Cast<UTestSaveText>(UGameplayStatics::LoadGameFromMemory(Bytes));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->FormatVersion, 11);
    // This class holds CameraDistance as text, with "far" as its default. The stored 450.0 must
    // not be converted into it, while FormatVersion still loads.
    EXPECT_EQ(Loaded->CameraDistance, "far");
    EXPECT_TRUE(Log.Contains("CameraDistance")) << "no log line names the mismatched property";
}

TEST(SaveGameSerializer, RefusesDamagedDataWithALogLine)
{
    UTestSaveWide* Saved = NewObject<UTestSaveWide>();
    Saved->Actors = {MakeRecord("Chair_1", 10.0, 3), MakeRecord("Lamp", 5.0, 1)};
    const TArray<uint8> Good = SaveBytes(Saved);
    // The cases below cut the data to 10 bytes and change the byte 20 from the end, so the good
    // file has to be long enough for both.
    ASSERT_GT(Good.Num(), 64);

    struct FCase
    {
        const char* Name;
        // Edits a private copy of the good bytes in place.
        std::function<void(TArray<uint8>&)> Damage;
        const char* Expected;
    };
    // Each kind of damage must be told apart in the log. The XOR with 0x5A is sure to change its
    // byte, whatever it held. The unknown class name is as long as the real one, so the load fails
    // on the name and not on a broken layout.
    const FCase Cases[] = {
        {"empty", [](TArray<uint8>& Bytes) { Bytes.Reset(); }, "bad magic"},
        {"not a save file", [](TArray<uint8>& Bytes) { Bytes[0] = 'P'; }, "bad magic"},
        {"cut in the header", [](TArray<uint8>& Bytes) { Bytes.SetNum(10); }, "truncated"},
        {"cut in the properties", [](TArray<uint8>& Bytes) { Bytes.SetNum(Bytes.Num() - 7); }, "truncated"},
        {"flipped property byte", [](TArray<uint8>& Bytes) { Bytes[Bytes.Num() - 20] ^= 0x5A; }, "corrupted"},
        {"bytes appended", [](TArray<uint8>& Bytes) { Bytes.Add(0); }, "corrupted"},
        {"newer container version", [](TArray<uint8>& Bytes) { Bytes[4] = 9; }, "container version 9"},
        {"unknown class", [](TArray<uint8>& Bytes) { Bytes = ReplaceText(Bytes, "UTestSaveWide", "UTestSaveXide"); }, "UTestSaveXide"},
    };
    for (const FCase& Case : Cases)
    {
        TArray<uint8> Bytes = Good;
        Case.Damage(Bytes);
        // A new capture for each case, so a message logged for an earlier case cannot satisfy this
        // one.
        FScopedLogCapture Log;
        EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(Bytes), nullptr) << Case.Name;
        EXPECT_TRUE(Log.Contains(Case.Expected)) << Case.Name << ": no log line with \"" << Case.Expected << "\"";
    }
}

TEST(SaveGameSerializer, CreatesOnlySaveGameClasses)
{
    FScopedLogCapture Log;
    // A null class must give null and a log line, not a crash.
    EXPECT_EQ(UGameplayStatics::CreateSaveGameObject(nullptr), nullptr);
    EXPECT_TRUE(Log.Contains("save game"));
    USaveGame* Made = UGameplayStatics::CreateSaveGameObject(UTestSaveWide::StaticClass());
    ASSERT_NE(Cast<UTestSaveWide>(Made), nullptr);
    // The new object starts with its class default of 300, untouched by any loaded data.
    EXPECT_EQ(Cast<UTestSaveWide>(Made)->CameraDistance, 300.0f);
}

// A file written by an earlier build of the writer: it loads whole, and saving what it holds gives the same bytes,
// so slots of either build load in the other.
TEST(SaveGameSerializer, SlotsOfEarlierBuildsLoadAndSaveByteForByte)
{
    TArray<uint8> Earlier;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Earlier, FPaths::Combine(FPaths::ProjectDir(), FString("Tests/Engine/SaveGame/Fixtures/WideSave.sav"))));
    UTestSaveWide* Loaded = Cast<UTestSaveWide>(UGameplayStatics::LoadGameFromMemory(Earlier));
    ASSERT_NE(Loaded, nullptr);

    FTestActorRecord Chair = MakeRecord("Chair_1", 10.0, 3);
    FTestActorRecord Lamp = MakeRecord("Lamp", 10.0, -1);
    // The stored lamp has no notes, so the file also covers an empty array.
    Lamp.Notes = {};
    EXPECT_EQ(Loaded->MapName, FString("현대 미술관"));
    EXPECT_EQ(Loaded->Actors, TArray<FTestActorRecord>({Chair, Lamp}));
    EXPECT_EQ(Loaded->ActorsByName.GetKeys(), TArray<FString>({"Table"}));
    EXPECT_EQ(Loaded->ActorsByName.FindChecked("Table"), Lamp);
    EXPECT_EQ(Loaded->Settings.Volume, 35.5f);
    EXPECT_EQ(Loaded->Settings.Favourite, Chair);
    EXPECT_EQ(Loaded->Settings.Counters.FindChecked(FName("Photos")), 4);
    EXPECT_EQ(Loaded->CameraDistance, 512.0f);
    EXPECT_EQ(Loaded->Extra, 99);
    // Compares the whole file, so a change in field order, map order or number format shows up
    // even when every field reads back equal.
    EXPECT_EQ(SaveBytes(Loaded), Earlier);
}

namespace
{
// Forty records of every kind of field the wide save has, ASCII and Hangul text, empty and long strings, and
// transforms with fractions, negative zero and large values: a file long enough that the checksum and the
// readers go through their block paths, not only their tails.
UTestSaveWide* MakeLongSave()
{
    // The result must stay the same on every call and in every build, because LongSave.sav holds
    // exactly these values. Changing any of them means the stored file no longer matches.
    UTestSaveWide* Save = NewObject<UTestSaveWide>();
    Save->MapName = "ModernArtMuseum";
    for (int32 Index = 0; Index < 40; ++Index)
    {
        FTestActorRecord Record;
        Record.ActorName = Index % 3 == 0 ? FString::Printf("작품_%d", Index) : FString::Printf("StaticMeshActor_%d", Index);
        Record.ClassPath = Index % 4 == 0 ? FString() : FString("/Game/Blueprints/BP_Frame.BP_Frame_C");
        // Even records get a roll of negative zero. It compares equal to plain zero, so only the
        // byte comparison can notice if its sign is lost.
        Record.Transform = FTransform(FRotator(Index * 0.5, Index * 9.25, Index % 2 == 0 ? -0.0 : 180.0),
                                      FVector(Index * 1234.5678, -Index * 0.001, 1.0e9 / (Index + 1)), FVector(1.0 + Index * 0.125, 1.0, 0.25));
        // Runs from -1 to 3, so negative, zero and positive numbers are all stored.
        Record.GroupId = Index % 5 - 1;
        Record.bCollisionEnabled = Index % 2 == 0;
        // Gives zero to three notes, the second being the long one. Record 7 gets three: an empty
        // one, the long text ending in 7, and another empty one.
        for (int32 Note = 0; Note < Index % 4; ++Note) Record.Notes.Add(Note == 1 ? FString("창가의 긴 설명 ") + FString::Printf("%d", Index) : FString(""));
        Save->Actors.Add(Record);
        // Records 0, 10, 20 and 30 also go into the map.
        if (Index % 10 == 0) Save->ActorsByName.Add(Record.ActorName, Record);
    }
    Save->Settings.Volume = 72.25f;
    // Has to follow the loop, which fills Actors. Record 7 has a class path and three notes, so
    // the nested copy is not a trivial one.
    Save->Settings.Favourite = Save->Actors[7];
    Save->Settings.Counters.Add(FName("Photos"), 40);
    Save->Settings.Counters.Add(FName("Units"), -3);
    Save->CameraDistance = 1250.5f;
    Save->Extra = 12345;
    return Save;
}
} // namespace

// LongSave.sav was written from MakeLongSave by the writer before its folded checksum and bulk copies: it still
// reads to the same records, and writing them again gives the file byte for byte.
TEST(SaveGameSerializer, LongSlotsOfEarlierBuildsLoadAndSaveByteForByte)
{
    TArray<uint8> Earlier;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Earlier, FPaths::Combine(FPaths::ProjectDir(), FString("Tests/Engine/SaveGame/Fixtures/LongSave.sav"))));
    // Built afresh and never saved, so it stands for what the stored file should contain,
    // independent of the reader under test.
    const UTestSaveWide* Expected = MakeLongSave();
    UTestSaveWide* Loaded = Cast<UTestSaveWide>(UGameplayStatics::LoadGameFromMemory(Earlier));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->MapName, Expected->MapName);
    EXPECT_EQ(Loaded->Actors, Expected->Actors);
    EXPECT_EQ(Loaded->ActorsByName.GetKeys(), Expected->ActorsByName.GetKeys());
    EXPECT_EQ(Loaded->Settings.Favourite, Expected->Settings.Favourite);
    EXPECT_EQ(Loaded->Settings.Counters.FindChecked(FName("Units")), -3);
    EXPECT_EQ(Loaded->CameraDistance, 1250.5f);
    EXPECT_EQ(Loaded->Extra, 12345);
    EXPECT_EQ(SaveBytes(Loaded), Earlier);
}
