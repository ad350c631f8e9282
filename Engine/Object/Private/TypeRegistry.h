// Lookup of reflected types by case-insensitive key, in registration order. Types live for the process.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

#include <unordered_map>

template <typename T> class TTypeRegistry
{
public:
    static TTypeRegistry& Get()
    {
        // Never destroyed, so static destructors at exit may still look types up.
        static TTypeRegistry* const Registry = new TTypeRegistry();
        return *Registry;
    }

    void Add(T* Type) { All.Add(Type); }
    // The first type added under Key wins.
    void AddKey(const FString& Key, T* Type) { ByKey.try_emplace(Key.ToLower(), Type); }
    T* Find(const FString& Key) const
    {
        const auto It = ByKey.find(Key.ToLower());
        return It == ByKey.end() ? nullptr : It->second;
    }
    const TArray<T*>& GetAll() const { return All; }

private:
    TArray<T*> All;
    std::unordered_map<FString, T*> ByKey;
};
