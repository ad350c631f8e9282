/*
 * Turns the bytes of a GLB into values the engine's skeletons and clips can use. ReadFile supplies
 * the bytes, ParseGlb turns them into a tinygltf model, and the remaining functions convert data
 * taken from such a model. Transforms pass through one axis and unit conversion, accessors come
 * out as flat arrays of doubles, and OrderBones derives the bone order from the parents
 * FindParents gives. No state is kept between calls. A failed file load or parse is logged here,
 * while a failed accessor read only returns false.
 */
#include "GltfSkinReader.h"

#include "AnimationLog.h"
#include "Core/FileHelper.h"
#include "GltfFormat/DracoPrimitiveCheck.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace GltfSkin
{
namespace
{
// Images are not needed for skins or clips; skip their decoding.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; }

// Copies through memcpy because the data may not be aligned for its type. A component type without
// a case reads as 0.
double ReadComponent(const unsigned char* Data, int ComponentType, bool bNormalized)
{
    switch (ComponentType)
    {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: { float V; std::memcpy(&V, Data, 4); return V; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: { const uint8 V = *Data; return bNormalized ? V / 255.0 : V; }
    // Signed types have one more negative value than positive ones: -128 / 127 is about -1.008, so
    // the result is clamped to -1.
    case TINYGLTF_COMPONENT_TYPE_BYTE: { int8 V; std::memcpy(&V, Data, 1); return bNormalized ? std::max(V / 127.0, -1.0) : V; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16 V; std::memcpy(&V, Data, 2); return bNormalized ? V / 65535.0 : V; }
    case TINYGLTF_COMPONENT_TYPE_SHORT: { int16 V; std::memcpy(&V, Data, 2); return bNormalized ? std::max(V / 32767.0, -1.0) : V; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32 V; std::memcpy(&V, Data, 4); return V; }
    default: return 0.0;
    }
}
// The rotation whose rotated X, Y and Z axes are the given unit vectors (rows of a row-vector matrix).
FQuat QuatFromAxes(const FVector (&A)[3])
{
    // m[i][j] of the column-vector matrix is A[j][i]; the largest of w, x, y, z is found first for precision.
    const double Trace = A[0][0] + A[1][1] + A[2][2];
    // W is the large component here. The identity has a trace of 3, so S is 0.5 / 2 = 0.25 and W
    // is 0.25 / 0.25 = 1.
    if (Trace > 0.0)
    {
        const double S = 0.5 / std::sqrt(Trace + 1.0);
        return FQuat((A[1][2] - A[2][1]) * S, (A[2][0] - A[0][2]) * S, (A[0][1] - A[1][0]) * S, 0.25 / S).GetNormalized();
    }
    // With W small, the largest diagonal entry names the largest component, which keeps the
    // divisor S away from zero. A half turn about X has the diagonal (1, -1, -1): S is 2 * sqrt(4)
    // = 4, X becomes 1 and the rest 0.
    if (A[0][0] > A[1][1] && A[0][0] > A[2][2])
    {
        const double S = 2.0 * std::sqrt(1.0 + A[0][0] - A[1][1] - A[2][2]);
        return FQuat(0.25 * S, (A[1][0] + A[0][1]) / S, (A[2][0] + A[0][2]) / S, (A[1][2] - A[2][1]) / S).GetNormalized();
    }
    if (A[1][1] > A[2][2])
    {
        const double S = 2.0 * std::sqrt(1.0 + A[1][1] - A[0][0] - A[2][2]);
        return FQuat((A[1][0] + A[0][1]) / S, 0.25 * S, (A[2][1] + A[1][2]) / S, (A[2][0] - A[0][2]) / S).GetNormalized();
    }
    const double S = 2.0 * std::sqrt(1.0 + A[2][2] - A[0][0] - A[1][1]);
    return FQuat((A[2][0] + A[0][2]) / S, (A[2][1] + A[1][2]) / S, 0.25 * S, (A[0][1] - A[1][0]) / S).GetNormalized();
}
} // namespace

bool ParseGlb(const TArray<uint8>& Bytes, const FString& SourceName, tinygltf::Model& OutModel)
{
    tinygltf::TinyGLTF Loader;
    Loader.SetImageLoader(&IgnoreImage, nullptr);
    std::string Error, Warning;
    // Draco primitives are decoded inside tinygltf's load, so their declared sizes are checked before it.
    FString Reason;
    // The order matters: each test runs only if the one before passed. Empty input leaves both
    // Reason and Error blank, which is how the message below falls back to "empty file".
    const bool bRead = !Bytes.IsEmpty() && Vastrel::Gltf::CheckDracoPrimitives(Bytes, {}, Reason)
        && Loader.LoadBinaryFromMemory(&OutModel, &Error, &Warning, Bytes.GetData(), static_cast<unsigned int>(Bytes.Num()));
    if (!bRead)
    {
        if (Reason.IsEmpty()) Reason = Error.empty() ? FString("empty file") : FString(Error);
        VASTREL_LOG(LogAnimation, Warning, "%s is not a readable GLB: %s", SourceName, Reason);
        return false;
    }
    return true;
}

bool ReadFile(const FString& FilePath, TArray<uint8>& OutBytes)
{
    if (FFileHelper::LoadFileToArray(OutBytes, FilePath)) return true;
    VASTREL_LOG(LogAnimation, Warning, "Cannot read %s", FilePath);
    return false;
}

// --- axes and units

FVector ToEngineLocation(const double* Xyz) { return FVector(Xyz[0], Xyz[2], Xyz[1]) * 100.0; }
// Scale factors are ratios, so they swap axes like a location but take no factor of 100.
FVector ToEngineScale(const double* Xyz) { return FVector(Xyz[0], Xyz[2], Xyz[1]); }
// Swapping two axes is a mirror: the rotation axis maps as a pseudovector, -(x, z, y), the angle stays.
FQuat ToEngineRotation(const double* Xyzw) { return FQuat(-Xyzw[0], -Xyzw[2], -Xyzw[1], Xyzw[3]).GetNormalized(); }

// Swaps both rows and columns, so the matrix takes and gives engine axes. Only the translation row
// is scaled: a glTF translation of (1, 2, 3), at elements 12 to 14, becomes (100, 300, 200).
FMatrix ToEngineMatrix(const double* ColumnMajor)
{
    // Column j of the glTF matrix is the image of axis j, which is row j in the engine's row-vector form.
    static constexpr int Swap[4] = {0, 2, 1, 3};
    FMatrix Result;
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column)
            Result.M[Row][Column] = ColumnMajor[Swap[Row] * 4 + Swap[Column]] * (Row == 3 && Column < 3 ? 100.0 : 1.0);
    return Result;
}

FTransform NodeLocalTransform(const tinygltf::Node& Node)
{
    // A full matrix wins over separate translation, rotation and scale. Without one, each part
    // that is absent keeps the default of FTransform.
    if (Node.matrix.size() == 16)
    {
        const FMatrix M = ToEngineMatrix(Node.matrix.data());
        FVector Axes[3];
        FVector Scale;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            // Each of the first three rows is the image of one axis. Its length is that axis's
            // scale, and dividing the length out leaves the unit axes QuatFromAxes needs.
            Axes[Axis] = FVector(M.M[Axis][0], M.M[Axis][1], M.M[Axis][2]);
            Scale[Axis] = Axes[Axis].Size();
        }
        const FVector Units[3] = {Axes[0].GetSafeNormal(), Axes[1].GetSafeNormal(), Axes[2].GetSafeNormal()};
        return FTransform(QuatFromAxes(Units), M.GetOrigin(), Scale);
    }
    FTransform Local;
    if (Node.translation.size() == 3) Local.SetTranslation(ToEngineLocation(Node.translation.data()));
    if (Node.rotation.size() == 4) Local.SetRotation(ToEngineRotation(Node.rotation.data()));
    if (Node.scale.size() == 3) Local.SetScale3D(ToEngineScale(Node.scale.data()));
    return Local;
}

// --- accessors

bool ReadAccessor(const tinygltf::Model& Model, int AccessorIndex, int Components, std::vector<double>& OutValues)
{
    // Every index in the chain from accessor to view to buffer comes from the file, so each is
    // checked before use. OutValues is untouched on all the failure paths.
    if (AccessorIndex < 0 || AccessorIndex >= int(Model.accessors.size())) return false;
    const tinygltf::Accessor& Accessor = Model.accessors[size_t(AccessorIndex)];
    if (Accessor.sparse.isSparse || tinygltf::GetNumComponentsInType(uint32(Accessor.type)) != Components) return false;
    if (Accessor.bufferView < 0 || Accessor.bufferView >= int(Model.bufferViews.size())) return false;
    const tinygltf::BufferView& View = Model.bufferViews[size_t(Accessor.bufferView)];
    if (View.buffer < 0 || View.buffer >= int(Model.buffers.size())) return false;
    const std::vector<unsigned char>& Buffer = Model.buffers[size_t(View.buffer)].data;
    const int ComponentSize = tinygltf::GetComponentSizeInBytes(uint32(Accessor.componentType));
    const int Stride = Accessor.ByteStride(View);
    if (ComponentSize <= 0 || Stride <= 0) return false;
    const size_t Start = View.byteOffset + Accessor.byteOffset;
    const size_t ElementSize = size_t(ComponentSize) * size_t(Components);
    // The last element needs only its own bytes, not a whole stride: three float triples at stride
    // 16 take 2 * 16 + 12 = 44 bytes. The range must fit both the buffer and the view. The count
    // is tested first because Count - 1 would wrap at zero; an empty accessor succeeds with no
    // values.
    if (Accessor.count > 0 && (Start + size_t(Stride) * (Accessor.count - 1) + ElementSize > Buffer.size() ||
                               Accessor.byteOffset + size_t(Stride) * (Accessor.count - 1) + ElementSize > View.byteLength))
        return false;
    OutValues.resize(Accessor.count * size_t(Components));
    for (size_t Element = 0; Element < Accessor.count; ++Element)
        for (int Component = 0; Component < Components; ++Component)
            OutValues[Element * size_t(Components) + size_t(Component)] =
                ReadComponent(&Buffer[Start + Element * size_t(Stride) + size_t(Component * ComponentSize)], Accessor.componentType, Accessor.normalized);
    return true;
}

// --- bones

FName BoneName(const tinygltf::Model& Model, int NodeIndex)
{
    // NodeIndex must be a valid node. Names are not made unique, so nodes that share a name share
    // a bone name.
    const std::string& Name = Model.nodes[size_t(NodeIndex)].name;
    return Name.empty() ? FName(FString::Printf("Bone_%d", NodeIndex)) : FName(FString(Name));
}

// If several nodes list the same child, the one with the lowest index becomes its parent, so each
// node has at most one. Child indices outside the node array are skipped.
std::vector<int> FindParents(const tinygltf::Model& Model)
{
    std::vector<int> Parents(Model.nodes.size(), -1);
    for (size_t Node = 0; Node < Model.nodes.size(); ++Node)
        for (const int Child : Model.nodes[Node].children)
            if (Child >= 0 && size_t(Child) < Parents.size() && Parents[size_t(Child)] == -1) Parents[size_t(Child)] = int(Node);
    return Parents;
}

// For example, with node 0 the parent of 1 and 2, node 2 the parent of 3, and 3 the only joint,
// nodes 3, 2 and 0 are marked. Nodes becomes {0, 2, 3} and BoneOfNode {0, -1, 1, 2}.
FBoneOrder OrderBones(const tinygltf::Model& Model, const std::vector<int>& Joints)
{
    const std::vector<int> Parents = FindParents(Model);
    std::vector<bool> bInSkeleton(Model.nodes.size(), false);
    for (const int Joint : Joints)
        // Each joint with its ancestors; the visited check also stops a cycle in a broken file.
        for (int Node = Joint; Node >= 0 && size_t(Node) < bInSkeleton.size() && !bInSkeleton[size_t(Node)]; Node = Parents[size_t(Node)])
            bInSkeleton[size_t(Node)] = true;

    FBoneOrder Order;
    Order.BoneOfNode.assign(Model.nodes.size(), -1);
    // Depth first from the roots, so a parent always precedes its children.
    std::function<void(int)> Visit = [&](int Node) {
        // Ancestors of every joint are marked, so an unmarked node has no joint below it and its
        // whole branch can be dropped.
        if (!bInSkeleton[size_t(Node)] || Order.BoneOfNode[size_t(Node)] != -1) return;
        Order.BoneOfNode[size_t(Node)] = int(Order.Nodes.size());
        Order.Nodes.push_back(Node);
        // A child listed by several nodes is followed only from the parent FindParents chose.
        for (const int Child : Model.nodes[size_t(Node)].children)
            if (Child >= 0 && size_t(Child) < Parents.size() && Parents[size_t(Child)] == Node) Visit(Child);
    };
    // Walks start only at nodes without a parent, so nodes whose parent links form a closed loop
    // get no bone.
    for (size_t Node = 0; Node < Model.nodes.size(); ++Node)
        if (Parents[Node] == -1) Visit(int(Node));
    return Order;
}
} // namespace GltfSkin
