/*
 * Remembers the results of object and class lookups by path, so that constructors running once per
 * object do not repeat the search or load. Failures are remembered as well, until ClearCache runs,
 * which SetAssetLoader does for each new loader.
 */
#include "Object/ConstructorHelpers.h"

#include <unordered_map>

namespace
{
struct FFinderCache
{
    // Weak, so the cache neither keeps an object alive nor returns a destroyed one.
    std::unordered_map<FString, TWeakObjectPtr<UObject>> Objects;
    std::unordered_map<FString, UClass*> Classes;
};

FFinderCache& GetCache()
{
    static FFinderCache* const Cache = new FFinderCache();
    return *Cache;
}

// The class is part of the key because one path can succeed for one class and fail for another.
FString CacheKey(const UClass* Class, const FString& Path) { return Class->GetPathName() + "|" + Path.ToLower(); }
} // namespace

UObject* ConstructorHelpers::FindOrLoadObjectCached(UClass* Class, const FString& Path)
{
    const FString Key = CacheKey(Class, Path);
    auto& Objects = GetCache().Objects;
    const auto It = Objects.find(Key);
    // A null entry stays null; a once-found object that has since died is looked up again.
    if (It != Objects.end() && (It->second.IsExplicitlyNull() || It->second.IsValid())) return It->second.Get();
    UObject* Object = StaticLoadObject(Class, nullptr, Path);
    // Loading may construct objects that use this cache themselves, so the entry is looked up
    // afresh instead of through It.
    Objects[Key] = Object;
    return Object;
}

UClass* ConstructorHelpers::FindOrLoadClassCached(UClass* Base, const FString& Path)
{
    const FString Key = CacheKey(Base, Path);
    auto& Classes = GetCache().Classes;
    const auto It = Classes.find(Key);
    if (It != Classes.end()) return It->second;
    return Classes[Key] = StaticLoadClass(Base, nullptr, Path);
}

void ConstructorHelpers::ClearCache()
{
    GetCache().Objects.clear();
    GetCache().Classes.clear();
}
