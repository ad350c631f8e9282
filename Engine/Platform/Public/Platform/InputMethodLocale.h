// The character-type locale the desktop's input methods are opened under. SDL opens the X input method under the
// locale the environment names (setlocale(LC_ALL, "") around XOpenIM, the old locale put back after), and input
// method servers serve no C locale: with neither LC_ALL, LC_CTYPE nor LANG set, a Korean input method never
// connects and its keys arrive as Latin letters. Where the environment names no locale, LC_CTYPE is set to a
// UTF-8 one before anything starts; a locale the environment names is left as it is.
#pragma once

#include "Core/String.h"

namespace FInputMethodLocale
{
// The environment's variables as setlocale reads them: LC_ALL, then LC_CTYPE, then LANG; an empty one counts as unset.
bool EnvironmentNamesCharacterLocale(const char* LcAll, const char* LcCtype, const char* Lang);

// Sets LC_CTYPE in this process's environment (and so in the programs it starts) when the environment names no
// locale and the system has a UTF-8 one; returns the locale set, or empty when nothing was changed. Call before
// any thread starts: the environment is not safe to change while others read it.
FString EnsureUtf8CharacterTypes();
} // namespace FInputMethodLocale
