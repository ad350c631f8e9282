// glb_bench FILE: reads one GLB with the game's fallback parser, with the engine importer's loader and with a plain
// tinygltf load, and prints each one's time, peak memory growth and the vertex, triangle and material counts.
// glb_bench --synthetic FILE MEGABYTES writes a geometry-only model of about that size first, made of many meshes;
// glb_bench --synthetic-one FILE MEGABYTES writes one made of a single huge primitive.
// Each reader runs in its own child process, so one reader's heap cannot hide another's peak. The time covers the
// load only: each reader hands its result out, to be freed after the clock stops.
#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"
#include "Import/CorvaneGlbMeshParser.h"

#include "GlbBuilder.h"

#include <tiny_gltf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct FCounts
{
    long long Vertices = -1;
    long long Triangles = -1;
    long long Materials = -1;
};

long ResidentKilobytes()
{
    long Pages = 0, Resident = 0;
    if (std::FILE* File = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(File, "%ld %ld", &Pages, &Resident) != 2) Resident = 0;
        std::fclose(File);
    }
    return Resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double SecondsOf(const timeval& Time)
{
    return double(Time.tv_sec) + double(Time.tv_usec) * 1e-6;
}

// What a reader loaded, kept alive until its time is taken.
using FLoaded = std::shared_ptr<const void>;
using FReader = std::function<FCounts(const std::string& Path, FLoaded& OutLoaded)>;

// Runs Read in a child; prints "label  seconds  cpu seconds  peak MB  counts". The processor time of all the
// child's threads tells a reader that waits for busy cores from one that does more work.
void Measure(const char* Label, const FReader& Read, const std::string& Path, double FileMegabytes)
{
    int Pipe[2];
    if (pipe(Pipe) != 0) return;
    const pid_t Child = fork();
    if (Child == 0)
    {
        close(Pipe[0]);
        const long Baseline = ResidentKilobytes();
        const auto Start = std::chrono::steady_clock::now();
        FLoaded Loaded;
        const FCounts Counts = Read(Path, Loaded);
        const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        rusage Usage{};
        getrusage(RUSAGE_SELF, &Usage);
        const double PeakMegabytes = double(Usage.ru_maxrss - Baseline) / 1024.0;
        char Line[256];
        const double CpuSeconds = SecondsOf(Usage.ru_utime) + SecondsOf(Usage.ru_stime);
        const int Length = std::snprintf(Line, sizeof(Line), "%-18s %8.3f s  cpu %6.3f s  peak +%8.1f MB (%.2fx file)  vertices %lld  triangles %lld  materials %lld\n",
                                         Label, Seconds, CpuSeconds, PeakMegabytes, PeakMegabytes / FileMegabytes, Counts.Vertices, Counts.Triangles, Counts.Materials);
        if (write(Pipe[1], Line, size_t(Length)) < 0) _exit(1);
        _exit(0);
    }
    close(Pipe[1]);
    char Buffer[256] = {};
    const ssize_t Received = read(Pipe[0], Buffer, sizeof(Buffer) - 1);
    close(Pipe[0]);
    waitpid(Child, nullptr, 0);
    std::fputs(Received > 0 ? Buffer : "reader failed\n", stdout);
}

FCounts ReadWithParser(const std::string& Path, FLoaded& OutLoaded)
{
    TSharedPtr<FCorvaneGlbMeshData> Data;
    FString Error;
    if (!CorvaneGlb::ParseGlbFile(FString(Path), Data, Error)) { std::fprintf(stderr, "parser: %s\n", Error.ToUtf8().c_str()); return {}; }
    OutLoaded = Data;
    return {Data->TotalVertices, Data->TotalTriangles, Data->MaterialCount};
}

FCounts ReadWithImporter(const std::string& Path, FLoaded& OutLoaded)
{
    FString Error;
    const TSharedPtr<FGltfMeshData> Data = FGltfImporter::LoadMeshData(FString(Path), Error);
    if (!Data) { std::fprintf(stderr, "importer: %s\n", Error.ToUtf8().c_str()); return {}; }
    OutLoaded = Data;
    return {Data->Positions.Num(), Data->Indices.Num() / 3, Data->MaterialSlotNames.Num()};
}

FCounts ReadWithTinyGltf(const std::string& Path, FLoaded& OutLoaded)
{
    tinygltf::TinyGLTF Loader;
    const auto Loaded = std::make_shared<tinygltf::Model>();
    const tinygltf::Model& Model = *Loaded;
    std::string Error, Warning;
    if (!Loader.LoadBinaryFromFile(Loaded.get(), &Error, &Warning, Path)) { std::fprintf(stderr, "tinygltf: %s\n", Error.c_str()); return {}; }
    OutLoaded = Loaded;
    FCounts Counts{0, 0, (long long)Model.materials.size()};
    for (const tinygltf::Mesh& Mesh : Model.meshes)
        for (const tinygltf::Primitive& Primitive : Mesh.primitives)
        {
            Counts.Vertices += (long long)Model.accessors[size_t(Primitive.attributes.at("POSITION"))].count;
            Counts.Triangles += Primitive.indices >= 0 ? (long long)Model.accessors[size_t(Primitive.indices)].count / 3 : 0;
        }
    return Counts;
}

// One square grid of Side x Side quads with positions, normals and UVs (32 bytes a vertex) and 32-bit indices,
// lifted by Height so that separate grids do not overlap.
void AddGridMesh(FGlbBuilder& Builder, int Side, float Height, int Material)
{
    std::vector<std::array<float, 8>> Vertices;
    std::vector<uint32_t> Indices;
    Vertices.reserve(size_t(Side + 1) * size_t(Side + 1));
    Indices.reserve(size_t(Side) * size_t(Side) * 6);
    for (int Y = 0; Y <= Side; ++Y)
        for (int X = 0; X <= Side; ++X)
            Vertices.push_back({float(X) / float(Side), Height, float(Y) / float(Side), 0, 1, 0, float(X) / float(Side), float(Y) / float(Side)});
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
        {
            const uint32_t A = uint32_t(Y * (Side + 1) + X), B = A + 1, C = A + uint32_t(Side + 1), D = C + 1;
            Indices.insert(Indices.end(), {A, C, B, B, C, D});
        }
    const auto [Positions, Normals, UVs] = Builder.AddInterleavedVertices(Vertices);
    Builder.AddNode({{"mesh", Builder.AddMesh({{"POSITION", Positions}, {"NORMAL", Normals}, {"TEXCOORD_0", UVs}}, Builder.AddIndexAccessor(Indices, 5125), 4, Material)}});
}

// A geometry-only model of at least Megabytes MiB: grids of 256 x 256 quads over four materials, one mesh each,
// or, with bOnePrimitive, a single grid just large enough (a grid of Side quads takes about 56 Side^2 bytes).
void WriteSynthetic(const std::string& Path, double Megabytes, bool bOnePrimitive)
{
    FGlbBuilder Builder;
    const double Target = Megabytes * 1024 * 1024;
    if (bOnePrimitive)
        AddGridMesh(Builder, int(std::ceil(std::sqrt(Target / 56.0))), 0.0f, 0);
    for (int Mesh = 0; !bOnePrimitive && double(Builder.Bin.size()) < Target; ++Mesh) AddGridMesh(Builder, 256, float(Mesh) * 0.01f, Mesh % 4);
    Builder.Json["materials"] = {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}, {{"name", "D"}}};
    FGlbBuilder::WriteFile(Path, Builder.Build());
}
} // namespace

int main(int argc, char** argv)
{
    const std::string Mode = argc == 4 ? argv[1] : "";
    if (Mode == "--synthetic" || Mode == "--synthetic-one") WriteSynthetic(argv[2], std::atof(argv[3]), Mode == "--synthetic-one");
    else if (argc != 2)
    {
        std::fprintf(stderr, "usage: glb_bench FILE | glb_bench --synthetic FILE MEGABYTES | glb_bench --synthetic-one FILE MEGABYTES\n");
        return 2;
    }
    const std::string Path = argc == 2 ? argv[1] : argv[2];
    FILE* File = std::fopen(Path.c_str(), "rb");
    if (!File) { std::fprintf(stderr, "cannot open %s\n", Path.c_str()); return 1; }
    std::fseek(File, 0, SEEK_END);
    const double FileMegabytes = double(std::ftell(File)) / (1024.0 * 1024.0);
    std::fclose(File);
    std::printf("%s: %.1f MB\n", Path.c_str(), FileMegabytes);
    Measure("fallback parser", ReadWithParser, Path, FileMegabytes);
    Measure("engine importer", ReadWithImporter, Path, FileMegabytes);
    Measure("plain tinygltf", ReadWithTinyGltf, Path, FileMegabytes);
    return 0;
}
