/*
 * Converts save-game objects to framed bytes and back, with the class path in the frame deciding
 * which class is created on loading. Saving writes the tagged properties between the container's
 * begin and finish calls. Loading runs the container's checks before it resolves the class or
 * creates an object, and returns null at the first failure.
 */
#include "SaveGame/SaveGameSerializer.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/ObjectGlobals.h"
#include "SaveGame/SaveGame.h"
#include "SaveGameContainer.h"
#include "SaveGameLog.h"

using namespace Vastrel::SaveGame;

USaveGame* FSaveGameSerializer::CreateSaveGameObject(UClass* Class)
{
    if (!Class || !Class->IsChildOf(USaveGame::StaticClass()) || Class->IsAbstract())
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot create a save game of class %s: not a concrete save game class",
                    Class ? Class->GetPathName() : FString("None"));
        return nullptr;
    }
    return NewObject<USaveGame>(nullptr, Class);
}

bool FSaveGameSerializer::SaveToBytes(const USaveGame* SaveGame, TArray<uint8>& OutBytes)
{
    // Emptied before the object is tested, so a refused save leaves no earlier bytes in OutBytes.
    OutBytes.Reset();
    if (!IsValid(SaveGame))
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot save a null save game object");
        return false;
    }
    const int32 PropertiesAt = BeginSaveGameContainer(SaveGame->GetClass()->GetPathName(), OutBytes);
    // The properties must land directly after the header, because the finish call counts
    // everything from PropertiesAt to the end of the array.
    FBinaryWriter Writer(OutBytes);
    SaveGame->GetClass()->WriteTagged(Writer, SaveGame);
    FinishSaveGameContainer(PropertiesAt, OutBytes);
    return true;
}

USaveGame* FSaveGameSerializer::LoadFromBytes(const TArray<uint8>& Bytes, const FString& Source)
{
    FSaveGameContainerView View;
    FString Error;
    if (!ReadSaveGameContainer(Bytes, View, Error))
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot load the save game from %s: %s", Source, Error);
        return nullptr;
    }
    UClass* Class = StaticLoadClass(USaveGame::StaticClass(), nullptr, View.ClassPath);
    if (!Class || Class->IsAbstract())
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot load the save game from %s: class %s is unknown or not a save game", Source, View.ClassPath);
        return nullptr;
    }
    USaveGame* SaveGame = NewObject<USaveGame>(nullptr, Class);
    // The view points into Bytes, which must therefore stay unchanged until the properties are
    // read.
    FBinaryReader Reader(View.Properties, View.PropertiesSize);
    // Leftover bytes count as damage too, even when every property was read without error.
    if (!Class->ReadTagged(Reader, SaveGame) || Reader.IsError() || !Reader.AtEnd())
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot load the save game from %s: its properties are damaged", Source);
        // Some properties may already be filled in, so the object is given up rather than returned
        // half loaded.
        SaveGame->MarkAsGarbage();
        return nullptr;
    }
    return SaveGame;
}
