/*
 * Splits a stored object path into package and asset name, and turns it into an object by finding
 * or loading it.
 */
#include "Object/SoftObjectPath.h"

FSoftObjectPath::FSoftObjectPath(const UObject* Object) : Path(Object ? Object->GetPathName() : FString()) {}

FString FSoftObjectPath::GetLongPackageName() const
{
    int32 Dot = INDEX_NONE;
    return Path.FindChar(u'.', Dot) ? Path.Left(Dot) : Path;
}

FString FSoftObjectPath::GetAssetName() const
{
    int32 Separator = INDEX_NONE;
    // "/Game/Maps/A.B" gives "B"; without a dot, "/Game/Maps/A" gives "A".
    if (Path.FindLastChar(u'.', Separator) || Path.FindLastChar(u'/', Separator)) return Path.Mid(Separator + 1);
    return Path;
}

UObject* FSoftObjectPath::ResolveObject() const
{
    return StaticFindObject(nullptr, nullptr, Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
    return StaticLoadObject(UObject::StaticClass(), nullptr, Path);
}
