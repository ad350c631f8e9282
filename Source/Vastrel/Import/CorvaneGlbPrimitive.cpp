// Sections: triangles (AssembleTriangles, ReadTriangles), vertices (ReadVertices) and the primitive
// (DecodeGlbPrimitive, EstimateGlbPrimitive).
#include "Import/CorvaneGlbPrimitive.h"

#include "Import/CorvaneGlbAccessor.h"
#include "Import/CorvaneGlbMappedFile.h"
#include "Import/CorvaneGlbTangents.h"

#include <algorithm>
#include <cstring>

namespace CorvaneGlb
{
namespace
{
const char* const ErrorIndices = "Triangle index accessor is unsupported.";
const char* const ErrorGeometry = "Decoded primitive did not produce renderable geometry.";
const char* const ErrorVertexCap = "GLB has more vertices than the PIE fallback reads.";
const char* const ErrorTriangleCap = "GLB has more triangles than the PIE fallback reads.";

// ------------------------------------------------------------------------------------------------ triangles

// Appends the triangles of the mode over Count indices read by Fetch, which answers -1 for a value that can never
// be a vertex index; false when the mode is not a triangle mode.
template <typename FFetch> bool AssembleTriangles(double Mode, int64 Count, const FFetch& Fetch, bool bMirrored, TArray<int32>& OutTriangles)
{
    const auto Emit = [&](int32 A, int32 B, int32 C) {
        if (A < 0 || B < 0 || C < 0 || A == B || B == C || A == C) return;
        OutTriangles.Add(A);
        OutTriangles.Add(bMirrored ? C : B);
        OutTriangles.Add(bMirrored ? B : C);
    };
    if (Mode == 4.0)
    {
        OutTriangles.Reserve(int32(Count / 3 * 3));
        for (int64 K = 0; K + 2 < Count; K += 3) Emit(Fetch(K), Fetch(K + 1), Fetch(K + 2));
    }
    else if (Mode == 5.0)
    {
        OutTriangles.Reserve(int32(std::max<int64>(Count - 2, 0) * 3));
        for (int64 K = 0; K + 2 < Count; ++K)
            K % 2 == 0 ? Emit(Fetch(K), Fetch(K + 1), Fetch(K + 2)) : Emit(Fetch(K + 1), Fetch(K), Fetch(K + 2));
    }
    else if (Mode == 6.0)
    {
        OutTriangles.Reserve(int32(std::max<int64>(Count - 2, 0) * 3));
        const int32 First = Count > 0 ? Fetch(0) : -1;
        for (int64 K = 0; K + 2 < Count; ++K) Emit(First, Fetch(K + 1), Fetch(K + 2));
    }
    else
        return false;
    return true;
}

// Reads indices of one unsigned integer type straight from the buffer.
template <typename TIndex> auto FetchIndices(const FCorvaneGlbAccessorView& View, int64 VertexCount)
{
    return [Data = View.Data, Stride = View.Stride, VertexCount](int64 K) {
        TIndex Value;
        std::memcpy(&Value, Data + Stride * K, sizeof(TIndex));
        return int64(Value) < VertexCount ? int32(Value) : -1;
    };
}

// The accessors of one primitive; one that is absent has no data. Their pages go back to the file mapping when
// the primitive is done (and while it is read, block by block); a later primitive sharing them reads them from
// the file again.
struct FPrimitiveViews
{
    explicit FPrimitiveViews(const FCorvaneGlbMappedFile* InFile) : File(InFile) {}
    FPrimitiveViews(const FPrimitiveViews&) = delete;
    FPrimitiveViews& operator=(const FPrimitiveViews&) = delete;
    ~FPrimitiveViews()
    {
        for (const FCorvaneGlbAccessorView* View : {&Positions, &Normals, &UVs, &Tangents, &Indices}) Release(*View);
    }

    void Release(const FCorvaneGlbAccessorView& View) const
    {
        if (File && View.Data) File->Release(View.Data, View.GetSpan());
    }

    const FCorvaneGlbMappedFile* File;
    FCorvaneGlbAccessorView Positions, Normals, UVs, Tangents, Indices;
};

enum class ETriangles { Failed, NotTriangles, Read };

// Indices (or 0 .. N-1 without them) assembled by the primitive's mode.
ETriangles ReadTriangles(const FCorvaneGlbDecodeSource& Source, const FJson& Primitive, int64 VertexCount, bool bMirrored, FCorvaneGlbAccessorView& OutIndices, TArray<int32>& OutTriangles, FString& OutError)
{
    const double Mode = GetNumber(Primitive, "mode", 4.0);
    const auto Assemble = [&](int64 Count, const auto& Fetch) {
        return AssembleTriangles(Mode, Count, Fetch, bMirrored, OutTriangles) ? ETriangles::Read : ETriangles::NotTriangles;
    };
    if (!HasField(Primitive, "indices")) return Assemble(VertexCount, [](int64 K) { return int32(K); });

    FString Ignored;
    FCorvaneGlbAccessorView& View = OutIndices;
    if (!ResolveGlbAccessor(Source.Root, ToIndex(GetNumber(Primitive, "indices", -1.0)), Source.Bin, Source.BinLength, View, Ignored)
        || View.Components != 1 || (View.ComponentType != 5121 && View.ComponentType != 5123 && View.ComponentType != 5125))
        return OutError = ErrorIndices, ETriangles::Failed;
    if (View.Count > 3 * Source.Limits.MaxTriangles) return OutError = ErrorTriangleCap, ETriangles::Failed;
    if (View.bNormalized)
        return Assemble(View.Count, [&View, VertexCount](int64 K) {
            const double Value = ReadGlbAccessorValue(View, K, 0);
            return Value >= 0.0 && Value < double(VertexCount) ? int32(Value) : -1;
        });
    if (View.ComponentType == 5121) return Assemble(View.Count, FetchIndices<uint8>(View, VertexCount));
    if (View.ComponentType == 5123) return Assemble(View.Count, FetchIndices<uint16>(View, VertexCount));
    return Assemble(View.Count, FetchIndices<uint32>(View, VertexCount));
}

// ------------------------------------------------------------------------------------------------ vertices

// Optional attributes fail silently and then count as absent, with an empty view.
void ResolveOptional(const FCorvaneGlbDecodeSource& Source, const FJson& Attributes, const char* Name, int64 VertexCount, int32 MinComponents, FCorvaneGlbAccessorView& OutView)
{
    double Index = 0.0;
    FString Ignored;
    const bool bUsable = TryGetNumber(Attributes, Name, Index) && ResolveGlbAccessor(Source.Root, ToIndex(Index), Source.Bin, Source.BinLength, OutView, Ignored)
        && OutView.Count == VertexCount && OutView.Components >= MinComponents;
    if (!bUsable) OutView = {};
}

// Elements per block of ReadVertices: each block's bytes go back to the file mapping once every attribute of it is
// read, so a model that is one huge primitive never has its whole buffer resident next to the decoded arrays.
constexpr int64 VertexBlock = 16384;

// Every array is sized once from the vertex count and filled by appending, so nothing is written twice.
void ReadVertices(const FPrimitiveViews& Views, const FGltfTransform& Transform, FCorvaneGlbMeshSection& Section, FCorvaneGlbBounds& OutBounds)
{
    const int64 Count = Views.Positions.Count;
    Section.Vertices.Reserve(int32(Count));
    if (Views.Normals.Data) Section.Normals.Reserve(int32(Count));
    if (Views.UVs.Data) Section.UV0.Reserve(int32(Count));
    else Section.UV0.Init(FVector2D(0.0, 0.0), int32(Count));
    if (Views.Tangents.Data) Section.Tangents.Reserve(int32(Count));

    for (int64 First = 0; First < Count; First += VertexBlock)
    {
        const int64 BlockCount = std::min(VertexBlock, Count - First);
        const FCorvaneGlbAccessorView Positions = Views.Positions.Slice(First, BlockCount);
        ForEachGlbElement<3>(Positions, [&](const double* P) {
            const FVector Point = Transform.TransformPoint(P[0], P[1], P[2]);
            Section.Vertices.Add(Point);
            OutBounds.Add(Point);
        });
        const FCorvaneGlbAccessorView Normals = Views.Normals.Data ? Views.Normals.Slice(First, BlockCount) : FCorvaneGlbAccessorView();
        if (Normals.Data) ForEachGlbElement<3>(Normals, [&](const double* N) { Section.Normals.Add(Transform.TransformNormal(N[0], N[1], N[2])); });
        const FCorvaneGlbAccessorView UVs = Views.UVs.Data ? Views.UVs.Slice(First, BlockCount) : FCorvaneGlbAccessorView();
        if (UVs.Data) ForEachGlbElement<2>(UVs, [&](const double* UV) { Section.UV0.Add(FVector2D(UV[0], UV[1])); });
        const FCorvaneGlbAccessorView Tangents = Views.Tangents.Data ? Views.Tangents.Slice(First, BlockCount) : FCorvaneGlbAccessorView();
        if (Tangents.Data)
            ForEachGlbElement<4>(Tangents, [&](const double* T) {
                Section.Tangents.Add({Transform.TransformDirection(T[0], T[1], T[2]), !(T[3] >= 0.0) != Transform.IsMirrored()});
            });
        for (const FCorvaneGlbAccessorView* Block : {&Positions, &Normals, &UVs, &Tangents}) Views.Release(*Block);
    }
}

// Positions resolved with the parse's rules, or false.
bool ResolvePositions(const FCorvaneGlbDecodeSource& Source, const FJson& Attributes, FCorvaneGlbAccessorView& OutView, FString& OutError)
{
    return ResolveGlbAccessor(Source.Root, ToIndex(GetNumber(Attributes, "POSITION", -1.0)), Source.Bin, Source.BinLength, OutView, OutError) && OutView.Components >= 3;
}

const FJson* FindAttributes(const FJson& Primitive)
{
    const FJson* Attributes = Primitive.is_object() ? FindObject(Primitive, "attributes") : nullptr;
    return Attributes && HasField(*Attributes, "POSITION") ? Attributes : nullptr;
}
} // namespace

// ------------------------------------------------------------------------------------------------ primitive

bool DecodeGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FJson& Primitive, const FGltfTransform& World, int64 PriorVertices, int64 PriorTriangles,
                        std::vector<FVector>& Scratch, FCorvaneGlbDecodedPrimitive& Out)
{
    const FJson* Attributes = FindAttributes(Primitive);
    if (!Attributes) return true;

    FPrimitiveViews Views(Source.File);
    // Fewer than 3 position components fail without a text.
    if (!ResolvePositions(Source, *Attributes, Views.Positions, Out.Error)) return false;
    const int64 VertexCount = Views.Positions.Count;
    ResolveOptional(Source, *Attributes, "NORMAL", VertexCount, 3, Views.Normals);
    ResolveOptional(Source, *Attributes, "TEXCOORD_0", VertexCount, 2, Views.UVs);
    ResolveOptional(Source, *Attributes, "TANGENT", VertexCount, 4, Views.Tangents);

    FCorvaneGlbMeshSection& Section = Out.Section;
    const double Material = GetNumber(Primitive, "material", 0.0);
    Section.MaterialIndex = Material >= 0.0 ? std::max(ToIndex(Material), 0) : 0;

    if (PriorVertices + VertexCount > Source.Limits.MaxVertices) return Out.Error = ErrorVertexCap, false;
    const ETriangles Triangles = ReadTriangles(Source, Primitive, VertexCount, World.IsMirrored(), Views.Indices, Section.Triangles, Out.Error);
    if (Triangles == ETriangles::Failed) return false;
    Views.Release(Views.Indices);
    if (Triangles == ETriangles::NotTriangles || Section.Triangles.IsEmpty()) return true;
    if (PriorTriangles + Section.Triangles.Num() / 3 > Source.Limits.MaxTriangles) return Out.Error = ErrorTriangleCap, false;

    ReadVertices(Views, World, Section, Out.Bounds);
    if (Views.Normals.Data && Views.Tangents.Data)
        OrthonormalizeGivenTangents(Section);
    else
        ComputeNormalsAndTangents(Section, Scratch);

    const int32 N = Section.Vertices.Num();
    const int32 IndexCount = Section.Triangles.Num();
    if (N < 3 || IndexCount < 3 || IndexCount % 3 != 0 || Section.Normals.Num() != N || Section.UV0.Num() != N || Section.Tangents.Num() != N)
        return Out.Error = ErrorGeometry, false;
    Out.bEmitted = true;
    return true;
}

bool EstimateGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FJson& Primitive, int64& OutVertices, int64& OutTriangles)
{
    OutVertices = OutTriangles = 0;
    const FJson* Attributes = FindAttributes(Primitive);
    if (!Attributes) return true;
    FCorvaneGlbAccessorView Positions, Indices;
    FString Ignored;
    if (!ResolvePositions(Source, *Attributes, Positions, Ignored)) return false;
    int64 IndexCount = Positions.Count;
    if (HasField(Primitive, "indices"))
    {
        if (!ResolveGlbAccessor(Source.Root, ToIndex(GetNumber(Primitive, "indices", -1.0)), Source.Bin, Source.BinLength, Indices, Ignored)) return false;
        IndexCount = Indices.Count;
    }
    const double Mode = GetNumber(Primitive, "mode", 4.0);
    OutVertices = Positions.Count;
    OutTriangles = Mode == 4.0 ? IndexCount / 3 : Mode == 5.0 || Mode == 6.0 ? std::max<int64>(IndexCount - 2, 0) : 0;
    return true;
}
} // namespace CorvaneGlb
