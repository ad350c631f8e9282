/*
 * Turns an action into its display name or default key by using the enum value as an index into
 * one constant table, so the table's order must match the enum's numbering.
 */
#include "Menus/CorvaneShortcutAction.h"

namespace
{
struct FShortcutActionInfo
{
    const char* DisplayName;
    FKey (*DefaultKey)();
};

// In action order. The keys are read through functions: EKeys constants are not ready during static start-up.
const FShortcutActionInfo ActionInfos[CorvaneShortcutActionCount] = {
    {"캐릭터 모드", [] { return EKeys::One; }}, {"창조 모드", [] { return EKeys::C; }},
    {"유닛 배치", [] { return EKeys::U; }},     {"인벤토리", [] { return EKeys::I; }},
    {"스킬", [] { return EKeys::K; }},          {"환경 설정", [] { return EKeys::O; }},
    {"재생목록", [] { return EKeys::F7; }},     {"액자만들기", [] { return EKeys::G; }},
};

const FShortcutActionInfo* FindInfo(ECorvaneShortcutAction Action)
{
    const uint8 Index = static_cast<uint8>(Action);
    // An enum class can hold any byte cast to it, so 8 and above give null here, which the two
    // lookups below turn into the empty text and the invalid key.
    return Index < CorvaneShortcutActionCount ? &ActionInfos[Index] : nullptr;
}
} // namespace

FText GetShortcutActionDisplayName(ECorvaneShortcutAction Action)
{
    const FShortcutActionInfo* Info = FindInfo(Action);
    return Info ? FText::FromString(FString(Info->DisplayName)) : FText();
}

FKey GetDefaultShortcutKey(ECorvaneShortcutAction Action)
{
    const FShortcutActionInfo* Info = FindInfo(Action);
    return Info ? Info->DefaultKey() : EKeys::Invalid;
}
