/*
 * Stores objects in reusable slots and finds them by outer and name. Handles rely on the slot
 * generations, which rise whenever a slot is freed. For numbered names the table keeps a hint per
 * outer and base name, so creating many objects of one class does not start each search at zero;
 * removing a name lowers the hint again.
 */
#include "ObjectTable.h"

int32 FObjectTable::AddSlot(UObject* Object)
{
    if (!FreeSlots.empty())
    {
        const int32 Index = FreeSlots.back();
        FreeSlots.pop_back();
        // The generation stays as FreeSlot raised it, so handles to the previous occupant do not
        // match the new one.
        Slots[static_cast<size_t>(Index)].Object = Object;
        return Index;
    }
    Slots.push_back(FSlot{Object, 1});
    return static_cast<int32>(Slots.size() - 1);
}

void FObjectTable::FreeSlot(int32 Index)
{
    FSlot& Slot = Slots[static_cast<size_t>(Index)];
    Slot.Object = nullptr;
    ++Slot.Generation;
    FreeSlots.push_back(Index);
}

UObject* FObjectTable::FindByName(const UObject* Outer, FName Name) const
{
    const auto It = Names.find(FNameKey{Outer, Name.GetIndex()});
    return It == Names.end() ? nullptr : It->second;
}

void FObjectTable::AddName(UObject& Object)
{
    Names[FNameKey{Object.GetOuter(), Object.GetFName().GetIndex()}] = &Object;
}

void FObjectTable::RemoveName(UObject& Object)
{
    const auto It = Names.find(FNameKey{Object.GetOuter(), Object.GetFName().GetIndex()});
    // AddName overwrites an entry with the same key, so the name may belong to another object by
    // now, and that entry must stay.
    if (It == Names.end() || It->second != &Object) return;
    Names.erase(It);

    // A freed "<Base>_N" lowers the hint of Base so the next search finds N again.
    const FString Name = Object.GetName();
    int32 Underscore = INDEX_NONE;
    if (!Name.FindLastChar(u'_', Underscore) || Underscore + 1 >= Name.Len()) return;
    const FString Suffix = Name.Mid(Underscore + 1);
    // Only a purely numeric suffix can come from MakeSuffixedName.
    for (int32 Index = 0; Index < Suffix.Len(); ++Index) if (!FChar::IsDigit(Suffix[Index])) return;
    const auto Outer = SuffixHints.find(Object.GetOuter());
    if (Outer == SuffixHints.end()) return;
    const auto Hint = Outer->second.find(Name.Left(Underscore).ToLower());
    // Removing "Door_12" while the hint is 20 brings it back to 12; a hint already below 12 stays.
    if (Hint != Outer->second.end()) Hint->second = std::min(Hint->second, Suffix.ToInt32());
}

FName FObjectTable::MakeSuffixedName(const UObject* Outer, const FString& Base, int32 First)
{
    // The hint starts at 0 and is a reference into the map, so assigning it below updates the
    // table.
    int32& Hint = SuffixHints[Outer].try_emplace(Base.ToLower(), 0).first->second;
    for (int32 Number = std::max(First, Hint);; ++Number)
    {
        const FName Candidate(FString::Printf("%s_%d", Base, Number));
        if (FindByName(Outer, Candidate)) continue;
        // Only numbers from First on are searched, so the hint may only move when the search began at it.
        if (First <= Hint) Hint = Number;
        return Candidate;
    }
}
