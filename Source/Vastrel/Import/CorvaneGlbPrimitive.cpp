// Sections: arrays (SizeSectionArrays, ResolveIndices), vertices (ReadVertices) and the primitive
// (DecodeGlbPrimitive, EstimateGlbPrimitive). Triangle assembly lives in CorvaneGlbTriangles, normals and tangents
// in CorvaneGlbTangents.
#include "Import/CorvaneGlbPrimitive.h"

#include "Import/CorvaneGlbAccessor.h"
#include "Import/CorvaneGlbJson.h"
#include "Import/CorvaneGlbMadeArray.h"
#include "Import/CorvaneGlbPageReturn.h"
#include "Import/CorvaneGlbTangents.h"
#include "Import/CorvaneGlbTriangles.h"
#include "Import/CorvaneGlbWorkers.h"

#include <algorithm>
#include <vector>

namespace CorvaneGlb
{
namespace
{
const char* const ErrorIndices = "Triangle index accessor is unsupported.";
const char* const ErrorGeometry = "Decoded primitive did not produce renderable geometry.";
const char* const ErrorVertexCap = "GLB has more vertices than the PIE fallback reads.";
const char* const ErrorTriangleCap = "GLB has more triangles than the PIE fallback reads.";
const char* const ErrorMaterial = "Primitive material index is out of range.";

// The accessors of one primitive; one that is absent has no data.
struct FPrimitiveViews
{
    FCorvaneGlbAccessorView Positions, Normals, UVs, Tangents, Indices;
};

// Elements First .. End - 1 of View have been read: their bytes up to the next element's start, so that the
// ranges of a view add up to exactly what holding the whole view counted.
void DoneWithElements(FCorvaneGlbPageReturn& Pages, const FCorvaneGlbAccessorView& View, int64 First, int64 End)
{
    if (View.Data) Pages.Done(View.Data + View.Stride * First, std::min(View.Stride * End, View.GetSpan()) - View.Stride * First);
}

// ------------------------------------------------------------------------------------------------ arrays

// Above this many vertices or triangles a primitive gets a second thread, and so on up to the parse's limit.
constexpr int64 ElementsPerWorker = 32768;

// What a tangent that is not given starts from: the sum its faces add to.
constexpr FCorvaneGlbTangent NoTangentSum{FVector(0.0, 0.0, 0.0), false};

// The section's arrays at their final sizes (triangles before any drop), each sized on a thread of its own: the
// first touch of fresh memory, where the system zeroes its pages, costs more than filling it does. Only arrays
// filled in several parts are sized here (counts of 0 otherwise): the vertex arrays of a primitive read in a
// single range, and triangles assembled in one run, are made as they are read.
void SizeSectionArrays(FCorvaneGlbMeshSection& Section, int64 VertexCount, int64 CornerCount, FCorvaneGlbWorkers& Workers)
{
    Workers.Run(5, [&](int64 Array, int32) {
        switch (Array)
        {
        case 0: Section.Triangles.SetNum(int32(CornerCount)); break;
        case 1: Section.Vertices.SetNum(int32(VertexCount)); break;
        case 2: Section.Normals.SetNum(int32(VertexCount)); break;
        case 3: Section.UV0.SetNum(int32(VertexCount)); break;
        default: Section.Tangents.Init(NoTangentSum, int32(VertexCount)); break;
        }
    });
}

// The index accessor, which must hold unsigned integer scalars within the triangle cap.
bool ResolveIndices(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, FCorvaneGlbAccessorView& OutView, FString& OutError)
{
    FString Ignored;
    if (!ResolveGlbAccessor(Source.Document, ToIndex(Primitive.Indices.NumberOr(-1.0)), Source.Bin, Source.BinLength, OutView, Ignored)
        || OutView.Components != 1 || (OutView.ComponentType != 5121 && OutView.ComponentType != 5123 && OutView.ComponentType != 5125))
        return OutError = ErrorIndices, false;
    if (OutView.Count > 3 * Source.Limits.MaxTriangles) return OutError = ErrorTriangleCap, false;
    return true;
}

// ------------------------------------------------------------------------------------------------ vertices

// Optional attributes fail silently and then count as absent, with an empty view.
void ResolveOptional(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbField& Attribute, int64 VertexCount, int32 MinComponents, FCorvaneGlbAccessorView& OutView)
{
    FString Ignored;
    const bool bUsable = Attribute.IsNumber() && ResolveGlbAccessor(Source.Document, ToIndex(Attribute.Number), Source.Bin, Source.BinLength, OutView, Ignored)
        && OutView.Count == VertexCount && OutView.Components >= MinComponents;
    if (!bUsable) OutView = {};
}

// One vertex's attributes in engine space, read straight from the buffer.
struct FVertexReader
{
    const FPrimitiveViews& Views;
    const FGltfTransform& Transform;

    FVector Position(int64 Index) const
    {
        double P[3];
        ReadGlbElement<3>(Views.Positions, Index, P);
        return Transform.TransformPoint(P[0], P[1], P[2]);
    }
    FVector Normal(int64 Index) const
    {
        double N[3];
        ReadGlbElement<3>(Views.Normals, Index, N);
        return Transform.TransformNormal(N[0], N[1], N[2]);
    }
    FVector2D UV(int64 Index) const
    {
        double Coordinates[2];
        ReadGlbElement<2>(Views.UVs, Index, Coordinates);
        return FVector2D(Coordinates[0], Coordinates[1]);
    }
    FCorvaneGlbTangent Tangent(int64 Index) const
    {
        double T[4];
        ReadGlbElement<4>(Views.Tangents, Index, T);
        return {Transform.TransformDirection(T[0], T[1], T[2]), !(T[3] >= 0.0) != Transform.IsMirrored()};
    }
};

// Every vertex of a primitive read in one range, each array made as it is read. Absent attributes take what the
// later steps expect: normals and tangents the zero sums their faces add to, texture coordinates (0, 0).
void MakeVertexArrays(const FVertexReader& Read, int64 Count, FCorvaneGlbMeshSection& Section)
{
    const int32 N = int32(Count);
    Section.Vertices = MakeGlbArray<FVector>(Count, [&Read](int64 Index) { return Read.Position(Index); });
    if (Read.Views.Normals.Data) Section.Normals = MakeGlbArray<FVector>(Count, [&Read](int64 Index) { return Read.Normal(Index); });
    else Section.Normals.SetNum(N);
    if (Read.Views.UVs.Data) Section.UV0 = MakeGlbArray<FVector2D>(Count, [&Read](int64 Index) { return Read.UV(Index); });
    else Section.UV0.SetNum(N);
    if (Read.Views.Tangents.Data) Section.Tangents = MakeGlbArray<FCorvaneGlbTangent>(Count, [&Read](int64 Index) { return Read.Tangent(Index); });
    else Section.Tangents.Init(NoTangentSum, N);
}

// Vertices First .. End - 1 into the arrays sized for them.
void ReadVertexRange(const FVertexReader& Read, int64 First, int64 End, FCorvaneGlbMeshSection& Section)
{
    FVector* const Points = Section.Vertices.GetData();
    for (int64 Index = First; Index < End; ++Index) Points[Index] = Read.Position(Index);
    FVector* const Normals = Section.Normals.GetData();
    if (Read.Views.Normals.Data)
        for (int64 Index = First; Index < End; ++Index) Normals[Index] = Read.Normal(Index);
    FVector2D* const UVs = Section.UV0.GetData();
    if (Read.Views.UVs.Data)
        for (int64 Index = First; Index < End; ++Index) UVs[Index] = Read.UV(Index);
    FCorvaneGlbTangent* const Tangents = Section.Tangents.GetData();
    if (Read.Views.Tangents.Data)
        for (int64 Index = First; Index < End; ++Index) Tangents[Index] = Read.Tangent(Index);
}

FCorvaneGlbBounds BoundsOf(const FCorvaneGlbMeshSection& Section, int64 First, int64 End)
{
    FCorvaneGlbBounds Bounds;
    const FVector* const Points = Section.Vertices.GetData();
    for (int64 Index = First; Index < End; ++Index) Bounds.Add(Points[Index]);
    return Bounds;
}

// Fewest vertices of a range of ReadVertices: fewer are not worth a job of their own.
constexpr int64 MinVertexRange = 16384;

// The ranges a primitive's vertices are read in: a few per worker even out the ones that finish early.
FCorvaneGlbRanges VertexRangesOf(int64 VertexCount, const FCorvaneGlbWorkers& Workers)
{
    return FCorvaneGlbRanges::Split(VertexCount, MinVertexRange, 4 * Workers.Num());
}

// Every vertex into the section, in Ranges spread over the workers (the arrays sized for them when there are
// several); given tangents are squared up with their normals in the same pass, and a range that is done gives
// its bytes back. The bounds are those of the vertices in order.
void ReadVertices(const FPrimitiveViews& Views, const FGltfTransform& Transform, const FCorvaneGlbRanges& Ranges, FCorvaneGlbPageReturn& Pages,
                  FCorvaneGlbWorkers& Workers, FCorvaneGlbMeshSection& Section, FCorvaneGlbBounds& OutBounds)
{
    const FVertexReader Read{Views, Transform};
    if (Ranges.RangeCount == 1) MakeVertexArrays(Read, Ranges.Count, Section);
    std::vector<FCorvaneGlbBounds> RangeBounds(size_t(Ranges.RangeCount));
    Workers.Run(Ranges.RangeCount, [&](int64 Range, int32) {
        const int64 First = Ranges.First(Range), End = Ranges.End(Range);
        if (Ranges.RangeCount > 1) ReadVertexRange(Read, First, End, Section);
        RangeBounds[size_t(Range)] = BoundsOf(Section, First, End);
        if (Views.Tangents.Data) OrthonormalizeGivenTangents(Section, First, End);
        for (const FCorvaneGlbAccessorView* View : {&Views.Positions, &Views.Normals, &Views.UVs, &Views.Tangents}) DoneWithElements(Pages, *View, First, End);
    });
    for (const FCorvaneGlbBounds& Bounds : RangeBounds) OutBounds.Add(Bounds);
}

// Positions resolved with the parse's rules, or false.
bool ResolvePositions(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, FCorvaneGlbAccessorView& OutView, FString& OutError)
{
    return ResolveGlbAccessor(Source.Document, ToIndex(Primitive.Position.NumberOr(-1.0)), Source.Bin, Source.BinLength, OutView, OutError) && OutView.Components >= 3;
}

// A primitive is read when it has an "attributes" object naming a POSITION.
bool HasPositions(const FCorvaneGlbPrimitiveEntry& Primitive)
{
    return Primitive.bIsObject && Primitive.bAttributesIsObject && Primitive.Position.IsPresent();
}

// The optional vertex attributes of a primitive whose positions are resolved.
void ResolveOptionalAttributes(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, FPrimitiveViews& Views)
{
    const int64 VertexCount = Views.Positions.Count;
    ResolveOptional(Source, Primitive.Normal, VertexCount, 3, Views.Normals);
    ResolveOptional(Source, Primitive.TexCoord, VertexCount, 2, Views.UVs);
    ResolveOptional(Source, Primitive.Tangent, VertexCount, 4, Views.Tangents);
    // Tangents without normals are dropped: both are computed from the faces.
    if (!Views.Normals.Data) Views.Tangents = {};
}
} // namespace

// ------------------------------------------------------------------------------------------------ primitive

bool DecodeGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform& World, int64 PriorVertices, int64 PriorTriangles,
                        int32 MaxWorkers, FCorvaneGlbThreadScratch& Scratch, FCorvaneGlbDecodedPrimitive& Out)
{
    if (!HasPositions(Primitive)) return true;

    FPrimitiveViews Views;
    // Fewer than 3 position components fail without a text.
    if (!ResolvePositions(Source, Primitive, Views.Positions, Out.Error)) return false;
    const int64 VertexCount = Views.Positions.Count;
    ResolveOptionalAttributes(Source, Primitive, Views);

    FCorvaneGlbMeshSection& Section = Out.Section;
    const double Material = Primitive.Material.NumberOr(0.0);
    const double Materials = Source.Document.bMaterialsIsArray ? double(Source.Document.MaterialCount) : 0.0;
    if (Material >= std::max<double>(Materials, Source.Limits.MaxMaterialSlots)) return Out.Error = ErrorMaterial, false;
    Section.MaterialIndex = Material >= 0.0 ? std::max(ToIndex(Material), 0) : 0;

    if (PriorVertices + VertexCount > Source.Limits.MaxVertices) return Out.Error = ErrorVertexCap, false;
    if (Primitive.Indices.IsPresent() && !ResolveIndices(Source, Primitive, Views.Indices, Out.Error)) return false;
    const double Mode = Primitive.Mode.NumberOr(4.0);
    const int64 Slots = CountGlbTriangleSlots(Mode, Views.Indices.Data ? Views.Indices.Count : VertexCount);
    if (Slots <= 0) return true;
    // Before the arrays are sized: a strip or a fan makes three triangle slots of every index.
    if (PriorTriangles + Slots > Source.Limits.MaxTriangles) return Out.Error = ErrorTriangleCap, false;

    FCorvaneGlbWorkers Workers(int32(std::clamp<int64>(std::max(VertexCount, Slots) / ElementsPerWorker, 1, std::max(MaxWorkers, 1))));
    const FCorvaneGlbRanges VertexRanges = VertexRangesOf(VertexCount, Workers);
    SizeSectionArrays(Section, VertexRanges.RangeCount > 1 ? VertexCount : 0, GlbTrianglesNeedSizing(Slots) ? 3 * Slots : 0, Workers);
    const std::vector<FCorvaneGlbTriangleRun> Runs = AssembleGlbTriangles(Mode, Views.Indices, VertexCount, World.IsMirrored(), Workers, Section.Triangles);
    DoneWithElements(Source.Pages, Views.Indices, 0, Views.Indices.Count);
    if (Section.Triangles.IsEmpty()) return true;

    ReadVertices(Views, World, VertexRanges, Source.Pages, Workers, Section, Out.Bounds);
    if (!Views.Tangents.Data) ComputeNormalsAndTangents(Section, !Views.Normals.Data, Runs, Workers, Scratch.BitangentSums);

    const int32 N = Section.Vertices.Num();
    const int32 IndexCount = Section.Triangles.Num();
    if (N < 3 || IndexCount < 3 || IndexCount % 3 != 0 || Section.Normals.Num() != N || Section.UV0.Num() != N || Section.Tangents.Num() != N)
        return Out.Error = ErrorGeometry, false;
    Out.bEmitted = true;
    return true;
}

void HoldGlbPrimitivePages(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive)
{
    FPrimitiveViews Views;
    FString Ignored;
    if (!HasPositions(Primitive) || !ResolvePositions(Source, Primitive, Views.Positions, Ignored)) return;
    ResolveOptionalAttributes(Source, Primitive, Views);
    if (Primitive.Indices.IsPresent() && !ResolveIndices(Source, Primitive, Views.Indices, Ignored)) Views.Indices = {};
    for (const FCorvaneGlbAccessorView* View : {&Views.Positions, &Views.Normals, &Views.UVs, &Views.Tangents, &Views.Indices})
        if (View->Data) Source.Pages.Hold(View->Data, View->GetSpan());
}

bool EstimateGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, int64& OutVertices, int64& OutTriangles)
{
    OutVertices = OutTriangles = 0;
    if (!HasPositions(Primitive)) return true;
    FCorvaneGlbAccessorView Positions, Indices;
    FString Ignored;
    if (!ResolvePositions(Source, Primitive, Positions, Ignored)) return false;
    int64 IndexCount = Positions.Count;
    if (Primitive.Indices.IsPresent())
    {
        if (!ResolveGlbAccessor(Source.Document, ToIndex(Primitive.Indices.NumberOr(-1.0)), Source.Bin, Source.BinLength, Indices, Ignored)) return false;
        IndexCount = Indices.Count;
    }
    OutVertices = Positions.Count;
    OutTriangles = std::max<int64>(CountGlbTriangleSlots(Primitive.Mode.NumberOr(4.0), IndexCount), 0);
    return true;
}
} // namespace CorvaneGlb
