/*
 * Turns an accessor index of a parsed GLB document into a view over the embedded binary chunk and
 * reads single components through that view. ResolveGlbAccessor does the checking once: it follows
 * the accessor to its buffer view, derives element size, stride and byte span, and fills the view
 * only when the whole span fits. ReadGlbAccessorValue then relies on that and does plain pointer
 * arithmetic without range checks.
 */
#include "Import/CorvaneGlbAccessor.h"

#include "Assets/GltfComponent.h"
#include "Import/CorvaneGlbJson.h"

#include <cmath>
#include <utility>

namespace CorvaneGlb
{
namespace
{
const char* const ErrorTables = "Accessor or bufferView table is missing.";
const char* const ErrorSparse = "Sparse-only accessors are not supported by the PIE fallback.";
const char* const ErrorAccessorMeta = "Accessor metadata is incomplete.";
const char* const ErrorViewMeta = "bufferView metadata is incomplete.";
const char* const ErrorBuffer = "The PIE fallback requires geometry in GLB buffer 0.";
const char* const ErrorLayout = "Accessor component layout is unsupported.";
const char* const ErrorExceeds = "Accessor exceeds the embedded GLB binary chunk.";

// Offsets and counts from JSON are clamped here, far beyond any real buffer, so that sums stay inside int64.
constexpr double HugeNumber = 9007199254740992.0; // 2^53

int64 ToClampedInt64(double Value)
{
    // NaN needs its own test: fmin and fmax return their other argument for it, so it would come
    // out as 2^53. Other values lose their fraction towards zero, so 2.9 gives 2 and -0.5 gives 0.
    if (!(Value == Value)) return 0;
    return static_cast<int64>(std::trunc(std::fmax(-HugeNumber, std::fmin(Value, HugeNumber))));
}

int32 ComponentSizeOf(double ComponentType)
{
    if (ComponentType == 5120.0 || ComponentType == 5121.0) return 1;
    if (ComponentType == 5122.0 || ComponentType == 5123.0) return 2;
    if (ComponentType == 5125.0 || ComponentType == 5126.0) return 4;
    return 0;
}

} // namespace

int32 GlbComponentsOfType(const std::string& Type)
{
    static const std::pair<const char*, int32> Types[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    const FString Name(Type);
    for (const auto& [Each, Count] : Types)
        if (Name.Equals(FString(Each), ESearchCase::IgnoreCase)) return Count;
    return 0;
}

bool ResolveGlbAccessor(const FCorvaneGlbDocument& Document, int32 AccessorIndex, const uint8* Bin, int64 BinLength, FCorvaneGlbAccessorView& OutView, FString& OutError)
{
    const auto& Accessors = Document.Accessors;
    const auto& Views = Document.Views;
    if (!Accessors.bIsArray || !Views.bIsArray || AccessorIndex < 0 || AccessorIndex >= int64(Accessors.Entries.size()))
        return OutError = ErrorTables, false;
    const FCorvaneGlbAccessorEntry& Accessor = Accessors.Entries[size_t(AccessorIndex)];
    if (!Accessor.bIsObject || Accessor.bHasSparse) return OutError = ErrorSparse, false;

    const int32 ViewIndex = ToIndex(Accessor.BufferView.Number);
    // A string in bufferView is stored with the number 0 and could pass for the first view, so
    // IsNumber is asked too. Refusing a count below 1 keeps ElementCount - 1 from going negative
    // further down.
    if (!Accessor.BufferView.IsNumber() || ViewIndex < 0 || ViewIndex >= int64(Views.Entries.size()) || !Accessor.Count.IsNumber() || ToClampedInt64(Accessor.Count.Number) < 1
        || !Accessor.ComponentType.IsNumber() || !Accessor.bTypeIsString)
        return OutError = ErrorAccessorMeta, false;

    const FCorvaneGlbViewEntry& View = Views.Entries[size_t(ViewIndex)];
    const int64 ViewLength = View.bIsObject ? ToClampedInt64(View.ByteLength.NumberOr(0.0)) : 0;
    if (ViewLength < 1) return OutError = ErrorViewMeta, false;
    const int64 ViewOffset = ToClampedInt64(View.ByteOffset.NumberOr(0.0));
    if (View.Buffer.NumberOr(0.0) != 0.0 || ViewOffset < 0) return OutError = ErrorBuffer, false;

    const double ComponentType = Accessor.ComponentType.Number;
    const int32 ComponentSize = ComponentSizeOf(ComponentType);
    const int32 Components = Accessor.TypeComponents;
    const int64 ElementSize = int64(ComponentSize) * Components;
    const int64 AccessorOffset = ToClampedInt64(Accessor.ByteOffset.NumberOr(0.0));
    const int64 DeclaredStride = ToClampedInt64(View.ByteStride.NumberOr(0.0));
    // Without a positive byteStride the elements are tightly packed: 12 bytes apart for a VEC3 of
    // floats.
    const int64 Stride = DeclaredStride >= 1 ? DeclaredStride : ElementSize;
    // The element size is 0 when the component type or the type name is unknown. A stride below it
    // would make elements overlap.
    if (ElementSize == 0 || AccessorOffset < 0 || Stride < ElementSize) return OutError = ErrorLayout, false;

    const int64 ElementCount = ToClampedInt64(Accessor.Count.Number);
    const int64 Start = AccessorOffset + ViewOffset;
    int64 Span = 0;
    // The last element needs no padding after it: three VEC3 floats at stride 16 span 2 x 16 + 12
    // = 44 bytes. Count and stride can each reach 2^53, so their product may leave int64.
    const bool bSpanOverflows = __builtin_mul_overflow(ElementCount - 1, Stride, &Span) || __builtin_add_overflow(Span, ElementSize, &Span);
    // Span is at least 1 here, so an accessor offset beyond the end of its view, which makes the
    // last difference negative, fails too.
    if (bSpanOverflows || Start > BinLength || BinLength - Start < Span || ViewLength - AccessorOffset < Span)
        return OutError = ErrorExceeds, false;

    // The view points into Bin and owns nothing, so the buffer must outlive it.
    OutView = {Bin + Start, ElementCount, int32(ComponentType), Components, ComponentSize, Stride, Accessor.Normalized.BooleanOr(false)};
    return true;
}

double ReadGlbAccessorValue(const FCorvaneGlbAccessorView& View, int64 Element, int32 Component)
{
    return ReadGltfComponent(View.Data + View.Stride * Element + int64(View.ComponentSize) * Component, View.ComponentType, View.bNormalized);
}
} // namespace CorvaneGlb
