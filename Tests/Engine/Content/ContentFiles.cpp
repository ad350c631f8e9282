/*
 * Turns content files on disk into data that tests can query: raw bytes, parsed JSON, GLB geometry
 * and levels with their meshes in place. An FLevel does its placing in the constructor: it reads
 * the map JSON, records each actor and, for blocking meshes, goes through LoadMesh, FGlbFile and
 * ApplyTransform to store world-space triangles. TopSurface then only scans those triangles, while
 * MeshBounds transforms the cached local mesh on each call. A missing file shows up as an empty or
 * invalid value, so callers have to test for that. Mp3Duration stands apart and works on bytes the
 * caller already holds.
 */
#include "ContentFiles.h"

#include "Core/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace ContentTest
{
namespace fs = std::filesystem;
using nlohmann::json;

std::string ContentDir()
{
    return FPaths::ProjectContentDir().ToUtf8();
}

bool ContentFileExists(const std::string& RelativePath) { return fs::is_regular_file(fs::path(ContentDir()) / RelativePath); }

std::vector<unsigned char> ReadContentBytes(const std::string& RelativePath)
{
    std::ifstream In(fs::path(ContentDir()) / RelativePath, std::ios::binary);
    // A stream that failed to open yields no characters, so a missing file gives an empty vector,
    // just as an empty file does.
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

json ReadContentJson(const std::string& RelativePath)
{
    const std::vector<unsigned char> Bytes = ReadContentBytes(RelativePath);
    // The final false turns parse exceptions off: bad or empty input gives a discarded value, for
    // which is_object() is false.
    return json::parse(Bytes.begin(), Bytes.end(), nullptr, false);
}

std::string AssetFile(const std::string& AssetPath, const std::string& Extension)
{
    // The search starts at index 1 to pass over the leading slash, so the first folder is cut off:
    // "/Game/Dir/Name.Name" becomes "Dir/Name.Name", and the next line cuts at the first dot.
    std::string Package = AssetPath.substr(AssetPath.find('/', 1) + 1);
    Package = Package.substr(0, Package.find('.'));
    return Package + "." + Extension;
}

// --- GLB

FGlbFile::FGlbFile(const std::string& RelativePath)
{
    const std::vector<unsigned char> Bytes = ReadContentBytes(RelativePath);
    const auto U32 = [&](size_t Offset) {
        uint32_t V;
        std::memcpy(&V, Bytes.data() + Offset, 4);
        return V;
    };
    // The size test must come first, because U32 does no bounds check. The 20 bytes are the
    // 12-byte file header plus the 8-byte header of the first chunk.
    if (Bytes.size() < 20 || U32(0) != 0x46546C67 || U32(16) != 0x4E4F534A) return;
    const size_t JsonLength = U32(12);
    if (20 + JsonLength > Bytes.size()) return;
    Document = json::parse(Bytes.begin() + 20, Bytes.begin() + 20 + long(JsonLength), nullptr, false);
    // The binary chunk follows the JSON text and has its own 8-byte header: with 100 bytes of JSON
    // that header is at 120 and the data at 128. Without such a chunk Bin stays empty and the file
    // can still be valid.
    const size_t BinHeader = 20 + JsonLength;
    if (BinHeader + 8 <= Bytes.size()) Bin.assign(Bytes.begin() + long(BinHeader) + 8, Bytes.end());
    bValid = Document.is_object();
}

// Call only on a valid file, since value() throws when Document is not an object. Unnamed nodes
// add an empty string, which keeps positions equal to node indices.
std::vector<std::string> FGlbFile::NodeNames() const
{
    std::vector<std::string> Names;
    for (const json& Node : Document.value("nodes", json::array())) Names.push_back(Node.value("name", ""));
    return Names;
}

std::vector<std::string> FGlbFile::MaterialNames() const
{
    std::vector<std::string> Names;
    for (const json& Material : Document.value("materials", json::array())) Names.push_back(Material.value("name", ""));
    return Names;
}

namespace
{
// Components in all of an accessor's elements.
size_t ComponentCount(const json& Accessor)
{
    // at() throws for an element type not listed here, such as MAT3, rather than giving a wrong
    // size. Ten VEC3 elements count as 30 components.
    const std::map<std::string, int> Sizes = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
    return Accessor["count"].get<size_t>() * Sizes.at(Accessor["type"].get<std::string>());
}
} // namespace

// The accessor must hold tightly packed 32-bit floats: the run is copied in one go, without a look
// at componentType or byteStride. A view at byte 1000 and an accessor offset of 24 start the copy
// at 1024.
std::vector<float> FGlbFile::ReadFloats(int Accessor) const
{
    const json& A = Document["accessors"][Accessor];
    const json& View = Document["bufferViews"][A["bufferView"].get<int>()];
    const size_t Count = ComponentCount(A);
    std::vector<float> Values(Count);
    std::memcpy(Values.data(), Bin.data() + View.value("byteOffset", 0) + A.value("byteOffset", 0), Count * 4);
    return Values;
}

std::vector<unsigned> FGlbFile::ReadIndices(int Accessor) const
{
    const json& A = Document["accessors"][Accessor];
    const json& View = Document["bufferViews"][A["bufferView"].get<int>()];
    const unsigned char* Data = Bin.data() + View.value("byteOffset", 0) + A.value("byteOffset", 0);
    std::vector<unsigned> Indices(ComponentCount(A));
    const int Type = A["componentType"];
    for (size_t I = 0; I < Indices.size(); ++I)
    {
        // In glTF, 5125 is a 32-bit unsigned integer and 5123 a 16-bit one, joined here low byte
        // first: 34 12 gives 0x1234. Other types are read as single bytes.
        if (Type == 5125) std::memcpy(&Indices[I], Data + I * 4, 4);
        else if (Type == 5123) Indices[I] = unsigned(Data[I * 2] | (Data[I * 2 + 1] << 8));
        else Indices[I] = Data[I];
    }
    return Indices;
}

std::vector<std::array<FPoint, 3>> FGlbFile::Triangles() const
{
    std::vector<std::array<FPoint, 3>> Out;
    for (const json& Mesh : Document.value("meshes", json::array()))
    {
        for (const json& Primitive : Mesh["primitives"])
        {
            // Collision hulls are points, not drawn triangles.
            if (Primitive.value("mode", 4) != 4) continue;
            const std::vector<float> P = ReadFloats(Primitive["attributes"]["POSITION"]);
            // Primitives drawn as triangles must have an index accessor; vertices without one are
            // not handled.
            const std::vector<unsigned> Indices = ReadIndices(Primitive["indices"]);
            // Vertex (1, 2, 3) in metres becomes (100, 300, 200) in centimetres.
            const auto Point = [&](unsigned I) { return FPoint{P[I * 3] * 100.0, P[I * 3 + 2] * 100.0, P[I * 3 + 1] * 100.0}; };
            for (size_t I = 0; I + 2 < Indices.size(); I += 3) Out.push_back({Point(Indices[I]), Point(Indices[I + 1]), Point(Indices[I + 2])});
        }
    }
    return Out;
}

// --- levels

namespace
{
FPoint ReadPoint(const json& Object, const char* Key, FPoint Default)
{
    // A missing key keeps the caller's default, so an actor without a scale stays at 1 instead of
    // collapsing to 0.
    if (!Object.contains(Key)) return Default;
    const json& V = Object[Key];
    return {V[0].get<double>(), V[1].get<double>(), V[2].get<double>()};
}

// Location, rotation (pitch, yaw, roll), scale: scale first, then roll about X, pitch about Y, yaw about Z.
FPoint ApplyTransform(const std::array<double, 9>& T, FPoint P)
{
    for (int K = 0; K < 3; ++K) P[K] *= T[6 + K];
    // Turns axis A towards axis B: Turn(0, 1, 90) takes (1, 0, 0) to (0, 1, 0). Both results are
    // computed before either is stored, as each needs the old pair.
    const auto Turn = [&](int A, int B, double Degrees) {
        const double R = Degrees * M_PI / 180, C = std::cos(R), S = std::sin(R);
        const double U = P[A] * C - P[B] * S, V = P[A] * S + P[B] * C;
        P[A] = U;
        P[B] = V;
    };
    // The angles sit in T as pitch, yaw, roll, hence the index order 5, 3, 4. Rotations do not
    // commute, so swapping these calls would move actors that combine angles.
    Turn(1, 2, T[5]);
    Turn(2, 0, T[3]);
    Turn(0, 1, T[4]);
    for (int K = 0; K < 3; ++K) P[K] += T[K];
    return P;
}

std::array<double, 9> MakeTransform(const FPoint& L, const FPoint& R, const FPoint& S)
{
    return {L[0], L[1], L[2], R[0], R[1], R[2], S[0], S[1], S[2]};
}

// Vertical ray from above against one triangle: the hit height at (X, Y), if the triangle covers it.
std::optional<double> HeightAt(const std::array<FPoint, 3>& T, double X, double Y)
{
    const double X0 = T[0][0], Y0 = T[0][1], X1 = T[1][0], Y1 = T[1][1], X2 = T[2][0], Y2 = T[2][1];
    const double D = (Y1 - Y2) * (X0 - X2) + (X2 - X1) * (Y0 - Y2);
    // D is twice the signed area seen from above. Near zero the triangle is vertical or degenerate
    // and has no single height here.
    if (std::abs(D) < 1e-9) return std::nullopt;
    // Barycentric weights: for corners (0, 0), (10, 0), (0, 10) and the point (2, 3) they are 0.5,
    // 0.2 and 0.3.
    const double A = ((Y1 - Y2) * (X - X2) + (X2 - X1) * (Y - Y2)) / D;
    const double B = ((Y2 - Y0) * (X - X2) + (X0 - X2) * (Y - Y2)) / D;
    const double C = 1 - A - B;
    // Slightly negative, so that rounding cannot make a point on a shared edge miss both
    // triangles.
    constexpr double Eps = -1e-6;
    if (A < Eps || B < Eps || C < Eps) return std::nullopt;
    return A * T[0][2] + B * T[1][2] + C * T[2][2];
}

bool Blocks(const std::string& Profile) { return Profile != "NoCollision" && Profile != "OverlapAll"; }
} // namespace

FLevel::FLevel(const std::string& MapName)
{
    const json Level = ReadContentJson("Maps/" + MapName + ".json");
    if (!Level.is_object()) return;
    for (const json& A : Level.value("actors", json::array()))
    {
        FPlacedActor Actor;
        Actor.Name = A.value("name", "");
        Actor.Class = A.value("class", "");
        Actor.Location = ReadPoint(A, "location", Actor.Location);
        Actor.Rotation = ReadPoint(A, "rotation", Actor.Rotation);
        Actor.Scale = ReadPoint(A, "scale", Actor.Scale);
        const json Root = A.value("root", json::object());
        Actor.StaticMesh = Root.value("StaticMesh", "");
        Actor.CollisionProfile = Root.value("CollisionProfileName", "");
        Actor.Source = A;
        // Stored before the collision test, so Find and Actors also cover actors that TopSurface
        // cannot hit.
        AllActors.push_back(Actor);
        const auto ActorTransform = MakeTransform(Actor.Location, Actor.Rotation, Actor.Scale);
        if (!Actor.StaticMesh.empty() && Blocks(Actor.CollisionProfile)) AddWorldMesh(Actor.Name, Actor.StaticMesh, {ActorTransform});
        for (const json& Component : ContentClass(Actor.Class).value("addComponents", json::array()))
        {
            const json Properties = Component.value("properties", json::object());
            if (Component.value("class", "") != "StaticMeshComponent" || !Blocks(Properties.value("CollisionProfileName", ""))) continue;
            const auto Relative = MakeTransform(ReadPoint(Component, "location", {0, 0, 0}), ReadPoint(Component, "rotation", {0, 0, 0}),
                                                ReadPoint(Component, "scale", {1, 1, 1}));
            // Transforms apply in list order, component first. Unrotated, a component at X 50 in
            // an actor at X 1000 with scale 2 lands at 1100.
            AddWorldMesh(Actor.Name, Properties.value("StaticMesh", ""), {Relative, ActorTransform});
        }
    }
}

json FLevel::ContentClass(const std::string& ClassPath) const
{
    if (ClassPath.rfind("/Game/", 0) != 0) return json::object();
    const json Class = ReadContentJson(AssetFile(ClassPath, "json"));
    return Class.is_object() ? Class : json::object();
}

const std::vector<std::array<FPoint, 3>>* FLevel::LoadMesh(const std::string& MeshPath) const
{
    // An invalid file or one without triangles is cached as an empty list, so it is not opened
    // again. The unique_ptr keeps returned pointers stable while the map grows.
    auto& Slot = MeshCache[MeshPath];
    if (!Slot)
    {
        const FGlbFile File(AssetFile(MeshPath, "glb"));
        Slot = std::make_unique<std::vector<std::array<FPoint, 3>>>(File.IsValid() ? File.Triangles() : std::vector<std::array<FPoint, 3>>{});
    }
    return Slot->empty() ? nullptr : Slot.get();
}

void FLevel::AddWorldMesh(const std::string& Actor, const std::string& MeshPath, const std::vector<std::array<double, 9>>& Transforms)
{
    const auto* Mesh = LoadMesh(MeshPath);
    if (!Mesh) return;
    FWorldMesh World{Actor, {}};
    for (const auto& Triangle : *Mesh)
    {
        std::array<FPoint, 3> Placed = Triangle;
        for (FPoint& P : Placed)
            for (const auto& T : Transforms) P = ApplyTransform(T, P);
        World.Triangles.push_back(Placed);
    }
    WorldMeshes.push_back(std::move(World));
}

const FPlacedActor* FLevel::Find(const std::string& Name) const
{
    const auto Found = std::find_if(AllActors.begin(), AllActors.end(), [&](const FPlacedActor& A) { return A.Name == Name; });
    return Found == AllActors.end() ? nullptr : &*Found;
}

std::optional<FBounds> FLevel::MeshBounds(const FPlacedActor& Actor) const
{
    const auto* Mesh = LoadMesh(Actor.StaticMesh);
    if (!Mesh) return std::nullopt;
    constexpr double Big = std::numeric_limits<double>::max();
    // Starts inverted so the first vertex sets both corners. LoadMesh returns null for an empty
    // mesh, so these values never reach the caller.
    FBounds B{{Big, Big, Big}, {-Big, -Big, -Big}};
    const auto T = MakeTransform(Actor.Location, Actor.Rotation, Actor.Scale);
    for (const auto& Triangle : *Mesh)
    {
        for (const FPoint& Local : Triangle)
        {
            const FPoint P = ApplyTransform(T, Local);
            for (int K = 0; K < 3; ++K)
            {
                B.Min[K] = std::min(B.Min[K], P[K]);
                B.Max[K] = std::max(B.Max[K], P[K]);
            }
        }
    }
    return B;
}

std::optional<std::pair<double, std::string>> FLevel::TopSurface(double X, double Y, double FromZ) const
{
    std::optional<std::pair<double, std::string>> Best;
    for (const FWorldMesh& Mesh : WorldMeshes)
    {
        for (const auto& Triangle : Mesh.Triangles)
        {
            const auto Z = HeightAt(Triangle, X, Y);
            // With surfaces at 50, 120 and 300 and FromZ at 200, the result is 120. On a tie the
            // mesh added first wins.
            if (Z && *Z <= FromZ && (!Best || *Z > Best->first)) Best = std::make_pair(*Z, Mesh.Actor);
        }
    }
    return Best;
}

// --- MP3

double Mp3Duration(const std::vector<unsigned char>& Bytes, int* OutSampleRate, int* OutChannels)
{
    static const int Bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int Rates[4] = {44100, 48000, 32000, 0};
    size_t Offset = 0;
    // The tag size is stored 7 bits to a byte: 0 0 2 1 means 2 * 128 + 1 = 257, so frames start at
    // 267.
    if (Bytes.size() > 10 && std::memcmp(Bytes.data(), "ID3", 3) == 0)
        Offset = 10 + ((Bytes[6] & 0x7F) << 21 | (Bytes[7] & 0x7F) << 14 | (Bytes[8] & 0x7F) << 7 | (Bytes[9] & 0x7F));
    long Frames = 0;
    int Rate = 0;
    while (Offset + 4 <= Bytes.size())
    {
        const unsigned char* H = &Bytes[Offset];
        // MPEG-1 layer III frames only: sync, version 1, layer III.
        if (H[0] != 0xFF || (H[1] & 0xFE) != 0xFA) break;
        const int Bitrate = Bitrates[H[2] >> 4], SampleRate = Rates[(H[2] >> 2) & 3];
        if (!Bitrate || !SampleRate) break;
        Rate = SampleRate;
        if (OutChannels) *OutChannels = (H[3] >> 6) == 3 ? 1 : 2;
        // At 128 kbit/s and 44100 Hz a frame takes 417 bytes, or 418 with padding. The division
        // has to truncate, or the next header would be missed.
        Offset += 144 * Bitrate * 1000 / SampleRate + ((H[2] >> 1) & 1);
        ++Frames;
    }
    if (OutSampleRate) *OutSampleRate = Rate;
    // A frame holds 1152 samples per channel: 100 frames at 48000 Hz last 2.4 s. The last frame's
    // rate is applied to all of them.
    return Frames && Rate ? Frames * 1152.0 / Rate : -1;
}
} // namespace ContentTest
