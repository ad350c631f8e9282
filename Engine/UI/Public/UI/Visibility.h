// EVisibility: whether a widget is drawn, takes space and can be hit by the pointer.
//   Visible               drawn, takes space, hit
//   Collapsed             not drawn, takes no space
//   Hidden                not drawn, takes space
//   HitTestInvisible      drawn, neither it nor its children are hit
//   SelfHitTestInvisible  drawn, not hit itself, its children may be
#pragma once

#include "Core/CoreTypes.h"

struct EVisibility
{
    enum class EValue : uint8 { Visible, Collapsed, Hidden, HitTestInvisible, SelfHitTestInvisible };

    static const EVisibility Visible;
    static const EVisibility Collapsed;
    static const EVisibility Hidden;
    static const EVisibility HitTestInvisible;
    static const EVisibility SelfHitTestInvisible;

    constexpr EVisibility() = default;
    constexpr explicit EVisibility(EValue InValue) : Value(InValue) {}

    constexpr bool IsVisible() const { return Value != EValue::Collapsed && Value != EValue::Hidden; }
    constexpr bool IsCollapsed() const { return Value == EValue::Collapsed; }
    constexpr bool IsHitTestVisible() const { return Value == EValue::Visible; }
    constexpr bool AreChildrenHitTestVisible() const { return Value == EValue::Visible || Value == EValue::SelfHitTestInvisible; }
    constexpr bool operator==(const EVisibility&) const = default;
    const char* ToString() const;

    EValue Value = EValue::Visible;
};

inline constexpr EVisibility EVisibility::Visible{EVisibility::EValue::Visible};
inline constexpr EVisibility EVisibility::Collapsed{EVisibility::EValue::Collapsed};
inline constexpr EVisibility EVisibility::Hidden{EVisibility::EValue::Hidden};
inline constexpr EVisibility EVisibility::HitTestInvisible{EVisibility::EValue::HitTestInvisible};
inline constexpr EVisibility EVisibility::SelfHitTestInvisible{EVisibility::EValue::SelfHitTestInvisible};
