#include "Import/CorvaneGlbSceneWalk.h"

#include <algorithm>
#include <vector>

namespace CorvaneGlb
{
namespace
{
struct FSceneWalk
{
    const FJson& Nodes;
    const FJson& Meshes;
    int32 MaxNodeDepth;
    const FCorvaneGlbPrimitiveVisitor& Visit;
    std::vector<bool> Visited;
    ECorvaneGlbWalk Outcome = ECorvaneGlbWalk::Finished;
};

bool ReadNumbers(const FJson& Node, const char* Key, size_t MinCount, double* Out)
{
    const FJson* Values = FindArray(Node, Key);
    if (!Values || Values->size() < MinCount) return false;
    for (size_t Index = 0; Index < MinCount; ++Index)
        Out[Index] = (*Values)[Index].is_number() ? (*Values)[Index].get<double>() : 0.0;
    return true;
}

} // namespace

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

namespace
{
bool VisitMeshPrimitives(const FJson& Mesh, const FGltfTransform& World, const FCorvaneGlbPrimitiveVisitor& Visit)
{
    const FJson* Primitives = Mesh.is_object() ? FindArray(Mesh, "primitives") : nullptr;
    if (!Primitives) return true;
    for (const FJson& Primitive : *Primitives)
        if (!Visit(Primitive, World)) return false;
    return true;
}

void VisitGlbNode(FSceneWalk& Walk, int32 NodeIndex, const FGltfMatrix& Parent, int32 Depth)
{
    if (Walk.Outcome != ECorvaneGlbWalk::Finished || NodeIndex < 0 || NodeIndex >= int64(Walk.Nodes.size())) return;
    // Each node once: a cycle or a subtree shared by many parents cannot multiply the work.
    if (Walk.Visited[size_t(NodeIndex)]) return;
    Walk.Visited[size_t(NodeIndex)] = true;
    if (Depth > Walk.MaxNodeDepth)
    {
        Walk.Outcome = ECorvaneGlbWalk::TooDeep;
        return;
    }

    const FJson& Node = Walk.Nodes[size_t(NodeIndex)];
    const FGltfMatrix World = FGltfTransform::Multiply(GetGlbNodeLocalMatrix(Node), Parent);
    double MeshNumber = 0.0;
    if (Node.is_object() && TryGetNumber(Node, "mesh", MeshNumber))
    {
        const int32 MeshIndex = ToIndex(MeshNumber);
        if (MeshIndex >= 0 && MeshIndex < int64(Walk.Meshes.size()) && !VisitMeshPrimitives(Walk.Meshes[size_t(MeshIndex)], FGltfTransform(World), Walk.Visit))
        {
            Walk.Outcome = ECorvaneGlbWalk::StoppedByVisitor;
            return;
        }
    }
    const FJson* Children = Node.is_object() ? FindArray(Node, "children") : nullptr;
    if (!Children) return;
    for (const FJson& Child : *Children)
        if (Child.is_number()) VisitGlbNode(Walk, ToIndex(Child.get<double>()), World, Depth + 1);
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

} // namespace

ECorvaneGlbWalk WalkGlbScene(const FJson& Root, const FJson& Meshes, int32 MaxNodeDepth, const FCorvaneGlbPrimitiveVisitor& Visit)
{
    const FJson* Nodes = FindArray(Root, "nodes");
    if (Nodes && !Nodes->empty())
    {
        FSceneWalk Walk{*Nodes, Meshes, MaxNodeDepth, Visit, std::vector<bool>(Nodes->size(), false)};
        for (const int32 RootIndex : FindRootNodes(Root, *Nodes))
        {
            VisitGlbNode(Walk, RootIndex, FGltfTransform::Identity(), 0);
            if (Walk.Outcome != ECorvaneGlbWalk::Finished) return Walk.Outcome;
        }
        return ECorvaneGlbWalk::Finished;
    }
    const FGltfTransform Identity(FGltfTransform::Identity());
    for (const FJson& Mesh : Meshes)
        if (!VisitMeshPrimitives(Mesh, Identity, Visit)) return ECorvaneGlbWalk::StoppedByVisitor;
    return ECorvaneGlbWalk::Finished;
}
} // namespace CorvaneGlb
