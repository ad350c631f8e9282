// FSoftObjectPath: an asset path kept as text ("/Game/Dir/Name.Name"), loaded on demand. TSoftObjectPtr<T> and
// TSoftClassPtr<T> add the expected type. An empty path is null and loads nothing, without a warning.
#pragma once

#include "Core/String.h"
#include "Object/ObjectGlobals.h"

#include <functional>
#include <utility>

struct FSoftObjectPath
{
    FSoftObjectPath() = default;
    FSoftObjectPath(FString InPath) : Path(std::move(InPath)) {}
    FSoftObjectPath(const char* InPath) : Path(InPath) {}
    // The object's path name; empty for null.
    FSoftObjectPath(const UObject* Object);

    // --- path parts
    const FString& ToString() const { return Path; }
    bool IsNull() const { return Path.IsEmpty(); }
    bool IsValid() const { return !Path.IsEmpty(); }
    void Reset() { Path.Empty(); }
    // "/Game/Dir/Name" of "/Game/Dir/Name.Name".
    FString GetLongPackageName() const;
    // "Name" of "/Game/Dir/Name.Name" (the part after the last '.', or the last path segment).
    FString GetAssetName() const;

    // --- resolving
    // The object when it is already loaded; never loads.
    UObject* ResolveObject() const;
    // Finds or loads the object; null (and one warning per path) when it cannot.
    UObject* TryLoad() const;

    bool operator==(const FSoftObjectPath& Other) const { return Path.Equals(Other.Path, ESearchCase::IgnoreCase); }

private:
    FString Path;
};

template <> struct std::hash<FSoftObjectPath>
{
    size_t operator()(const FSoftObjectPath& Value) const noexcept { return std::hash<FString>()(Value.ToString().ToLower()); }
};

template <typename T> class TSoftObjectPtr
{
public:
    TSoftObjectPtr() = default;
    explicit TSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
    explicit TSoftObjectPtr(const FString& InPath) : Path(InPath) {}
    TSoftObjectPtr(const T* Object) : Path(static_cast<const UObject*>(Object)) {}

    const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
    FString ToString() const { return Path.ToString(); }
    bool IsNull() const { return Path.IsNull(); }
    // The object when loaded and a T; never loads.
    T* Get() const { return Cast<T>(Path.ResolveObject()); }
    T* LoadSynchronous() const { return Cast<T>(StaticLoadObject(T::StaticClass(), nullptr, Path.ToString())); }

    bool operator==(const TSoftObjectPtr& Other) const { return Path == Other.Path; }

private:
    FSoftObjectPath Path;
};

template <typename T> class TSoftClassPtr
{
public:
    TSoftClassPtr() = default;
    explicit TSoftClassPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
    explicit TSoftClassPtr(const FString& InPath) : Path(InPath) {}

    const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
    FString ToString() const { return Path.ToString(); }
    bool IsNull() const { return Path.IsNull(); }
    // The class when known and derived from T; null otherwise.
    UClass* LoadSynchronous() const { return StaticLoadClass(T::StaticClass(), nullptr, Path.ToString()); }

    bool operator==(const TSoftClassPtr& Other) const { return Path == Other.Path; }

private:
    FSoftObjectPath Path;
};
