// Sections: node transforms (GetGlbNodeLocalMatrix), triangles (AssembleTriangles), primitives
// (DecodeGlbPrimitive), the scene walk (VisitGlbNode) and the container (ParseGlbBytes, ParseGlbFile).
// Accessors live in CorvaneGlbAccessor, normals and tangents in CorvaneGlbTangents.
#include "Import/CorvaneGlbMeshParser.h"

#include "Assets/GltfTransform.h"

#include "Import/CorvaneGlbAccessor.h"
#include "Import/CorvaneGlbFile.h"
#include "Import/CorvaneGlbJson.h"
#include "Import/CorvaneGlbMappedFile.h"
#include "Import/CorvaneGlbTangents.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
const char* const ErrorIndices = "Triangle index accessor is unsupported.";
const char* const ErrorGeometry = "Decoded primitive did not produce renderable geometry.";
const char* const ErrorNothing = "GLB did not contain a supported triangle primitive.";
const char* const ErrorNodeDepth = "GLB node hierarchy is nested too deeply for the PIE fallback.";
const char* const ErrorVertexCap = "GLB has more vertices than the PIE fallback reads.";
const char* const ErrorTriangleCap = "GLB has more triangles than the PIE fallback reads.";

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

// ------------------------------------------------------------------------------------------------ primitives

struct FParseContext
{
    const FJson& Root;
    const uint8* Bin;
    int64 BinLength;
    // Set when the bytes are a file mapping whose pages can be handed back.
    const FCorvaneGlbMappedFile* File;
    const FCorvaneGlbParseLimits& Limits;
    FCorvaneGlbMeshData& Result;
    FString& Error;
    const FJson* Nodes = nullptr;
    const FJson* Meshes = nullptr;
    std::vector<bool> Visited;
    bool bFailed = false;
    std::vector<FVector> BitangentScratch;
};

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
ETriangles ReadTriangles(FParseContext& Context, const FJson& Primitive, int64 VertexCount, bool bMirrored, FCorvaneGlbAccessorView& OutIndices, TArray<int32>& OutTriangles)
{
    const double Mode = GetNumber(Primitive, "mode", 4.0);
    const auto Assemble = [&](int64 Count, const auto& Fetch) {
        return AssembleTriangles(Mode, Count, Fetch, bMirrored, OutTriangles) ? ETriangles::Read : ETriangles::NotTriangles;
    };
    if (!HasField(Primitive, "indices")) return Assemble(VertexCount, [](int64 K) { return int32(K); });

    FString Ignored;
    FCorvaneGlbAccessorView& View = OutIndices;
    if (!ResolveGlbAccessor(Context.Root, ToIndex(GetNumber(Primitive, "indices", -1.0)), Context.Bin, Context.BinLength, View, Ignored)
        || View.Components != 1 || (View.ComponentType != 5121 && View.ComponentType != 5123 && View.ComponentType != 5125))
        return Context.Error = ErrorIndices, ETriangles::Failed;
    if (View.Count > 3 * Context.Limits.MaxTriangles) return Context.Error = ErrorTriangleCap, ETriangles::Failed;
    if (View.bNormalized)
        return Assemble(View.Count, [&View, VertexCount](int64 K) {
            const double Value = ReadGlbAccessorValue(View, K, 0);
            return Value >= 0.0 && Value < double(VertexCount) ? int32(Value) : -1;
        });
    if (View.ComponentType == 5121) return Assemble(View.Count, FetchIndices<uint8>(View, VertexCount));
    if (View.ComponentType == 5123) return Assemble(View.Count, FetchIndices<uint16>(View, VertexCount));
    return Assemble(View.Count, FetchIndices<uint32>(View, VertexCount));
}

// Optional attributes fail silently and then count as absent, with an empty view.
void ResolveOptional(const FParseContext& Context, const FJson& Attributes, const char* Name, int64 VertexCount, int32 MinComponents, FCorvaneGlbAccessorView& OutView)
{
    double Index = 0.0;
    FString Ignored;
    const bool bUsable = TryGetNumber(Attributes, Name, Index) && ResolveGlbAccessor(Context.Root, ToIndex(Index), Context.Bin, Context.BinLength, OutView, Ignored)
        && OutView.Count == VertexCount && OutView.Components >= MinComponents;
    if (!bUsable) OutView = {};
}

// Smallest and largest coordinates; a NaN coordinate is passed over, as std::fmin and std::fmax do.
struct FBoundsBuilder
{
    FVector Min, Max;
    bool bHasAny = false;

    void Add(const FVector& V)
    {
        if (!bHasAny) { Min = Max = V; bHasAny = true; return; }
        Min = FVector(MinOf(Min.X, V.X), MinOf(Min.Y, V.Y), MinOf(Min.Z, V.Z));
        Max = FVector(MaxOf(Max.X, V.X), MaxOf(Max.Y, V.Y), MaxOf(Max.Z, V.Z));
    }
    static double MinOf(double A, double B) { return B < A || A != A ? B : A; }
    static double MaxOf(double A, double B) { return B > A || A != A ? B : A; }
};

void ExtendBounds(FCorvaneGlbMeshData& Result, const FBoundsBuilder& Section)
{
    FBoundsBuilder Total{Result.BoundsMin, Result.BoundsMax, Result.bHasBounds};
    Total.Add(Section.Min);
    Total.Add(Section.Max);
    Result.BoundsMin = Total.Min;
    Result.BoundsMax = Total.Max;
    Result.bHasBounds = Total.bHasAny;
}

// Elements per block of ReadVertices: each block's bytes go back to the file mapping once every attribute of it is
// read, so a model that is one huge primitive never has its whole buffer resident next to the decoded arrays.
constexpr int64 VertexBlock = 16384;

// Every array is sized once from the vertex count and filled by appending, so nothing is written twice.
void ReadVertices(const FPrimitiveViews& Views, const FGltfTransform& Transform, FCorvaneGlbMeshSection& Section, FBoundsBuilder& OutBounds)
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

bool DecodeGlbPrimitive(FParseContext& Context, const FJson& Primitive, const FGltfTransform& Transform)
{
    const FJson* Attributes = Primitive.is_object() ? FindObject(Primitive, "attributes") : nullptr;
    if (!Attributes || !HasField(*Attributes, "POSITION")) return true;

    FPrimitiveViews Views(Context.File);
    if (!ResolveGlbAccessor(Context.Root, ToIndex(GetNumber(*Attributes, "POSITION", -1.0)), Context.Bin, Context.BinLength, Views.Positions, Context.Error)) return false;
    if (Views.Positions.Components < 3) return false;
    const int64 VertexCount = Views.Positions.Count;

    ResolveOptional(Context, *Attributes, "NORMAL", VertexCount, 3, Views.Normals);
    ResolveOptional(Context, *Attributes, "TEXCOORD_0", VertexCount, 2, Views.UVs);
    ResolveOptional(Context, *Attributes, "TANGENT", VertexCount, 4, Views.Tangents);

    FCorvaneGlbMeshSection Section;
    const double Material = GetNumber(Primitive, "material", 0.0);
    Section.MaterialIndex = Material >= 0.0 ? std::max(ToIndex(Material), 0) : 0;

    if (Context.Result.TotalVertices + VertexCount > Context.Limits.MaxVertices) return Context.Error = ErrorVertexCap, false;
    const ETriangles Triangles = ReadTriangles(Context, Primitive, VertexCount, Transform.IsMirrored(), Views.Indices, Section.Triangles);
    if (Triangles == ETriangles::Failed) return false;
    Views.Release(Views.Indices);
    if (Triangles == ETriangles::NotTriangles || Section.Triangles.IsEmpty()) return true;
    if (Context.Result.TotalTriangles + Section.Triangles.Num() / 3 > Context.Limits.MaxTriangles) return Context.Error = ErrorTriangleCap, false;

    FBoundsBuilder Bounds;
    ReadVertices(Views, Transform, Section, Bounds);
    if (Views.Normals.Data && Views.Tangents.Data)
        OrthonormalizeGivenTangents(Section);
    else
        ComputeNormalsAndTangents(Section, Context.BitangentScratch);

    const int32 N = Section.Vertices.Num();
    const int32 IndexCount = Section.Triangles.Num();
    if (N < 3 || IndexCount < 3 || IndexCount % 3 != 0 || Section.Normals.Num() != N || Section.UV0.Num() != N || Section.Tangents.Num() != N)
        return Context.Error = ErrorGeometry, false;

    ExtendBounds(Context.Result, Bounds);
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

// The whole parse over the file's bytes; File, when set, is the mapping they live in.
bool ParseGlbContainer(const uint8* Bytes, int64 Size, const FCorvaneGlbMappedFile* File, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError,
                       const FCorvaneGlbParseLimits& Limits)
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
    if (File) File->Release(Chunks.Json, Chunks.JsonLength);
    const FJson* Meshes = FindArray(Root, "meshes");
    if (!Meshes || Meshes->empty()) return OutError = ErrorNoMeshes, false;

    auto Result = MakeShared<FCorvaneGlbMeshData>();
    const FJson* Materials = FindArray(Root, "materials");
    Result->MaterialCount = Materials ? int32(Materials->size()) : 0;
    FParseContext Context{Root, Chunks.Bin, Chunks.BinLength, File, Limits, *Result, OutError, FindArray(Root, "nodes"), Meshes, {}, false, {}};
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
} // namespace

bool ParseGlbBytes(const uint8* Bytes, int64 Size, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits)
{
    return ParseGlbContainer(Bytes, Size, nullptr, OutData, OutError, Limits);
}

bool ParseGlbFile(const FString& Path, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError)
{
    FCorvaneGlbMappedFile File;
    if (!File.Open(Path, 28, MaxGlbFileBytes))
    {
        OutData.reset();
        OutError = ErrorUnreadable;
        return false;
    }
    return ParseGlbContainer(File.GetData(), File.GetSize(), &File, OutData, OutError, {});
}
} // namespace CorvaneGlb
