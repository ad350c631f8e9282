// One inventory entry, a GLB file or a stored map object, and the saved state of one static-mesh component of a
// stored object. Value types: a copy shares the parsed GLB data and the cached references.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Transform.h"
#include "Core/Text.h"
#include "Import/CorvaneGlbMeshData.h"
#include "Object/ObjectPtr.h"
#include "Object/SoftObjectPath.h"
#include "Object/ScriptStruct.h"

class UStaticMesh;
class UTexture;

struct FCorvaneInventoryMeshState
{
    VASTREL_STRUCT(FCorvaneInventoryMeshState)

    FName ComponentName;
    int32 ComponentIndex = -1;
    FSoftObjectPath MeshPath;
    FTransform RelativeTransform;
    TArray<FSoftObjectPath> MaterialPaths;
    FName CollisionProfile;
    bool bVisible = true;
    bool bCastShadow = true;
};

struct FCorvaneInventoryFileEntry
{
    VASTREL_STRUCT(FCorvaneInventoryFileEntry)

    // Empty for a map object.
    FString SourceFile;
    FSoftObjectPath ActorClassPath;
    FSoftObjectPath StaticMeshPath;
    TArray<FSoftObjectPath> MaterialPaths;
    TArray<FCorvaneInventoryMeshState> MeshStates;
    FTransform SourceTransform;
    FString SourceActorName;
    FText DisplayName;
    // A stored frame or plaque comes back as it went in: its photo, its user-made mark and its texts.
    bool bCustomFrame = false;
    FString SourceImageFile;
    bool bPlaque = false;
    FString PlaqueTitle;
    FString PlaqueDescription;
    int64 FileSizeBytes = 0;
    TObjectPtr<UStaticMesh> CachedMesh;
    TArray<TObjectPtr<UTexture>> CachedTextures;
    TSharedPtr<FCorvaneGlbMeshData> ParsedGlbData;
};
