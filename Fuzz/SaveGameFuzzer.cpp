// libFuzzer target: save-file bytes through the save-game reader, with the save-game classes of the engine's own
// save-game tests registered. A file that loads must save again, and load again to the same bytes.
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGameTestTypes.h"

#include "SaveGameLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One warning per refused input would drown the fuzzer's own output.
    LogSaveGame.SetVerbosity(ELogVerbosity::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TArray<uint8> Bytes;
    Bytes.GetStdVector().assign(Data, Data + Size);
    USaveGame* Loaded = FSaveGameSerializer::LoadFromBytes(Bytes, FString("fuzz input"));
    if (!Loaded) return 0;
    TArray<uint8> Saved, SavedAgain;
    if (!FSaveGameSerializer::SaveToBytes(Loaded, Saved)) __builtin_trap();
    USaveGame* Reloaded = FSaveGameSerializer::LoadFromBytes(Saved, FString("fuzz round trip"));
    if (!Reloaded || !FSaveGameSerializer::SaveToBytes(Reloaded, SavedAgain) || SavedAgain != Saved) __builtin_trap();
    return 0;
}
