// libFuzzer target: the engine importer's worker job (FGltfImporter::LoadMeshData: the GLB check, tinygltf with
// the model-folder file callbacks and Draco, the mesh builder) over arbitrary bytes, through one scratch file.
#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"
#include "AssetsLog.h"

#include <cstdio>
#include <string>
#include <unistd.h>

// The asset registry that defines the category elsewhere is not linked into this target.
VASTREL_DEFINE_LOG_CATEGORY(LogAssets);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const std::string Path = "/tmp/vastrel-gltf-import-fuzz-" + std::to_string(::getpid()) + ".glb";
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (!File) return 0;
    std::fwrite(Data, 1, Size, File);
    std::fclose(File);
    FString Error;
    const TSharedPtr<FGltfMeshData> Mesh = FGltfImporter::LoadMeshData(FString(Path), Error);
    // Success gives whole triangles over vertices that exist; failure says why.
    if (!Mesh && Error.IsEmpty()) __builtin_trap();
    if (Mesh)
    {
        if (Mesh->Indices.Num() % 3 != 0) __builtin_trap();
        for (const uint32 Index : Mesh->Indices)
            if (Index >= uint32(Mesh->Positions.Num())) __builtin_trap();
    }
    return 0;
}
