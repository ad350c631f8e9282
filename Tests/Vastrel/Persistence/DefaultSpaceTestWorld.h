// A controller in a world of the given level name with empty save-game and marker folders, and helpers to put a
// slot on disk as a space or as raw bytes.
#pragma once

#include "../Frame/FrameTestWorld.h"

#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Gameplay/GameplayStatics.h"
#include "Persistence/CorvaneDefaultSpace.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "SaveGame/SaveGameSlots.h"

#include <filesystem>

namespace PersistenceTest
{
inline constexpr const char* MuseumSlot = "CorvaneSpace_ModernArtMuseum_v2";

// Forgets every slot and marker an earlier case of the same process left.
inline void ClearSavedSpaces()
{
    for (const char* Folder : {"SaveGames", "DefaultSpace", "ClientExperience"})
        std::filesystem::remove_all(std::filesystem::path((FPaths::ProjectSavedDir() / Folder).ToUtf8()));
}

struct FCleanSavedFolder
{
    FCleanSavedFolder()
    {
        FrameTestSavedDir();
        ClearSavedSpaces();
    }
};

class FSpaceWorld
{
public:
    explicit FSpaceWorld(const char* MapName = "ModernArtMuseum", bool bSpawnCharacter = true) : Frame(MakeOptions(MapName, bSpawnCharacter)) {}

    ACorvanePlayerController* Controller() const { return Frame.Controller; }

    FCleanSavedFolder Clean;
    FFrameWorld Frame;

private:
    static FFrameWorldOptions MakeOptions(const char* MapName, bool bSpawnCharacter)
    {
        FFrameWorldOptions Options;
        Options.MapName = FString(MapName);
        Options.bSpawnCharacter = bSpawnCharacter;
        return Options;
    }
};

inline UCorvaneSpaceSaveGame* MakeSpace(const char* MapName = "ModernArtMuseum")
{
    UCorvaneSpaceSaveGame* Space = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    Space->MapName = FString(MapName);
    return Space;
}

inline UCorvaneSpaceSaveGame* ReadSpace(const FString& Slot)
{
    return Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(Slot, 0));
}

inline TArray<uint8> ReadSlotBytes(const FString& Slot)
{
    TArray<uint8> Bytes;
    FSaveGameSlots::ReadSlot(Slot, Bytes);
    return Bytes;
}

inline FString ReadText(const FString& Path)
{
    FString Text;
    FFileHelper::LoadFileToString(Text, Path);
    return Text;
}

// Makes every atomic write whose temporary file name contains Part fail before its rename, while it lives.
class FFailWritesContaining
{
public:
    explicit FFailWritesContaining(const char* Part)
    {
        const FString Needle(Part);
        FFileHelper::SetBeforeAtomicRename([Needle](const FString& TempPath) { return !TempPath.Contains(Needle); });
    }
    ~FFailWritesContaining() { FFileHelper::SetBeforeAtomicRename({}); }
};
} // namespace PersistenceTest
