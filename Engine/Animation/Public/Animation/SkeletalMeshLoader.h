// FSkeletalMeshLoader: a USkeletalMesh (with its USkeleton) from a GLB file's first skin. Axes and units become
// the engine's: glTF (x, y, z) metres is (x, z, y) x 100 cm.
//
// The skeleton holds the skin's joints and their ancestors, parents first, named after their nodes (unnamed
// nodes become "Bone_<node>"). Non-joint nodes below a joint become sockets of that joint. Every mesh primitive
// drawn with the skin is merged into one vertex list; each glTF material becomes a slot named after it (no
// material: slot "Default"). Up to four influences a vertex, the largest kept, weights renormalised.
//
// Bad input (not a GLB, no skin, bad accessors) gives null and one warning naming the source.
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Core/String.h"

class UObject;
class USkeletalMesh;

class FSkeletalMeshLoader
{
public:
    // The mesh is created in Outer with Name; its skeleton is an inner object of the mesh, "<Name>_Skeleton".
    static USkeletalMesh* LoadFromFile(const FString& FilePath, UObject* Outer, FName Name);
    // SourceName only labels warnings.
    static USkeletalMesh* LoadFromMemory(const TArray<uint8>& Bytes, const FString& SourceName, UObject* Outer, FName Name);
};
