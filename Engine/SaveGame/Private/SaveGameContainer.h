// The save file's outer frame: magic, container version and the save-game class path, then the byte count and
// CRC-32 of the tagged properties that follow. The container version is checked here and nowhere else.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

namespace Vastrel::SaveGame
{
inline constexpr uint32 SaveGameMagic = 0x56415356; // the bytes "VSAV"
inline constexpr uint32 SaveGameContainerVersion = 1;

struct FSaveGameContainerView
{
    FString ClassPath;
    const uint8* Properties = nullptr;
    int32 PropertiesSize = 0;
};

// Starts OutFile with the frame's header; the tagged property bytes are then appended to OutFile, and
// FinishSaveGameContainer, given the offset returned here, records their count and checksum.
int32 BeginSaveGameContainer(const FString& ClassPath, TArray<uint8>& OutFile);
void FinishSaveGameContainer(int32 PropertiesAt, TArray<uint8>& File);

// Checks the frame of File; on success OutView points into File. On failure OutError says what is wrong: not a
// save file, a version this build does not read, truncated, or corrupted.
bool ReadSaveGameContainer(const TArray<uint8>& File, FSaveGameContainerView& OutView, FString& OutError);
} // namespace Vastrel::SaveGame
