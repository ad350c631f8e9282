// Writes a few small save files of the save-game test classes as the save-game fuzzer's starting corpus.
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGameTestTypes.h"

#include "Object/ObjectGlobals.h"

#include "SeedFile.h"

#include <string>

namespace
{
// Save objects are built in memory, serialised to bytes and written under the folder given as
// first argument, or the current one. An object that fails to serialise is skipped, and main goes
// on with the next.
void Save(const std::string& Path, const USaveGame* Object)
{
    TArray<uint8> Bytes;
    if (FSaveGameSerializer::SaveToBytes(Object, Bytes)) WriteSeedFile(Path, Bytes.GetData(), size_t(Bytes.Num()));
}
} // namespace

int main(int argc, char** argv)
{
    const std::string Folder = argc > 1 ? argv[1] : ".";
    UTestSaveWide* Wide = NewObject<UTestSaveWide>();
    Wide->MapName = "ModernArtMuseum";
    FTestActorRecord Record;
    // Korean text here and an emoji in Notes give the seed characters that take several bytes in
    // UTF-8.
    Record.ActorName = "액자_01";
    Record.ClassPath = FSoftObjectPath(FString("/Game/Blueprints/BP_Frame.BP_Frame_C"));
    Record.Notes = {FString("a"), FString("😀")};
    Wide->Actors = {Record, Record};
    Wide->ActorsByName.Add(FString("first"), Record);
    Wide->Settings.Counters.Add(FName("Jumps"), 3);
    Save(Folder + "/wide.sav", Wide);
    UTestSaveThin* Thin = NewObject<UTestSaveThin>();
    Thin->MapName = "Demo";
    Save(Folder + "/thin.sav", Thin);
    Save(Folder + "/text.sav", NewObject<UTestSaveText>());
    return 0;
}
