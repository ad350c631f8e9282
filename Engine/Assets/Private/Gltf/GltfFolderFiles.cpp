#include "Gltf/GltfFolderFiles.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"

#include <tiny_gltf.h>

namespace Vastrel::Gltf
{
namespace
{
FGltfFolderFiles& FilesOf(void* UserData)
{
    return *static_cast<FGltfFolderFiles*>(UserData);
}

bool Exists(const std::string& Path, void* UserData)
{
    return FilesOf(UserData).Allows(FString(Path));
}

// URIs are taken as written: no home folder or variable is ever expanded.
std::string Expand(const std::string& Path, void*)
{
    return Path;
}

bool Refuse(std::string* OutError)
{
    if (OutError) *OutError = "the file lies outside the model's folder or is not a regular file";
    return false;
}

bool NeverWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*)
{
    return false;
}
} // namespace

bool FGltfFolderFiles::Allows(const FString& Path)
{
    const bool bAllowed = FPaths::IsInsideFolder(Path, Folder) && FPaths::FileExists(Path);
    if (!bAllowed && FirstRefused.IsEmpty()) FirstRefused = Path;
    return bAllowed;
}

void FGltfFolderFiles::Install(tinygltf::TinyGLTF& Loader)
{
    const auto Read = [](std::vector<unsigned char>* Out, std::string* OutError, const std::string& Path, void* UserData) {
        FGltfFolderFiles& Files = FilesOf(UserData);
        TArray<uint8> Bytes;
        // The read itself refuses anything that stopped being a regular file since Allows looked at it.
        if (!Files.Allows(FString(Path)) || !FFileHelper::LoadFileToArray(Bytes, FString(Path), Files.MaxFileBytes)) return Refuse(OutError);
        Out->assign(Bytes.GetData(), Bytes.GetData() + Bytes.Num());
        return true;
    };
    tinygltf::FsCallbacks Callbacks{&Exists, &Expand, Read, &NeverWrite, this};
    Loader.SetFsCallbacks(Callbacks);
}
} // namespace Vastrel::Gltf
