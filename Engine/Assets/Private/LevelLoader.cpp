/*
 * Turns a level's JSON into spawned actors in two passes: the whole document is first parsed and
 * checked into plain descriptions, and the world is touched only once that has succeeded. Spawning
 * then follows file order, and the first actor that fails causes those already spawned to be
 * destroyed, so a load is all or nothing. Helpers report a bare reason through OutError; their
 * callers put the actor's index and then the file path in front of it.
 */
#include "Assets/LevelLoader.h"

#include "ActorTemplate.h"
#include "Assets/AssetRegistry.h"
#include "Core/Paths.h"
#include "JsonText.h"
#include "World/World.h"

using namespace Vastrel::Assets;

namespace
{
// Highest "format" accepted, and the upper bound quoted in the error text.
constexpr int64 LevelFormatVersion = 1;

// One entry of "actors" after checking. Once ParseActor has succeeded, Class is non-null and not
// abstract, which spawning and its error text rely on.
struct FLevelActor
{
    UClass* Class = nullptr;
    FName Name;
    FTransform Transform;
    TArray<FName> Tags;
    bool bHidden = false;
    FActorTemplate Template;
};

struct FLevelFile
{
    FString GameMode;
    TArray<FLevelActor> Actors;
};

// On false OutActor may be partly filled. Name is set only near the end, after the class has been
// accepted.
bool ParseActor(const FJson& Object, FLevelActor& OutActor, FString& OutError)
{
    if (!Object.is_object())
    {
        OutError = "must be an object";
        return false;
    }
    FString ClassName;
    FString Name;
    // Placement starts as the identity, at the origin with no rotation and unit scale, before the
    // file's values are read.
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    if (!CheckKnownKeys(Object, {"class", "name", "location", "rotation", "scale", "tags", "hidden", "properties", "root", "components", "addComponents"}, OutError) ||
        !ReadString(Object, "class", ClassName, OutError) || !ReadString(Object, "name", Name, OutError) ||
        !ReadPlacement(Object, Location, Rotation, Scale, OutError) || !ReadNames(Object, "tags", OutActor.Tags, OutError) ||
        !ReadBool(Object, "hidden", OutActor.bHidden, OutError) || !ParseActorTemplate(Object, OutActor.Template, OutError))
        return false;
    // An empty class name skips the lookup, so the error below can tell a missing class from an
    // unknown or abstract one.
    OutActor.Class = ClassName.IsEmpty() ? nullptr : ResolveClass(ClassName, AActor::StaticClass());
    if (!OutActor.Class || OutActor.Class->IsAbstract())
    {
        OutError = ClassName.IsEmpty() ? FString("needs a \"class\"") : FString::Printf("unknown actor class \"%s\"", ClassName);
        return false;
    }
    OutActor.Name = Name.IsEmpty() ? FName() : FName(Name);
    OutActor.Transform = FTransform(Rotation, Location, Scale);
    return true;
}

// A level without "actors" is valid and gives an empty list. The first bad entry ends parsing.
bool ParseLevel(const FJson& Root, FLevelFile& OutLevel, FString& OutError)
{
    if (!Root.is_object())
    {
        OutError = "a level must be a JSON object";
        return false;
    }
    if (!CheckKnownKeys(Root, {"format", "gameMode", "actors"}, OutError)) return false;
    const auto Format = Root.find("format");
    // A missing "format" is accepted. When present it must be an integer, so 1.0 is refused just
    // as 0 and 2 are.
    if (Format != Root.end() && (!Format->is_number_integer() || Format->get<int64>() < 1 || Format->get<int64>() > LevelFormatVersion))
    {
        OutError = FString::Printf("\"format\" must be 1 to %lld", static_cast<long long>(LevelFormatVersion));
        return false;
    }
    if (!ReadString(Root, "gameMode", OutLevel.GameMode, OutError)) return false;
    const auto Actors = Root.find("actors");
    if (Actors == Root.end()) return true;
    if (!Actors->is_array())
    {
        OutError = "\"actors\" must be an array";
        return false;
    }
    TSet<FName> Names;
    for (size_t Index = 0; Index < Actors->size(); ++Index)
    {
        // The reference points into the array, so nothing may be added to OutLevel.Actors until
        // this entry is finished.
        FLevelActor& Actor = OutLevel.Actors.AddDefaulted_GetRef();
        bool bParsed = ParseActor((*Actors)[Index], Actor, OutError);
        // Unnamed actors skip the duplicate check, so a level can hold many of them.
        if (bParsed && !Actor.Name.IsNone() && !Names.Add(Actor.Name))
        {
            OutError = "the name is used twice";
            bParsed = false;
        }
        if (!bParsed)
        {
            const FString Label = Actor.Name.IsNone() ? FString() : FString::Printf(" (\"%s\")", Actor.Name);
            // Adds the position in the array: a second "Door" at index 3 reads: actors[3]
            // ("Door"): the name is used twice.
            OutError = FString::Printf("actors[%d]%s: %s", static_cast<int>(Index), Label, OutError);
            return false;
        }
    }
    return true;
}

// Returns a fully constructed actor, or null with OutError set and no actor left behind for the
// caller to remove.
AActor* SpawnActor(UWorld& World, const FLevelActor& Description, FString& OutError)
{
    // Parsing rules out duplicates within the file; this catches a clash with actors the world
    // held before the load.
    if (!Description.Name.IsNone() && World.FindActorByName(Description.Name))
    {
        OutError = "the world has an actor of that name already";
        return nullptr;
    }
    FActorSpawnParameters Parameters;
    Parameters.Name = Description.Name;
    // Construction is deferred so that tags, visibility and the template are in place before
    // FinishSpawning runs.
    Parameters.bDeferConstruction = true;
    AActor* Actor = World.SpawnActor(Description.Class, Description.Transform, Parameters);
    if (!Actor)
    {
        OutError = "it could not be spawned";
        return nullptr;
    }
    Actor->Tags = Description.Tags;
    if (Description.bHidden) Actor->SetActorHiddenInGame(true);
    if (!ApplyActorTemplate(*Actor, Description.Template, OutError))
    {
        // Spawning is completed even for an actor about to be removed, so Destroy does not meet
        // one still waiting for its deferred construction.
        World.FinishSpawning(Actor, Description.Transform);
        Actor->Destroy();
        return nullptr;
    }
    World.FinishSpawning(Actor, Description.Transform);
    return Actor;
}

FLevelLoadResult Fail(const FString& File, const FString& Error)
{
    FLevelLoadResult Result;
    Result.Error = FString::Printf("%s: %s", File, Error);
    return Result;
}
} // namespace

FString FLevelLoader::GetMapFilePath(const FString& MapName)
{
    FAssetPath Path;
    // Text that parses as an asset path is cut down to its last part, so its folders do not
    // matter: "/Game/Maps/Hall" and "Hall" both give Maps/Hall.json. Other text is taken whole,
    // and separators or ".." in it are refused to keep the file inside Maps.
    const FString Leaf = FAssetPath::Parse(MapName, Path) ? Path.GetPackageLeaf() : MapName;
    if (Leaf.IsEmpty() || Leaf.Contains("/") || Leaf.Contains("\\") || Leaf.Contains("..")) return FString();
    return FPaths::Combine(FAssetRegistry::Get().GetContentDir(), "Maps", Leaf + ".json");
}

FLevelLoadResult FLevelLoader::Load(UWorld& World, const FString& MapName)
{
    const FString File = GetMapFilePath(MapName);
    if (File.IsEmpty()) return Fail(MapName, "not a map name");
    if (!FPaths::FileExists(File)) return Fail(File, FString::Printf("map \"%s\" not found", MapName));
    return LoadFile(World, File);
}

FLevelLoadResult FLevelLoader::LoadFile(UWorld& World, const FString& FilePath)
{
    FJson Root;
    FString Error;
    FLevelFile Level;
    // Both steps finish before the first spawn, so a syntax error or a bad last actor leaves the
    // world unchanged.
    if (!LoadJsonFile(FilePath, Root, Error) || !ParseLevel(Root, Level, Error)) return Fail(FilePath, Error);

    TArray<AActor*> Spawned;
    for (int32 Index = 0; Index < Level.Actors.Num(); ++Index)
    {
        AActor* Actor = SpawnActor(World, Level.Actors[Index], Error);
        if (!Actor)
        {
            // Spawned holds only finished actors; SpawnActor has already disposed of the one that
            // failed.
            for (AActor* Each : Spawned) Each->Destroy();
            const FLevelActor& Failed = Level.Actors[Index];
            // An unnamed actor is identified by its class name instead.
            return Fail(FilePath, FString::Printf("actors[%d] (\"%s\"): %s", Index, Failed.Name.IsNone() ? Failed.Class->GetName() : Failed.Name.ToString(), Error));
        }
        Spawned.Add(Actor);
    }
    FLevelLoadResult Result;
    Result.bSuccess = true;
    Result.ActorCount = Spawned.Num();
    Result.GameModeClassPath = Level.GameMode;
    return Result;
}
