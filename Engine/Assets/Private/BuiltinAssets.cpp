/*
 * Registers the engine materials and the basic shapes as builtin assets of the registry. A small
 * table gives each material its path and colours, and one maker function serves them all. Nothing
 * is created at registration: a material object is made when its path is first loaded.
 */
#include "BuiltinAssets.h"

#include "Assets/AssetRegistry.h"
#include "BasicShapes.h"
#include "World/Material.h"

namespace Vastrel::Assets
{
namespace
{
struct FBuiltinMaterial
{
    const char* Path;
    TArray<TPair<FName, FLinearColor>> Vectors;
};

UObject* MakeMaterial(const FAssetLoadRequest& Request, const TArray<TPair<FName, FLinearColor>>& Vectors)
{
    UMaterial* Material = NewObject<UMaterial>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    // These two values are shared by the table's materials; only the vector parameters differ.
    Material->ScalarParameters.Add(FName("Roughness"), 0.5f);
    Material->ScalarParameters.Add(FName("Metallic"), 0.0f);
    for (const TPair<FName, FLinearColor>& Vector : Vectors) Material->VectorParameters.Add(Vector.Key, Vector.Value);
    return Material;
}
} // namespace

void RegisterBuiltinAssets(FAssetRegistry& Registry)
{
    const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.0f);
    const FBuiltinMaterial Materials[] = {
        {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", {{FName("Color"), FLinearColor(0.8f, 0.8f, 0.8f, 1.0f)}}},
        {"/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial",
         {{FName("Color"), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)}, {FName("EmissiveColor"), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)}}},
        {"/Engine/EngineMaterials/DefaultMaterial.DefaultMaterial", {{FName("Color"), Grey}}},
        {"/Engine/EngineMaterials/WorldGridMaterial.WorldGridMaterial", {{FName("Color"), Grey}}},
    };
    for (const FBuiltinMaterial& Material : Materials)
    {
        // The lambda keeps its own copy of the colours because the table is local and is gone when
        // the loader runs. A path that does not parse trips the check in RegisterBuiltin.
        Registry.RegisterBuiltin(Material.Path, [Vectors = Material.Vectors](const FAssetLoadRequest& Request) { return MakeMaterial(Request, Vectors); });
    }
    RegisterBasicShapes(Registry);
}
} // namespace Vastrel::Assets
