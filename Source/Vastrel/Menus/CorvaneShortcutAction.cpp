#include "Menus/CorvaneShortcutAction.h"

FKey GetDefaultShortcutKey(uint8 Action)
{
    switch (static_cast<ECorvaneShortcutAction>(Action))
    {
    case ECorvaneShortcutAction::CharacterMode: return EKeys::One;
    case ECorvaneShortcutAction::CreationMode: return EKeys::C;
    case ECorvaneShortcutAction::UnitPlacement: return EKeys::U;
    case ECorvaneShortcutAction::Inventory: return EKeys::I;
    case ECorvaneShortcutAction::Skill: return EKeys::K;
    case ECorvaneShortcutAction::Lighting: return EKeys::O;
    case ECorvaneShortcutAction::Playlist: return EKeys::F7;
    case ECorvaneShortcutAction::FrameMaker: return EKeys::G;
    }
    return EKeys::Invalid;
}
