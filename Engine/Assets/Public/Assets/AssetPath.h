// FAssetPath: an asset path split into its parts. "/Game/Dir/Name.Name" has root "Game", package
// "/Game/Dir/Name" and object name "Name"; "/Game/Dir/Name" alone means the same asset; "Type'/Game/...'"
// wrappers are unwrapped. A class path names its class by the package's last part plus "_C".
#pragma once

#include "Core/String.h"

struct FAssetPath
{
    // "Game", "Engine" or "InterchangeAssets" (any first folder is kept; only these have assets).
    FString Root;
    // "/Game/Dir/Name".
    FString PackageName;
    // "Name", or "BP_X_C" for a class.
    FString ObjectName;

    // False for text that is not "/Root/Part[/Part...][.Object]" with plain parts: no empty parts, no "." or
    // "..", no backslashes.
    static bool Parse(const FString& Text, FAssetPath& OutPath);

    // "/Game/Dir/Name.Name".
    FString ToString() const { return PackageName + "." + ObjectName; }
    // "Dir/Name": the package below its root, the content file's path without extension.
    FString GetRelativePackagePath() const;
    // The content file's path below the content folder, without extension: "Dir/Name" for /Game,
    // "InterchangeAssets/Dir/Name" for /InterchangeAssets; empty for roots with no files (/Engine is built-in).
    FString GetContentFileBase() const;
    // The last part of the package, "Name".
    FString GetPackageLeaf() const;
    // "/Game/Dir/BP_X.BP_X_C".
    bool IsClassPath() const { return ObjectName.Equals(GetPackageLeaf() + "_C", ESearchCase::IgnoreCase); }
};
