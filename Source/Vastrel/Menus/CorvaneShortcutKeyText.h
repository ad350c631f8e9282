// The shown key of a rebindable action for badges and key lines: read again every frame, so every panel follows
// a rebinding at once.
#pragma once

#include "Core/Text.h"
#include "UI/Attribute.h"

class UUserWidget;
enum class ECorvaneShortcutAction : uint8;

// The owning controller's key text for Action; Fallback while the widget has no Corvane controller.
TAttribute<FText> MakeShortcutKeyTextAttribute(const UUserWidget& Widget, ECorvaneShortcutAction Action, const FText& Fallback);
