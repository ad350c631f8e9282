// The global object table shared by Object.cpp, ObjectGlobals.cpp and ObjectRegistry.cpp: slots with
// generations, the name index per outer and the objects waiting to be freed. Game-thread only.
#pragma once

#include "Object/Object.h"

#include <unordered_map>
#include <vector>

// Reaches UObject's private bookkeeping.
struct FObjectRegistryAccess
{
    static int32& Index(UObject& Object) { return Object.InternalIndex; }
    static EObjectFlags& Flags(UObject& Object) { return Object.FlagsPrivate; }
    static TArray<UObject*>& Inners(UObject& Object) { return Object.Inners; }
    static void Initialise(UObject& Object, FName Name, UObject* Outer, UClass* Class, EObjectFlags Flags)
    {
        Object.NamePrivate = Name;
        Object.OuterPrivate = Outer;
        Object.ClassPrivate = Class;
        Object.FlagsPrivate = Flags;
    }
};

class FObjectTable
{
public:
    // Inline, with Resolve: every object reference reads through them.
    static FObjectTable& Get()
    {
        // Never destroyed: objects may be touched by static destructors at exit.
        static FObjectTable* const Table = new FObjectTable();
        return *Table;
    }

    // --- slots
    int32 AddSlot(UObject* Object);
    // The slot gets a new generation, so every handle to it goes stale; freed slots are reused last-in first-out.
    void FreeSlot(int32 Index);
    uint32 GetGeneration(int32 Index) const { return Slots[static_cast<size_t>(Index)].Generation; }
    UObject* Resolve(int32 Index, uint32 Generation) const
    {
        if (Index < 0 || Index >= static_cast<int32>(Slots.size())) return nullptr;
        const FSlot& Slot = Slots[static_cast<size_t>(Index)];
        if (Slot.Generation != Generation || !Slot.Object || Slot.Object->IsPendingDestroy()) return nullptr;
        return Slot.Object;
    }
    template <typename F> void ForEachObject(F Function) const
    {
        for (const FSlot& Slot : Slots) if (Slot.Object) Function(Slot.Object);
    }

    // --- names of live objects
    UObject* FindByName(const UObject* Outer, FName Name) const;
    void AddName(UObject& Object);
    void RemoveName(UObject& Object);
    // The smallest N >= First for which "<Base>_N" is free in Outer.
    FName MakeSuffixedName(const UObject* Outer, const FString& Base, int32 First);
    // Drops what the table remembers about Outer as an outer (it is being freed).
    void ForgetOuter(const UObject* Outer) { SuffixHints.erase(Outer); }

    // --- destruction
    void AddPending(UObject* Object) { Pending.push_back(Object); }
    std::vector<UObject*> TakePending() { return std::move(Pending); }
    bool HasPending() const { return !Pending.empty(); }

private:
    struct FSlot
    {
        UObject* Object = nullptr;
        uint32 Generation = 1;
    };
    struct FNameKey
    {
        const UObject* Outer;
        uint32 Name;
        bool operator==(const FNameKey&) const = default;
    };
    struct FNameKeyHash
    {
        size_t operator()(const FNameKey& Key) const noexcept { return std::hash<const void*>()(Key.Outer) * 31 + Key.Name; }
    };

    std::vector<FSlot> Slots;
    std::vector<int32> FreeSlots;
    std::unordered_map<FNameKey, UObject*, FNameKeyHash> Names;
    // Per outer and base name: every "<Base>_N" below the hint is taken, so searches start there.
    std::unordered_map<const UObject*, std::unordered_map<FString, int32>> SuffixHints;
    std::vector<UObject*> Pending;
};
