// The user's Desktop folder: the XDG desktop folder ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs, key XDG_DESKTOP_DIR), else ~/Desktop. Empty when no home folder is known.
#pragma once

#include "Core/String.h"

FString FindCorvaneDesktopFolder();
