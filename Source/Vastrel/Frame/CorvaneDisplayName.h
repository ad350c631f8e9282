// The rule of the character's display name, shared by the rename box and the start-up read of the user
// settings: trim white space at both ends, then refuse an empty name, more than 10 UTF-16 units, or any
// character below U+0020.
#pragma once

#include "Core/String.h"

// True with OutName the trimmed name; false with OutError the user text of the first rule that failed.
bool ValidateCharacterDisplayName(const FString& NewName, FString& OutName, FString& OutError);

// The user-settings entry that keeps the name.
inline constexpr const char* CharacterDisplayNameSection = "Corvane.PlayerIdentity";
inline constexpr const char* CharacterDisplayNameKey = "CharacterDisplayName";
