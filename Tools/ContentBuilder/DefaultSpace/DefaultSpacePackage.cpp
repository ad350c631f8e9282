/*
 * Builds the museum's default space as a save-game object from two inputs, the level's JSON and
 * the photo manifest. The level's static mesh actors are gathered by name, and then photo number N
 * is paired with the actor SM_FrameN. Each pair yields a frame image record and a new plaque, and
 * also a hidden record for the level's own Plaque_N if there is one. Unusable input ends the build
 * with an error text instead of a space.
 */
#include "DefaultSpacePackage.h"

#include "Core/DateTime.h"
#include "Core/Guid.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Transform.h"
#include "Object/ObjectGlobals.h"
#include "Persistence/CorvaneSpaceSaveGame.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <vector>

namespace DefaultSpace
{
namespace
{
// Serves both as the name of the level file to read and as the map name stored in the space.
constexpr const char* MapName = "ModernArtMuseum";
constexpr const char* PlaqueMeshPath = "/Game/ModernArtMuseum/Meshes/SM_Lable01.SM_Lable01";
// Plaques hang beside a frame's edge as the level's own do: 40 cm past the edge, their centre 150 cm up.
constexpr double PlaqueGapFromFrameEdge = 40.0;
constexpr double PlaqueCentreHeight = 150.0;
// The day of the package revision; a fixed time keeps the builder's bytes the same run after run.
const FDateTime SavedAt(2026, 8, 9);

// The parts of a level actor that the records need; MeshPath stays empty when the actor names no
// mesh.
struct FLevelActor
{
    std::string Name;
    std::string MeshPath;
    FTransform Transform;
};

// Unscaled widths of the frame meshes (Tools/ContentBuilder/PropMeshes.cpp).
double FrameMeshWidth(const std::string& MeshPath)
{
    // Keyed by the part after the path's last dot. A mesh not listed here gets width 0, which
    // BuildDefaultSpace takes to mean that the actor is no frame, so a new frame mesh needs an
    // entry.
    static const std::map<std::string, double> Widths = {{"SM_Frame04", 100.0}, {"SM_Frame01", 251.2}, {"SM_Frame02", 87.0}};
    const std::string Name = MeshPath.substr(MeshPath.find_last_of('.') + 1);
    const auto Found = Widths.find(Name);
    return Found == Widths.end() ? 0.0 : Found->second;
}

// Falls back to the default when the key is absent or does not hold an array of exactly three
// elements.
FVector ReadVector(const nlohmann::json& Actor, const char* Key, const FVector& Default)
{
    const auto Found = Actor.find(Key);
    if (Found == Actor.end() || !Found->is_array() || Found->size() != 3) return Default;
    return FVector((*Found)[0].get<double>(), (*Found)[1].get<double>(), (*Found)[2].get<double>());
}

bool ReadLevel(const std::string& Path, std::map<std::string, FLevelActor>& OutActors, std::string& OutError)
{
    std::ifstream File(Path);
    // With exceptions turned off, a missing file and malformed JSON both come back as a discarded
    // value, and the next test covers the two together.
    const nlohmann::json Level = nlohmann::json::parse(File, nullptr, false);
    if (Level.is_discarded() || !Level.contains("actors"))
    {
        OutError = "cannot read the museum level " + Path;
        return false;
    }
    for (const nlohmann::json& Actor : Level["actors"])
    {
        if (Actor.value("class", "") != "StaticMeshActor") continue;
        FLevelActor Read;
        Read.Name = Actor.value("name", "");
        if (const auto Root = Actor.find("root"); Root != Actor.end()) Read.MeshPath = Root->value("StaticMesh", "");
        const FVector Rotation = ReadVector(Actor, "rotation", FVector::ZeroVector);
        // Scale falls back to one rather than zero, so an actor without a scale entry keeps its
        // mesh's size.
        Read.Transform = FTransform(FRotator(Rotation.X, Rotation.Y, Rotation.Z), ReadVector(Actor, "location", FVector::ZeroVector),
                                    ReadVector(Actor, "scale", FVector::OneVector));
        // Names are the keys, so a later actor of the same name replaces an earlier one.
        OutActors[Read.Name] = Read;
    }
    return true;
}

// The photo names of the manifest's lines, in order (the left part of each line that is not a comment).
std::vector<std::string> ReadManifestPhotoNames(const std::string& Path)
{
    std::ifstream File(Path);
    std::vector<std::string> Names;
    std::string Line;
    while (std::getline(File, Line))
    {
        if (Line.empty() || Line[0] == '#') continue;
        const size_t Tab = Line.find('\t');
        // Lines without a tab, or with nothing before it, are skipped and take no number. The
        // position in this list decides which frame a photo gets, so reordering the manifest moves
        // photos between frames.
        if (Tab != std::string::npos && Tab > 0) Names.push_back(Line.substr(0, Tab));
    }
    return Names;
}

FCorvaneSavedActorState MakePlaque(int32 Number, const FLevelActor& Frame)
{
    // An unscaled SM_Frame04 is 100 wide, so half is 50 and the plaque's centre lands 50 + 40 = 90
    // cm from the frame's centre. Only the X scale matters, as the width runs along X.
    const double HalfWidth = FrameMeshWidth(Frame.MeshPath) * Frame.Transform.GetScale3D().X / 2.0;
    // Beside the edge on the frame's own -X side, where the level hangs its plaques too.
    FVector Location = Frame.Transform.GetLocation() + Frame.Transform.GetRotation().RotateVector(FVector(-(HalfWidth + PlaqueGapFromFrameEdge), 0.0, 0.0));
    // Set after the rotated offset is added, so the height is absolute and does not depend on how
    // high the frame hangs.
    Location.Z = PlaqueCentreHeight;

    FCorvaneSavedActorState Plaque;
    Plaque.ActorName = FString::Printf("Plaque_Artwork_%02d", Number);
    // Made from constants and the plaque's number instead of a random id: each plaque has its own,
    // and it stays the same from run to run.
    Plaque.RuntimeId = FGuid(0x44535041u, 0x20260809u, 0x00000002u, static_cast<uint32>(Number));
    // Takes over the frame's rotation but not its scale, which would otherwise stretch the plaque.
    Plaque.Transform = FTransform(Frame.Transform.GetRotation(), Location);
    Plaque.bRuntimeCreated = true;
    Plaque.StaticMeshPath = FSoftObjectPath(PlaqueMeshPath);
    Plaque.bPlaque = true;
    Plaque.PlaqueTitle = FString::Printf("무제 %02d", Number);
    Plaque.PlaqueDescription = FString("기본 공간 소장품 · 추상 연작");
    return Plaque;
}

// A level plaque put away as creation mode's delete leaves it: hidden, without collision.
FCorvaneSavedActorState MakePutAwayLevelActor(const FLevelActor& Actor)
{
    FCorvaneSavedActorState Record;
    // The level's own name and transform are kept, and unlike MakePlaque the record is not marked
    // as runtime created.
    Record.ActorName = FString(Actor.Name);
    Record.Transform = Actor.Transform;
    Record.bHidden = true;
    Record.bCollisionEnabled = false;
    Record.StaticMeshPath = FSoftObjectPath(FString(Actor.MeshPath));
    return Record;
}
} // namespace

FBuildResult BuildDefaultSpace(const std::string& ContentDir)
{
    FBuildResult Result;
    std::map<std::string, FLevelActor> LevelActors;
    if (!ReadLevel(ContentDir + "/Maps/" + MapName + ".json", LevelActors, Result.Error)) return Result;
    const std::string ManifestPath = ContentDir + "/Corvane/DefaultSpace/FrameImages/Manifest.tsv";
    const std::vector<std::string> Photos = ReadManifestPhotoNames(ManifestPath);
    if (Photos.empty())
    {
        Result.Error = "no photo lines in " + ManifestPath;
        return Result;
    }

    UCorvaneSpaceSaveGame* Space = NewObject<UCorvaneSpaceSaveGame>();
    Space->MapName = FString(MapName);
    Space->SavedAtUtc = SavedAt;
    // Numbers start at 1 to match the actor names, hence the index Number - 1 into the photos.
    for (int32 Number = 1; Number <= static_cast<int32>(Photos.size()); ++Number)
    {
        const auto Frame = LevelActors.find("SM_Frame" + std::to_string(Number));
        if (Frame == LevelActors.end() || FrameMeshWidth(Frame->second.MeshPath) <= 0.0)
        {
            Result.Error = "the museum level has no frame SM_Frame" + std::to_string(Number) + " for " + Photos[Number - 1];
            return Result;
        }
        FCorvaneSavedFrameImageState Image;
        Image.ActorName = FString(Frame->second.Name);
        Image.SourceImageFile = FString(Photos[Number - 1]);
        Space->FrameImages.Add(Image);
        Space->Actors.Add(MakePlaque(Number, Frame->second));
        // A level plaque is optional, unlike the frame. Its name has no leading zero, so
        // "Plaque_7" stays distinct from the new "Plaque_Artwork_07".
        if (const auto LevelPlaque = LevelActors.find("Plaque_" + std::to_string(Number)); LevelPlaque != LevelActors.end())
            Space->Actors.Add(MakePutAwayLevelActor(LevelPlaque->second));
    }
    // Handed over only when every photo has found its frame; an early return carries the error and
    // no half-filled space.
    Result.Space = Space;
    return Result;
}
} // namespace DefaultSpace
