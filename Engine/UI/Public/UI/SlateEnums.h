// Small enumerations shared by the widgets: alignment, orientation, text and focus kinds.
#pragma once

#include "Core/CoreTypes.h"

enum EHorizontalAlignment : uint8 { HAlign_Fill, HAlign_Left, HAlign_Center, HAlign_Right };
enum EVerticalAlignment : uint8 { VAlign_Fill, VAlign_Top, VAlign_Center, VAlign_Bottom };
enum EOrientation : uint8 { Orient_Horizontal, Orient_Vertical };

enum class ETextJustify : uint8 { Left, Center, Right };
// What a text does when it is wider than its space: cut it, or cut it and end it with "…".
enum class ETextOverflowPolicy : uint8 { Clip, Ellipsis };

// How an editable text was committed.
namespace ETextCommit
{
enum Type : uint8
{
    Default,
    OnEnter,
    OnUserMovedFocus,
    OnCleared
};
}

// Why keyboard focus moved.
enum class EFocusCause : uint8 { Mouse, Navigation, SetDirectly, Cleared, OtherWidgetLostFocus, WindowActivate };

// Scale box: how content is fitted into the space, and whether it may grow or shrink.
namespace EStretch
{
enum Type : uint8 { None, Fill, ScaleToFit, ScaleToFitX, ScaleToFitY, ScaleToFill, UserSpecified };
}
namespace EStretchDirection
{
enum Type : uint8 { Both, DownOnly, UpOnly };
}

namespace ESelectionMode
{
enum Type : uint8 { None, Single, Multi };
}

namespace ESelectInfo
{
enum Type : uint8 { OnKeyPress, OnNavigation, OnMouseClick, Direct };
}

enum class ECheckBoxState : uint8 { Unchecked, Checked, Undetermined };

// Whether a scroll box takes the wheel when it cannot scroll further.
enum class EConsumeMouseWheel : uint8 { WhenScrollingPossible, Always, Never };

// Which clipping a widget applies to itself and its children.
enum class EWidgetClipping : uint8 { Inherit, ClipToBounds };
