// ACorvaneSelectionHUD: the HUD of every level (the selection rectangle). Its drawing arrives with the units
// subsystem.
#pragma once

#include "Framework/HUD.h"

class ACorvaneSelectionHUD : public AHUD
{
    VASTREL_CLASS(ACorvaneSelectionHUD, AHUD)

public:
    ACorvaneSelectionHUD() = default;
};
