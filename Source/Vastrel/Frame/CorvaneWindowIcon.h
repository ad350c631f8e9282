// The game window's icon (the first brand icon file found) and the window that owns the open-file dialogs, and
// the clearing of the engine's on-screen statistics.
#pragma once

#include "Core/String.h"

// The first existing of: <Content>/Branding/SolmaroIcon.ico, <Project>/Build/Windows/Application.ico,
// <Content>/Branding/ArdevinIcon.ico; empty when none exists.
FString FindMainWindowIconPath();
// Loads the icons once per process (a failed load is tried again at the next call) and gives them to the window.
void ApplyMainWindowIcon();
// The engine's window object as an opaque handle (after applying the icon), or null offscreen and without a window.
void* GetMainWindowHandle();
// Empties the game viewport's list of enabled on-screen statistics, so none stays on screen.
void ClearViewportEnabledStats();
