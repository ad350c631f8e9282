// The module's three start-mode console variables, registered at module start (all false by default). The
// controller's start-up reads two of them and sets all three back to false.
#pragma once

#include "Core/ConsoleVariables.h"

extern TAutoConsoleVariable<bool> CVarCorvaneStartInCharacterMode;
extern TAutoConsoleVariable<bool> CVarCorvaneStartInCreationMode;
extern TAutoConsoleVariable<bool> CVarCorvaneStartWithUnitPlacement;
