// Sections: container walk (ParseGlbBytes), accessors (ResolveGlbAccessor, ReadGlbAccessorValue), node
// transforms (GetGlbNodeLocalMatrix), primitives (DecodeGlbPrimitive,
// ComputeNormalsAndTangents) and the scene walk (VisitGlbNode).
#include "Import/CorvaneGlbMeshParser.h"

#include "Assets/GltfComponent.h"
#include "Assets/GltfTransform.h"

#include "Import/CorvaneGlbFile.h"
#include "Import/CorvaneGlbJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace CorvaneGlb
{
namespace
{
const char* const ErrorUnreadable = "GLB file could not be read.";
const char* const ErrorVersion = "Only GLB 2.0 is supported.";
const char* const ErrorLength = "GLB length header is invalid.";
const char* const ErrorChunk = "GLB chunk exceeds the declared file length.";
const char* const ErrorChunkMissing = "GLB JSON or embedded binary chunk is missing.";
const char* const ErrorJson = "GLB JSON could not be parsed.";
const char* const ErrorNoMeshes = "GLB contains no static mesh primitives.";
const char* const ErrorTables = "Accessor or bufferView table is missing.";
const char* const ErrorSparse = "Sparse-only accessors are not supported by the PIE fallback.";
const char* const ErrorAccessorMeta = "Accessor metadata is incomplete.";
const char* const ErrorViewMeta = "bufferView metadata is incomplete.";
const char* const ErrorBuffer = "The PIE fallback requires geometry in GLB buffer 0.";
const char* const ErrorLayout = "Accessor component layout is unsupported.";
const char* const ErrorExceeds = "Accessor exceeds the embedded GLB binary chunk.";
const char* const ErrorIndices = "Triangle index accessor is unsupported.";
const char* const ErrorGeometry = "Decoded primitive did not produce renderable geometry.";
const char* const ErrorNothing = "GLB did not contain a supported triangle primitive.";
const char* const ErrorNodeDepth = "GLB node hierarchy is nested too deeply for the PIE fallback.";
const char* const ErrorVertexCap = "GLB has more vertices than the PIE fallback reads.";
const char* const ErrorTriangleCap = "GLB has more triangles than the PIE fallback reads.";

// Offsets and counts from JSON are clamped here, far beyond any real buffer, so that sums stay inside int64.
constexpr double HugeNumber = 9007199254740992.0; // 2^53

int64 ToClampedInt64(double Value)
{
    if (!(Value == Value)) return 0;
    return static_cast<int64>(std::trunc(std::fmax(-HugeNumber, std::fmin(Value, HugeNumber))));
}

// ------------------------------------------------------------------------------------------------ accessors

struct FCorvaneGlbAccessorView
{
    const uint8* Data = nullptr;
    int64 Count = 0;
    int32 ComponentType = 0;
    int32 Components = 0;
    int32 ComponentSize = 0;
    int64 Stride = 0;
    bool bNormalized = false;
};

int32 ComponentSizeOf(double ComponentType)
{
    if (ComponentType == 5120.0 || ComponentType == 5121.0) return 1;
    if (ComponentType == 5122.0 || ComponentType == 5123.0) return 2;
    if (ComponentType == 5125.0 || ComponentType == 5126.0) return 4;
    return 0;
}

int32 ComponentsOf(const FString& Type)
{
    static const std::pair<const char*, int32> Types[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& [Name, Count] : Types)
        if (Type.Equals(FString(Name), ESearchCase::IgnoreCase)) return Count;
    return 0;
}

bool ResolveGlbAccessor(const FJson& Root, int32 AccessorIndex, const uint8* Bin, int64 BinLength, FCorvaneGlbAccessorView& OutView, FString& OutError)
{
    const FJson* Accessors = FindArray(Root, "accessors");
    const FJson* Views = FindArray(Root, "bufferViews");
    if (!Accessors || !Views || AccessorIndex < 0 || AccessorIndex >= int64(Accessors->size()))
        return OutError = ErrorTables, false;
    const FJson& Accessor = (*Accessors)[size_t(AccessorIndex)];
    if (!Accessor.is_object() || HasField(Accessor, "sparse")) return OutError = ErrorSparse, false;

    double ViewNumber = 0.0, Count = 0.0, ComponentType = 0.0;
    const bool bHasView = TryGetNumber(Accessor, "bufferView", ViewNumber);
    const int32 ViewIndex = ToIndex(ViewNumber);
    const FString Type(GetString(Accessor, "type"));
    if (!bHasView || ViewIndex < 0 || ViewIndex >= int64(Views->size()) || !TryGetNumber(Accessor, "count", Count) || ToClampedInt64(Count) < 1
        || !TryGetNumber(Accessor, "componentType", ComponentType) || !Accessor.contains("type") || !Accessor["type"].is_string())
        return OutError = ErrorAccessorMeta, false;

    const FJson& View = (*Views)[size_t(ViewIndex)];
    const int64 ViewLength = View.is_object() ? ToClampedInt64(GetNumber(View, "byteLength", 0.0)) : 0;
    if (ViewLength < 1) return OutError = ErrorViewMeta, false;
    const int64 ViewOffset = ToClampedInt64(GetNumber(View, "byteOffset", 0.0));
    if (GetNumber(View, "buffer", 0.0) != 0.0 || ViewOffset < 0) return OutError = ErrorBuffer, false;

    const int32 ComponentSize = ComponentSizeOf(ComponentType);
    const int32 Components = ComponentsOf(Type);
    const int64 ElementSize = int64(ComponentSize) * Components;
    const int64 AccessorOffset = ToClampedInt64(GetNumber(Accessor, "byteOffset", 0.0));
    const int64 DeclaredStride = ToClampedInt64(GetNumber(View, "byteStride", 0.0));
    const int64 Stride = DeclaredStride >= 1 ? DeclaredStride : ElementSize;
    if (ElementSize == 0 || AccessorOffset < 0 || Stride < ElementSize) return OutError = ErrorLayout, false;

    const int64 ElementCount = ToClampedInt64(Count);
    const int64 Start = AccessorOffset + ViewOffset;
    int64 Span = 0;
    const bool bSpanOverflows = __builtin_mul_overflow(ElementCount - 1, Stride, &Span) || __builtin_add_overflow(Span, ElementSize, &Span);
    if (bSpanOverflows || Start > BinLength || BinLength - Start < Span || ViewLength - AccessorOffset < Span)
        return OutError = ErrorExceeds, false;

    OutView = {Bin + Start, ElementCount, int32(ComponentType), Components, ComponentSize, Stride, GetBool(Accessor, "normalized", false)};
    return true;
}

double ReadGlbAccessorValue(const FCorvaneGlbAccessorView& View, int64 Element, int32 Component)
{
    return ReadGltfComponent(View.Data + View.Stride * Element + int64(View.ComponentSize) * Component, View.ComponentType, View.bNormalized);
}

// ------------------------------------------------------------------------------------------------ transforms

bool ReadNumbers(const FJson& Node, const char* Key, size_t MinCount, double* Out)
{
    const FJson* Values = FindArray(Node, Key);
    if (!Values || Values->size() < MinCount) return false;
    for (size_t Index = 0; Index < MinCount; ++Index)
        Out[Index] = (*Values)[Index].is_number() ? (*Values)[Index].get<double>() : 0.0;
    return true;
}

FGltfMatrix GetGlbNodeLocalMatrix(const FJson& Node)
{
    if (!Node.is_object()) return FGltfTransform::Identity();
    const FJson* Values = FindArray(Node, "matrix");
    if (Values && Values->size() == 16 && std::all_of(Values->begin(), Values->end(), [](const FJson& Each) { return Each.is_number(); }))
    {
        FGltfMatrix Matrix;
        for (size_t Index = 0; Index < 16; ++Index) Matrix[Index] = (*Values)[Index].get<double>();
        return Matrix;
    }
    double T[3] = {0, 0, 0}, S[3] = {1, 1, 1}, Q[4] = {0, 0, 0, 1};
    if (!ReadNumbers(Node, "translation", 3, T)) T[0] = T[1] = T[2] = 0;
    if (!ReadNumbers(Node, "scale", 3, S)) S[0] = S[1] = S[2] = 1;
    if (!ReadNumbers(Node, "rotation", 4, Q)) { Q[0] = Q[1] = Q[2] = 0; Q[3] = 1; }
    return FGltfTransform::FromTranslationRotationScale(T, Q, S);
}

// ------------------------------------------------------------------------------------------------ primitives

struct FParseContext
{
    const FJson& Root;
    const uint8* Bin;
    int64 BinLength;
    const FCorvaneGlbParseLimits& Limits;
    FCorvaneGlbMeshData& Result;
    FString& Error;
    const FJson* Nodes = nullptr;
    const FJson* Meshes = nullptr;
    std::vector<bool> Visited;
    bool bFailed = false;
};

bool IsNearlyZero(const FVector& V)
{
    return std::fabs(V.X) <= 0.0001 && std::fabs(V.Y) <= 0.0001 && std::fabs(V.Z) <= 0.0001;
}

FVector NormalizedOrZero(const FVector& V)
{
    const double SizeSquared = V.SizeSquared();
    return SizeSquared > 1e-8 ? V / std::sqrt(SizeSquared) : FVector(0.0, 0.0, 0.0);
}

void ComputeNormalsAndTangents(FCorvaneGlbMeshSection& Section)
{
    const int32 VertexCount = Section.Vertices.Num();
    const bool bComputeNormals = Section.Normals.Num() != VertexCount;
    if (bComputeNormals) Section.Normals.Init(FVector(0.0, 0.0, 0.0), VertexCount);
    if (Section.UV0.Num() != VertexCount) Section.UV0.Init(FVector2D(0.0, 0.0), VertexCount);

    std::vector<FVector> TangentSums(size_t(VertexCount), FVector(0.0, 0.0, 0.0));
    std::vector<FVector> BitangentSums(size_t(VertexCount), FVector(0.0, 0.0, 0.0));
    const int32* Indices = Section.Triangles.GetData();
    for (int32 Corner = 0; Corner + 2 < Section.Triangles.Num(); Corner += 3)
    {
        const int32 I0 = Indices[Corner], I1 = Indices[Corner + 1], I2 = Indices[Corner + 2];
        const FVector& P0 = Section.Vertices[I0];
        const FVector E1 = Section.Vertices[I1] - P0, E2 = Section.Vertices[I2] - P0;
        if (bComputeNormals)
        {
            const FVector Face = NormalizedOrZero(E1 ^ E2);
            Section.Normals[I0] += Face; Section.Normals[I1] += Face; Section.Normals[I2] += Face;
        }
        const FVector2D D1 = Section.UV0[I1] - Section.UV0[I0], D2 = Section.UV0[I2] - Section.UV0[I0];
        const double Det = D1.X * D2.Y - D2.X * D1.Y;
        if (std::fabs(Det) <= 1e-8) continue;
        const FVector T = (E1 * D2.Y - E2 * D1.Y) / Det;
        const FVector B = (E2 * D1.X - E1 * D2.X) / Det;
        for (const int32 I : {I0, I1, I2}) { TangentSums[size_t(I)] += T; BitangentSums[size_t(I)] += B; }
    }

    Section.Tangents.SetNum(VertexCount);
    for (int32 Index = 0; Index < VertexCount; ++Index)
    {
        FVector N = NormalizedOrZero(Section.Normals[Index]);
        if (IsNearlyZero(N)) N = FVector(0.0, 0.0, 1.0);
        const FVector& Sum = TangentSums[size_t(Index)];
        FVector T = Sum - N * (N | Sum);
        if (T.SizeSquared() > 1e-8) T = T / std::sqrt(T.SizeSquared());
        if (IsNearlyZero(T)) T = NormalizedOrZero((std::fabs(N.Z) >= 0.99 ? FVector(0.0, 1.0, 0.0) : FVector(0.0, 0.0, 1.0)) ^ N);
        Section.Normals[Index] = N;
        Section.Tangents[Index] = {T, !(((N ^ T) | BitangentSums[size_t(Index)]) >= 0.0)};
    }
}

// Optional attributes fail silently and then count as absent.
bool ResolveOptional(const FParseContext& Context, const FJson& Attributes, const char* Name, int64 VertexCount, int32 MinComponents, FCorvaneGlbAccessorView& OutView)
{
    double Index = 0.0;
    FString Ignored;
    return TryGetNumber(Attributes, Name, Index) && ResolveGlbAccessor(Context.Root, ToIndex(Index), Context.Bin, Context.BinLength, OutView, Ignored)
        && OutView.Count == VertexCount && OutView.Components >= MinComponents;
}

// Index list of the primitive; -1 marks a value that can never be a vertex index.
bool ReadIndices(FParseContext& Context, const FJson& Primitive, int64 VertexCount, std::vector<int32>& OutIndices)
{
    if (!HasField(Primitive, "indices"))
    {
        OutIndices.resize(size_t(VertexCount));
        for (int64 Index = 0; Index < VertexCount; ++Index) OutIndices[size_t(Index)] = int32(Index);
        return true;
    }
    FCorvaneGlbAccessorView View;
    FString Ignored;
    if (!ResolveGlbAccessor(Context.Root, ToIndex(GetNumber(Primitive, "indices", -1.0)), Context.Bin, Context.BinLength, View, Ignored)
        || View.Components != 1 || (View.ComponentType != 5121 && View.ComponentType != 5123 && View.ComponentType != 5125))
        return Context.Error = ErrorIndices, false;
    if (View.Count > 3 * Context.Limits.MaxTriangles) return Context.Error = ErrorTriangleCap, false;
    OutIndices.resize(size_t(View.Count));
    for (int64 Index = 0; Index < View.Count; ++Index)
    {
        const double Value = ReadGlbAccessorValue(View, Index, 0);
        OutIndices[size_t(Index)] = Value >= 0.0 && Value < double(VertexCount) ? int32(Value) : -1;
    }
    return true;
}

// Appends the triangles of the mode; false when the mode is not a triangle mode.
bool AssembleTriangles(double Mode, const std::vector<int32>& I, bool bMirrored, TArray<int32>& OutTriangles)
{
    const int64 Count = int64(I.size());
    const auto Emit = [&](int32 A, int32 B, int32 C) {
        if (A < 0 || B < 0 || C < 0 || A == B || B == C || A == C) return;
        OutTriangles.Add(A);
        OutTriangles.Add(bMirrored ? C : B);
        OutTriangles.Add(bMirrored ? B : C);
    };
    if (Mode == 4.0)
    {
        OutTriangles.Reserve(int32(Count / 3 * 3));
        for (int64 K = 0; K + 2 < Count; K += 3) Emit(I[K], I[K + 1], I[K + 2]);
    }
    else if (Mode == 5.0)
    {
        OutTriangles.Reserve(int32(std::max<int64>(Count - 2, 0) * 3));
        for (int64 K = 0; K + 2 < Count; ++K)
            K % 2 == 0 ? Emit(I[K], I[K + 1], I[K + 2]) : Emit(I[K + 1], I[K], I[K + 2]);
    }
    else if (Mode == 6.0)
    {
        OutTriangles.Reserve(int32(std::max<int64>(Count - 2, 0) * 3));
        for (int64 K = 0; K + 2 < Count; ++K) Emit(I[0], I[K + 1], I[K + 2]);
    }
    else
        return false;
    return true;
}

void ReadVertices(const FCorvaneGlbAccessorView& Positions, const FCorvaneGlbAccessorView* Normals, const FCorvaneGlbAccessorView* UVs, const FCorvaneGlbAccessorView* Tangents,
                  const FGltfTransform& Transform, FCorvaneGlbMeshSection& Section)
{
    const int32 Count = int32(Positions.Count);
    Section.Vertices.SetNum(Count);
    for (int32 Index = 0; Index < Count; ++Index)
        Section.Vertices[Index] = Transform.TransformPoint(ReadGlbAccessorValue(Positions, Index, 0), ReadGlbAccessorValue(Positions, Index, 1), ReadGlbAccessorValue(Positions, Index, 2));
    if (Normals)
    {
        Section.Normals.SetNum(Count);
        for (int32 Index = 0; Index < Count; ++Index)
            Section.Normals[Index] = Transform.TransformNormal(ReadGlbAccessorValue(*Normals, Index, 0), ReadGlbAccessorValue(*Normals, Index, 1), ReadGlbAccessorValue(*Normals, Index, 2));
    }
    Section.UV0.SetNum(Count);
    for (int32 Index = 0; Index < Count; ++Index)
        Section.UV0[Index] = UVs ? FVector2D(ReadGlbAccessorValue(*UVs, Index, 0), ReadGlbAccessorValue(*UVs, Index, 1)) : FVector2D(0.0, 0.0);
    if (Tangents)
    {
        Section.Tangents.SetNum(Count);
        for (int32 Index = 0; Index < Count; ++Index)
        {
            const FVector Direction = Transform.TransformDirection(ReadGlbAccessorValue(*Tangents, Index, 0), ReadGlbAccessorValue(*Tangents, Index, 1), ReadGlbAccessorValue(*Tangents, Index, 2));
            const bool bFlip = !(ReadGlbAccessorValue(*Tangents, Index, 3) >= 0.0);
            Section.Tangents[Index] = {Direction, bFlip != Transform.IsMirrored()};
        }
    }
}

void OrthonormalizeGivenTangents(FCorvaneGlbMeshSection& Section)
{
    for (int32 Index = 0; Index < Section.Vertices.Num(); ++Index)
    {
        FVector& N = Section.Normals[Index];
        if (N.SizeSquared() > 1e-8) N = N / std::sqrt(N.SizeSquared());
        FVector& T = Section.Tangents[Index].TangentX;
        const FVector Perpendicular = T - N * (N | T);
        T = Perpendicular.SizeSquared() < 1e-8 ? FVector(0.0, 0.0, 0.0) : Perpendicular / std::sqrt(Perpendicular.SizeSquared());
    }
}

void ExtendBounds(FCorvaneGlbMeshData& Result, const TArray<FVector>& Vertices)
{
    for (const FVector& V : Vertices)
    {
        if (!Result.bHasBounds) { Result.BoundsMin = Result.BoundsMax = V; Result.bHasBounds = true; continue; }
        Result.BoundsMin = FVector(std::fmin(Result.BoundsMin.X, V.X), std::fmin(Result.BoundsMin.Y, V.Y), std::fmin(Result.BoundsMin.Z, V.Z));
        Result.BoundsMax = FVector(std::fmax(Result.BoundsMax.X, V.X), std::fmax(Result.BoundsMax.Y, V.Y), std::fmax(Result.BoundsMax.Z, V.Z));
    }
}

bool DecodeGlbPrimitive(FParseContext& Context, const FJson& Primitive, const FGltfTransform& Transform)
{
    const FJson* Attributes = Primitive.is_object() ? FindObject(Primitive, "attributes") : nullptr;
    if (!Attributes || !HasField(*Attributes, "POSITION")) return true;

    FCorvaneGlbAccessorView Positions;
    if (!ResolveGlbAccessor(Context.Root, ToIndex(GetNumber(*Attributes, "POSITION", -1.0)), Context.Bin, Context.BinLength, Positions, Context.Error)) return false;
    if (Positions.Components < 3) return false;
    const int64 VertexCount = Positions.Count;

    FCorvaneGlbAccessorView Normals, UVs, Tangents;
    const bool bHasNormals = ResolveOptional(Context, *Attributes, "NORMAL", VertexCount, 3, Normals);
    const bool bHasUVs = ResolveOptional(Context, *Attributes, "TEXCOORD_0", VertexCount, 2, UVs);
    const bool bHasTangents = ResolveOptional(Context, *Attributes, "TANGENT", VertexCount, 4, Tangents);

    FCorvaneGlbMeshSection Section;
    const double Material = GetNumber(Primitive, "material", 0.0);
    Section.MaterialIndex = Material >= 0.0 ? std::max(ToIndex(Material), 0) : 0;

    if (Context.Result.TotalVertices + VertexCount > Context.Limits.MaxVertices) return Context.Error = ErrorVertexCap, false;
    std::vector<int32> Indices;
    if (!ReadIndices(Context, Primitive, VertexCount, Indices)) return false;
    if (!AssembleTriangles(GetNumber(Primitive, "mode", 4.0), Indices, Transform.IsMirrored(), Section.Triangles)) return true;
    if (Section.Triangles.IsEmpty()) return true;
    if (Context.Result.TotalTriangles + Section.Triangles.Num() / 3 > Context.Limits.MaxTriangles) return Context.Error = ErrorTriangleCap, false;

    ReadVertices(Positions, bHasNormals ? &Normals : nullptr, bHasUVs ? &UVs : nullptr, bHasTangents ? &Tangents : nullptr, Transform, Section);
    if (bHasNormals && bHasTangents)
        OrthonormalizeGivenTangents(Section);
    else
    {
        Section.Tangents.Reset();
        ComputeNormalsAndTangents(Section);
    }

    const int32 N = Section.Vertices.Num();
    const int32 IndexCount = Section.Triangles.Num();
    if (N < 3 || IndexCount < 3 || IndexCount % 3 != 0 || Section.Normals.Num() != N || Section.UV0.Num() != N || Section.Tangents.Num() != N)
        return Context.Error = ErrorGeometry, false;

    ExtendBounds(Context.Result, Section.Vertices);
    Context.Result.TotalVertices += N;
    Context.Result.TotalTriangles += IndexCount / 3;
    Context.Result.MaterialCount = std::max(Context.Result.MaterialCount, Section.MaterialIndex + 1);
    Context.Result.Sections.Add(std::move(Section));
    return true;
}

bool DecodeMeshPrimitives(FParseContext& Context, const FJson& Mesh, const FGltfTransform& Transform)
{
    const FJson* Primitives = Mesh.is_object() ? FindArray(Mesh, "primitives") : nullptr;
    if (!Primitives) return true;
    for (const FJson& Primitive : *Primitives)
        if (!DecodeGlbPrimitive(Context, Primitive, Transform)) return false;
    return true;
}

// ------------------------------------------------------------------------------------------------ scene walk

void VisitGlbNode(FParseContext& Context, int32 NodeIndex, const FGltfMatrix& Parent, int32 Depth)
{
    if (Context.bFailed || NodeIndex < 0 || NodeIndex >= int64(Context.Nodes->size())) return;
    // Each node once: a cycle or a subtree shared by many parents cannot multiply the work.
    if (Context.Visited[size_t(NodeIndex)]) return;
    Context.Visited[size_t(NodeIndex)] = true;
    if (Depth > Context.Limits.MaxNodeDepth)
    {
        Context.Error = ErrorNodeDepth;
        Context.bFailed = true;
        return;
    }

    const FJson& Node = (*Context.Nodes)[size_t(NodeIndex)];
    const FGltfMatrix World = FGltfTransform::Multiply(GetGlbNodeLocalMatrix(Node), Parent);
    double MeshNumber = 0.0;
    if (Node.is_object() && TryGetNumber(Node, "mesh", MeshNumber))
    {
        const int32 MeshIndex = ToIndex(MeshNumber);
        if (MeshIndex >= 0 && MeshIndex < int64(Context.Meshes->size()) && !DecodeMeshPrimitives(Context, (*Context.Meshes)[size_t(MeshIndex)], FGltfTransform(World)))
        {
            Context.bFailed = true;
            return;
        }
    }
    const FJson* Children = Node.is_object() ? FindArray(Node, "children") : nullptr;
    if (!Children) return;
    for (const FJson& Child : *Children)
        if (Child.is_number()) VisitGlbNode(Context, ToIndex(Child.get<double>()), World, Depth + 1);
}

std::vector<int32> FindRootNodes(const FJson& Root, const FJson& Nodes)
{
    std::vector<int32> Roots;
    const FJson* Scenes = FindArray(Root, "scenes");
    const int32 SceneIndex = ToIndex(GetNumber(Root, "scene", 0.0));
    if (Scenes && SceneIndex >= 0 && SceneIndex < int64(Scenes->size()) && (*Scenes)[size_t(SceneIndex)].is_object())
        if (const FJson* SceneNodes = FindArray((*Scenes)[size_t(SceneIndex)], "nodes"))
            for (const FJson& Each : *SceneNodes)
                if (Each.is_number()) Roots.push_back(ToIndex(Each.get<double>()));
    if (!Roots.empty()) return Roots;

    std::vector<bool> bIsChild(Nodes.size(), false);
    for (const FJson& Node : Nodes)
        if (const FJson* Children = Node.is_object() ? FindArray(Node, "children") : nullptr)
            for (const FJson& Child : *Children)
            {
                const int32 ChildIndex = Child.is_number() ? ToIndex(Child.get<double>()) : -1;
                if (ChildIndex >= 0 && ChildIndex < int64(Nodes.size())) bIsChild[size_t(ChildIndex)] = true;
            }
    for (size_t Index = 0; Index < Nodes.size(); ++Index)
        if (!bIsChild[Index]) Roots.push_back(int32(Index));
    return Roots;
}

bool DecodeScene(FParseContext& Context)
{
    if (Context.Nodes && !Context.Nodes->empty())
    {
        Context.Visited.assign(Context.Nodes->size(), false);
        for (const int32 RootIndex : FindRootNodes(Context.Root, *Context.Nodes))
        {
            VisitGlbNode(Context, RootIndex, FGltfTransform::Identity(), 0);
            if (Context.bFailed) return false;
        }
        return true;
    }
    const FGltfTransform Identity(FGltfTransform::Identity());
    for (const FJson& Mesh : *Context.Meshes)
        if (!DecodeMeshPrimitives(Context, Mesh, Identity)) return false;
    return true;
}

// ------------------------------------------------------------------------------------------------ container

struct FGlbChunks
{
    const uint8* Json = nullptr;
    int64 JsonLength = 0;
    const uint8* Bin = nullptr;
    int64 BinLength = 0;
};

bool FindChunks(const uint8* Bytes, int64 DeclaredLength, FGlbChunks& OutChunks, FString& OutError)
{
    bool bHasJson = false, bHasBin = false;
    for (int64 Header = 12; Header + 8 <= DeclaredLength;)
    {
        const int64 Length = ReadU32(Bytes + Header);
        const uint32 Type = ReadU32(Bytes + Header + 4);
        const int64 DataStart = Header + 8;
        if (DataStart + Length > DeclaredLength) return OutError = ErrorChunk, false;
        if (Type == ChunkTypeJson && !bHasJson) { OutChunks.Json = Bytes + DataStart; OutChunks.JsonLength = Length; bHasJson = true; }
        if (Type == ChunkTypeBin && !bHasBin) { OutChunks.Bin = Bytes + DataStart; OutChunks.BinLength = Length; bHasBin = true; }
        Header = DataStart + Length;
    }
    if (OutChunks.JsonLength == 0 || OutChunks.BinLength == 0) return OutError = ErrorChunkMissing, false;
    return true;
}

std::string_view JsonTextOf(const FGlbChunks& Chunks)
{
    std::string_view Text(reinterpret_cast<const char*>(Chunks.Json), size_t(Chunks.JsonLength));
    if (!Text.empty() && Text.back() == '\0') Text.remove_suffix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r' || Text.back() == '\n')) Text.remove_suffix(1);
    return Text;
}
} // namespace

bool ParseGlbBytes(const uint8* Bytes, int64 Size, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits)
{
    OutData.reset();
    OutError.Empty();
    if (!Bytes || Size < 28) return OutError = ErrorUnreadable, false;
    if (ReadU32(Bytes) != GlbMagic || ReadU32(Bytes + 4) != GlbVersion) return OutError = ErrorVersion, false;
    const int64 DeclaredLength = ReadU32(Bytes + 8);
    if (DeclaredLength > Size || DeclaredLength < 28) return OutError = ErrorLength, false;

    FGlbChunks Chunks;
    if (!FindChunks(Bytes, DeclaredLength, Chunks, OutError)) return false;
    FJson Root;
    if (!ParseJsonObject(JsonTextOf(Chunks), Root)) return OutError = ErrorJson, false;
    const FJson* Meshes = FindArray(Root, "meshes");
    if (!Meshes || Meshes->empty()) return OutError = ErrorNoMeshes, false;

    auto Result = MakeShared<FCorvaneGlbMeshData>();
    const FJson* Materials = FindArray(Root, "materials");
    Result->MaterialCount = Materials ? int32(Materials->size()) : 0;
    FParseContext Context{Root, Chunks.Bin, Chunks.BinLength, Limits, *Result, OutError, FindArray(Root, "nodes"), Meshes, {}, false};
    if (!DecodeScene(Context)) return false;

    Result->MaterialCount = std::max(Result->MaterialCount, 1);
    if (!IsGlbDataReady(Result))
    {
        if (OutError.IsEmpty()) OutError = ErrorNothing;
        return false;
    }
    OutData = std::move(Result);
    return true;
}

bool ParseGlbFile(const FString& Path, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError)
{
    OutData.reset();
    OutError.Empty();
    const int64 Size = GetFileSize(Path);
    const FFileHandle File = Size >= 28 && Size <= MaxGlbFileBytes ? OpenForRead(Path) : nullptr;
    // Left uninitialised: the read fills every byte, and a 500 MB file should not be cleared first.
    std::unique_ptr<uint8[]> Bytes(File ? new uint8[size_t(Size)] : nullptr);
    if (!File || !ReadExactly(File.get(), Bytes.get(), size_t(Size)))
    {
        OutError = ErrorUnreadable;
        return false;
    }
    return ParseGlbBytes(Bytes.get(), Size, OutData, OutError);
}
} // namespace CorvaneGlb
