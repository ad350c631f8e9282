// GLB skin to USkeletalMesh: skeleton from the first skin, geometry of every primitive drawn with it.
#include "Animation/SkeletalMeshLoader.h"

#include "AnimationLog.h"
#include "Animation/SkeletalMesh.h"
#include "GltfSkinReader.h"
#include "Object/ObjectGlobals.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace
{
// State shared by the steps of one load. Model, SourceName and Mesh are references, so a build
// must not outlive the LoadFromMemory call that made it. Three index spaces meet here: glTF nodes,
// skin joints and engine bones. Vertices and bind matrices arrive by joint and are stored by bone.
struct FMeshBuild
{
    const tinygltf::Model& Model;
    const FString& SourceName;
    // Nodes lists the node of each bone in bone order; BoneOfNode goes the other way and holds -1
    // for a node that is no bone.
    GltfSkin::FBoneOrder Bones;
    // Bone of each joint of the skin.
    std::vector<int> BoneOfJoint;
    USkeletalMesh& Mesh;
};

// Adds bones in the order of Bones.Nodes, so that a bone's index in the reference skeleton agrees
// with BoneOfNode, which the parent lookup, skin weights and bind matrices rely on.
void BuildSkeleton(FMeshBuild& Build, USkeleton& Skeleton)
{
    FReferenceSkeleton& Reference = Skeleton.GetMutableReferenceSkeleton();
    const std::vector<int> Parents = GltfSkin::FindParents(Build.Model);
    for (const int Node : Build.Bones.Nodes)
    {
        const int Parent = Parents[size_t(Node)];
        Reference.AddBone(GltfSkin::BoneName(Build.Model, Node), Parent >= 0 ? Build.Bones.BoneOfNode[size_t(Parent)] : INDEX_NONE,
                          GltfSkin::NodeLocalTransform(Build.Model.nodes[size_t(Node)]));
    }
}

// Inverse bind matrices from the skin, or from the reference pose where the skin gives none.
bool BuildInverseBindMatrices(FMeshBuild& Build, const tinygltf::Skin& Skin)
{
    // Fills the matrices from the reference pose first, so the skeleton must already be built. The
    // skin's matrices then replace only those of its joints, and any other bone keeps this value.
    Build.Mesh.CalculateInvRefMatrices();
    if (Skin.inverseBindMatrices < 0) return true;
    std::vector<double> Values;
    // Each joint takes 16 values. Too few fail the load, since the loop below would read past the
    // end; extra ones are ignored.
    if (!GltfSkin::ReadAccessor(Build.Model, Skin.inverseBindMatrices, 16, Values) || Values.size() < Skin.joints.size() * 16) return false;
    // Values are in joint order, the mesh's matrices in bone order: if joint 2 is bone 5, values
    // 32 to 47 go to matrix 5.
    for (size_t Joint = 0; Joint < Skin.joints.size(); ++Joint)
        Build.Mesh.RefBasesInvMatrix[Build.BoneOfJoint[Joint]] = GltfSkin::ToEngineMatrix(&Values[Joint * 16]);
    return true;
}

// The four heaviest influences, weights summing to 1; a vertex with no weight follows the first joint fully.
void SetInfluences(FSkeletalMeshVertex& Vertex, const double* Joints, const double* Weights, const std::vector<int>& BoneOfJoint)
{
    std::array<int, 4> Order = {0, 1, 2, 3};
    // Sorts slot numbers rather than weights, so each joint stays paired with its weight: weights
    // 0.1, 0.6, 0, 0.3 give the order 1, 3, 0, 2.
    std::sort(Order.begin(), Order.end(), [Weights](int A, int B) { return Weights[A] > Weights[B]; });
    double Total = 0.0;
    for (int Slot = 0; Slot < MAX_BONE_INFLUENCES; ++Slot)
    {
        const size_t Joint = size_t(Joints[Order[size_t(Slot)]]);
        // A joint number beyond the skin's list, or a negative weight, counts as zero and so adds
        // nothing to the total.
        const double Weight = Joint < BoneOfJoint.size() ? std::max(Weights[Order[size_t(Slot)]], 0.0) : 0.0;
        Vertex.InfluenceBones[Slot] = uint16(Joint < BoneOfJoint.size() ? BoneOfJoint[Joint] : 0);
        Vertex.InfluenceWeights[Slot] = float(Weight);
        Total += Weight;
    }
    // Avoids dividing by zero below. The other slots already hold weight 0 here.
    if (Total <= 0.0)
    {
        Vertex.InfluenceBones[0] = uint16(BoneOfJoint.empty() ? 0 : BoneOfJoint[0]);
        Vertex.InfluenceWeights[0] = 1.0f;
        return;
    }
    // Weights 0.6 and 0.2 total 0.8 and become 0.75 and 0.25.
    for (float& Weight : Vertex.InfluenceWeights) Weight = float(Weight / Total);
}

// Slots are matched by name, so primitives with the same material share one, as do different
// materials of equal name. An unnamed material 3 becomes "Material_3"; a negative index gives
// "Default". New slots hold no material yet.
int32 FindOrAddMaterialSlot(FMeshBuild& Build, int MaterialIndex)
{
    const bool bNamed = MaterialIndex >= 0 && size_t(MaterialIndex) < Build.Model.materials.size() && !Build.Model.materials[size_t(MaterialIndex)].name.empty();
    const FName SlotName = bNamed ? FName(FString(Build.Model.materials[size_t(MaterialIndex)].name))
                           : MaterialIndex >= 0 ? FName(FString::Printf("Material_%d", MaterialIndex))
                                                : FName("Default");
    const int32 Existing = Build.Mesh.GetMaterialIndex(SlotName);
    return Existing != INDEX_NONE ? Existing : Build.Mesh.Materials.Add(FSkeletalMaterial{SlotName, nullptr});
}

// Appends one primitive as a section of its own. On false, vertices and a section may already have
// been added, so the caller has to discard the mesh.
bool AddPrimitive(FMeshBuild& Build, const tinygltf::Primitive& Primitive)
{
    if (Primitive.mode != TINYGLTF_MODE_TRIANGLES) return true; // points and lines draw nothing of a character
    const auto Attribute = [&Primitive](const char* Name) {
        const auto Found = Primitive.attributes.find(Name);
        return Found == Primitive.attributes.end() ? -1 : Found->second;
    };
    std::vector<double> Positions, Normals, UVs, Tangents, Joints, Weights, Indices;
    if (!GltfSkin::ReadAccessor(Build.Model, Attribute("POSITION"), 3, Positions)) return false;
    const size_t Count = Positions.size() / 3;
    const auto Optional = [&](const char* Name, int Components, std::vector<double>& Out) {
        const int Index = Attribute(Name);
        // An absent attribute succeeds and leaves Out empty. One that is present must cover every
        // vertex, because the vertex loop indexes it without further checks.
        return Index < 0 || (GltfSkin::ReadAccessor(Build.Model, Index, Components, Out) && Out.size() == Count * size_t(Components));
    };
    if (!Optional("NORMAL", 3, Normals) || !Optional("TEXCOORD_0", 2, UVs) || !Optional("TANGENT", 4, Tangents) ||
        !Optional("JOINTS_0", 4, Joints) || !Optional("WEIGHTS_0", 4, Weights))
        return false;
    if (Primitive.indices >= 0 && !GltfSkin::ReadAccessor(Build.Model, Primitive.indices, 1, Indices)) return false;
    if (Primitive.indices < 0)
    {
        // Without an index accessor, each three consecutive vertices form a triangle.
        Indices.resize(Count);
        std::iota(Indices.begin(), Indices.end(), 0.0);
    }

    // Taken before this primitive's vertices are added, because its indices count from its own
    // first vertex: after 100 earlier vertices, index 5 is stored as 105.
    const uint32 Base = uint32(Build.Mesh.Vertices.Num());
    for (size_t Vertex = 0; Vertex < Count; ++Vertex)
    {
        FSkeletalMeshVertex& Out = Build.Mesh.Vertices.AddDefaulted_GetRef();
        Out.Position = GltfSkin::ToEngineLocation(&Positions[Vertex * 3]);
        if (!Normals.empty()) Out.Normal = GltfSkin::ToEngineScale(&Normals[Vertex * 3]).GetSafeNormal();
        if (!UVs.empty()) Out.UV0 = FVector2D(UVs[Vertex * 2], UVs[Vertex * 2 + 1]);
        // The axis swap mirrors, so the bitangent sign turns over.
        if (!Tangents.empty()) Out.Tangent = FVector4(GltfSkin::ToEngineScale(&Tangents[Vertex * 4]), -Tangents[Vertex * 4 + 3]);
        if (!Joints.empty() && !Weights.empty()) SetInfluences(Out, &Joints[Vertex * 4], &Weights[Vertex * 4], Build.BoneOfJoint);
    }
    // The reference stays valid because nothing below adds another section.
    FSkelMeshSection& Section = Build.Mesh.Sections.AddDefaulted_GetRef();
    Section.MaterialIndex = FindOrAddMaterialSlot(Build, Primitive.material);
    Section.FirstIndex = Build.Mesh.Indices.Num();
    // Rounds down, so 8 indices give 2 triangles and the loop copies only 6.
    Section.NumTriangles = int32(Indices.size() / 3);
    for (size_t Index = 0; Index < size_t(Section.NumTriangles) * 3; ++Index)
    {
        // Compared before Base is added; otherwise a bad index could point into another
        // primitive's vertices.
        if (Indices[Index] >= double(Count)) return false;
        Build.Mesh.Indices.Add(Base + uint32(Indices[Index]));
    }
    return true;
}

// Takes only nodes that use skin 0. Their own transforms are not applied, as glTF ignores them for
// skinned meshes. A mesh used by two such nodes is added twice.
bool AddSkinnedPrimitives(FMeshBuild& Build)
{
    for (const tinygltf::Node& Node : Build.Model.nodes)
    {
        if (Node.skin != 0 || Node.mesh < 0 || size_t(Node.mesh) >= Build.Model.meshes.size()) continue;
        for (const tinygltf::Primitive& Primitive : Build.Model.meshes[size_t(Node.mesh)].primitives)
            if (!AddPrimitive(Build, Primitive)) return false;
    }
    return true;
}

// Non-joint nodes directly below a bone become sockets of that bone.
void AddSockets(FMeshBuild& Build)
{
    const std::vector<int> Parents = GltfSkin::FindParents(Build.Model);
    for (size_t Node = 0; Node < Build.Model.nodes.size(); ++Node)
    {
        const int Parent = Parents[Node];
        // Only direct children count: with a bone above A and A above B, neither a bone, A becomes
        // a socket and B does not.
        if (Build.Bones.BoneOfNode[Node] != -1 || Parent < 0 || Build.Bones.BoneOfNode[size_t(Parent)] == -1) continue;
        if (Build.Model.nodes[Node].mesh >= 0) continue;
        Build.Mesh.Sockets.Add(FSkeletalMeshSocket{GltfSkin::BoneName(Build.Model, int(Node)), GltfSkin::BoneName(Build.Model, Parent),
                                                   GltfSkin::NodeLocalTransform(Build.Model.nodes[Node])});
    }
}
} // namespace

USkeletalMesh* FSkeletalMeshLoader::LoadFromFile(const FString& FilePath, UObject* Outer, FName Name)
{
    TArray<uint8> Bytes;
    return GltfSkin::ReadFile(FilePath, Bytes) ? LoadFromMemory(Bytes, FilePath, Outer, Name) : nullptr;
}

USkeletalMesh* FSkeletalMeshLoader::LoadFromMemory(const TArray<uint8>& Bytes, const FString& SourceName, UObject* Outer, FName Name)
{
    tinygltf::Model Model;
    if (!GltfSkin::ParseGlb(Bytes, SourceName, Model)) return nullptr;
    if (Model.skins.empty() || Model.skins[0].joints.empty())
    {
        VASTREL_LOG(LogAnimation, Warning, "%s has no skin with joints; it is not a skeletal mesh", SourceName);
        return nullptr;
    }
    const tinygltf::Skin& Skin = Model.skins[0];
    // Checked before any object is created, since joints index the node tables unchecked from here
    // on.
    for (const int Joint : Skin.joints)
        if (Joint < 0 || size_t(Joint) >= Model.nodes.size())
        {
            VASTREL_LOG(LogAnimation, Warning, "%s: skin joint %d is not a node", SourceName, Joint);
            return nullptr;
        }

    USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Outer, Name);
    USkeleton* Skeleton = NewObject<USkeleton>(Mesh, FName(Name.ToString() + "_Skeleton"));
    Mesh->SetSkeleton(Skeleton);
    FMeshBuild Build{Model, SourceName, GltfSkin::OrderBones(Model, Skin.joints), {}, *Mesh};
    // Must be complete before the bind matrices and vertex influences, which look bones up through
    // it.
    for (const int Joint : Skin.joints) Build.BoneOfJoint.push_back(Build.Bones.BoneOfNode[size_t(Joint)]);
    BuildSkeleton(Build, *Skeleton);
    if (!BuildInverseBindMatrices(Build, Skin) || !AddSkinnedPrimitives(Build))
    {
        VASTREL_LOG(LogAnimation, Warning, "%s: an accessor of the skin or its meshes is missing, of the wrong type or out of range", SourceName);
        // The mesh may be half filled at this point, so it is given up rather than returned.
        Mesh->MarkAsGarbage();
        return nullptr;
    }
    AddSockets(Build);
    Mesh->MarkGeometryChanged();
    return Mesh;
}
