// Sections: accessors, transforms, primitives, scene walk.
#include "Gltf/GltfMeshBuilder.h"

#include "Assets/GltfComponent.h"
#include "Assets/GltfTransform.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace Vastrel::Gltf
{
namespace
{
// ------------------------------------------------------------------------------------------------ accessors

// An accessor resolved to bytes inside its buffer; every range was checked in unsigned 64 bits.
struct FAccessorView
{
    // Points at the first element inside the model's own buffer, so a view must not outlive the
    // model.
    const uint8* Data = nullptr;
    int64 Count = 0;
    int32 ComponentType = 0;
    int32 Components = 0;
    // Bytes from one element's start to the next; more than the element's size when attributes are
    // interleaved.
    int64 Stride = 0;
    bool bNormalized = false;
};

// Follows accessor, buffer view and buffer, checking each index before use. OutView is written
// only on success, and each failure sets OutError.
bool ResolveAccessor(const tinygltf::Model& Model, int32 Index, FAccessorView& OutView, FString& OutError)
{
    if (Index < 0 || Index >= int32(Model.accessors.size())) return OutError = FString("An accessor index is out of range."), false;
    const tinygltf::Accessor& Accessor = Model.accessors[size_t(Index)];
    if (Accessor.sparse.isSparse) return OutError = FString("Sparse accessors are not supported."), false;
    if (Accessor.bufferView < 0 || Accessor.bufferView >= int32(Model.bufferViews.size())) return OutError = FString("An accessor has no buffer view."), false;
    const tinygltf::BufferView& View = Model.bufferViews[size_t(Accessor.bufferView)];
    if (View.buffer < 0 || View.buffer >= int32(Model.buffers.size())) return OutError = FString("A buffer view names no buffer."), false;
    const std::vector<unsigned char>& Buffer = Model.buffers[size_t(View.buffer)].data;

    const int32 ComponentSize = tinygltf::GetComponentSizeInBytes(uint32_t(Accessor.componentType));
    const int32 Components = tinygltf::GetNumComponentsInType(uint32_t(Accessor.type));
    // Unknown types give sizes that are not positive, so they are refused before the casts to
    // unsigned. Refusing a zero count also keeps the count - 1 below from wrapping.
    if (ComponentSize <= 0 || Components <= 0 || Accessor.count == 0) return OutError = FString("An accessor layout is unsupported."), false;
    const uint64 ElementSize = uint64(ComponentSize) * uint64(Components);
    // A byteStride of 0 means tightly packed: three floats then step by 12 bytes.
    const uint64 Stride = View.byteStride ? uint64(View.byteStride) : ElementSize;
    if (Stride < ElementSize) return OutError = FString("An accessor layout is unsupported."), false;

    // Offsets and lengths are unsigned file values: every sum is checked for wrapping, every end against the
    // buffer, so no offset can point before or past it.
    uint64 Span = 0, Start = 0, AccessorEnd = 0, ViewEnd = 0, End = 0;
    // The last element needs its own size, not a full stride: 10 elements of 12 bytes at stride 16
    // span 9 * 16 + 12 = 156. With a view offset of 100 and an accessor offset of 4, Start is 104
    // and End is 260, while AccessorEnd, 160, must fit the view's length.
    const bool bOverflow = __builtin_mul_overflow(uint64(Accessor.count) - 1, Stride, &Span) || __builtin_add_overflow(Span, ElementSize, &Span)
        || __builtin_add_overflow(uint64(Accessor.byteOffset), Span, &AccessorEnd) || __builtin_add_overflow(uint64(View.byteOffset), uint64(View.byteLength), &ViewEnd)
        || __builtin_add_overflow(uint64(View.byteOffset), uint64(Accessor.byteOffset), &Start) || __builtin_add_overflow(Start, Span, &End);
    if (bOverflow || AccessorEnd > uint64(View.byteLength) || ViewEnd > uint64(Buffer.size()) || End > uint64(Buffer.size()))
        return OutError = FString("An accessor reaches past its buffer."), false;
    OutView = {Buffer.data() + Start, int64(Accessor.count), Accessor.componentType, Components, int64(Stride), Accessor.normalized};
    return true;
}

// Does no range check: Element must be below Count and Component below Components. For floats at
// stride 12, element 2, component 1 lies at byte 2 * 12 + 4 = 28.
double ReadValue(const FAccessorView& View, int64 Element, int32 Component)
{
    return ReadGltfComponent(View.Data + View.Stride * Element + int64(GetGltfComponentSize(View.ComponentType)) * Component, View.ComponentType, View.bNormalized);
}

// ------------------------------------------------------------------------------------------------ transforms

FGltfMatrix LocalMatrix(const tinygltf::Node& Node)
{
    // A full matrix takes precedence; translation, rotation and scale are then not read.
    if (Node.matrix.size() == 16)
    {
        FGltfMatrix Matrix;
        std::copy(Node.matrix.begin(), Node.matrix.end(), Matrix.begin());
        return Matrix;
    }
    // Parts the node leaves out keep their identity value; the rotation is a quaternion with w
    // last, so (0, 0, 0, 1) turns nothing.
    double T[3] = {0, 0, 0}, R[4] = {0, 0, 0, 1}, S[3] = {1, 1, 1};
    if (Node.translation.size() >= 3) std::copy(Node.translation.begin(), Node.translation.begin() + 3, T);
    if (Node.rotation.size() >= 4) std::copy(Node.rotation.begin(), Node.rotation.begin() + 4, R);
    if (Node.scale.size() >= 3) std::copy(Node.scale.begin(), Node.scale.begin() + 3, S);
    return FGltfTransform::FromTranslationRotationScale(T, R, S);
}

// ------------------------------------------------------------------------------------------------ primitives

struct FBuildContext
{
    const tinygltf::Model& Model;
    const FMeshBuildLimits& Limits;
    FGltfMeshData& Data;
    FString& Error;
    // One flag per node, set on entry by VisitNode. It stays empty for a model without nodes,
    // which is never walked.
    std::vector<bool> Visited;
    // Set during the scene walk to stop it; Error then holds the reason.
    bool bFailed = false;
};

// uv' = translation x rotation x scale x uv, as KHR_texture_transform defines it.
struct FUvTransform
{
    double Offset[2] = {0, 0};
    double Rotation = 0;
    double Scale[2] = {1, 1};

    FVector2D Apply(double U, double V) const
    {
        const double Su = U * Scale[0], Sv = V * Scale[1];
        const double Cos = std::cos(Rotation), Sin = std::sin(Rotation);
        // The offset is added last, so it is neither scaled nor rotated. With a quarter turn, unit
        // scale and no offset, (1, 0) becomes (0, -1).
        return FVector2D(Cos * Su + Sin * Sv + Offset[0], -Sin * Su + Cos * Sv + Offset[1]);
    }
};

// Reads the transform of the base color texture alone, since its result is baked into the one UV
// set the mesh keeps. A missing material or extension gives the identity.
FUvTransform BaseColorUvTransform(const tinygltf::Model& Model, int32 MaterialIndex)
{
    FUvTransform Transform;
    if (MaterialIndex < 0 || MaterialIndex >= int32(Model.materials.size())) return Transform;
    const auto& Extensions = Model.materials[size_t(MaterialIndex)].pbrMetallicRoughness.baseColorTexture.extensions;
    const auto Found = Extensions.find("KHR_texture_transform");
    if (Found == Extensions.end() || !Found->second.IsObject()) return Transform;
    const tinygltf::Value& Ext = Found->second;
    // Falls back per component: an offset of ["a", 0.5] reads as (0, 0.5).
    const auto Number = [](const tinygltf::Value& Value, double Fallback) { return Value.IsNumber() ? Value.GetNumberAsDouble() : Fallback; };
    if (Ext.Get("offset").IsArray() && Ext.Get("offset").ArrayLen() >= 2)
        for (int Axis = 0; Axis < 2; ++Axis) Transform.Offset[Axis] = Number(Ext.Get("offset").Get(Axis), 0.0);
    if (Ext.Get("scale").IsArray() && Ext.Get("scale").ArrayLen() >= 2)
        for (int Axis = 0; Axis < 2; ++Axis) Transform.Scale[Axis] = Number(Ext.Get("scale").Get(Axis), 1.0);
    Transform.Rotation = Number(Ext.Get("rotation"), 0.0);
    return Transform;
}

// A missing, unreadable, too narrow or wrongly counted attribute gives false, and its error is
// dropped because AddPrimitive has a substitute for it. OutView may be filled even then, so
// callers must go by the result.
bool ReadOptional(const FBuildContext& Context, const tinygltf::Primitive& Primitive, const char* Name, int64 Count, int32 MinComponents, FAccessorView& OutView)
{
    const auto Found = Primitive.attributes.find(Name);
    FString Ignored;
    return Found != Primitive.attributes.end() && ResolveAccessor(Context.Model, Found->second, OutView, Ignored) && OutView.Count == Count && OutView.Components >= MinComponents;
}

// Triangles Mode can make of Count indices before any is dropped; 0 for modes without triangles.
int64 CountTriangleSlots(int Mode, int64 Count)
{
    // Seven indices make 2 separate triangles, with one index left over, but 5 triangles as a
    // strip or fan.
    if (Mode == TINYGLTF_MODE_TRIANGLES) return Count / 3;
    if (Mode == TINYGLTF_MODE_TRIANGLE_STRIP || Mode == TINYGLTF_MODE_TRIANGLE_FAN) return std::max<int64>(Count - 2, 0);
    return 0;
}

// The cap is checked on the triangles the indices can make, before the index list or the triangles exist.
bool ReadIndices(FBuildContext& Context, const tinygltf::Primitive& Primitive, int Mode, int64 VertexCount, std::vector<int64>& OutIndices)
{
    // Adds the triangles already stored to those this primitive could make. With a cap of 1000 and
    // 900 stored, a strip of 102 indices just fits and one of 103 is refused, even if some of its
    // triangles would be dropped later.
    const auto WithinCap = [&Context, Mode](int64 Count) {
        return int64(Context.Data.Indices.Num()) / 3 + CountTriangleSlots(Mode, Count) <= Context.Limits.MaxTriangles;
    };
    const char* const TooMany = "The model has more triangles than the importer reads.";
    if (Primitive.indices < 0)
    {
        // Without an index accessor the vertices are used in file order, so the vertex count
        // stands in for the index count.
        if (!WithinCap(VertexCount)) return Context.Error = FString(TooMany), false;
        OutIndices.resize(size_t(VertexCount));
        for (int64 Index = 0; Index < VertexCount; ++Index) OutIndices[size_t(Index)] = Index;
        return true;
    }
    FAccessorView View;
    if (!ResolveAccessor(Context.Model, Primitive.indices, View, Context.Error)) return false;
    if (View.Components != 1 || View.ComponentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return Context.Error = FString("Triangle indices are not integers."), false;
    if (!WithinCap(View.Count)) return Context.Error = FString(TooMany), false;
    OutIndices.resize(size_t(View.Count));
    for (int64 Index = 0; Index < View.Count; ++Index)
    {
        const double Value = ReadValue(View, Index, 0);
        // A double holds any 32-bit index exactly, and the range is tested before the cast. An
        // index that names no vertex becomes -1, which AssembleTriangles drops with its triangle.
        OutIndices[size_t(Index)] = Value >= 0.0 && Value < double(VertexCount) ? int64(Value) : -1;
    }
    return true;
}

// Triangles by mode; degenerate ones and ones with an index that is not a vertex are dropped.
std::vector<uint32> AssembleTriangles(int Mode, const std::vector<int64>& I, bool bMirrored)
{
    std::vector<uint32> Out;
    const int64 N = int64(I.size());
    const auto Emit = [&](int64 A, int64 B, int64 C) {
        if (A < 0 || B < 0 || C < 0 || A == B || B == C || A == C) return;
        // A mirroring transform turns triangles inside out, so two corners are swapped to restore
        // the facing: (0, 1, 2) is stored as (0, 2, 1).
        Out.insert(Out.end(), {uint32(A), uint32(bMirrored ? C : B), uint32(bMirrored ? B : C)});
    };
    // Leftover indices of a list are ignored. A strip reverses its winding at each step, so odd
    // triangles swap their first two corners: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3). A fan over
    // the same indices gives (0, 1, 2) and (0, 2, 3).
    if (Mode == TINYGLTF_MODE_TRIANGLES)
        for (int64 K = 0; K + 2 < N; K += 3) Emit(I[K], I[K + 1], I[K + 2]);
    else if (Mode == TINYGLTF_MODE_TRIANGLE_STRIP)
        for (int64 K = 0; K + 2 < N; ++K) K % 2 == 0 ? Emit(I[K], I[K + 1], I[K + 2]) : Emit(I[K + 1], I[K], I[K + 2]);
    else if (Mode == TINYGLTF_MODE_TRIANGLE_FAN)
        for (int64 K = 0; K + 2 < N; ++K) Emit(I[0], I[K + 1], I[K + 2]);
    return Out;
}

// Every face adds its unit normal once to its three corners, whatever its area.
void ComputeNormals(FGltfMeshData& Data, int32 FirstVertex, const std::vector<uint32>& Triangles)
{
    // Needs the normals from FirstVertex on to be zero, as AddPrimitive leaves them, because faces
    // are summed into them. Triangles holds indices local to the primitive, hence the added
    // FirstVertex.
    for (size_t Corner = 0; Corner + 2 < Triangles.size(); Corner += 3)
    {
        const int32 A = FirstVertex + int32(Triangles[Corner]), B = FirstVertex + int32(Triangles[Corner + 1]), C = FirstVertex + int32(Triangles[Corner + 2]);
        const FVector Face = ((Data.Positions[B] - Data.Positions[A]) ^ (Data.Positions[C] - Data.Positions[A])).GetSafeNormal(1e-8);
        Data.Normals[A] += Face;
        Data.Normals[B] += Face;
        Data.Normals[C] += Face;
    }
    for (int32 Index = FirstVertex; Index < Data.Normals.Num(); ++Index)
    {
        const FVector N = Data.Normals[Index].GetSafeNormal(1e-8);
        // A vertex used by no triangle, or one whose faces cancel out, has no direction of its own
        // and gets +Z.
        Data.Normals[Index] = N.IsNearlyZero(1e-4) ? FVector(0, 0, 1) : N;
    }
}

FVector4 FallbackTangent(const FVector& Normal)
{
    // The cross product with Normal gives a perpendicular direction but vanishes when the two are
    // parallel, so normals close to the Z axis use Y instead. Normal (1, 0, 0) gives tangent (0,
    // 1, 0), and (0, 0, 1) gives (1, 0, 0).
    const FVector Axis = std::fabs(Normal.Z) >= 0.99 ? FVector(0, 1, 0) : FVector(0, 0, 1);
    return FVector4((Axis ^ Normal).GetSafeNormal(1e-8), 1.0);
}

// Appends one primitive as vertices, indices and a section. True also covers a primitive that is
// skipped for having no positions or no triangles; false ends the import with Error set. Each
// check comes before the first append, so a skipped or refused primitive leaves Data unchanged.
bool AddPrimitive(FBuildContext& Context, const tinygltf::Primitive& Primitive, const FGltfTransform& Transform)
{
    const auto Position = Primitive.attributes.find("POSITION");
    if (Position == Primitive.attributes.end()) return true;
    FAccessorView Positions;
    if (!ResolveAccessor(Context.Model, Position->second, Positions, Context.Error)) return false;
    if (Positions.Components < 3) return Context.Error = FString("Positions have fewer than three components."), false;
    const int64 Count = Positions.Count;
    if (Context.Data.Positions.Num() + Count > Context.Limits.MaxVertices) return Context.Error = FString("The model has more vertices than the importer reads."), false;

    // NameMaterialSlots makes a slot for each index up to the highest one used, so a huge index
    // would create a huge list. With 3 materials and a limit of 10, index 9 passes and 10 is
    // refused.
    if (Primitive.material >= std::max<int64>(int64(Context.Model.materials.size()), Context.Limits.MaxMaterialSlots))
        return Context.Error = FString("A primitive names a material index past the material slots the importer reads."), false;

    // A negative mode means none was given, and glTF's default is triangles.
    const int Mode = Primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : Primitive.mode;
    std::vector<int64> Indices;
    if (!ReadIndices(Context, Primitive, Mode, Count, Indices)) return false;
    const std::vector<uint32> Triangles = AssembleTriangles(Mode, Indices, Transform.IsMirrored());
    // Points and lines end here, before any of their vertices are stored.
    if (Triangles.empty()) return true;

    FAccessorView Normals, UVs, Tangents;
    const bool bNormals = ReadOptional(Context, Primitive, "NORMAL", Count, 3, Normals);
    const bool bUVs = ReadOptional(Context, Primitive, "TEXCOORD_0", Count, 2, UVs);
    // File tangents are used only along with file normals, as they need not be perpendicular to
    // computed ones.
    const bool bTangents = bNormals && ReadOptional(Context, Primitive, "TANGENT", Count, 4, Tangents);
    const FUvTransform UvTransform = BaseColorUvTransform(Context.Model, Primitive.material);

    FGltfMeshData& Data = Context.Data;
    // Taken before the vertices are appended; it turns the primitive's own indices into indices of
    // the whole mesh.
    const int32 First = Data.Positions.Num();
    for (int64 Index = 0; Index < Count; ++Index)
    {
        const FVector P = Transform.TransformPoint(ReadValue(Positions, Index, 0), ReadValue(Positions, Index, 1), ReadValue(Positions, Index, 2));
        Data.Positions.Add(P);
        Data.Bounds += P;
        // The zero is the starting sum that ComputeNormals adds to.
        Data.Normals.Add(bNormals ? Transform.TransformNormal(ReadValue(Normals, Index, 0), ReadValue(Normals, Index, 1), ReadValue(Normals, Index, 2)) : FVector(0, 0, 0));
        Data.UV0.Add(bUVs ? UvTransform.Apply(ReadValue(UVs, Index, 0), ReadValue(UVs, Index, 1)) : FVector2D(0, 0));
        if (bTangents)
        {
            // Mirroring flips the handedness kept in the fourth component: a w of 1 becomes -1
            // under a mirrored transform and stays 1 otherwise.
            const double Sign = (ReadValue(Tangents, Index, 3) >= 0.0) != Transform.IsMirrored() ? 1.0 : -1.0;
            Data.Tangents.Add(FVector4(Transform.TransformDirection(ReadValue(Tangents, Index, 0), ReadValue(Tangents, Index, 1), ReadValue(Tangents, Index, 2)), Sign));
        }
    }
    // Normals must be final before the fallback tangents are derived from them.
    if (!bNormals) ComputeNormals(Data, First, Triangles);
    if (!bTangents)
        for (int32 Index = First; Index < Data.Positions.Num(); ++Index) Data.Tangents.Add(FallbackTangent(Data.Normals[Index]));

    FGltfMeshSection Section;
    // A primitive without a material has index -1 and goes to slot 0, which NameMaterialSlots
    // always creates.
    Section.MaterialIndex = std::max(Primitive.material, 0);
    Section.FirstIndex = Data.Indices.Num();
    Section.NumTriangles = int32(Triangles.size() / 3);
    // With First at 100, the primitive's corner 2 is stored as 102.
    for (const uint32 Corner : Triangles) Data.Indices.Add(uint32(First) + Corner);
    Data.Sections.Add(Section);
    return true;
}

// A collision node's points, kept as one convex hull; its triangles (if any) do not matter.
bool AddConvexHull(FBuildContext& Context, const tinygltf::Mesh& Mesh, const FGltfTransform& Transform)
{
    // Points of all the mesh's primitives are gathered into a single hull, in world space.
    TArray<FVector> Points;
    for (const tinygltf::Primitive& Primitive : Mesh.primitives)
    {
        const auto Position = Primitive.attributes.find("POSITION");
        if (Position == Primitive.attributes.end()) continue;
        FAccessorView Positions;
        if (!ResolveAccessor(Context.Model, Position->second, Positions, Context.Error)) return false;
        if (Positions.Components < 3) return Context.Error = FString("Positions have fewer than three components."), false;
        // Counts the render vertices stored so far plus the points gathered for this hull.
        if (Context.Data.Positions.Num() + Points.Num() + Positions.Count > Context.Limits.MaxVertices)
            return Context.Error = FString("The model has more vertices than the importer reads."), false;
        for (int64 Index = 0; Index < Positions.Count; ++Index)
            Points.Add(Transform.TransformPoint(ReadValue(Positions, Index, 0), ReadValue(Positions, Index, 1), ReadValue(Positions, Index, 2)));
    }
    // Fewer than four points cannot enclose a volume, so such a hull is left out without an error.
    if (Points.Num() >= 4) Context.Data.ConvexHulls.Add(std::move(Points));
    return true;
}

bool IsCollisionNode(const tinygltf::Node& Node)
{
    // Searching backwards from position 0 tests the prefix alone: "UCX_Box" matches, "Box_UCX_"
    // does not.
    return Node.name.rfind("UCX_", 0) == 0;
}

// ------------------------------------------------------------------------------------------------ scene walk

void VisitNode(FBuildContext& Context, int32 NodeIndex, const FGltfMatrix& Parent, int32 Depth)
{
    const auto& Nodes = Context.Model.nodes;
    // A bad child index is passed over rather than failing the model. The visited flag ends
    // cycles, and a node listed under two parents is built once, under the one reached first.
    if (Context.bFailed || NodeIndex < 0 || NodeIndex >= int32(Nodes.size()) || Context.Visited[size_t(NodeIndex)]) return;
    Context.Visited[size_t(NodeIndex)] = true;
    // Bounds the recursion, so a long chain of nodes cannot exhaust the stack. Roots have depth 0,
    // so a limit of 2 allows three levels.
    if (Depth > Context.Limits.MaxNodeDepth)
    {
        Context.Error = FString("The node hierarchy is nested too deeply.");
        Context.bFailed = true;
        return;
    }
    const tinygltf::Node& Node = Nodes[size_t(NodeIndex)];
    // The order of the product matters: the node's own matrix first, then its parent's. Children
    // receive the result as their Parent.
    const FGltfMatrix World = FGltfTransform::Multiply(LocalMatrix(Node), Parent);
    // Skinned meshes are characters, not props: only static meshes are imported.
    if (Node.mesh >= 0 && Node.mesh < int32(Context.Model.meshes.size()) && Node.skin < 0)
    {
        const FGltfTransform Transform(World);
        const tinygltf::Mesh& Mesh = Context.Model.meshes[size_t(Node.mesh)];
        // A collision node adds a hull and no visible geometry.
        if (IsCollisionNode(Node))
        {
            if (!AddConvexHull(Context, Mesh, Transform)) Context.bFailed = true;
        }
        else
        {
            for (const tinygltf::Primitive& Primitive : Mesh.primitives)
                if (!AddPrimitive(Context, Primitive, Transform))
                {
                    Context.bFailed = true;
                    return;
                }
        }
        if (Context.bFailed) return;
    }
    // Reached also for nodes with no mesh or a skinned one, so static meshes below them are still
    // found.
    for (const int Child : Node.children) VisitNode(Context, Child, World, Depth + 1);
}

std::vector<int32> RootNodes(const tinygltf::Model& Model)
{
    // An unset default scene is negative and falls back to the first scene.
    const int32 Scene = Model.defaultScene >= 0 ? Model.defaultScene : 0;
    if (Scene < int32(Model.scenes.size()) && !Model.scenes[size_t(Scene)].nodes.empty())
        return std::vector<int32>(Model.scenes[size_t(Scene)].nodes.begin(), Model.scenes[size_t(Scene)].nodes.end());
    // With no usable scene, the roots are the nodes that nobody lists as a child: if node 0 has
    // child 1 and node 2 stands alone, they are 0 and 2. Nodes that form a closed cycle yield no
    // root.
    std::vector<bool> bIsChild(Model.nodes.size(), false);
    for (const tinygltf::Node& Node : Model.nodes)
        for (const int Child : Node.children)
            if (Child >= 0 && Child < int32(Model.nodes.size())) bIsChild[size_t(Child)] = true;
    std::vector<int32> Roots;
    for (size_t Index = 0; Index < Model.nodes.size(); ++Index)
        if (!bIsChild[Index]) Roots.push_back(int32(Index));
    return Roots;
}

void NameMaterialSlots(const tinygltf::Model& Model, FGltfMeshData& Data)
{
    // There is at least one slot, for primitives without a material. Two materials and a section
    // using index 4 give five slots, the last three named Material_2 to Material_4, so each
    // section's index has a slot.
    int32 SlotCount = std::max<int32>(int32(Model.materials.size()), 1);
    for (const FGltfMeshSection& Section : Data.Sections) SlotCount = std::max(SlotCount, Section.MaterialIndex + 1);
    for (int32 Slot = 0; Slot < SlotCount; ++Slot)
    {
        const bool bNamed = Slot < int32(Model.materials.size()) && !Model.materials[size_t(Slot)].name.empty();
        Data.MaterialSlotNames.Add(bNamed ? FString(Model.materials[size_t(Slot)].name) : FString::Printf("Material_%d", Slot));
    }
}
} // namespace

// Clears OutData first, so earlier contents are lost; after a failure it may hold part of the
// model and should not be used.
bool BuildMeshData(const tinygltf::Model& Model, FGltfMeshData& OutData, FString& OutError, const FMeshBuildLimits& Limits)
{
    OutData = FGltfMeshData();
    FBuildContext Context{Model, Limits, OutData, OutError, {}, false};
    if (Model.nodes.empty())
    {
        // Without nodes there are no transforms to apply, so each mesh is added once where it
        // stands. Collision is recognised by node name, so no hulls arise here.
        const FGltfTransform Transform(FGltfTransform::Identity());
        for (const tinygltf::Mesh& Mesh : Model.meshes)
            for (const tinygltf::Primitive& Primitive : Mesh.primitives)
                if (!AddPrimitive(Context, Primitive, Transform)) return false;
    }
    else
    {
        // Sized before the walk, because VisitNode indexes it directly.
        Context.Visited.assign(Model.nodes.size(), false);
        for (const int32 Root : RootNodes(Model))
        {
            VisitNode(Context, Root, FGltfTransform::Identity(), 0);
            if (Context.bFailed) return false;
        }
    }
    // Hulls do not count as geometry: a model with nothing but collision nodes fails here.
    if (OutData.Sections.IsEmpty()) return OutError = FString("The model has no static triangle mesh."), false;
    // Runs after the walk because the slot count depends on the finished sections.
    NameMaterialSlots(Model, OutData);
    return true;
}
} // namespace Vastrel::Gltf
