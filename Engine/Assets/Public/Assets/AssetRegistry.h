// FAssetRegistry: finds, loads and caches assets by path, and is the object module's asset loader (LoadObject,
// StaticLoadObject, LoadClass and soft references come here). It installs itself at start-up.
//
// "/Game/Dir/Name.Name" is the file <Content>/Dir/Name.<ext> for the first registered extension that has one
// ("/InterchangeAssets/Dir/Name" is <Content>/InterchangeAssets/Dir/Name.<ext>); "/Engine/..." names a built-in
// made in code on first use. An asset is loaded once: later requests get the same object until ClearCache. A path
// that names nothing, or whose file fails to load, answers null; a damaged file is reported once with the reason
// (a plain miss is reported once by the object module's loader).
//
// Content files load by extension:
//  - "json": materials, particle systems and the types registered with RegisterJsonLoader;
//  - "glb": a static mesh, skeletal mesh or animation sequence, as the caller asks, or (when it asks for none of
//    them) as the file holds: a skin, only animations, else geometry. Mesh slots get instances of the imported
//    glTF parents "/InterchangeAssets/gltf/MaterialInstances/MI_*" matching the glTF material's alpha mode,
//    sidedness and unlit extension, with its factors as BaseColorFactor, MetallicFactor, RoughnessFactor and
//    EmissiveFactor (and AlphaCutoff when masked);
//  - "png", "jpg", "jpeg", "bmp", "tga": textures, sRGB unless the name ends in "Normal" or "_N";
//  - "mp3", "wav": sound waves, decoded on first use (USoundWave::CreateForFile), so a damaged sound file is
//    reported when it is first played, not when it is found.
//
// Assets are top-level packages ("/Game/Dir/Name") holding one public object ("Name"), so that
// FindObject and GetPathName() agree with the path.
#pragma once

#include "Assets/AssetPath.h"
#include "Core/Map.h"
#include "Core/Templates.h"
#include "Object/ObjectGlobals.h"
#include "Object/ObjectPtr.h"

struct FAssetLoadRequest
{
    FAssetPath Path;
    // The content file that matched (empty for built-ins).
    FString FilePath;
    // The outer the asset must be created in, with the name Path.ObjectName.
    UObject* Package = nullptr;
    // What the caller asked for; may be null. The registry checks the result's class itself.
    UClass* ExpectedClass = nullptr;
};

class FAssetRegistry final : public IAssetLoader
{
public:
    // Returns the asset or null; a loader that fails logs why.
    using FLoader = TFunction<UObject*(const FAssetLoadRequest& Request)>;

    static FAssetRegistry& Get();

    // --- start-up
    // Makes this the object module's asset loader and content-class template hook. Runs at start-up; call it
    // again after something else replaced them.
    void Install();

    // --- kinds of asset
    // Extension without dot ("glb"); registering one again replaces its loader. "json" is the registry's own:
    // it dispatches by the file's "type" field ("Material" here; "ContentClass" files are classes).
    void RegisterLoader(const FString& Extension, FLoader Loader);
    // A loader for JSON files whose "type" is Type ("ParticleSystem"); it reads Request.FilePath itself.
    void RegisterJsonLoader(const FString& Type, FLoader Loader);
    const FLoader* FindJsonLoader(const FString& Type) const { return JsonLoaders.Find(Type); }
    // A built-in at Path ("/Engine/Dir/Name.Name"), made by Loader on first request (FilePath empty).
    void RegisterBuiltin(const FString& Path, FLoader Loader);

    // --- content folder
    // Default FPaths::ProjectContentDir(); an empty Directory restores it. Clears the cache.
    void SetContentDir(const FString& Directory);
    FString GetContentDir() const;

    // --- loading (IAssetLoader)
    UObject* LoadAsset(const FString& Path, UClass* ExpectedClass) override;
    // Content classes "/Game/Dir/BP_X.BP_X_C" from their JSON files; null when there is none.
    UClass* LoadClass(const FString& Path) override;
    // Forgets loaded assets and remembered failures (the objects stay alive); for tests and content reloads.
    void ClearCache();

private:
    FAssetRegistry();

    UObject* LoadUncached(const FAssetPath& Path, UClass* ExpectedClass);
    // The content file for Path and the loader of its extension; false when no registered extension has a file.
    bool FindContentFile(const FAssetPath& Path, FString& OutFile, const FLoader*& OutLoader) const;
    static UObject* MakePackage(const FAssetPath& Path);

    TArray<TPair<FString, FLoader>> Loaders;
    TMap<FString, FLoader> JsonLoaders;
    TMap<FString, FLoader> Builtins;
    TMap<FString, TObjectPtr<UObject>> Loaded;
    TSet<FString> Failed;
    FString ContentDirOverride;
};
