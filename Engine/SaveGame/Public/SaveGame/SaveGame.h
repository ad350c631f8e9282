// USaveGame: the base of every save-game object. Its reflected properties (VASTREL_PROPERTIES) are the file:
// each is saved by name and type, so a property added later loads as its default from older files and one
// removed later is skipped. Mark a property EPropertyFlags::Transient to keep it out of the file.
#pragma once

#include "Object/Object.h"

class USaveGame : public UObject
{
    VASTREL_CLASS(USaveGame, UObject)

public:
    USaveGame() = default;
};
