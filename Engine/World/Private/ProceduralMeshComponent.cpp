/*
 * Builds mesh sections from vertex arrays supplied at run time. CreateMeshSection fills a slot
 * from scratch, while UpdateMeshSection replaces only the vertex data of a slot with the same
 * vertex count and keeps its triangles. Changes to geometry or collision end in GeometryChanged,
 * which raises a version number and notifies for both rendering and collision; section visibility
 * notifies for rendering alone. A section's index is its position in the Sections array, so
 * clearing one section must not shift the others.
 */
#include "World/ProceduralMeshComponent.h"

#include "WorldLog.h"

namespace
{
// Lets the optional attribute arrays be shorter than the vertex list, or empty: the vertices
// beyond their end take the fallback.
template <typename T> T ValueOr(const TArray<T>& Values, int32 Index, const T& Fallback)
{
    return Values.IsValidIndex(Index) ? Values[Index] : Fallback;
}

void FillVertices(FProcMeshSection& Section, const TArray<FVector>& Vertices, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                  const TArray<FColor>& Colors, const TArray<FProcMeshTangent>& Tangents)
{
    // A default vertex supplies the fallbacks, so the default normal, colour and the rest are
    // defined in FProcMeshVertex alone.
    const FProcMeshVertex Default;
    Section.ProcVertexBuffer.SetNum(Vertices.Num());
    // Starts from an empty box, since the loop can only widen it; otherwise a section that shrinks
    // would keep its old extent.
    Section.SectionLocalBox = FBox();
    for (int32 Index = 0; Index < Vertices.Num(); ++Index)
    {
        FProcMeshVertex& Vertex = Section.ProcVertexBuffer[Index];
        Vertex.Position = Vertices[Index];
        Vertex.Normal = ValueOr(Normals, Index, Default.Normal);
        Vertex.UV0 = ValueOr(UV0, Index, Default.UV0);
        Vertex.Color = ValueOr(Colors, Index, Default.Color);
        Vertex.Tangent = ValueOr(Tangents, Index, Default.Tangent);
        Section.SectionLocalBox += Vertex.Position;
    }
}
} // namespace

UProceduralMeshComponent::UProceduralMeshComponent()
{
    // Replaces the NoCollision profile that the base constructor has already applied.
    SetCollisionProfileName(FName("BlockAllDynamic"));
}

void UProceduralMeshComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                                                 const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors,
                                                 const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision)
{
    checkf(SectionIndex >= 0, "CreateMeshSection: negative section index");
    // The array grows before the reference below is taken, because growing can move its elements.
    // Creating section 2 first leaves sections 0 and 1 as empty slots.
    if (Sections.Num() <= SectionIndex) Sections.SetNum(SectionIndex + 1);
    FProcMeshSection& Section = Sections[SectionIndex];
    // Clears the old indices as well, since the loop below appends to the index buffer.
    Section.Reset();
    FillVertices(Section, Vertices, Normals, UV0, VertexColors, Tangents);
    // Triangles that name a missing vertex are dropped whole, so the index buffer stays drawable.
    for (int32 Corner = 0; Corner + 2 < Triangles.Num(); Corner += 3)
    {
        // With 4 vertices, the indices 0, 1, 2, 2, 3, 4 give one triangle, as the second names
        // vertex 4. One or two leftover indices at the end never enter the loop.
        const bool bInRange = Vertices.IsValidIndex(Triangles[Corner]) && Vertices.IsValidIndex(Triangles[Corner + 1]) && Vertices.IsValidIndex(Triangles[Corner + 2]);
        if (!bInRange) continue;
        for (int32 Each = 0; Each < 3; ++Each) Section.ProcIndexBuffer.Add(static_cast<uint32>(Triangles[Corner + Each]));
    }
    Section.bEnableCollision = bCreateCollision;
    GeometryChanged();
}

void UProceduralMeshComponent::CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                                                             const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                                                             const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
                                                             bool bCreateCollision)
{
    TArray<FColor> Colors;
    // Passing true applies the sRGB curve while packing each linear colour into bytes.
    for (const FLinearColor& Color : VertexColors) Colors.Add(Color.ToFColor(true));
    CreateMeshSection(SectionIndex, Vertices, Triangles, Normals, UV0, Colors, Tangents, bCreateCollision);
}

void UProceduralMeshComponent::UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
                                                 const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents)
{
    // The index buffer is kept, so the vertex count has to match for its indices to remain valid.
    // A mismatch changes nothing.
    if (!Sections.IsValidIndex(SectionIndex) || Sections[SectionIndex].ProcVertexBuffer.Num() != Vertices.Num())
    {
        VASTREL_LOG(LogWorld, Warning, "UpdateMeshSection: section %d of %s does not have %d vertices", SectionIndex, GetName(), Vertices.Num());
        return;
    }
    // An attribute array left empty here resets that attribute to its default for each vertex; the
    // previous values are not kept.
    FillVertices(Sections[SectionIndex], Vertices, Normals, UV0, VertexColors, Tangents);
    GeometryChanged();
}

void UProceduralMeshComponent::ClearMeshSection(int32 SectionIndex)
{
    if (!Sections.IsValidIndex(SectionIndex)) return;
    // Empties the slot without removing it, so the sections after it keep their indices.
    // ClearAllMeshSections drops the slots themselves.
    Sections[SectionIndex].Reset();
    GeometryChanged();
}

void UProceduralMeshComponent::ClearAllMeshSections()
{
    Sections.Empty();
    GeometryChanged();
}

void UProceduralMeshComponent::SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility)
{
    if (!Sections.IsValidIndex(SectionIndex)) return;
    Sections[SectionIndex].bSectionVisible = bNewVisibility;
    // GeometryVersion is not raised and collision is not notified: a hidden section keeps its
    // collision setting.
    MarkRenderStateDirty();
}

bool UProceduralMeshComponent::IsMeshSectionVisible(int32 SectionIndex) const
{
    return Sections.IsValidIndex(SectionIndex) && Sections[SectionIndex].bSectionVisible;
}

void UProceduralMeshComponent::SetMeshSectionCollisionEnabled(int32 SectionIndex, bool bEnabled)
{
    if (!Sections.IsValidIndex(SectionIndex)) return;
    Sections[SectionIndex].bEnableCollision = bEnabled;
    GeometryChanged();
}

// The pointer refers into the Sections array, so it must not be held across calls that grow or
// empty that array.
const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
    return Sections.IsValidIndex(SectionIndex) ? &Sections[SectionIndex] : nullptr;
}

FBoxSphereBounds UProceduralMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    FBox Box;
    // Hidden sections count too, as bSectionVisible is not consulted. If no section supplies a
    // valid box, the base class gives the bounds.
    for (const FProcMeshSection& Section : Sections) Box += Section.SectionLocalBox;
    return Box.IsValid() ? FBoxSphereBounds(Box.TransformBy(LocalToWorld)) : Super::CalcBounds(LocalToWorld);
}

void UProceduralMeshComponent::GeometryChanged()
{
    // Raised before the notifications, so an observer that compares versions already sees a new
    // number.
    ++GeometryVersion;
    MarkRenderStateDirty();
    MarkCollisionDirty();
}
