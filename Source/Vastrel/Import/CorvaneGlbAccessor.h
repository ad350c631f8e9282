// Accessors of the fallback GLB parser: resolving an accessor index against the document's tables and the
// embedded buffer, and reading its elements. Internal to Import/.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"
#include "Import/CorvaneGlbDocument.h"

#include <string>

#include <cstring>

namespace CorvaneGlb
{
inline constexpr int32 ComponentTypeFloat = 5126;

// A resolved accessor: every element lies inside the embedded buffer.
struct FCorvaneGlbAccessorView
{
    const uint8* Data = nullptr;
    int64 Count = 0;
    int32 ComponentType = 0;
    int32 Components = 0;
    int32 ComponentSize = 0;
    int64 Stride = 0;
    bool bNormalized = false;

    // Bytes from the first element's start to the last element's end.
    int64 GetSpan() const { return (Count - 1) * Stride + int64(ComponentSize) * Components; }
    // Elements First .. First + SliceCount - 1, which must lie inside the view.
    FCorvaneGlbAccessorView Slice(int64 First, int64 SliceCount) const
    {
        checkf(First >= 0 && SliceCount >= 1 && First + SliceCount <= Count, "accessor slice out of range");
        FCorvaneGlbAccessorView Part = *this;
        Part.Data += Stride * First;
        Part.Count = SliceCount;
        return Part;
    }
};

// False with OutError set to the rule that failed; offsets and counts are checked in 64 bits.
bool ResolveGlbAccessor(const FCorvaneGlbDocument& Document, int32 AccessorIndex, const uint8* Bin, int64 BinLength, FCorvaneGlbAccessorView& OutView, FString& OutError);

// Components of an accessor "type" ("SCALAR", "VEC3", ... in any case), 0 for a name of none.
int32 GlbComponentsOfType(const std::string& Type);

// One component as a double, normalised by the glTF rules when the accessor says so.
double ReadGlbAccessorValue(const FCorvaneGlbAccessorView& View, int64 Element, int32 Component);

// Element Index of the view as doubles, its first Components components (the view has at least that many). Plain
// floats, the common case, skip the per-component type dispatch.
template <int32 Components> void ReadGlbElement(const FCorvaneGlbAccessorView& View, int64 Index, double* Out)
{
    if (View.ComponentType == ComponentTypeFloat)
    {
        float Raw[Components];
        std::memcpy(Raw, View.Data + View.Stride * Index, sizeof(Raw));
        for (int32 Component = 0; Component < Components; ++Component) Out[Component] = Raw[Component];
        return;
    }
    for (int32 Component = 0; Component < Components; ++Component) Out[Component] = ReadGlbAccessorValue(View, Index, Component);
}
} // namespace CorvaneGlb
