// Constructor-time asset lookups. Each path is looked up once per process (the result, null included, is
// cached by path until the asset loader changes), so constructors that run for every object stay cheap:
//     static ConstructorHelpers::FObjectFinder<UStaticMesh> Cube(TEXT("/Engine/BasicShapes/Cube.Cube"));
//     if (Cube.Succeeded()) Mesh->SetStaticMesh(Cube.Object);
#pragma once

#include "Object/ObjectGlobals.h"
#include "Object/SubclassOf.h"

namespace ConstructorHelpers
{
// The cached find-or-load of Path; a cached object that was destroyed since is looked up again.
UObject* FindOrLoadObjectCached(UClass* Class, const FString& Path);
UClass* FindOrLoadClassCached(UClass* Base, const FString& Path);
void ClearCache();

template <typename T> struct FObjectFinder
{
    explicit FObjectFinder(const FString& Path) : Object(static_cast<T*>(FindOrLoadObjectCached(T::StaticClass(), Path))) {}
    bool Succeeded() const { return Object != nullptr; }

    T* Object = nullptr;
};

template <typename T> struct FClassFinder
{
    explicit FClassFinder(const FString& Path) : Class(FindOrLoadClassCached(T::StaticClass(), Path)) {}
    bool Succeeded() const { return Class.Get() != nullptr; }

    TSubclassOf<T> Class;
};
} // namespace ConstructorHelpers
