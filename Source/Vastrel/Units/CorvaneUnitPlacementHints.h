// The hints of unit placement that the panel's status strip shows; the placement code sets them and the unit
// runs compare against them.
#pragma once

#include "Core/Text.h"

#include <cmath>

namespace CorvaneUnitHints
{
inline FText ChoosePoint()
{
    return FText::FromString(FString("배치 위치를 선택하세요 · 드래그: 방향 지정 · 휠: 간격 조절 · Esc: 취소"));
}

// The spacing rounded half up to whole centimetres.
inline FText ChoosePointWithSpacing(float Spacing)
{
    return FText::Format(FText::FromString(FString("배치 위치를 선택하세요 · 드래그: 방향 지정 · 휠: 간격 조절 (현재 {0}cm) · Esc: 취소")),
                         FText::AsNumber(static_cast<int64>(std::floor(Spacing + 0.5f))));
}

inline FText InvalidPoint()
{
    return FText::FromString(FString("배치할 수 없는 지점입니다"));
}

inline FText Completed()
{
    return FText::FromString(FString("유닛이 배치되었습니다"));
}

inline FText Failed()
{
    return FText::FromString(FString("유닛을 배치하지 못했습니다"));
}
} // namespace CorvaneUnitHints
