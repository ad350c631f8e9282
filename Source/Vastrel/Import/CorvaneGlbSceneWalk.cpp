/*
 * Walks the node tree depth first and hands each mesh primitive it reaches to a callback with the
 * transform built up along the way. The roots are chosen first, then every root is descended with
 * one shared record of visited nodes and one outcome. A node's own mesh comes before its children,
 * so the callback sees primitives in a fixed order. The first outcome other than finished stops
 * the recursion and the loop over roots.
 */
#include "Import/CorvaneGlbSceneWalk.h"

#include "Import/CorvaneGlbJson.h"

#include <span>
#include <vector>

namespace CorvaneGlb
{
namespace
{
// State shared by the whole recursion. Visited needs one entry per node before the first visit,
// and Outcome is set at most once, since later calls return as soon as it is no longer Finished.
struct FSceneWalk
{
    const FCorvaneGlbDocument& Document;
    int32 MaxNodeDepth;
    const FCorvaneGlbPrimitiveVisitor& Visit;
    std::vector<bool> Visited;
    ECorvaneGlbWalk Outcome = ECorvaneGlbWalk::Finished;
};

// Copies the first MinCount numbers; a longer list is accepted and its rest ignored. On false, Out
// is left as it was.
bool ReadNumbers(const FCorvaneGlbDocument& Document, const FCorvaneGlbNumberList& List, int32 MinCount, double* Out)
{
    if (!List.bIsArray || List.Size < MinCount) return false;
    for (int32 Index = 0; Index < MinCount; ++Index) Out[Index] = Document.NumberAt(List, Index);
    return true;
}

// A view into the document's own index storage, not a copy, so the document must outlive it. A
// list that is not an array gives an empty span, which callers loop over without a check.
std::span<const int32> IndicesOf(const FCorvaneGlbDocument& Document, const FCorvaneGlbIndexList& List)
{
    return List.bIsArray ? std::span<const int32>(Document.Indices.data() + List.First, size_t(List.Count)) : std::span<const int32>();
}
} // namespace

FGltfMatrix GetGlbNodeLocalMatrix(const FCorvaneGlbDocument& Document, const FCorvaneGlbNodeEntry& Node)
{
    if (!Node.bIsObject) return FGltfTransform::Identity();
    if (Node.Matrix.bIsArray && Node.Matrix.Size == 16 && Node.Matrix.bAllNumbers)
    {
        FGltfMatrix Matrix;
        for (int32 Index = 0; Index < 16; ++Index) Matrix[size_t(Index)] = Document.NumberAt(Node.Matrix, Index);
        return Matrix;
    }
    // Each property falls back on its own: a scale of two numbers becomes (1, 1, 1), while a valid
    // translation beside it still applies.
    double T[3] = {0, 0, 0}, S[3] = {1, 1, 1}, Q[4] = {0, 0, 0, 1};
    if (!ReadNumbers(Document, Node.Translation, 3, T)) T[0] = T[1] = T[2] = 0;
    if (!ReadNumbers(Document, Node.Scale, 3, S)) S[0] = S[1] = S[2] = 1;
    if (!ReadNumbers(Document, Node.Rotation, 4, Q)) { Q[0] = Q[1] = Q[2] = 0; Q[3] = 1; }
    return FGltfTransform::FromTranslationRotationScale(T, Q, S);
}

namespace
{
// False only when the visitor refuses; a mesh with nothing to visit returns true so that the walk
// goes on.
bool VisitMeshPrimitives(const FCorvaneGlbDocument& Document, const FCorvaneGlbMeshEntry& Mesh, const FGltfTransform& World, const FCorvaneGlbPrimitiveVisitor& Visit)
{
    if (!Mesh.bIsObject || !Mesh.bPrimitivesIsArray) return true;
    for (int32 Index = Mesh.FirstPrimitive; Index < Mesh.FirstPrimitive + Mesh.PrimitiveCount; ++Index)
        if (!Visit(Document.Primitives[size_t(Index)], World)) return false;
    return true;
}

void VisitGlbNode(FSceneWalk& Walk, int32 NodeIndex, const FGltfMatrix& Parent, int32 Depth)
{
    const auto& Nodes = Walk.Document.Nodes.Entries;
    const auto& Meshes = Walk.Document.Meshes.Entries;
    if (Walk.Outcome != ECorvaneGlbWalk::Finished || NodeIndex < 0 || NodeIndex >= int64(Nodes.size())) return;
    // Each node once: a cycle or a subtree shared by many parents cannot multiply the work.
    if (Walk.Visited[size_t(NodeIndex)]) return;
    Walk.Visited[size_t(NodeIndex)] = true;
    // Roots have depth 0, so a limit of 2 admits three levels and a first visit at depth 3 ends
    // the walk. A node visited before has already returned and cannot trip the limit.
    if (Depth > Walk.MaxNodeDepth)
    {
        Walk.Outcome = ECorvaneGlbWalk::TooDeep;
        return;
    }

    const FCorvaneGlbNodeEntry& Node = Nodes[size_t(NodeIndex)];
    const FGltfMatrix World = FGltfTransform::Multiply(GetGlbNodeLocalMatrix(Walk.Document, Node), Parent);
    if (Node.bIsObject && Node.Mesh.IsNumber())
    {
        const int32 MeshIndex = ToIndex(Node.Mesh.Number);
        // An out-of-range mesh index skips the mesh but not the node's children.
        if (MeshIndex >= 0 && MeshIndex < int64(Meshes.size()) && !VisitMeshPrimitives(Walk.Document, Meshes[size_t(MeshIndex)], FGltfTransform(World), Walk.Visit))
        {
            Walk.Outcome = ECorvaneGlbWalk::StoppedByVisitor;
            return;
        }
    }
    if (!Node.bIsObject) return;
    for (const int32 Child : IndicesOf(Walk.Document, Node.Children)) VisitGlbNode(Walk, Child, World, Depth + 1);
}

std::vector<int32> FindRootNodes(const FCorvaneGlbDocument& Document)
{
    std::vector<int32> Roots;
    const auto& Scenes = Document.Scenes;
    const int32 SceneIndex = ToIndex(Document.Scene.NumberOr(0.0));
    if (Scenes.bIsArray && SceneIndex >= 0 && SceneIndex < int64(Scenes.Entries.size()) && Scenes.Entries[size_t(SceneIndex)].bIsObject)
        for (const int32 Each : IndicesOf(Document, Scenes.Entries[size_t(SceneIndex)].Nodes)) Roots.push_back(Each);
    if (!Roots.empty()) return Roots;

    // No usable scene, or one that lists no nodes. With nodes 0, 1 and 2, where 0 lists 2, the
    // roots are 0 and 1; two nodes that list only each other give no root.
    const auto& Nodes = Document.Nodes.Entries;
    std::vector<bool> bIsChild(Nodes.size(), false);
    for (const FCorvaneGlbNodeEntry& Node : Nodes)
        for (const int32 Child : Node.bIsObject ? IndicesOf(Document, Node.Children) : std::span<const int32>())
            if (Child >= 0 && Child < int64(Nodes.size())) bIsChild[size_t(Child)] = true;
    for (size_t Index = 0; Index < Nodes.size(); ++Index)
        if (!bIsChild[Index]) Roots.push_back(int32(Index));
    return Roots;
}
} // namespace

ECorvaneGlbWalk WalkGlbScene(const FCorvaneGlbDocument& Document, int32 MaxNodeDepth, const FCorvaneGlbPrimitiveVisitor& Visit)
{
    const auto& Nodes = Document.Nodes;
    if (Nodes.bIsArray && !Nodes.Entries.empty())
    {
        FSceneWalk Walk{Document, MaxNodeDepth, Visit, std::vector<bool>(Nodes.Entries.size(), false)};
        for (const int32 RootIndex : FindRootNodes(Document))
        {
            VisitGlbNode(Walk, RootIndex, FGltfTransform::Identity(), 0);
            if (Walk.Outcome != ECorvaneGlbWalk::Finished) return Walk.Outcome;
        }
        return ECorvaneGlbWalk::Finished;
    }
    const FGltfTransform Identity(FGltfTransform::Identity());
    for (const FCorvaneGlbMeshEntry& Mesh : Document.Meshes.Entries)
        if (!VisitMeshPrimitives(Document, Mesh, Identity, Visit)) return ECorvaneGlbWalk::StoppedByVisitor;
    return ECorvaneGlbWalk::Finished;
}
} // namespace CorvaneGlb
