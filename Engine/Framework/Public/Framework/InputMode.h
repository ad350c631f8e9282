// Input modes a player controller stores for the UI module: where input goes and how the mouse behaves.
#pragma once

#include "Core/CoreTypes.h"

enum class EInputModeKind : uint8
{
    GameOnly,
    UIOnly,
    GameAndUI
};

enum class EMouseLockMode : uint8
{
    DoNotLock,
    LockOnCapture,
    LockAlways,
    LockInFullscreen
};

struct FInputModeSettings
{
    EInputModeKind Kind = EInputModeKind::GameOnly;
    EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
    bool bHideCursorDuringCapture = true;
    bool operator==(const FInputModeSettings&) const = default;
};

// The game sets a mode by building one of the three below and passing it to SetInputMode.
class FInputModeDataBase
{
public:
    const FInputModeSettings& GetSettings() const { return Settings; }

protected:
    explicit FInputModeDataBase(EInputModeKind Kind) { Settings.Kind = Kind; }
    FInputModeSettings Settings;
};

class FInputModeGameOnly : public FInputModeDataBase
{
public:
    FInputModeGameOnly() : FInputModeDataBase(EInputModeKind::GameOnly) {}
};

class FInputModeUIOnly : public FInputModeDataBase
{
public:
    FInputModeUIOnly() : FInputModeDataBase(EInputModeKind::UIOnly) { Settings.MouseLockMode = EMouseLockMode::DoNotLock; }
    FInputModeUIOnly& SetLockMouseToViewportBehavior(EMouseLockMode Mode) { Settings.MouseLockMode = Mode; return *this; }
};

class FInputModeGameAndUI : public FInputModeDataBase
{
public:
    FInputModeGameAndUI() : FInputModeDataBase(EInputModeKind::GameAndUI) { Settings.MouseLockMode = EMouseLockMode::DoNotLock; }
    FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode Mode) { Settings.MouseLockMode = Mode; return *this; }
    FInputModeGameAndUI& SetHideCursorDuringCapture(bool bHide) { Settings.bHideCursorDuringCapture = bHide; return *this; }
};
