/*
 * Serialises meshes, skeletons and animation clips as binary glTF 2.0. FGlbDocument gathers two
 * things side by side, a JSON tree and one binary buffer; each piece added returns its index, and
 * later pieces refer to earlier ones by that index. The three writers at the end each fill a fresh
 * document and finish with Build, which pads both parts and wraps them in the file header. Joint
 * nodes must be added before the skin or animation that points at them.
 */
#include "GlbWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace ContentBuilder
{
namespace
{
using nlohmann::json;

// These are glTF's component type codes; the type passed to AddAccessor must match the element
// type of the vector given with it.
constexpr int FloatType = 5126;
constexpr int UnsignedShortType = 5123;
constexpr int UnsignedIntType = 5125;

std::array<float, 3> ToGltfPoint(const FVec3& P) { return {float(P.X / 100), float(P.Z / 100), float(P.Y / 100)}; }
// There is no division by 100 here, so a unit normal stays a unit normal.
std::array<float, 3> ToGltfDirection(const FVec3& D) { return {float(D.X), float(D.Z), float(D.Y)}; }
// The Y/Z exchange is a mirror, so the rotation axis is exchanged and the angle changes sign.
std::array<float, 4> ToGltfRotation(const FQuat& Q) { return {float(-Q.X), float(-Q.Z), float(-Q.Y), float(Q.W)}; }

// A glTF document whose buffers all live in the one binary chunk.
class FGlbDocument
{
public:
    FGlbDocument()
    {
        Json["asset"] = {{"version", "2.0"}, {"generator", "Vastrel ContentBuilder"}};
        Json["scene"] = 0;
        Json["scenes"] = json::array({json{{"nodes", json::array()}}});
    }

    // Appends the values to the binary buffer and describes them with a buffer view and an
    // accessor, whose index is returned. Values is a flat list, Components numbers per element:
    // six floats as VEC3 are 24 bytes / (4 * 3) = 2 elements. The padding before each block keeps
    // its offset a multiple of 4, as glTF requires for floats and 32-bit indices.
    template <typename T>
    int AddAccessor(const std::vector<T>& Values, int Components, const char* Type, int ComponentType, int Target,
                    bool bMinMax = false)
    {
        const size_t Bytes = Values.size() * sizeof(T);
        while (Bin.size() % 4) Bin.push_back(0);
        const size_t Offset = Bin.size();
        Bin.resize(Offset + Bytes);
        std::memcpy(Bin.data() + Offset, Values.data(), Bytes);
        json View = {{"buffer", 0}, {"byteOffset", Offset}, {"byteLength", Bytes}};
        // Zero means no target: key times, animation values and inverse bind matrices are not
        // vertex or index data.
        if (Target) View["target"] = Target;
        Json["bufferViews"].push_back(View);
        json Accessor = {{"bufferView", Json["bufferViews"].size() - 1},
                         {"componentType", ComponentType},
                         {"count", Values.size() * sizeof(T) / (ComponentSize(ComponentType) * Components)},
                         {"type", Type}};
        if (bMinMax) AddMinMax(Accessor, Values, Components);
        Json["accessors"].push_back(Accessor);
        return int(Json["accessors"].size()) - 1;
    }

    // Only root nodes are listed in the scene; other nodes must be reached through a parent's
    // children. The first push_back turns the absent "nodes" entry into an array, as it does for
    // the other lists in the document.
    int AddNode(const json& Node, bool bSceneRoot)
    {
        Json["nodes"].push_back(Node);
        const int Index = int(Json["nodes"].size()) - 1;
        if (bSceneRoot) Json["scenes"][0]["nodes"].push_back(Index);
        return Index;
    }

    int AddMesh(const std::string& Name, const FMeshBuilder& Mesh, bool bSkinned)
    {
        json Primitives = json::array();
        for (const FMeshSection& Section : Mesh.GetSections())
        {
            // A section without triangles gets neither a primitive nor a material, so material
            // indices count only the filled sections: with sections A, empty, B, the material of B
            // has index 1.
            if (Section.Indices.empty()) continue;
            Primitives.push_back(AddPrimitive(Section, bSkinned));
        }
        Json["meshes"].push_back({{"name", Name}, {"primitives", Primitives}});
        return int(Json["meshes"].size()) - 1;
    }

    // One node per hull, named UCX_<Name>_<nn>, holding the hull's points (the importer makes them simple
    // collision and draws nothing of them).
    void AddCollisionHulls(const std::string& Name, const FMeshBuilder& Mesh)
    {
        int Number = 0;
        for (const std::vector<FVec3>& Hull : Mesh.GetCollisionHulls())
        {
            std::vector<float> Positions;
            for (const FVec3& Point : Hull)
            {
                const auto P = ToGltfPoint(Point);
                Positions.insert(Positions.end(), P.begin(), P.end());
            }
            char HullName[16];
            // Numbering starts at 00, so the first hull of a mesh named Bench becomes
            // UCX_Bench_00. Sixteen characters hold the suffix for any int.
            std::snprintf(HullName, sizeof HullName, "_%02d", Number++);
            const std::string NodeName = "UCX_" + Name + HullName;
            // Mode 0 is glTF's point list, so the hull needs no indices. Positions must carry
            // their minimum and maximum in glTF, hence the last argument.
            const json Primitive = {{"attributes", {{"POSITION", AddAccessor(Positions, 3, "VEC3", FloatType, 34962, true)}}}, {"mode", 0}};
            Json["meshes"].push_back({{"name", NodeName}, {"primitives", json::array({Primitive})}});
            AddNode({{"name", NodeName}, {"mesh", int(Json["meshes"].size()) - 1}}, true);
        }
    }

    // Joint nodes, parents before children; returns the node index of each bone.
    std::vector<int> AddSkeleton(const FSkeleton& Skeleton)
    {
        std::vector<int> Nodes(Skeleton.Bones.size());
        for (size_t Bone = 0; Bone < Skeleton.Bones.size(); ++Bone)
        {
            const FBone& B = Skeleton.Bones[Bone];
            json Node = {{"name", B.Name}, {"translation", ToGltfPoint(Skeleton.LocalOffset(int(Bone)))}};
            Nodes[Bone] = AddNode(Node, B.Parent < 0);
            // Nodes starts out filled with zeros, so a child placed before its parent would be
            // hung on node 0 instead.
            if (B.Parent >= 0) Json["nodes"][Nodes[B.Parent]]["children"].push_back(Nodes[Bone]);
        }
        return Nodes;
    }

    // JointNodes must be in bone order, because the vertices' joint numbers index this list and
    // not the document's nodes. The skeleton needs at least one bone, as the first serves as the
    // skin's root.
    void AddSkin(const FSkeleton& Skeleton, const std::vector<int>& JointNodes)
    {
        std::vector<float> Inverse;
        for (const FBone& B : Skeleton.Bones)
        {
            // Bind poses carry no rotation, so the inverse bind matrix is a plain translation (column-major).
            const auto P = ToGltfPoint(B.Position);
            // This uses the bone's model-space position, while the joint nodes hold offsets from
            // their parents. A bone at (0, -12, 24) cm is (0, 0.24, -0.12) m in glTF, so the
            // translation here is (0, -0.24, 0.12).
            const float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -P[0], -P[1], -P[2], 1};
            Inverse.insert(Inverse.end(), M, M + 16);
        }
        const int Accessor = AddAccessor(Inverse, 16, "MAT4", FloatType, 0);
        Json["skins"].push_back({{"joints", JointNodes}, {"inverseBindMatrices", Accessor}, {"skeleton", JointNodes[0]}});
    }

    void AddAnimation(const FSkeleton& Skeleton, const std::vector<int>& JointNodes, const FAnimationClip& Clip)
    {
        std::vector<float> Times(Clip.Times.begin(), Clip.Times.end());
        // All channels share this one list of times, so each track needs exactly one value per
        // time. glTF also requires the minimum and maximum on it.
        const int TimeAccessor = AddAccessor(Times, 1, "SCALAR", FloatType, 0, true);
        json Samplers = json::array(), Channels = json::array();
        const auto AddChannel = [&](int Output, int Node, const char* Path) {
            Samplers.push_back({{"input", TimeAccessor}, {"output", Output}, {"interpolation", "LINEAR"}});
            Channels.push_back({{"sampler", Samplers.size() - 1}, {"target", {{"node", Node}, {"path", Path}}}});
        };
        for (size_t Bone = 0; Bone < Clip.Rotations.size(); ++Bone)
        {
            std::vector<float> Values;
            bool bMoves = false;
            for (const FQuat& Q : Clip.Rotations[Bone])
            {
                const auto R = ToGltfRotation(Q);
                // The absolute value is taken because Q and -Q are the same rotation. The limit
                // equals a turn of about 0.16 degrees; a bone that stays below it in every key
                // gets no channel and keeps its bind pose.
                bMoves = bMoves || std::abs(Q.W) < 0.999999;
                Values.insert(Values.end(), R.begin(), R.end());
            }
            if (bMoves) AddChannel(AddAccessor(Values, 4, "VEC4", FloatType, 0), JointNodes[Bone], "rotation");
        }
        if (!Clip.RootOffsets.empty())
        {
            std::vector<float> Values;
            for (const FVec3& Offset : Clip.RootOffsets)
            {
                // An animated translation replaces the node's own instead of adding to it, so the
                // root's bind offset has to be included. This relies on bone 0 being the root.
                const auto T = ToGltfPoint(Skeleton.LocalOffset(0) + Offset);
                Values.insert(Values.end(), T.begin(), T.end());
            }
            AddChannel(AddAccessor(Values, 3, "VEC3", FloatType, 0), JointNodes[0], "translation");
        }
        Json["animations"].push_back({{"name", Clip.Name}, {"samplers", Samplers}, {"channels", Channels}});
    }

    // Called last, once all content is in. The buffer is padded before its length goes into the
    // JSON, and the JSON is padded with spaces, which parsers ignore, since GLB chunks must end on
    // a multiple of 4.
    std::vector<uint8_t> Build()
    {
        while (Bin.size() % 4) Bin.push_back(0);
        Json["buffers"] = json::array({json{{"byteLength", Bin.size()}}});
        std::string Text = Json.dump();
        while (Text.size() % 4) Text.push_back(' ');
        std::vector<uint8_t> Out;
        const auto Put32 = [&](uint32_t V) {
            // Lowest byte first, as GLB demands: 0x46546C67 comes out as 67 6C 54 46, the letters
            // glTF.
            for (int Shift = 0; Shift < 32; Shift += 8) Out.push_back(uint8_t(V >> Shift));
        };
        Put32(0x46546C67); // "glTF"
        Put32(2);
        // The total covers the 12-byte header and an 8-byte header per chunk: 1000 bytes of text
        // and 500 of data give 1528.
        Put32(uint32_t(12 + 8 + Text.size() + 8 + Bin.size()));
        Put32(uint32_t(Text.size()));
        Put32(0x4E4F534A); // "JSON"
        Out.insert(Out.end(), Text.begin(), Text.end());
        Put32(uint32_t(Bin.size()));
        Put32(0x004E4942); // "BIN\0"
        Out.insert(Out.end(), Bin.begin(), Bin.end());
        return Out;
    }

private:
    static size_t ComponentSize(int ComponentType)
    {
        return ComponentType == UnsignedShortType ? 2 : ComponentType == 5121 ? 1 : 4;
    }

    template <typename T>
    static void AddMinMax(json& Accessor, const std::vector<T>& Values, int Components)
    {
        // The upper bounds start at -max() because min() of a floating-point type is its smallest
        // positive value, which would be wrong for all-negative coordinates.
        std::vector<double> Min(Components, std::numeric_limits<double>::max()), Max(Components, -std::numeric_limits<double>::max());
        for (size_t I = 0; I < Values.size(); ++I)
        {
            Min[I % Components] = std::min<double>(Min[I % Components], Values[I]);
            Max[I % Components] = std::max<double>(Max[I % Components], Values[I]);
        }
        Accessor["min"] = Min;
        Accessor["max"] = Max;
    }

    // Splits the vertices into one stream per attribute, all in the same order so that one index
    // fits them all. Joints and weights are gathered for static meshes too but only written for
    // skinned ones.
    json AddPrimitive(const FMeshSection& Section, bool bSkinned)
    {
        std::vector<float> Positions, Normals, Uvs, Weights;
        std::vector<uint16_t> Joints;
        for (const FVertex& V : Section.Vertices)
        {
            const auto P = ToGltfPoint(V.Position);
            const auto N = ToGltfDirection(V.Normal);
            Positions.insert(Positions.end(), P.begin(), P.end());
            Normals.insert(Normals.end(), N.begin(), N.end());
            Uvs.insert(Uvs.end(), {float(V.U), float(V.V)});
            Joints.insert(Joints.end(), {uint16_t(V.Bone), uint16_t(V.BlendBone), 0, 0});
            // The two weights add up to 1: a blend weight of 0.25 gives 0.75, 0.25, 0, 0.
            Weights.insert(Weights.end(), {float(1 - V.BlendWeight), float(V.BlendWeight), 0.f, 0.f});
        }
        std::vector<uint32_t> Indices;
        // Exchanging Y and Z mirrors the mesh and would turn its faces inside out, so triangle 0,
        // 1, 2 is written as 0, 2, 1. Leftover indices that do not make a full triangle are
        // dropped.
        for (size_t I = 0; I + 2 < Section.Indices.size(); I += 3)
            Indices.insert(Indices.end(), {Section.Indices[I], Section.Indices[I + 2], Section.Indices[I + 1]});
        json Attributes = {{"POSITION", AddAccessor(Positions, 3, "VEC3", FloatType, 34962, true)},
                           {"NORMAL", AddAccessor(Normals, 3, "VEC3", FloatType, 34962)},
                           {"TEXCOORD_0", AddAccessor(Uvs, 2, "VEC2", FloatType, 34962)}};
        if (bSkinned)
        {
            Attributes["JOINTS_0"] = AddAccessor(Joints, 4, "VEC4", UnsignedShortType, 34962);
            Attributes["WEIGHTS_0"] = AddAccessor(Weights, 4, "VEC4", FloatType, 34962);
        }
        return {{"attributes", Attributes},
                {"indices", AddAccessor(Indices, 1, "SCALAR", UnsignedIntType, 34963)},
                {"material", AddMaterial(Section.Material)},
                {"mode", 4}};
    }

    // Adds a new material on every call, without looking for an equal one, so each primitive has
    // its own. Emission, blending and double-sidedness are written only when they differ from
    // glTF's defaults of black, opaque and single-sided.
    int AddMaterial(const FMaterialSlot& Slot)
    {
        json Material = {{"name", Slot.Name},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", Slot.BaseColor}, {"metallicFactor", Slot.Metallic}, {"roughnessFactor", Slot.Roughness}}}};
        if (Slot.Emissive[0] + Slot.Emissive[1] + Slot.Emissive[2] > 0) Material["emissiveFactor"] = Slot.Emissive;
        if (Slot.bBlend) Material["alphaMode"] = "BLEND";
        if (Slot.bDoubleSided) Material["doubleSided"] = true;
        Json["materials"].push_back(Material);
        return int(Json["materials"].size()) - 1;
    }

    json Json;
    // Only ever appended to, which keeps the offsets already stored in the buffer views valid.
    std::vector<uint8_t> Bin;
};
} // namespace

std::vector<uint8_t> WriteStaticMeshGlb(const std::string& Name, const FMeshBuilder& Mesh)
{
    FGlbDocument Document;
    const int MeshIndex = Document.AddMesh(Name, Mesh, false);
    Document.AddNode({{"name", Name}, {"mesh", MeshIndex}}, true);
    Document.AddCollisionHulls(Name, Mesh);
    return Document.Build();
}

// The skeleton goes in first, so node indices equal bone indices here. The mesh node refers to
// skin 0, the only one in the document.
std::vector<uint8_t> WriteSkeletalMeshGlb(const std::string& Name, const FMeshBuilder& Mesh, const FSkeleton& Skeleton)
{
    FGlbDocument Document;
    const std::vector<int> Joints = Document.AddSkeleton(Skeleton);
    Document.AddSkin(Skeleton, Joints);
    const int MeshIndex = Document.AddMesh(Name, Mesh, true);
    Document.AddNode({{"name", Name}, {"mesh", MeshIndex}, {"skin", 0}}, true);
    return Document.Build();
}

// Writes joints and motion only, without mesh or skin; the clip's tracks must be in the bone order
// of this skeleton.
std::vector<uint8_t> WriteAnimationGlb(const FSkeleton& Skeleton, const FAnimationClip& Clip)
{
    FGlbDocument Document;
    const std::vector<int> Joints = Document.AddSkeleton(Skeleton);
    Document.AddAnimation(Skeleton, Joints, Clip);
    return Document.Build();
}
} // namespace ContentBuilder
