// Creating, finding and loading objects.
//
// Naming: a requested name is used when no live object of the same outer has it; otherwise the new object
// gets "<Name>_N" with the smallest free N from 1. Without a requested name it gets
// "<ClassName without its A/U prefix>_N" with the smallest free N from 0 ("StaticMeshActor_0"). A live object
// is never renamed or replaced; objects marked destroyed no longer hold their names.
#pragma once

#include "Core/Name.h"
#include "Core/String.h"
#include "Object/Object.h"

class UClass;

// Asset loading: the Assets module registers its loader at start. LoadAsset returns the asset at Path
// ("/Game/Dir/Name.Name", "/Engine/BasicShapes/Cube.Cube" ...) or null when it has none; it does not need to
// check the class, StaticLoadObject does. LoadClass returns the content class at a class path
// ("/Game/Dir/BP_X.BP_X_C"), creating it with UClass::CreateContentClass on first request.
class IAssetLoader
{
public:
    virtual ~IAssetLoader() = default;
    virtual UObject* LoadAsset(const FString& Path, UClass* ExpectedClass) = 0;
    virtual UClass* LoadClass(const FString& Path) { return nullptr; }
};

// Null removes the loader. Either way the finder caches of ConstructorHelpers are cleared.
void SetAssetLoader(IAssetLoader* Loader);
IAssetLoader* GetAssetLoader();

// --- creation
// Constructs an object of Class (T or a class derived from T, native or content) inside Outer. Misuse when
// Class is null, not a T or abstract.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);

template <typename T> T* NewObject(UObject* Outer = nullptr, UClass* Class = T::StaticClass(), FName Name = FName(), EObjectFlags Flags = RF_NoFlags)
{
    checkf(Class && Class->IsChildOf(T::StaticClass()), "NewObject: the class must be the requested type or derived from it");
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}

template <typename T> T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

// The name an object of Class would get in Outer when BaseName is asked for (None: the class-based name).
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = FName());

// --- finding (live objects only; no loading)
// Name is a name inside Outer, or with a null Outer a top-level name or a whole path ("Pkg.Asset:Sub").
UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name);
template <typename T> T* FindObject(UObject* Outer, const FString& Name) { return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name)); }

// --- loading
// Finds the object by path, else asks the asset loader. Accepts "Type'/Game/X.X'" and bare paths. Null, with
// one warning per path, when there is no loader or it has nothing of that class at that path.
UObject* StaticLoadObject(UClass* Class, UObject* Outer, const FString& Path);
template <typename T> T* LoadObject(UObject* Outer, const FString& Path) { return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Path)); }
// A class by path or name, known or loaded; null (with one warning per path) when missing or not a Base.
UClass* StaticLoadClass(UClass* Base, UObject* Outer, const FString& Path);
template <typename T> UClass* LoadClass(UObject* Outer, const FString& Path) { return StaticLoadClass(T::StaticClass(), Outer, Path); }
