/*
 * Rebuilds a mesh's bounds from its vertices and looks up its materials and sockets.
 */
#include "World/StaticMesh.h"

#include "World/MaterialInterface.h"

void UStaticMesh::MarkGeometryChanged()
{
    FBox Box;
    for (const FStaticMeshVertex& Vertex : Vertices) Box += Vertex.Position;
    // A mesh without vertices gets default bounds instead of ones built from an invalid box.
    Bounds = Box.IsValid() ? FBoxSphereBounds(Box) : FBoxSphereBounds();
    ++GeometryVersion;
}

UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
    // An index out of range gives null, so a failed GetMaterialIndex result can be passed in.
    return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex].MaterialInterface.Get() : nullptr;
}

int32 UStaticMesh::GetMaterialIndex(FName SlotName) const
{
    return StaticMaterials.IndexOfByPredicate([SlotName](const FStaticMaterial& Slot) { return Slot.MaterialSlotName == SlotName; });
}

const FStaticMeshSocket* UStaticMesh::FindSocket(FName SocketName) const
{
    return Sockets.FindByPredicate([SocketName](const FStaticMeshSocket& Socket) { return Socket.SocketName == SocketName; });
}
