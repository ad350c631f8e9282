/*
 * Names input events as text and merges two snapshots of the held modifier keys.
 */
#include "Input/InputKeyEventArgs.h"

const char* LexToString(EInputEvent Event)
{
    switch (Event)
    {
    case IE_Pressed: return "Pressed";
    case IE_Released: return "Released";
    case IE_Repeat: return "Repeat";
    case IE_DoubleClick: return "DoubleClick";
    case IE_Axis: return "Axis";
    }
    // Reached only by a value outside the cases above.
    return "Unknown";
}

FModifierKeysState FModifierKeysState::Union(const FModifierKeysState& Other) const
{
    // The flags are matched by position, so keep this order.
    return {bLeftShift || Other.bLeftShift,     bRightShift || Other.bRightShift, bLeftControl || Other.bLeftControl,
            bRightControl || Other.bRightControl, bLeftAlt || Other.bLeftAlt,       bRightAlt || Other.bRightAlt};
}
