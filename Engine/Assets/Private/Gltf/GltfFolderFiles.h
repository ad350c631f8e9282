// File access handed to tinygltf for one model: a buffer URI is read only when it names a regular file inside the
// model's folder once ".", ".." and symbolic links are resolved, and never above a size cap; nothing is written.
#pragma once

#include "Core/String.h"

namespace tinygltf
{
class TinyGLTF;
}

namespace Vastrel::Gltf
{
class FGltfFolderFiles
{
public:
    FGltfFolderFiles(const FString& InFolder, int64 InMaxFileBytes) : Folder(InFolder), MaxFileBytes(InMaxFileBytes) {}

    // Points Loader's file callbacks at this object, which must outlive every load through Loader.
    void Install(tinygltf::TinyGLTF& Loader);
    // True when the loader may open Path; the first path refused is kept.
    bool Allows(const FString& Path);
    // The first path the loader asked for and was refused, or empty.
    const FString& GetFirstRefused() const { return FirstRefused; }

private:
    FString Folder;
    int64 MaxFileBytes;
    FString FirstRefused;
};
} // namespace Vastrel::Gltf
