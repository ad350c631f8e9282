// An array built from a function of the element index, each element written once where it lives: nothing is
// stored first and overwritten later, so a decoded array costs one pass over fresh memory. Internal to Import/.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

#include <cstddef>
#include <iterator>

namespace CorvaneGlb
{
// The elements Make(Index) in index order, as the array's range constructor reads them.
template <typename T, typename FMake> struct TGlbMadeElements
{
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;

    const FMake* Make;
    int64 Index;

    T operator*() const { return (*Make)(Index); }
    TGlbMadeElements& operator++() { ++Index; return *this; }
    TGlbMadeElements operator++(int) { const TGlbMadeElements Before = *this; ++Index; return Before; }
    bool operator==(const TGlbMadeElements& Other) const { return Index == Other.Index; }
};

// Count elements, element I being Make(I).
template <typename T, typename FMake> TArray<T> MakeGlbArray(int64 Count, const FMake& Make)
{
    return TArray<T>(TGlbMadeElements<T, FMake>{&Make, 0}, TGlbMadeElements<T, FMake>{&Make, Count});
}
} // namespace CorvaneGlb
