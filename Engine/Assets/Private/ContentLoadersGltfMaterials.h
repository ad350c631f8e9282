// glTF materials as the renderer's material instances: each becomes an instance of the imported-glTF parent
// that matches its alpha mode, sidedness and shading, carrying its factors as parameters.
#pragma once

#include "JsonFields.h"

class UMaterialInstance;
class UObject;

namespace Vastrel::Assets
{
enum class EGltfAlphaMode : uint8
{
    Opaque,
    Mask,
    Blend
};

// One glTF material with the glTF defaults for what it leaves out.
struct FGltfMaterialRecord
{
    FString Name;
    FLinearColor BaseColorFactor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    float MetallicFactor = 1.0f;
    float RoughnessFactor = 1.0f;
    FLinearColor EmissiveFactor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    EGltfAlphaMode AlphaMode = EGltfAlphaMode::Opaque;
    float AlphaCutoff = 0.5f;
    bool bDoubleSided = false;
    // KHR_materials_unlit.
    bool bUnlit = false;
};

// The document's "materials" in order; a field of the wrong shape keeps its default.
TArray<FGltfMaterialRecord> ReadGltfMaterials(const FJson& Document);

// "/InterchangeAssets/gltf/MaterialInstances/MI_Default_Opaque" or the variant the record asks for.
FString GetGltfParentMaterialPath(const FGltfMaterialRecord& Record);

// An instance of the record's parent in Outer, named Name; null when the parent cannot be loaded (the loader
// has said why).
UMaterialInstance* CreateGltfMaterialInstance(const FGltfMaterialRecord& Record, UObject* Outer, FName Name);
} // namespace Vastrel::Assets
