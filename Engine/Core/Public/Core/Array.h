// TArray: a std::vector with the operations the game uses. Indices are int32; INDEX_NONE means not found.
#pragma once

#include "Core/CoreTypes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Wraps one std::vector and adds int32 indexing, search, removal and sorting. Counts are cast to
// int32 on the way out, and requested sizes are clamped at zero on the way in. Index checks go
// through checkf, so a bad index stops the program, while a search that finds nothing returns
// INDEX_NONE or nullptr. Elements sit in one contiguous block, so a call that reallocates
// invalidates references, pointers and iterators taken earlier.
template <typename T> class TArray
{
public:
    using ElementType = T;
    // T& and const T&, except for TArray<bool>, whose elements are the standard bit proxies.
    using Reference = typename std::vector<T>::reference;
    using ConstReference = typename std::vector<T>::const_reference;

    TArray() = default;
    // Inside the parentheses Items is the parameter, which hides the member being initialised.
    TArray(std::initializer_list<T> Items) : Items(Items) {}
    template <typename It> TArray(It First, It Last) : Items(First, Last) {}

    // --- size
    int32 Num() const { return static_cast<int32>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    // The clamp matters because a negative int32 cast to size_t would become an enormous request.
    void Reserve(int32 Count) { Items.reserve(static_cast<size_t>(std::max(Count, 0))); }
    void SetNum(int32 Count) { Items.resize(static_cast<size_t>(std::max(Count, 0))); }
    // Overwrites the existing elements as well, unlike SetNum, which keeps those that still fit.
    void SetNumZeroed(int32 Count) { Items.assign(static_cast<size_t>(std::max(Count, 0)), T{}); }
    void Init(const T& Value, int32 Count) { Items.assign(static_cast<size_t>(std::max(Count, 0)), Value); }
    // Clearing keeps the vector's capacity, so Slack allocates only when it exceeds what is
    // already held.
    void Empty(int32 Slack = 0) { Items.clear(); Reserve(Slack); }
    void Reset() { Items.clear(); }

    // --- access
    Reference operator[](int32 Index) { checkf(IsValidIndex(Index), "TArray index %d out of range 0..%d", Index, Num()); return Items[static_cast<size_t>(Index)]; }
    ConstReference operator[](int32 Index) const { checkf(IsValidIndex(Index), "TArray index %d out of range 0..%d", Index, Num()); return Items[static_cast<size_t>(Index)]; }
    // Counts back from the end: with 5 elements, Last(1) is index 3. On an empty array the index
    // becomes -1 and the check in operator[] stops the program.
    Reference Last(int32 FromEnd = 0) { return (*this)[Num() - 1 - FromEnd]; }
    ConstReference Last(int32 FromEnd = 0) const { return (*this)[Num() - 1 - FromEnd]; }
    Reference Top() { return Last(); }
    ConstReference Top() const { return Last(); }
    T* GetData() { return Items.data(); }
    const T* GetData() const { return Items.data(); }

    // --- adding
    int32 Add(const T& Item) { Items.push_back(Item); return Num() - 1; }
    int32 Add(T&& Item) { Items.push_back(std::move(Item)); return Num() - 1; }
    template <typename... Args> int32 Emplace(Args&&... InArgs) { Items.emplace_back(std::forward<Args>(InArgs)...); return Num() - 1; }
    T& AddDefaulted_GetRef() { return Items.emplace_back(); }
    // Returns the index of the first new element: adding 2 to an array of 3 returns 3, and the new
    // ones are at 3 and 4.
    int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); SetNum(First + Count); return First; }
    // Searches linearly with operator==, so each call costs time proportional to the array's
    // length.
    int32 AddUnique(const T& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(Item);
    }
    // Index may equal Num(), which appends.
    void Insert(const T& Item, int32 Index) { checkf(Index >= 0 && Index <= Num(), "TArray insert index out of range"); Items.insert(Items.begin() + Index, Item); }
    void Append(const TArray& Other)
    {
        // A vector may not insert a range of its own iterators, since growing would invalidate
        // them; self-append therefore goes through a copy.
        if (&Other == this) { const TArray Copy(Other); Append(Copy); return; }
        Items.insert(Items.end(), Other.Items.begin(), Other.Items.end());
    }
    void Append(std::initializer_list<T> Other) { Items.insert(Items.end(), Other.begin(), Other.end()); }

    // --- removing
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        checkf(Index >= 0 && Count >= 0 && Index + Count <= Num(), "TArray remove range out of range");
        Items.erase(Items.begin() + Index, Items.begin() + Index + Count);
    }
    // Removes every element equal to Item; returns how many went. Item may be an element of this array.
    int32 Remove(const T& Item)
    {
        // The copy is needed because remove_if moves elements while comparing, which could change
        // Item if it refers into this array.
        const T Target = Item;
        return RemoveAll([&Target](const T& Each) { return Each == Target; });
    }
    // Removes the first element equal to Item; returns 1 when one went.
    int32 RemoveSingle(const T& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE) return 0;
        RemoveAt(Index);
        return 1;
    }
    template <typename Pred> int32 RemoveAll(Pred Predicate)
    {
        // Keepers shift forward in their original order. Removing 2 from {1, 2, 3, 2} leaves 1, 3
        // in front with NewEnd at index 2, so Removed is 2.
        const auto NewEnd = std::remove_if(Items.begin(), Items.end(), Predicate);
        // Counted before the erase, which invalidates NewEnd.
        const int32 Removed = static_cast<int32>(Items.end() - NewEnd);
        Items.erase(NewEnd, Items.end());
        return Removed;
    }
    T Pop()
    {
        checkf(!Items.empty(), "TArray::Pop on an empty array");
        T Value = std::move(Items.back());
        Items.pop_back();
        return Value;
    }

    // --- searching
    int32 Find(const T& Item) const
    {
        const auto It = std::find(Items.begin(), Items.end(), Item);
        return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
    }
    int32 IndexOfByKey(const T& Item) const { return Find(Item); }
    template <typename Pred> int32 IndexOfByPredicate(Pred Predicate) const
    {
        const auto It = std::find_if(Items.begin(), Items.end(), Predicate);
        return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
    }
    bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
    template <typename Pred> bool ContainsByPredicate(Pred Predicate) const { return IndexOfByPredicate(Predicate) != INDEX_NONE; }
    // The pointer refers into the array's storage, so use it before anything adds or removes
    // elements.
    template <typename Pred> T* FindByPredicate(Pred Predicate)
    {
        const int32 Index = IndexOfByPredicate(Predicate);
        return Index == INDEX_NONE ? nullptr : &Items[static_cast<size_t>(Index)];
    }
    template <typename Pred> const T* FindByPredicate(Pred Predicate) const
    {
        const int32 Index = IndexOfByPredicate(Predicate);
        return Index == INDEX_NONE ? nullptr : &Items[static_cast<size_t>(Index)];
    }
    template <typename Pred> TArray FilterByPredicate(Pred Predicate) const
    {
        TArray Result;
        for (const T& Each : Items) if (Predicate(Each)) Result.Add(Each);
        return Result;
    }

    // --- ordering
    void Sort() { std::sort(Items.begin(), Items.end()); }
    // Predicate must be a strict weak ordering (false for equal elements); equal elements may
    // change their relative order, which StableSort preserves.
    template <typename Less> void Sort(Less Predicate) { std::sort(Items.begin(), Items.end(), Predicate); }
    template <typename Less> void StableSort(Less Predicate) { std::stable_sort(Items.begin(), Items.end(), Predicate); }
    void Swap(int32 A, int32 B) { std::swap((*this)[A], (*this)[B]); }

    bool operator==(const TArray& Other) const = default;

    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

    std::vector<T>& GetStdVector() { return Items; }
    const std::vector<T>& GetStdVector() const { return Items; }

private:
    std::vector<T> Items;
};
