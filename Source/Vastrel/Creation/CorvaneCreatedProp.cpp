// Sections: construction and identity; plaque; copies; runtime model mesh.
#include "Creation/CorvaneCreatedProp.h"

#include "Creation/CorvaneCreationMath.h"
#include "Creation/CorvanePrimitiveCopy.h"
#include "Import/CorvanePlaqueWidget.h"
#include "Object/ObjectGlobals.h"
#include "Object/Property.h"
#include "UI/WidgetComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

// Both components are made at run time, so they are flagged transient and stay out of saved data.
// After loading they have to be made again through ConfigurePlaque or BuildRuntimeGlbMesh.
VASTREL_PROPERTIES(ACorvaneCreatedProp, PlaqueWidgetComponent, RuntimeGlbMeshComponent)
VASTREL_PROPERTY_FLAGS(ACorvaneCreatedProp, PlaqueWidgetComponent, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneCreatedProp, RuntimeGlbMeshComponent, EPropertyFlags::Transient)

namespace
{
const FName CreationObjectTag("Corvane.CreationObject");
const FName RuntimeMeshName("RuntimeGlbMesh");

constexpr float PlaqueDrawWidth = 1024.0f;
constexpr int32 PlaqueMinDrawHeight = 320;
constexpr int32 PlaqueMaxDrawHeight = 768;
// The widget's width covers this share of the mesh width, this far in front of its +Y face.
constexpr float PlaqueWidthShare = 0.92f;
// Keeps the widget from lying in the same plane as the mesh face, where the two would flicker
// through each other.
constexpr double PlaqueFaceOffset = 0.35;

// A usable parsed section: enough vertices and whole triangles, and every per-vertex array as long as the vertices.
bool IsUsableSection(const FCorvaneGlbMeshSection& Section)
{
    // Triangles holds corner indices, three to a triangle, so 7 of them are refused (7 % 3 is 1).
    const int32 Vertices = Section.Vertices.Num();
    return Vertices >= 3 && Section.Triangles.Num() >= 3 && Section.Triangles.Num() % 3 == 0 && Section.Normals.Num() == Vertices &&
           Section.UV0.Num() == Vertices && Section.Tangents.Num() == Vertices;
}

// Keeps order and length, so entry i still belongs to vertex i, as CreateMeshSection needs.
TArray<FProcMeshTangent> ToProcTangents(const TArray<FCorvaneGlbTangent>& Tangents)
{
    TArray<FProcMeshTangent> Result;
    Result.Reserve(Tangents.Num());
    for (const FCorvaneGlbTangent& Tangent : Tangents) Result.Add(FProcMeshTangent(Tangent.TangentX, Tangent.bFlipTangentY));
    return Result;
}
} // namespace

// --- construction and identity

ACorvaneCreatedProp::ACorvaneCreatedProp()
{
    PrimaryActorTick.bCanEverTick = false;
    Tags.AddUnique(CreationObjectTag);
    GetStaticMeshComponent()->SetMobility(EComponentMobility::Movable);
}

const FGuid& ACorvaneCreatedProp::GetRuntimeId()
{
    // Made on the first request and then kept. CopyFromActor does not carry it over, so a copy
    // gets an id of its own.
    if (!RuntimeId.IsValid()) RuntimeId = FGuid::NewGuid();
    return RuntimeId;
}

bool ACorvaneCreatedProp::IsCreatedProp(const AActor* Actor)
{
    return Actor && Actor->IsA<ACorvaneCreatedProp>();
}

// --- plaque

void ACorvaneCreatedProp::ConfigurePlaque(const FString& Title, const FString& Description)
{
    // The texts are stored before the mesh is tested: without a mesh the prop still counts as a
    // plaque and CopyFromActor can pass its texts on, but no widget is made until a call finds a
    // mesh.
    bPlaque = true;
    PlaqueTitle = Title.Left(MaxPlaqueTitleLength);
    PlaqueDescription = Description.Left(MaxPlaqueDescriptionLength);
    UStaticMeshComponent* MeshComponent = GetStaticMeshComponent();
    if (!IsValid(MeshComponent) || !IsValid(MeshComponent->GetStaticMesh())) return;

    // The plaque face lies in the mesh's X-Z plane and faces +Y.
    const FBoxSphereBounds& Bounds = MeshComponent->GetStaticMesh()->GetBounds();
    // The extents are half sizes, hence the doubling. The minimum of 1 keeps the divisions below
    // from meeting a zero width.
    const float Width = FMath::Max(static_cast<float>(Bounds.BoxExtent.X * 2.0), 1.0f);
    const float Height = FMath::Max(static_cast<float>(Bounds.BoxExtent.Z * 2.0), 1.0f);
    // Gives the widget the mesh's proportions within limits: a face of 200 x 100 draws at 1024 x
    // 512, while one of 200 x 20 would need 102 and is raised to 320.
    const int32 DrawHeight = FMath::Clamp(FMath::RoundToInt(PlaqueDrawWidth * Height / Width), PlaqueMinDrawHeight, PlaqueMaxDrawHeight);

    EnsurePlaqueWidgetComponent();
    UWidgetComponent* Widget = PlaqueWidgetComponent.Get();
    Widget->SetDrawSize(FVector2D(PlaqueDrawWidth, DrawHeight));
    // One factor for all axes, so the text is not stretched. A mesh 200 wide gives 184 / 1024,
    // about 0.18 units for each drawn pixel.
    Widget->SetRelativeScale3D(FVector(Width * PlaqueWidthShare / PlaqueDrawWidth));
    const FVector& Origin = Bounds.Origin;
    // Placed from the centre of the bounds and not from the pivot, so a mesh with an off-centre
    // pivot still gets a centred plaque. The yaw of 90 degrees turns the widget's +X front towards
    // +Y.
    Widget->SetRelativeLocationAndRotation(FVector(Origin.X, Origin.Y + Bounds.BoxExtent.Y + PlaqueFaceOffset, Origin.Z), FRotator(0.0, 90.0, 0.0));
    // The user widget has to exist before it can be fetched and given its texts.
    Widget->InitWidget();
    if (UCorvanePlaqueWidget* Face = Cast<UCorvanePlaqueWidget>(Widget->GetUserWidgetObject())) Face->SetPlaqueText(PlaqueTitle, PlaqueDescription);
}

void ACorvaneCreatedProp::EnsurePlaqueWidgetComponent()
{
    // A second ConfigurePlaque reuses the component and only updates its size, place and texts.
    if (PlaqueWidgetComponent) return;
    UWidgetComponent* Widget = NewObject<UWidgetComponent>(this, UWidgetComponent::StaticClass(), FName("PlaqueTextWidget"));
    Widget->AttachToComponent(GetStaticMeshComponent(), FAttachmentTransformRules::KeepRelativeTransform);
    Widget->SetMobility(EComponentMobility::Movable);
    Widget->SetWidgetClass(UCorvanePlaqueWidget::StaticClass());
    Widget->SetWidgetSpace(EWidgetSpace::World);
    Widget->SetDrawAtDesiredSize(false);
    Widget->SetPivot(FVector2D(0.5, 0.5));
    Widget->SetTwoSided(true);
    Widget->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Widget->SetGenerateOverlapEvents(false);
    Widget->RegisterComponent();
    PlaqueWidgetComponent = Widget;
}

// --- copies

bool ACorvaneCreatedProp::CopyFromActor(AStaticMeshActor* Source)
{
    // Each refusal down to the transform test comes before the first write, so the prop is then
    // unchanged. A false from the last line means something else: the copying was done, but the
    // placement failed.
    if (!IsValid(Source) || Source->IsActorBeingDestroyed() || Source == this) return false;
    UStaticMeshComponent* From = Source->GetStaticMeshComponent();
    UStaticMeshComponent* To = GetStaticMeshComponent();
    if (!IsValid(From) || !IsValid(To)) return false;
    ACorvaneCreatedProp* SourceProp = Cast<ACorvaneCreatedProp>(Source);
    UProceduralMeshComponent* SourceRuntimeMesh = SourceProp ? SourceProp->RuntimeGlbMeshComponent.Get() : nullptr;
    // A prop with a runtime model has no static mesh, since BuildRuntimeGlbMesh clears it, so
    // either kind of mesh is enough.
    if (!IsValid(From->GetStaticMesh()) && !IsValid(SourceRuntimeMesh)) return false;
    const USceneComponent* SourceRoot = Source->GetRootComponent();
    const FTransform SourceTransform = SourceRoot ? SourceRoot->GetComponentTransform() : FTransform::Identity;
    if (!CorvaneCreationMath::IsFinite(SourceTransform)) return false;

    To->SetMobility(EComponentMobility::Movable);
    To->SetStaticMesh(From->GetStaticMesh());
    CorvanePrimitiveCopy::CopyMaterials(*From, *To);
    CorvanePrimitiveCopy::CopyCollision(*From, *To);
    To->SetGenerateOverlapEvents(From->GetGenerateOverlapEvents());
    To->SetVisibility(From->IsVisible(), true);
    To->SetHiddenInGame(From->bHiddenInGame, true);
    To->bReceivesDecals = From->bReceivesDecals;
    To->bCastDynamicShadow = From->bCastDynamicShadow;
    To->SetLightingChannels(From->LightingChannels.bChannel0, From->LightingChannels.bChannel1, From->LightingChannels.bChannel2);
    To->SetCastShadow(From->CastShadow);

    SetActorEnableCollision(Source->GetActorEnableCollision());
    SetActorHiddenInGame(Source->IsHidden());
    // Placed without a sweep, so nothing in the way stops it short of the source's transform.
    const bool bPlaced = SetActorTransform(SourceTransform, false, nullptr, ETeleportType::TeleportPhysics);
    Tags.AddUnique(CreationObjectTag);

    // A plain static mesh actor has none of these fields. The plaque is set up here, after
    // SetStaticMesh, because it takes its size from the new mesh.
    if (SourceProp)
    {
        SourceGlbFile = SourceProp->SourceGlbFile;
        bCustomFrame = SourceProp->bCustomFrame;
        SourceImageFile = SourceProp->SourceImageFile;
        if (SourceProp->bPlaque) ConfigurePlaque(SourceProp->PlaqueTitle, SourceProp->PlaqueDescription);
    }
    // Has to follow the copying above: it hides the static mesh and turns its collision off, which
    // the copied visibility and collision would otherwise undo.
    if (IsValid(SourceRuntimeMesh)) CopyRuntimeMesh(*SourceRuntimeMesh);
    return bPlaced;
}

// Takes each section's vertex records apart into the separate arrays that CreateMeshSection wants.
// Section numbers are kept, so each material lands on the section it had in the source.
void ACorvaneCreatedProp::CopyRuntimeMesh(const UProceduralMeshComponent& From)
{
    UProceduralMeshComponent* To = CreateRuntimeMeshComponent();
    for (int32 Index = 0; Index < From.GetNumSections(); ++Index)
    {
        const FProcMeshSection& Section = *From.GetProcMeshSection(Index);
        TArray<FVector> Positions;
        TArray<FVector> Normals;
        TArray<FVector2D> UV0;
        TArray<FColor> Colors;
        TArray<FProcMeshTangent> Tangents;
        for (const FProcMeshVertex& Vertex : Section.ProcVertexBuffer)
        {
            Positions.Add(Vertex.Position);
            Normals.Add(Vertex.Normal);
            UV0.Add(Vertex.UV0);
            Colors.Add(Vertex.Color);
            Tangents.Add(Vertex.Tangent);
        }
        TArray<int32> Triangles;
        for (const uint32 Corner : Section.ProcIndexBuffer) Triangles.Add(static_cast<int32>(Corner));
        To->CreateMeshSection(Index, Positions, Triangles, Normals, UV0, Colors, Tangents, Section.bEnableCollision);
        To->SetMeshSectionVisible(Index, Section.bSectionVisible);
        To->SetMaterial(Index, From.GetMaterial(Index));
    }
    CorvanePrimitiveCopy::CopyCollision(From, *To);
    To->SetLightingChannels(From.LightingChannels.bChannel0, From.LightingChannels.bChannel1, From.LightingChannels.bChannel2);
    To->SetCastShadow(From.CastShadow);
    // The copy stands in the source's place: its static mesh stays hidden, the copied model shows as the
    // source's does.
    UStaticMeshComponent* MeshComponent = GetStaticMeshComponent();
    MeshComponent->SetVisibility(false, true);
    MeshComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // Has to come after the static mesh was hidden: that call also reaches attached children, and
    // the copied model is one of them.
    To->SetVisibility(From.IsVisible());
}

// --- runtime model mesh

UProceduralMeshComponent* ACorvaneCreatedProp::CreateRuntimeMeshComponent()
{
    // A prop has at most one runtime mesh, so the old one goes before its successor is made under
    // the same name.
    if (UProceduralMeshComponent* Old = RuntimeGlbMeshComponent.Get()) Old->DestroyComponent();
    UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>(this, UProceduralMeshComponent::StaticClass(), RuntimeMeshName);
    Mesh->AttachToComponent(GetStaticMeshComponent(), FAttachmentTransformRules::KeepRelativeTransform);
    Mesh->SetRelativeTransform(FTransform::Identity);
    Mesh->SetMobility(EComponentMobility::Movable);
    // The mesh is given only triangles and no simple shapes, so collision queries have to use the
    // triangles themselves.
    Mesh->bUseComplexAsSimpleCollision = true;
    Mesh->SetGenerateOverlapEvents(false);
    Mesh->RegisterComponent();
    RuntimeGlbMeshComponent = Mesh;
    return Mesh;
}

bool ACorvaneCreatedProp::BuildRuntimeGlbMesh(const TSharedPtr<FCorvaneGlbMeshData>& Data, bool bCreateCollision)
{
    UStaticMeshComponent* MeshComponent = GetStaticMeshComponent();
    // Tested before the old runtime mesh is destroyed, so unusable data leaves the present model
    // standing.
    if (!IsValid(MeshComponent) || !IsGlbDataReady(Data)) return false;
    UProceduralMeshComponent* Mesh = CreateRuntimeMeshComponent();
    for (int32 Index = 0; Index < Data->Sections.Num(); ++Index)
    {
        const FCorvaneGlbMeshSection& Section = Data->Sections[Index];
        // A skipped section leaves its number unused instead of moving the later ones up: if
        // section 1 of 0..2 is unusable, 0 and 2 are built, and numbers taken from Data still
        // match.
        if (!IsUsableSection(Section)) continue;
        Mesh->CreateMeshSection(Index, Section.Vertices, Section.Triangles, Section.Normals, Section.UV0, TArray<FColor>(), ToProcTangents(Section.Tangents),
                                bCreateCollision);
    }
    // The model replaces the static mesh, but the emptied component stays, as the runtime mesh is
    // attached to it.
    MeshComponent->SetStaticMesh(nullptr);
    MeshComponent->SetVisibility(false, true);
    MeshComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    return HasRuntimeGlbMesh();
}

bool ACorvaneCreatedProp::HasRuntimeGlbMesh() const
{
    return IsValid(RuntimeGlbMeshComponent.Get()) && RuntimeGlbMeshComponent->GetNumSections() > 0;
}

// For a model built with bCreateCollision false: collision is switched on for the sections already
// there, without building them again.
void ACorvaneCreatedProp::EnableRuntimeGlbCollision()
{
    if (!HasRuntimeGlbMesh()) return;
    UProceduralMeshComponent* Mesh = RuntimeGlbMeshComponent.Get();
    for (int32 Index = 0; Index < Mesh->GetNumSections(); ++Index) Mesh->SetMeshSectionCollisionEnabled(Index, true);
}
