// ACorvaneCreatedProp: the actor of everything the user puts into the space at run time: editable copies and
// duplicates, inventory drops, imported models, picture frames and plaques, and all of them again when a saved
// space is restored. A static mesh actor (its mesh component is the root, Movable) tagged
// "Corvane.CreationObject", with the plain members the save records copy by name, an optional plaque text widget
// and an optional procedural mesh built from a model the fallback GLB parser decoded.
#pragma once

#include "Core/Guid.h"
#include "Import/CorvaneGlbMeshData.h"
#include "World/StaticMeshActor.h"

class UProceduralMeshComponent;
class UWidgetComponent;

class ACorvaneCreatedProp : public AStaticMeshActor
{
    VASTREL_CLASS(ACorvaneCreatedProp, AStaticMeshActor)

public:
    ACorvaneCreatedProp();

    static constexpr int32 MaxPlaqueTitleLength = 80;
    static constexpr int32 MaxPlaqueDescriptionLength = 320;

    // --- identity
    // Made on first use and kept, so the id survives save and load; a restored prop keeps the id written into it.
    const FGuid& GetRuntimeId();
    // The actor is an ACorvaneCreatedProp or derived from it.
    static bool IsCreatedProp(const AActor* Actor);

    // --- plaque
    // Stores the texts (cut to 80 and 320 UTF-16 units, never inside a surrogate pair) and the plaque flag; without a live mesh nothing is
    // shown. The widget is made on the first call, sized from the mesh's bounds and put 0.35 cm in front of its
    // +Y face; later calls reuse it.
    void ConfigurePlaque(const FString& Title, const FString& Description);

    // --- copies
    // Makes this prop an editable copy of Source: its mesh, materials, collision and render settings, its
    // transform, and for a created prop its model, frame and plaque data and runtime mesh. False, changing
    // nothing, for a null, dying or own Source, a missing mesh component or mesh, or a transform that is not
    // finite; afterwards the result of setting the transform.
    bool CopyFromActor(AStaticMeshActor* Source);

    // --- runtime model mesh
    // Replaces the runtime mesh with one section per usable section of Data (the same index; an unusable one
    // leaves an empty slot) and clears and hides the static mesh. False without touching the prop when the
    // mesh component is gone or Data is not ready; false with the prop changed when no section was usable.
    // The runtime mesh stays hidden: the caller shows it.
    bool BuildRuntimeGlbMesh(const TSharedPtr<FCorvaneGlbMeshData>& Data, bool bCreateCollision);
    bool HasRuntimeGlbMesh() const;
    void EnableRuntimeGlbCollision();

    // --- saved with the space (plain members; the save records copy them field by field)
    FString SourceGlbFile;
    FGuid RuntimeId;
    bool bCustomFrame = false;
    FString SourceImageFile;
    bool bPlaque = false;
    FString PlaqueTitle;
    FString PlaqueDescription;

    // --- reflected, transient
    TObjectPtr<UWidgetComponent> PlaqueWidgetComponent;
    TObjectPtr<UProceduralMeshComponent> RuntimeGlbMeshComponent;

private:
    // A registered procedural mesh component "RuntimeGlbMesh" on the prop, attached to the static mesh.
    UProceduralMeshComponent* CreateRuntimeMeshComponent();
    void CopyRuntimeMesh(const UProceduralMeshComponent& From);
    void EnsurePlaqueWidgetComponent();
};
