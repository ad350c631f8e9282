// TMap and TSet: hash containers that iterate in insertion order, so every walk over them is repeatable.
// Keys need std::hash and ==. Removing keeps the order of the rest.
#pragma once

#include "Core/Array.h"

#include <unordered_map>
#include <utility>

// Stores pairs in one dense array beside a hash index from key to array position: lookups go
// through the index, while walks run straight over the array in insertion order. Adding appends a
// pair and records its position; removing closes the gap and renumbers the index. Both structures
// must describe the same entries, so a change to one needs the matching change to the other. TSet
// wraps a TMap whose bool values carry no meaning, and so shares its order and removal cost.
template <typename K, typename V> struct TPair
{
    K Key;
    V Value;
    bool operator==(const TPair&) const = default;
};

template <typename K, typename V> class TMap
{
public:
    using KeyType = K;
    using ValueType = V;

    TMap() = default;
    // A repeated key keeps its first position but takes its last value: {A,1}, {B,2}, {A,3} gives
    // A=3, then B=2.
    TMap(std::initializer_list<TPair<K, V>> Pairs) { for (const auto& Pair : Pairs) Add(Pair.Key, Pair.Value); }

    int32 Num() const { return Entries.Num(); }
    bool IsEmpty() const { return Entries.IsEmpty(); }
    void Empty() { Entries.Empty(); Index.clear(); }
    void Reset() { Empty(); }

    // Adds or replaces; returns the stored value.
    V& Add(const K& Key, const V& Value)
    {
        if (V* Existing = Find(Key)) { *Existing = Value; return *Existing; }
        // Num() is read before the append below, so it is the slot the new pair will take.
        Index.emplace(Key, Entries.Num());
        return Entries[Entries.Add(TPair<K, V>{Key, Value})].Value;
    }
    V& Add(const K& Key, V&& Value)
    {
        if (V* Existing = Find(Key)) { *Existing = std::move(Value); return *Existing; }
        Index.emplace(Key, Entries.Num());
        return Entries[Entries.Add(TPair<K, V>{Key, std::move(Value)})].Value;
    }
    V& Emplace(const K& Key, V Value) { return Add(Key, std::move(Value)); }
    V& FindOrAdd(const K& Key)
    {
        if (V* Existing = Find(Key)) return *Existing;
        // V{} value-initialises, so a missing number starts at 0.
        return Add(Key, V{});
    }

    V* Find(const K& Key)
    {
        const auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Entries[It->second].Value;
    }
    const V* Find(const K& Key) const
    {
        const auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Entries[It->second].Value;
    }
    // The value, or a default-constructed one when the key is absent.
    V FindRef(const K& Key) const
    {
        const V* Found = Find(Key);
        return Found ? *Found : V{};
    }
    V& FindChecked(const K& Key) { V* Found = Find(Key); checkf(Found, "TMap key not present"); return *Found; }
    const V& FindChecked(const K& Key) const { const V* Found = Find(Key); checkf(Found, "TMap key not present"); return *Found; }
    V& operator[](const K& Key) { return FindChecked(Key); }
    const V& operator[](const K& Key) const { return FindChecked(Key); }
    bool Contains(const K& Key) const { return Index.find(Key) != Index.end(); }

    // Removes the key; returns 1 when it was present.
    int32 Remove(const K& Key)
    {
        const auto It = Index.find(Key);
        if (It == Index.end()) return 0;
        const int32 Removed = It->second;
        Index.erase(It);
        Entries.RemoveAt(Removed);
        // Entries behind the gap moved down by one, so their positions must follow. With A, B, C
        // at 0, 1, 2, removing A leaves B at 0 and C at 1. This visits the whole index, so removal
        // takes linear time.
        for (auto& Each : Index) if (Each.second > Removed) --Each.second;
        return 1;
    }

    void GetKeys(TArray<K>& OutKeys) const { OutKeys.Reset(); for (const auto& Pair : Entries) OutKeys.Add(Pair.Key); }
    TArray<K> GetKeys() const { TArray<K> Keys; GetKeys(Keys); return Keys; }
    void GenerateValueArray(TArray<V>& OutValues) const { OutValues.Reset(); for (const auto& Pair : Entries) OutValues.Add(Pair.Value); }

    // Compares the arrays in order, so maps with the same pairs inserted in a different order are
    // unequal.
    bool operator==(const TMap& Other) const { return Entries == Other.Entries; }

    // Values may be changed through this iterator, but changing a Key would leave Index filed
    // under the old one.
    auto begin() { return Entries.begin(); }
    auto end() { return Entries.end(); }
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }

private:
    TArray<TPair<K, V>> Entries;
    // For each stored key, the position of its pair in Entries.
    std::unordered_map<K, int32> Index;
};

template <typename T> class TSet
{
public:
    TSet() = default;
    TSet(std::initializer_list<T> Items) { for (const T& Item : Items) Add(Item); }

    int32 Num() const { return Items.Num(); }
    bool IsEmpty() const { return Items.IsEmpty(); }
    void Empty() { Items.Empty(); }
    void Reset() { Items.Empty(); }

    // Adds when absent; returns true when it was new.
    bool Add(const T& Item)
    {
        if (Items.Contains(Item)) return false;
        Items.Add(Item, true);
        return true;
    }
    bool Contains(const T& Item) const { return Items.Contains(Item); }
    int32 Remove(const T& Item) { return Items.Remove(Item); }
    TArray<T> Array() const { return Items.GetKeys(); }

    struct FIterator
    {
        typename TArray<TPair<T, bool>>::ElementType const* Current;
        const T& operator*() const { return Current->Key; }
        FIterator& operator++() { ++Current; return *this; }
        bool operator!=(const FIterator& Other) const { return Current != Other.Current; }
    };
    // An empty set has no first element to take the address of, so begin and end are both null and
    // compare equal.
    FIterator begin() const { return FIterator{Items.Num() ? &*Items.begin() : nullptr}; }
    FIterator end() const { return FIterator{Items.Num() ? &*Items.begin() + Items.Num() : nullptr}; }

private:
    TMap<T, bool> Items;
};
