// ACorvaneSelectionHUD: the HUD of every level. Over the base drawing it draws the controller's selection
// rectangle while a marquee drag is under way: a faint cyan fill inside a bright 2-pixel frame.
#pragma once

#include "Framework/HUD.h"

class ACorvaneSelectionHUD : public AHUD
{
    VASTREL_CLASS(ACorvaneSelectionHUD, AHUD)

public:
    ACorvaneSelectionHUD() = default;

    void DrawHUD() override;
};
