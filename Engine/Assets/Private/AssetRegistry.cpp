/*
 * Finds, creates and caches assets and content classes by path. A request is parsed and folded to
 * a lower-case key, then answered from the loaded or failed results. Otherwise a builtin maker
 * runs, or the loader of the first matching content file. Loaders are registered while the single
 * registry is constructed, and a static initializer then installs it as the engine's asset loader.
 */
#include "Assets/AssetRegistry.h"

#include "AssetsLog.h"
#include "BuiltinAssets.h"
#include "ContentClassLoader.h"
#include "ContentLoaders.h"
#include "JsonAssetLoader.h"
#include "Core/Paths.h"
#include "Object/Class.h"

VASTREL_DEFINE_LOG_CATEGORY(LogAssets);

namespace
{
// Cache keys fold case, as FName and the object table do.
FString KeyOf(const FAssetPath& Path) { return Path.ToString().ToLower(); }

// Installs the registry when the engine's modules are linked in, before main runs.
const bool GRegistryInstalled = [] {
    FAssetRegistry::Get().Install();
    return true;
}();
} // namespace

FAssetRegistry& FAssetRegistry::Get()
{
    static FAssetRegistry Registry;
    return Registry;
}

// Registration gets *this because Get() must not be called here: its static is still being
// constructed. "json" goes in first, so it is also the first extension tried when files share a
// base name.
FAssetRegistry::FAssetRegistry()
{
    Loaders.Add({"json", &Vastrel::Assets::LoadJsonAsset});
    Vastrel::Assets::RegisterContentLoaders(*this);
    Vastrel::Assets::RegisterBuiltinAssets(*this);
}

void FAssetRegistry::Install()
{
    SetAssetLoader(this);
    FContentClassHooks::SetApplyTemplate(&Vastrel::Assets::ApplyContentClassTemplate);
}

void FAssetRegistry::RegisterLoader(const FString& Extension, FLoader Loader)
{
    const FString Key = Extension.StartsWith(".") ? Extension.RightChop(1).ToLower() : Extension.ToLower();
    checkf(!Key.IsEmpty() && Loader, "RegisterLoader needs an extension and a loader");
    for (TPair<FString, FLoader>& Entry : Loaders)
    {
        // A known extension has its loader replaced in place, which keeps its position in the
        // search order. ".PNG" and "png" are the same entry.
        if (Entry.Key == Key)
        {
            Entry.Value = std::move(Loader);
            return;
        }
    }
    Loaders.Add({Key, std::move(Loader)});
}

void FAssetRegistry::RegisterJsonLoader(const FString& Type, FLoader Loader)
{
    checkf(!Type.IsEmpty() && Loader, "RegisterJsonLoader needs a type and a loader");
    JsonLoaders.Add(Type, std::move(Loader));
}

void FAssetRegistry::RegisterBuiltin(const FString& Path, FLoader Loader)
{
    FAssetPath Parsed;
    checkf(FAssetPath::Parse(Path, Parsed) && Loader, "RegisterBuiltin needs a valid path and a loader");
    Builtins.Add(KeyOf(Parsed), std::move(Loader));
}

void FAssetRegistry::SetContentDir(const FString& Directory)
{
    ContentDirOverride = Directory;
    // Results from the previous directory, failures included, would otherwise still answer for the
    // new one.
    ClearCache();
}

FString FAssetRegistry::GetContentDir() const
{
    return ContentDirOverride.IsEmpty() ? FPaths::ProjectContentDir() : ContentDirOverride;
}

UObject* FAssetRegistry::LoadAsset(const FString& Path, UClass* ExpectedClass)
{
    FAssetPath Parsed;
    if (!FAssetPath::Parse(Path, Parsed)) return nullptr;
    const FString Key = KeyOf(Parsed);
    // The key holds only the path, so ExpectedClass matters just for the load that fills the
    // cache. An entry whose object is gone falls through and is loaded again.
    if (const TObjectPtr<UObject>* Cached = Loaded.Find(Key); Cached && Cached->Get()) return Cached->Get();
    if (Failed.Contains(Key)) return nullptr;

    UObject* Asset = LoadUncached(Parsed, ExpectedClass);
    if (Asset) Loaded.Add(Key, Asset);
    else Failed.Add(Key);
    return Asset;
}

UClass* FAssetRegistry::LoadClass(const FString& Path)
{
    FAssetPath Parsed;
    if (!FAssetPath::Parse(Path, Parsed) || !Parsed.IsClassPath()) return nullptr;
    if (UClass* Known = UClass::FindClass(Parsed.ToString())) return Known;
    const FString Key = KeyOf(Parsed);
    if (Failed.Contains(Key)) return nullptr;

    // "/Game/Dir/BP_X.BP_X_C" has the package "/Game/Dir/BP_X", so its file is "Dir/BP_X.json"
    // under the content directory.
    const FString File = FPaths::Combine(GetContentDir(), Parsed.GetRelativePackagePath() + ".json");
    UClass* Class = Parsed.Root.Equals("Game", ESearchCase::IgnoreCase) && FPaths::FileExists(File)
        ? Vastrel::Assets::LoadContentClass(Parsed, File)
        : nullptr;
    if (!Class) Failed.Add(Key);
    return Class;
}

void FAssetRegistry::ClearCache()
{
    Loaded.Empty();
    Failed.Empty();
}

UObject* FAssetRegistry::LoadUncached(const FAssetPath& Path, UClass* ExpectedClass)
{
    FAssetLoadRequest Request;
    Request.Path = Path;
    Request.ExpectedClass = ExpectedClass;
    // Builtins come first, so a content file cannot replace one. The package is made only once a
    // loader is known, so a path without one leaves no empty package behind.
    const FLoader* Loader = Builtins.Find(KeyOf(Path));
    if (!Loader && !FindContentFile(Path, Request.FilePath, Loader))
        return nullptr;

    Request.Package = MakePackage(Path);
    UObject* Asset = (*Loader)(Request);
    if (!Asset)
    {
        Request.Package->MarkAsGarbage();
        return nullptr;
    }
    // A wrong class only warns. The asset is still returned and cached, so the caller has to check
    // the type itself.
    if (ExpectedClass && !Asset->IsA(ExpectedClass))
        VASTREL_LOG(LogAssets, Warning, "%s is a %s, not a %s", Path.ToString(), Asset->GetClass()->GetName(), ExpectedClass->GetName());
    return Asset;
}

bool FAssetRegistry::FindContentFile(const FAssetPath& Path, FString& OutFile, const FLoader*& OutLoader) const
{
    const FString FileBase = Path.GetContentFileBase();
    // An empty base means that the path's root has no content files.
    if (FileBase.IsEmpty()) return false;
    const FString Base = FPaths::Combine(GetContentDir(), FileBase);
    for (const TPair<FString, FLoader>& Entry : Loaders)
    {
        const FString Candidate = Base + "." + Entry.Key;
        if (FPaths::FileExists(Candidate))
        {
            OutFile = Candidate;
            // This points into Loaders, so it stays valid only until that array changes.
            OutLoader = &Entry.Value;
            return true;
        }
    }
    return false;
}

UObject* FAssetRegistry::MakePackage(const FAssetPath& Path)
{
    // A package left by an earlier load (cache cleared) is reused so the asset's path stays the same.
    if (UObject* Existing = StaticFindObject(nullptr, nullptr, Path.PackageName)) return Existing;
    return NewObject<UObject>(nullptr, UObject::StaticClass(), FName(Path.PackageName), RF_Public);
}
