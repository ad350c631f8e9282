// glb_bench FILE: reads one GLB with the game's fallback parser (on all its threads and on one), with the engine
// importer's loader and with tinygltf, and prints each one's wall and processor time, peak memory growth and the
// vertex, triangle and material counts. The tinygltf row does the work a geometry reader does: images are left
// undecoded (the fallback parser does not decode them either) and every accessor of every primitive is read into
// floats (indices into 32-bit integers).
// glb_bench --synthetic FILE MEGABYTES writes a geometry-only model of about that size first, made of a few large
// meshes; --synthetic-one FILE MEGABYTES one made of a single huge primitive; --synthetic-small FILE one like a
// furnished scene: 1,800 meshes of 800 vertices with 16-bit indices (about 53 MB).
// Each reader runs in its own child process, so one reader's heap cannot hide another's peak. The time covers the
// load only: each reader hands its result out, to be freed after the clock stops. A reader that fails, or whose
// process dies, makes glb_bench exit with status 1.
#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"
#include "Import/CorvaneGlbMeshParser.h"

#include "GlbBuilder.h"

#include <tiny_gltf.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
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

// How a child ended, as a line for the table: empty when it exited with status 0.
std::string DescribeFailure(int Status)
{
    if (WIFSIGNALED(Status)) return "killed by signal " + std::to_string(WTERMSIG(Status)) + " (" + strsignal(WTERMSIG(Status)) + ")";
    if (WIFEXITED(Status) && WEXITSTATUS(Status) != 0) return "exited with status " + std::to_string(WEXITSTATUS(Status));
    return WIFEXITED(Status) ? "" : "ended abnormally";
}

// Runs Read in a child; prints "label  seconds  cpu seconds  peak MB  counts". The processor time of all the
// child's threads tells a reader that waits for busy cores from one that does more work. False when the reader
// failed or its process died.
bool Measure(const char* Label, const FReader& Read, const std::string& Path, double FileMegabytes)
{
    std::fflush(stdout);
    int Pipe[2];
    if (pipe(Pipe) != 0) return std::fprintf(stderr, "%s: no pipe: %s\n", Label, std::strerror(errno)), false;
    const pid_t Child = fork();
    if (Child < 0) return std::fprintf(stderr, "%s: no child process: %s\n", Label, std::strerror(errno)), false;
    if (Child == 0)
    {
        close(Pipe[0]);
        const long Baseline = ResidentKilobytes();
        const auto Start = std::chrono::steady_clock::now();
        FLoaded Loaded;
        const FCounts Counts = Read(Path, Loaded);
        const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        if (!Loaded) _exit(3);
        rusage Usage{};
        getrusage(RUSAGE_SELF, &Usage);
        const double PeakMegabytes = double(Usage.ru_maxrss - Baseline) / 1024.0;
        char Line[256];
        const double CpuSeconds = SecondsOf(Usage.ru_utime) + SecondsOf(Usage.ru_stime);
        const int Length = std::snprintf(Line, sizeof(Line), "%-20s %8.3f s  cpu %6.3f s  peak +%8.1f MB (%.2fx file)  vertices %lld  triangles %lld  materials %lld\n",
                                         Label, Seconds, CpuSeconds, PeakMegabytes, PeakMegabytes / FileMegabytes, Counts.Vertices, Counts.Triangles, Counts.Materials);
        if (write(Pipe[1], Line, size_t(Length)) != Length) _exit(4);
        _exit(0);
    }
    close(Pipe[1]);
    char Buffer[256] = {};
    const ssize_t Received = read(Pipe[0], Buffer, sizeof(Buffer) - 1);
    close(Pipe[0]);
    int Status = 0;
    if (waitpid(Child, &Status, 0) != Child) return std::fprintf(stderr, "%s: lost its child process\n", Label), false;
    const std::string Failure = DescribeFailure(Status);
    if (Failure.empty() && Received > 0) return std::fputs(Buffer, stdout), true;
    std::printf("%-20s FAILED: %s\n", Label, Failure.empty() ? "no result" : Failure.c_str());
    return false;
}

FCounts ReadWithParser(const std::string& Path, FLoaded& OutLoaded, int32 MaxThreads)
{
    TSharedPtr<FCorvaneGlbMeshData> Data;
    FString Error;
    CorvaneGlb::FCorvaneGlbParseLimits Limits;
    Limits.MaxThreads = MaxThreads;
    if (!CorvaneGlb::ParseGlbFile(FString(Path), Data, Error, Limits)) { std::fprintf(stderr, "parser: %s\n", Error.ToUtf8().c_str()); return {}; }
    OutLoaded = Data;
    return {Data->TotalVertices, Data->TotalTriangles, Data->MaterialCount};
}

FCounts ReadWithParserThreads(const std::string& Path, FLoaded& OutLoaded) { return ReadWithParser(Path, OutLoaded, CorvaneGlb::FCorvaneGlbParseLimits().MaxThreads); }
FCounts ReadWithParserOneThread(const std::string& Path, FLoaded& OutLoaded) { return ReadWithParser(Path, OutLoaded, 1); }

FCounts ReadWithImporter(const std::string& Path, FLoaded& OutLoaded)
{
    FString Error;
    const TSharedPtr<FGltfMeshData> Data = FGltfImporter::LoadMeshData(FString(Path), Error);
    if (!Data) { std::fprintf(stderr, "importer: %s\n", Error.ToUtf8().c_str()); return {}; }
    OutLoaded = Data;
    return {Data->Positions.Num(), Data->Indices.Num() / 3, Data->MaterialSlotNames.Num()};
}

// Images stay as their encoded bytes: a geometry reader has no use for their pixels.
bool KeepImageUndecoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    return true;
}

// Every element of Accessor as floats, Components a row, normalised integers scaled by the glTF rules.
std::vector<float> ReadFloats(const tinygltf::Model& Model, const tinygltf::Accessor& Accessor)
{
    const tinygltf::BufferView& View = Model.bufferViews[size_t(Accessor.bufferView)];
    const unsigned char* Data = Model.buffers[size_t(View.buffer)].data.data() + View.byteOffset + Accessor.byteOffset;
    const int Components = tinygltf::GetNumComponentsInType(uint32_t(Accessor.type));
    const int ComponentSize = tinygltf::GetComponentSizeInBytes(uint32_t(Accessor.componentType));
    const size_t Stride = size_t(Accessor.ByteStride(View));
    std::vector<float> Values(Accessor.count * size_t(Components));
    float* Out = Values.data();
    for (size_t Element = 0; Element < Accessor.count; ++Element)
        for (int Component = 0; Component < Components; ++Component)
        {
            const unsigned char* At = Data + Element * Stride + size_t(Component * ComponentSize);
            switch (Accessor.componentType)
            {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(Out++, At, 4); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: *Out++ = Accessor.normalized ? float(*At) / 255.0f : float(*At); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t V; std::memcpy(&V, At, 2); *Out++ = Accessor.normalized ? float(V) / 65535.0f : float(V); break; }
            case TINYGLTF_COMPONENT_TYPE_BYTE: *Out++ = Accessor.normalized ? std::fmax(float(int8_t(*At)) / 127.0f, -1.0f) : float(int8_t(*At)); break;
            default: { int16_t V; std::memcpy(&V, At, 2); *Out++ = Accessor.normalized ? std::fmax(float(V) / 32767.0f, -1.0f) : float(V); break; }
            }
        }
    return Values;
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& Model, const tinygltf::Accessor& Accessor)
{
    const tinygltf::BufferView& View = Model.bufferViews[size_t(Accessor.bufferView)];
    const unsigned char* Data = Model.buffers[size_t(View.buffer)].data.data() + View.byteOffset + Accessor.byteOffset;
    const size_t Stride = size_t(Accessor.ByteStride(View));
    std::vector<uint32_t> Indices(Accessor.count);
    for (size_t Element = 0; Element < Accessor.count; ++Element)
    {
        const unsigned char* At = Data + Element * Stride;
        if (Accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) Indices[Element] = *At;
        else if (Accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) { uint16_t V; std::memcpy(&V, At, 2); Indices[Element] = V; }
        else std::memcpy(&Indices[Element], At, 4);
    }
    return Indices;
}

// The model with every primitive's attributes and indices unpacked next to it.
struct FTinyGltfGeometry
{
    tinygltf::Model Model;
    std::vector<std::vector<float>> Attributes;
    std::vector<std::vector<uint32_t>> Indices;
};

FCounts ReadWithTinyGltf(const std::string& Path, FLoaded& OutLoaded)
{
    tinygltf::TinyGLTF Loader;
    Loader.SetImageLoader(KeepImageUndecoded, nullptr);
    const auto Loaded = std::make_shared<FTinyGltfGeometry>();
    const tinygltf::Model& Model = Loaded->Model;
    std::string Error, Warning;
    if (!Loader.LoadBinaryFromFile(&Loaded->Model, &Error, &Warning, Path)) { std::fprintf(stderr, "tinygltf: %s\n", Error.c_str()); return {}; }
    FCounts Counts{0, 0, (long long)Model.materials.size()};
    for (const tinygltf::Mesh& Mesh : Model.meshes)
        for (const tinygltf::Primitive& Primitive : Mesh.primitives)
        {
            for (const auto& [Name, Accessor] : Primitive.attributes) Loaded->Attributes.push_back(ReadFloats(Model, Model.accessors[size_t(Accessor)]));
            Counts.Vertices += (long long)Model.accessors[size_t(Primitive.attributes.at("POSITION"))].count;
            if (Primitive.indices < 0) continue;
            Loaded->Indices.push_back(ReadIndices(Model, Model.accessors[size_t(Primitive.indices)]));
            Counts.Triangles += (long long)Loaded->Indices.back().size() / 3;
        }
    OutLoaded = Loaded;
    return Counts;
}

// One grid of Columns x Rows quads with positions, normals and UVs (32 bytes a vertex) and indices of
// IndexType (5123: 16-bit, 5125: 32-bit), lifted by Height so that separate grids do not overlap.
void AddGridMesh(FGlbBuilder& Builder, int Columns, int Rows, float Height, int Material, int IndexType)
{
    std::vector<std::array<float, 8>> Vertices;
    std::vector<uint32_t> Indices;
    Vertices.reserve(size_t(Columns + 1) * size_t(Rows + 1));
    Indices.reserve(size_t(Columns) * size_t(Rows) * 6);
    for (int Y = 0; Y <= Rows; ++Y)
        for (int X = 0; X <= Columns; ++X)
            Vertices.push_back({float(X) / float(Columns), Height, float(Y) / float(Rows), 0, 1, 0, float(X) / float(Columns), float(Y) / float(Rows)});
    for (int Y = 0; Y < Rows; ++Y)
        for (int X = 0; X < Columns; ++X)
        {
            const uint32_t A = uint32_t(Y * (Columns + 1) + X), B = A + 1, C = A + uint32_t(Columns + 1), D = C + 1;
            Indices.insert(Indices.end(), {A, C, B, B, C, D});
        }
    const auto [Positions, Normals, UVs] = Builder.AddInterleavedVertices(Vertices);
    Builder.AddNode({{"mesh", Builder.AddMesh({{"POSITION", Positions}, {"NORMAL", Normals}, {"TEXCOORD_0", UVs}}, Builder.AddIndexAccessor(Indices, IndexType), 4, Material)}});
}

enum class ESynthetic { FewLarge, OnePrimitive, ManySmall };

// A geometry-only model over four materials. FewLarge: grids of 256 x 256 quads, one mesh each, until the file
// holds Megabytes MiB; OnePrimitive: a single grid just large enough (a grid of Side quads takes about 56 Side^2
// bytes); ManySmall: 1,800 meshes of 1 x 399 quads (800 vertices) with 16-bit indices.
void WriteSynthetic(const std::string& Path, double Megabytes, ESynthetic Kind)
{
    constexpr int SmallMeshes = 1800;
    FGlbBuilder Builder;
    const double Target = Megabytes * 1024 * 1024;
    if (Kind == ESynthetic::OnePrimitive)
    {
        const int Side = int(std::ceil(std::sqrt(Target / 56.0)));
        AddGridMesh(Builder, Side, Side, 0.0f, 0, 5125);
    }
    for (int Mesh = 0; Kind == ESynthetic::FewLarge && double(Builder.Bin.size()) < Target; ++Mesh) AddGridMesh(Builder, 256, 256, float(Mesh) * 0.01f, Mesh % 4, 5125);
    for (int Mesh = 0; Kind == ESynthetic::ManySmall && Mesh < SmallMeshes; ++Mesh) AddGridMesh(Builder, 1, 399, float(Mesh) * 0.01f, Mesh % 4, 5123);
    Builder.Json["materials"] = {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}, {{"name", "D"}}};
    FGlbBuilder::WriteFile(Path, Builder.Build());
}
} // namespace

int main(int argc, char** argv)
{
    const std::string Mode = argc >= 3 ? argv[1] : "";
    const bool bSized = argc == 4 && (Mode == "--synthetic" || Mode == "--synthetic-one");
    if (bSized) WriteSynthetic(argv[2], std::atof(argv[3]), Mode == "--synthetic" ? ESynthetic::FewLarge : ESynthetic::OnePrimitive);
    else if (argc == 3 && Mode == "--synthetic-small") WriteSynthetic(argv[2], 0.0, ESynthetic::ManySmall);
    else if (argc != 2)
    {
        std::fprintf(stderr, "usage: glb_bench FILE | glb_bench --synthetic FILE MEGABYTES | glb_bench --synthetic-one FILE MEGABYTES | glb_bench --synthetic-small FILE\n");
        return 2;
    }
    const std::string Path = argc == 2 ? argv[1] : argv[2];
    FILE* File = std::fopen(Path.c_str(), "rb");
    if (!File) { std::fprintf(stderr, "cannot open %s\n", Path.c_str()); return 1; }
    std::fseek(File, 0, SEEK_END);
    const double FileMegabytes = double(std::ftell(File)) / (1024.0 * 1024.0);
    std::fclose(File);
    std::printf("%s: %.1f MB\n", Path.c_str(), FileMegabytes);
    bool bAllRead = Measure("fallback parser", ReadWithParserThreads, Path, FileMegabytes);
    bAllRead &= Measure("parser, one thread", ReadWithParserOneThread, Path, FileMegabytes);
    bAllRead &= Measure("engine importer", ReadWithImporter, Path, FileMegabytes);
    bAllRead &= Measure("tinygltf+accessors", ReadWithTinyGltf, Path, FileMegabytes);
    return bAllRead ? 0 : 1;
}
