// The engine importer's whole load of a GLB whose JSON lists N nodes (one carries a triangle, the rest are empty),
// beside a plain nlohmann parse of the same JSON chunk: the load must grow linearly with N, as the parse does.

#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"

#include "GlbBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
std::string WriteManyNodes(int64_t NodeCount)
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}});
    for (int64_t Node = 1; Node < NodeCount; ++Node) Builder.AddNode(nlohmann::json::object());
    const std::string Path = (std::filesystem::temp_directory_path() / ("gltf-import-bench-" + std::to_string(NodeCount) + ".glb")).string();
    FGlbBuilder::WriteFile(Path, Builder.Build());
    return Path;
}

void ImporterLoad(benchmark::State& State)
{
    const std::string Path = WriteManyNodes(State.range(0));
    for (auto _ : State)
    {
        FString Error;
        const TSharedPtr<FGltfMeshData> Data = FGltfImporter::LoadMeshData(FString(Path), Error);
        if (!Data || Data->Positions.Num() != 3) State.SkipWithError(("the load failed: " + Error.ToUtf8()).c_str());
    }
    std::filesystem::remove(Path);
}

void PlainJsonParse(benchmark::State& State)
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}});
    for (int64_t Node = 1; Node < State.range(0); ++Node) Builder.AddNode(nlohmann::json::object());
    const std::string Text = Builder.Json.dump();
    for (auto _ : State)
    {
        const nlohmann::json Parsed = nlohmann::json::parse(Text, nullptr, false);
        if (Parsed.is_discarded() || Parsed["nodes"].size() != size_t(State.range(0))) State.SkipWithError("the parse failed");
        benchmark::DoNotOptimize(Parsed);
    }
}
} // namespace

BENCHMARK(ImporterLoad)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainJsonParse)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
