/*
 * Gives the name of a visibility value as a string literal, with "Visible" for a value outside the
 * list.
 */
#include "UI/Visibility.h"

const char* EVisibility::ToString() const
{
    switch (Value)
    {
    case EValue::Visible: return "Visible";
    case EValue::Collapsed: return "Collapsed";
    case EValue::Hidden: return "Hidden";
    case EValue::HitTestInvisible: return "HitTestInvisible";
    case EValue::SelfHitTestInvisible: return "SelfHitTestInvisible";
    }
    return "Visible";
}
