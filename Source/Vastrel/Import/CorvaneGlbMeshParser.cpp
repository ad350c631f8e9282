// Sections: the container (FindChunks), decoding the scene's primitives in order or all at once, and the entry
// points (ParseGlbBytes, ParseGlbFile). The scene walk lives in CorvaneGlbSceneWalk, one primitive's decode in
// CorvaneGlbPrimitive.
#include "Import/CorvaneGlbMeshParser.h"

#include "Import/CorvaneGlbFile.h"
#include "Import/CorvaneGlbDocument.h"
#include "Import/CorvaneGlbMappedFile.h"
#include "Import/CorvaneGlbPageReturn.h"
#include "Import/CorvaneGlbPrimitive.h"
#include "Import/CorvaneGlbSceneWalk.h"
#include "Import/CorvaneGlbWorkers.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

namespace CorvaneGlb
{
namespace
{
const char* const ErrorUnreadable = "GLB file could not be read.";
const char* const ErrorVersion = "Only GLB 2.0 is supported.";
const char* const ErrorLength = "GLB length header is invalid.";
const char* const ErrorChunk = "GLB chunk exceeds the declared file length.";
const char* const ErrorChunkMissing = "GLB JSON or embedded binary chunk is missing.";
const char* const ErrorJson = "GLB JSON could not be parsed.";
const char* const ErrorNoMeshes = "GLB contains no static mesh primitives.";
const char* const ErrorNothing = "GLB did not contain a supported triangle primitive.";
const char* const ErrorNodeDepth = "GLB node hierarchy is nested too deeply for the PIE fallback.";

// Beyond this many primitives the scene is decoded in order, without a job list.
constexpr size_t MaxParallelPrimitives = 4096;

// ------------------------------------------------------------------------------------------------ container

struct FGlbChunks
{
    // Both pointers look into the caller's bytes without a copy, so they are valid only while that
    // buffer or mapping is.
    const uint8* Json = nullptr;
    int64 JsonLength = 0;
    const uint8* Bin = nullptr;
    int64 BinLength = 0;
};

bool FindChunks(const uint8* Bytes, int64 DeclaredLength, FGlbChunks& OutChunks, FString& OutError)
{
    // The first chunk of each type wins, even an empty one: a later chunk of the same type is then
    // ignored and the file fails as missing a chunk.
    bool bHasJson = false, bHasBin = false;
    // Chunks start after the 12-byte file header. The test keeps both header reads inside the
    // declared length, so one to seven leftover bytes end the loop without an error.
    for (int64 Header = 12; Header + 8 <= DeclaredLength;)
    {
        // Held in 64 bits so that DataStart + Length cannot wrap and slip under the length check.
        const int64 Length = ReadU32(Bytes + Header);
        const uint32 Type = ReadU32(Bytes + Header + 4);
        const int64 DataStart = Header + 8;
        if (DataStart + Length > DeclaredLength) return OutError = ErrorChunk, false;
        if (Type == ChunkTypeJson && !bHasJson) { OutChunks.Json = Bytes + DataStart; OutChunks.JsonLength = Length; bHasJson = true; }
        if (Type == ChunkTypeBin && !bHasBin) { OutChunks.Bin = Bytes + DataStart; OutChunks.BinLength = Length; bHasBin = true; }
        Header = DataStart + Length;
    }
    if (OutChunks.JsonLength == 0 || OutChunks.BinLength == 0) return OutError = ErrorChunkMissing, false;
    return true;
}

std::string_view JsonTextOf(const FGlbChunks& Chunks)
{
    std::string_view Text(reinterpret_cast<const char*>(Chunks.Json), size_t(Chunks.JsonLength));
    // The NUL goes before the whitespace, so "{}" followed by two spaces and a NUL is cut back to
    // "{}".
    if (!Text.empty() && Text.back() == '\0') Text.remove_suffix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r' || Text.back() == '\n')) Text.remove_suffix(1);
    return Text;
}

// ------------------------------------------------------------------------------------------------ decoding

void Emit(FCorvaneGlbMeshData& Result, FCorvaneGlbDecodedPrimitive&& Decoded)
{
    FCorvaneGlbBounds Total{Result.BoundsMin, Result.BoundsMax, Result.bHasBounds};
    Total.Add(Decoded.Bounds);
    Result.BoundsMin = Total.Min;
    Result.BoundsMax = Total.Max;
    Result.bHasBounds = Total.bHasAny;
    Result.TotalVertices += Decoded.Section.Vertices.Num();
    Result.TotalTriangles += Decoded.Section.Triangles.Num() / 3;
    // A section may use an index past the file's own list: with 3 materials, index 6 raises the
    // count to 7.
    Result.MaterialCount = std::max(Result.MaterialCount, Decoded.Section.MaterialIndex + 1);
    // The move comes last because the totals above still read the section.
    Result.Sections.Add(std::move(Decoded.Section));
}

int32 ThreadsOf(const FCorvaneGlbParseLimits& Limits)
{
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1.
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires.
    return std::clamp(int32(std::thread::hardware_concurrency()), 1, std::max(Limits.MaxThreads, 1));
}

// Decodes and emits each primitive as the walk reaches it, the caps checked against what came before; each one
// may use every thread.
bool DecodeInOrder(const FCorvaneGlbDecodeSource& Source, FCorvaneGlbMeshData& Result, FString& OutError)
{
    const int32 Threads = ThreadsOf(Source.Limits);
    FCorvaneGlbThreadScratch Scratch;
    // A separate first walk, because every Hold must precede the first Done: otherwise a chunk
    // shared by two primitives could reach zero after the first and be released with reads still
    // to come. Its result is ignored, since the second walk meets the same depth limit.
    WalkGlbScene(Source.Document, Source.Limits.MaxNodeDepth, [&](const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform&) {
        HoldGlbPrimitivePages(Source, Primitive);
        return true;
    });
    const ECorvaneGlbWalk Walk = WalkGlbScene(Source.Document, Source.Limits.MaxNodeDepth, [&](const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform& World) {
        FCorvaneGlbDecodedPrimitive Decoded;
        if (!DecodeGlbPrimitive(Source, Primitive, World, Result.TotalVertices, Result.TotalTriangles, Threads, Scratch, Decoded))
            return OutError = Decoded.Error, false;
        if (Decoded.bEmitted) Emit(Result, std::move(Decoded));
        return true;
    });
    // A failed primitive has already left its own text in OutError; only the depth limit needs one
    // here.
    if (Walk == ECorvaneGlbWalk::TooDeep) OutError = ErrorNodeDepth;
    return Walk == ECorvaneGlbWalk::Finished;
}

struct FPrimitiveJob
{
    // Borrowed, not owned: it must stay valid after the walk that handed it out, until its job is
    // decoded.
    const FCorvaneGlbPrimitiveEntry* Primitive;
    FGltfTransform World;
    int64 MostVertices;
};

// The primitives of the walk, when even all of them together stay inside the caps: then no cap can fail in
// any order, and they can be decoded at once. False when that is not so or cannot be told cheaply.
bool CollectPrimitives(const FCorvaneGlbDecodeSource& Source, std::vector<FPrimitiveJob>& OutJobs, ECorvaneGlbWalk& OutWalk)
{
    int64 Vertices = 0, Triangles = 0;
    bool bBounded = true;
    OutWalk = WalkGlbScene(Source.Document, Source.Limits.MaxNodeDepth, [&](const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform& World) {
        int64 MostVertices = 0, MostTriangles = 0;
        // The estimates are upper bounds, so false here is no parse error; it stops the walk and
        // leaves the caps to DecodeInOrder, which checks them against what was really decoded. The
        // job count is tested before the push: with 4096 jobs listed, one more primitive ends the
        // attempt.
        bBounded = EstimateGlbPrimitive(Source, Primitive, MostVertices, MostTriangles) && (Vertices += MostVertices) <= Source.Limits.MaxVertices
            && (Triangles += MostTriangles) <= Source.Limits.MaxTriangles && OutJobs.size() < MaxParallelPrimitives;
        if (bBounded && MostVertices > 0) OutJobs.push_back({&Primitive, World, MostVertices});
        return bBounded;
    });
    // A walk that ended too deep can still return true; OutWalk carries that on, so DecodeAtOnce
    // can report an earlier primitive's error first.
    return bBounded;
}

// Decodes every job on a few threads, then emits in walk order up to the first failure, as the walk would have.
// A primitive holding a large share of the vertices gets that share of the threads for its own ranges.
bool DecodeAtOnce(const FCorvaneGlbDecodeSource& Source, const std::vector<FPrimitiveJob>& Jobs, ECorvaneGlbWalk Walk, FCorvaneGlbMeshData& Result, FString& OutError)
{
    std::vector<FCorvaneGlbDecodedPrimitive> Decoded(Jobs.size());
    // One char per job, not vector<bool>, whose packed bits would make workers writing
    // neighbouring results race.
    std::vector<char> Succeeded(Jobs.size(), 0);
    const int32 Threads = ThreadsOf(Source.Limits);
    std::vector<FCorvaneGlbThreadScratch> Scratch(static_cast<size_t>(Threads));
    int64 AllVertices = 0;
    for (const FPrimitiveJob& Each : Jobs)
    {
        AllVertices += Each.MostVertices;
        // All holds are made here, before a worker can report its first read as done.
        HoldGlbPrimitivePages(Source, *Each.Primitive);
    }
    RunGlbJobs(int64(Jobs.size()), Threads, [&](int64 Job, int32 Worker) {
        const FPrimitiveJob& Each = Jobs[size_t(Job)];
        // With 8 threads, a primitive with 600,000 of 800,000 vertices gets 6; one with 10,000
        // works out at 0 and is raised to 1. The inner max prevents a division by zero.
        const int32 Share = int32(std::max<int64>(Threads * Each.MostVertices / std::max<int64>(AllVertices, 1), 1));
        // The running totals are passed as 0 because CollectPrimitives has already shown that all
        // jobs together fit the caps.
        Succeeded[size_t(Job)] = DecodeGlbPrimitive(Source, *Each.Primitive, Each.World, 0, 0, Share, Scratch[size_t(Worker)], Decoded[size_t(Job)]);
    });
    for (size_t Job = 0; Job < Jobs.size(); ++Job)
    {
        // Walk order decides, not finishing order: if jobs 5 and 2 both fail, the text of job 2 is
        // reported.
        if (!Succeeded[Job]) return OutError = Decoded[Job].Error, false;
        if (Decoded[Job].bEmitted) Emit(Result, std::move(Decoded[Job]));
    }
    // Checked after the loop because the listed jobs come before the point where the walk stopped,
    // so their errors take precedence.
    if (Walk == ECorvaneGlbWalk::TooDeep) OutError = ErrorNodeDepth;
    return Walk == ECorvaneGlbWalk::Finished;
}

// The whole parse over the file's bytes; File, when set, is the mapping they live in.
bool ParseGlbContainer(const uint8* Bytes, int64 Size, const FCorvaneGlbMappedFile* File, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError,
                       const FCorvaneGlbParseLimits& Limits)
{
    OutData.reset();
    OutError.Empty();
    // 28 bytes are the 12-byte file header plus two 8-byte chunk headers; the test also keeps the
    // header reads below in range.
    if (!Bytes || Size < 28) return OutError = ErrorUnreadable, false;
    if (ReadU32(Bytes) != GlbMagic || ReadU32(Bytes + 4) != GlbVersion) return OutError = ErrorVersion, false;
    const int64 DeclaredLength = ReadU32(Bytes + 8);
    // Bytes after the declared length are ignored: a declared 1000 passes in a 1200-byte file,
    // 1300 does not.
    if (DeclaredLength > Size || DeclaredLength < 28) return OutError = ErrorLength, false;

    FGlbChunks Chunks;
    if (!FindChunks(Bytes, DeclaredLength, Chunks, OutError)) return false;
    FCorvaneGlbDocument Document;
    if (!ReadGlbDocument(JsonTextOf(Chunks), Document)) return OutError = ErrorJson, false;
    // Parsing the JSON is over, so its pages go back before the geometry is decoded.
    if (File) File->Release(Chunks.Json, Chunks.JsonLength);
    if (!Document.Meshes.bIsArray || Document.Meshes.Entries.empty()) return OutError = ErrorNoMeshes, false;

    auto Result = MakeShared<FCorvaneGlbMeshData>();
    Result->MaterialCount = Document.bMaterialsIsArray ? int32(Document.MaterialCount) : 0;
    FCorvaneGlbPageReturn Pages(File, Chunks.Bin, Chunks.BinLength);
    const FCorvaneGlbDecodeSource Source{Document, Chunks.Bin, Chunks.BinLength, Pages, Limits};
    std::vector<FPrimitiveJob> Jobs;
    ECorvaneGlbWalk Walk = ECorvaneGlbWalk::Finished;
    // When CollectPrimitives gives up, its partly filled job list and walk state are dropped and
    // the scene is walked afresh.
    const bool bDecoded = CollectPrimitives(Source, Jobs, Walk) ? DecodeAtOnce(Source, Jobs, Walk, *Result, OutError) : DecodeInOrder(Source, *Result, OutError);
    // Sections emitted before the failure are freed with Result; OutData stays empty.
    if (!bDecoded) return false;

    Result->MaterialCount = std::max(Result->MaterialCount, 1);
    if (!IsGlbDataReady(Result))
    {
        if (OutError.IsEmpty()) OutError = ErrorNothing;
        return false;
    }
    OutData = std::move(Result);
    return true;
}
} // namespace

bool ParseGlbBytes(const uint8* Bytes, int64 Size, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits)
{
    return ParseGlbContainer(Bytes, Size, nullptr, OutData, OutError, Limits);
}

bool ParseGlbFile(const FString& Path, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits)
{
    // The mapping has to outlive the whole parse, since the chunk pointers look into it.
    FCorvaneGlbMappedFile File;
    if (!File.Open(Path, 28, MaxGlbFileBytes))
    {
        // ParseGlbContainer is not reached on this path, so the outputs are set here.
        OutData.reset();
        OutError = ErrorUnreadable;
        return false;
    }
    return ParseGlbContainer(File.GetData(), File.GetSize(), &File, OutData, OutError, Limits);
}
} // namespace CorvaneGlb
