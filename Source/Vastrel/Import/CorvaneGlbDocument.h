// The part of a GLB's JSON that the fallback parser reads, in flat tables: accessors, buffer views, meshes and
// their primitives, nodes, scenes and how many materials there are. Read in one pass over the text without
// building a document of every field, so that a scene of thousands of small meshes spends its time on geometry.
// Each field keeps what the parser's rules look at: whether the key is there, and its number or flag. A key given
// twice counts with its last value, as in a JSON document. Internal to Import/.
#pragma once

#include "Core/CoreTypes.h"

#include <string_view>
#include <vector>

namespace CorvaneGlb
{
// One field of an object, as far as the parser tells values apart.
struct FCorvaneGlbField
{
    enum class EKind : uint8 { Absent, Number, Boolean, Other };

    EKind Kind = EKind::Absent;
    double Number = 0.0;
    bool bBoolean = false;

    bool IsPresent() const { return Kind != EKind::Absent; }
    bool IsNumber() const { return Kind == EKind::Number; }
    double NumberOr(double Fallback) const { return IsNumber() ? Number : Fallback; }
    bool BooleanOr(bool bFallback) const { return Kind == EKind::Boolean ? bBoolean : bFallback; }
};

// An array of numbers ("matrix", "translation", ...): its length and its first MaxNumbers entries, those that
// are not numbers read as 0.
struct FCorvaneGlbNumberList
{
    static constexpr int32 MaxNumbers = 16;

    bool bIsArray = false;
    int32 Size = 0;
    // Every entry is a number.
    bool bAllNumbers = true;
    // Where the first min(Size, MaxNumbers) entries start in FCorvaneGlbDocument::Numbers.
    int32 First = 0;
};

// A run of indices in FCorvaneGlbDocument::Indices: the entries of an array that are numbers, each through ToIndex.
struct FCorvaneGlbIndexList
{
    bool bIsArray = false;
    int32 First = 0;
    int32 Count = 0;
};

struct FCorvaneGlbAccessorEntry
{
    bool bIsObject = false;
    bool bHasSparse = false;
    FCorvaneGlbField BufferView, ByteOffset, ComponentType, Count, Normalized;
    bool bTypeIsString = false;
    // Components of the "type" string, 0 when it names none.
    int32 TypeComponents = 0;
};

struct FCorvaneGlbViewEntry
{
    bool bIsObject = false;
    FCorvaneGlbField Buffer, ByteLength, ByteOffset, ByteStride;
};

struct FCorvaneGlbPrimitiveEntry
{
    bool bIsObject = false;
    bool bAttributesIsObject = false;
    FCorvaneGlbField Position, Normal, TexCoord, Tangent;
    FCorvaneGlbField Indices, Material, Mode;
};

struct FCorvaneGlbMeshEntry
{
    bool bIsObject = false;
    bool bPrimitivesIsArray = false;
    // Where the mesh's primitives start in FCorvaneGlbDocument::Primitives, and how many it has.
    int32 FirstPrimitive = 0;
    int32 PrimitiveCount = 0;
};

struct FCorvaneGlbNodeEntry
{
    bool bIsObject = false;
    FCorvaneGlbField Mesh;
    FCorvaneGlbNumberList Matrix, Translation, Rotation, Scale;
    FCorvaneGlbIndexList Children;
};

struct FCorvaneGlbSceneEntry
{
    bool bIsObject = false;
    FCorvaneGlbIndexList Nodes;
};

// A table of the root object: whether its key holds an array, and the entries of that array.
template <typename TEntry> struct TCorvaneGlbTable
{
    bool bIsArray = false;
    std::vector<TEntry> Entries;
};

struct FCorvaneGlbDocument
{
    TCorvaneGlbTable<FCorvaneGlbAccessorEntry> Accessors;
    TCorvaneGlbTable<FCorvaneGlbViewEntry> Views;
    TCorvaneGlbTable<FCorvaneGlbMeshEntry> Meshes;
    TCorvaneGlbTable<FCorvaneGlbNodeEntry> Nodes;
    TCorvaneGlbTable<FCorvaneGlbSceneEntry> Scenes;
    bool bMaterialsIsArray = false;
    int64 MaterialCount = 0;
    FCorvaneGlbField Scene;

    std::vector<FCorvaneGlbPrimitiveEntry> Primitives;
    std::vector<double> Numbers;
    std::vector<int32> Indices;

    // The entry at Index of a number list, 0 past its end.
    double NumberAt(const FCorvaneGlbNumberList& List, int32 Index) const
    {
        return Index < List.Size && Index < FCorvaneGlbNumberList::MaxNumbers ? Numbers[size_t(List.First + Index)] : 0.0;
    }
};

// True when Text is a JSON object nested at most MaxJsonDepth deep (the same rules as ParseJsonObject); OutDocument
// then holds its tables.
bool ReadGlbDocument(std::string_view Text, FCorvaneGlbDocument& OutDocument);
} // namespace CorvaneGlb
