// Reading the shipped content for the content tests: JSON files, GLB files (nodes, materials, accessors) and
// levels as a set of placed meshes that can be probed with vertical rays. Meshes come back in engine space
// (centimetres, Z up), converted from glTF the way the importer does: (x, y, z) m -> (x, z, y) * 100 cm.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ContentTest
{
using FPoint = std::array<double, 3>;

// The project's Content folder: $VASTREL_PROJECT_DIR/Content, else the working folder's (tests run in the source tree).
std::string ContentDir();
bool ContentFileExists(const std::string& RelativePath);
std::vector<unsigned char> ReadContentBytes(const std::string& RelativePath);
nlohmann::json ReadContentJson(const std::string& RelativePath);
// "/Game/Dir/Name.Name" -> "Dir/Name." + Extension.
std::string AssetFile(const std::string& AssetPath, const std::string& Extension);

class FGlbFile
{
public:
    // Empty (IsValid false) when the file is missing or not a GLB container.
    explicit FGlbFile(const std::string& RelativePath);

    bool IsValid() const { return bValid; }
    const nlohmann::json& Json() const { return Document; }
    std::vector<std::string> NodeNames() const;
    std::vector<std::string> MaterialNames() const;
    // Float accessor values, Components per element.
    std::vector<float> ReadFloats(int Accessor) const;
    // Integer components (indices, joints) of every element.
    std::vector<unsigned> ReadIndices(int Accessor) const;
    // Every triangle of every mesh primitive, in engine space, in the mesh's own frame.
    std::vector<std::array<FPoint, 3>> Triangles() const;

private:
    nlohmann::json Document;
    std::vector<unsigned char> Bin;
    bool bValid = false;
};

struct FPlacedActor
{
    std::string Name;
    std::string Class;
    FPoint Location{0, 0, 0};
    FPoint Rotation{0, 0, 0};
    FPoint Scale{1, 1, 1};
    std::string StaticMesh;
    std::string CollisionProfile;
    nlohmann::json Source;
};

struct FBounds
{
    FPoint Min, Max;
    FPoint HalfExtent() const { return {(Max[0] - Min[0]) / 2, (Max[1] - Min[1]) / 2, (Max[2] - Min[2]) / 2}; }
    FPoint Centre() const { return {(Max[0] + Min[0]) / 2, (Max[1] + Min[1]) / 2, (Max[2] + Min[2]) / 2}; }
};

class FLevel
{
public:
    explicit FLevel(const std::string& MapName);

    const std::vector<FPlacedActor>& Actors() const { return AllActors; }
    const FPlacedActor* Find(const std::string& Name) const;
    // World bounds of a static-mesh actor's mesh; nullopt without a loadable mesh.
    std::optional<FBounds> MeshBounds(const FPlacedActor& Actor) const;
    // The highest surface of any blocking static-mesh actor (content class meshes included) under (X, Y) and
    // below FromZ, and the actor it belongs to; nullopt when the ray hits nothing.
    std::optional<std::pair<double, std::string>> TopSurface(double X, double Y, double FromZ = 1e6) const;
    // The component templates of a content class placed in the level, by class path.
    nlohmann::json ContentClass(const std::string& ClassPath) const;

private:
    struct FWorldMesh
    {
        std::string Actor;
        std::vector<std::array<FPoint, 3>> Triangles;
    };
    void AddWorldMesh(const std::string& Actor, const std::string& MeshPath, const std::vector<std::array<double, 9>>& Transforms);
    const std::vector<std::array<FPoint, 3>>* LoadMesh(const std::string& MeshPath) const;

    std::vector<FPlacedActor> AllActors;
    std::vector<FWorldMesh> WorldMeshes;
    mutable std::map<std::string, std::unique_ptr<std::vector<std::array<FPoint, 3>>>> MeshCache;
};

// Duration in seconds of an MP3 stream from its frame headers (ID3 tags skipped); -1 when none is found.
double Mp3Duration(const std::vector<unsigned char>& Bytes, int* OutSampleRate = nullptr, int* OutChannels = nullptr);
} // namespace ContentTest
