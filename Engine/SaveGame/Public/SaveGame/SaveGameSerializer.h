// Turns save-game objects into save-file bytes and back. The file holds a header (magic, container version,
// the object's class path, the size and CRC-32 of the properties) and then the object's tagged properties.
// Loading refuses, with one warning in the log saying why, a file that is not a save game, has a newer
// container version, is truncated or corrupted, or names a class that is unknown or not a save game.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

class UClass;
class USaveGame;

class FSaveGameSerializer
{
public:
    // --- objects
    // A new save-game object of Class (a USaveGame subclass, native or content) with its defaults; null, with a
    // warning, for a null class or one that is not a save game.
    static USaveGame* CreateSaveGameObject(UClass* Class);

    // --- bytes
    // False only for a null object (with a warning).
    static bool SaveToBytes(const USaveGame* SaveGame, TArray<uint8>& OutBytes);
    // A new object, or null. Source names where the bytes came from in the log line ("slot \"A\"", "memory").
    static USaveGame* LoadFromBytes(const TArray<uint8>& Bytes, const FString& Source);
};
