// Turning the placement preview into a placed prop: every material slot gets a dynamic instance of the glTF
// parent that fits its material, filled with the glTF factors and the decoded images; the prop collides, and a
// soft fill light of its own lights it on lighting channel 2 only. Sections: parent materials; PBR instances;
// commit; fill light.
#include "Core/Math/MathUtility.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneGlbPlacementRules.h"
#include "Import/CorvaneGlbTextures.h"
#include "Object/ObjectGlobals.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture.h"

namespace
{
const FName UploadedGlbTag("Corvane.UploadedGLB");
// Surfaces for a slot that got no dynamic instance, tried in this order.
const char* const FallbackMaterialPath = "/Game/ModernArtMuseum/Materials/MI_Emission01.MI_Emission01";
const char* const DefaultSurfacePath = "/Engine/EngineMaterials/DefaultMaterial.DefaultMaterial";
// The light's output and colour are fixed; its radius, source size and place follow the bounds of
// the model.
constexpr float FillLightLumens = 900.0f;
constexpr float FillLightKelvin = 5600.0f;

// Ties a texture parameter of the parent material to the record field that holds its image index.
// The member pointer lets one loop serve all the textures.
struct FTextureSlot
{
    const char* Parameter;
    int32 FCorvaneGlbMaterialInfo::*Image;
};
// The names have to match the texture parameters of the glTF parent materials. A further texture
// needs only a row here and its field in the record.
const FTextureSlot TextureSlots[] = {
    {"BaseColorTexture", &FCorvaneGlbMaterialInfo::BaseColorImage},
    {"MetallicRoughnessTexture", &FCorvaneGlbMaterialInfo::MetallicRoughnessImage},
    {"NormalTexture", &FCorvaneGlbMaterialInfo::NormalImage},
    {"OcclusionTexture", &FCorvaneGlbMaterialInfo::OcclusionImage},
    {"EmissiveTexture", &FCorvaneGlbMaterialInfo::EmissiveImage},
    {"ClearCoatTexture", &FCorvaneGlbMaterialInfo::ClearCoatImage},
    {"ClearCoatRoughnessTexture", &FCorvaneGlbMaterialInfo::ClearCoatRoughnessImage},
    {"ClearCoatNormalTexture", &FCorvaneGlbMaterialInfo::ClearCoatNormalImage},
    {"TransmissionTexture", &FCorvaneGlbMaterialInfo::TransmissionImage},
    {"SheenColorTexture", &FCorvaneGlbMaterialInfo::SheenColorImage},
    {"SheenRoughnessTexture", &FCorvaneGlbMaterialInfo::SheenRoughnessImage},
};

// The texture of an image: the newest live one named after the image, else the one at the image's index.
UTexture* FindImageTexture(const FCorvaneGlbMaterialInfo& Info, int32 Image, const TArray<TObjectPtr<UTexture>>& Textures)
{
    // An index without a name in the record gives null at once, so the fallback by position serves
    // only images that the record lists.
    if (Image < 0 || Image >= Info.ImageNames.Num()) return nullptr;
    // With textures Wood, Metal, Wood and an image named wood, the search from the end returns
    // index 2, not 0.
    for (int32 Index = Textures.Num() - 1; Index >= 0; --Index)
    {
        UTexture* Texture = Textures[Index].Get();
        if (IsValid(Texture) && Texture->GetName().Equals(Info.ImageNames[Image], ESearchCase::IgnoreCase)) return Texture;
    }
    // Reached when no live texture bears the name; this relies on the textures lying in image
    // order.
    UTexture* AtIndex = Image < Textures.Num() ? Textures[Image].Get() : nullptr;
    return IsValid(AtIndex) ? AtIndex : nullptr;
}

// The parent that a copy of an importer's instance keeps: the first of its chain that is a plain material or an
// asset, else its base material when that is an asset.
UMaterialInterface* FindStableParent(UMaterialInterface* Material)
{
    // A dynamic instance whose parent is an asset instance gives that asset instance, without
    // going on to the base material below it, so the values set in the asset are kept.
    for (UMaterialInterface* At = Material; At;)
    {
        UMaterialInstance* Instance = Cast<UMaterialInstance>(At);
        if (!Instance || At->IsAsset()) return At;
        At = Instance->GetParent();
    }
    // Reached when Material is null or the chain ends at an instance that has no parent.
    UMaterial* Base = Material ? Material->GetMaterial() : nullptr;
    return Base && Base->IsAsset() ? Base : nullptr;
}

TArray<FCorvaneGlbMaterialInfo> ReadCommitMaterials(const FString& Path, int32 Slots)
{
    TArray<FCorvaneGlbMaterialInfo> Materials;
    // Called without a texture array, so the images are not decoded again: the slots take their
    // textures from UploadedGlbImportedTextures.
    if (CorvaneGlb::LoadGlbMaterialsAndImages(Path, Materials)) return Materials;
    // With no record in the file, each slot gets a default one, so that a slot can still be given
    // a PBR instance instead of the fallback surface. For 3 slots the names end in _0, _1 and _2.
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        FCorvaneGlbMaterialInfo Generated;
        Generated.Name = FString::Printf("GeneratedDefaultMaterial_%d", Slot);
        Materials.Add(Generated);
    }
    return Materials;
}

// AddUnique lists a texture once even when several slots share it.
void AddReferencedTextures(const UMaterialInstanceDynamic& Material, TArray<TObjectPtr<UObject>>& Objects)
{
    for (const TPair<FName, TObjectPtr<UTexture>>& Value : Material.TextureParameterValues)
        if (IsValid(Value.Value.Get())) Objects.AddUnique(Value.Value.Get());
}
} // namespace

// --- parent materials

FString ACorvanePlayerController::GetGlbParentMaterialPath(const FCorvaneGlbMaterialInfo& Material)
{
    // Anything but MASK and BLEND, an empty or unknown mode included, counts as opaque.
    const char* Alpha = Material.AlphaMode.Equals(FString("MASK"), ESearchCase::IgnoreCase)    ? "Mask"
                        : Material.AlphaMode.Equals(FString("BLEND"), ESearchCase::IgnoreCase) ? "Blend"
                                                                                                : "Opaque";
    // The parent's name has room for one shading word, so unlit goes before clear coat and clear
    // coat before sheen when a material has several.
    const char* Shading = Material.bUnlit ? "Unlit" : Material.bHasClearCoat ? "ClearCoat" : Material.bHasSheen ? "Sheen" : "Default";
    // Transmission replaces both the shading and the alpha word. A double-sided masked clear coat
    // gives MI_ClearCoat_Mask_DS, and a double-sided transmissive material MI_Transmission_DS.
    FString Name = Material.bHasTransmission ? FString("MI_Transmission") : FString::Printf("MI_%s_%s", Shading, Alpha);
    if (Material.bDoubleSided) Name += FString("_DS");
    // The name appears twice because an object path consists of the package and the object in it,
    // which are named alike.
    return FString::Printf("/InterchangeAssets/gltf/MaterialInstances/%s.%s", Name, Name);
}

// --- PBR instances

UMaterialInstanceDynamic* ACorvanePlayerController::CreateGlbPbrMaterial(UPrimitiveComponent* Component, const FCorvaneGlbMaterialInfo& Material,
                                                                         const TArray<TObjectPtr<UTexture>>& Textures, int32& OutTextureCount)
{
    // Set first, so that the early returns leave a count of 0 and not the caller's old value.
    OutTextureCount = 0;
    UMaterialInterface* Parent = LoadObject<UMaterialInterface>(nullptr, GetGlbParentMaterialPath(Material));
    if (!Parent || !Component) return nullptr;
    // The slots of one component all use this base name under the same outer, so each instance
    // needs a unique name to keep from clashing with the one before.
    UMaterialInstanceDynamic* Instance =
        UMaterialInstanceDynamic::Create(Parent, Component, MakeUniqueObjectName(Component, UMaterialInstanceDynamic::StaticClass(), FName("MID_UploadedGlbPbr")));
    if (!Instance) return nullptr;
    // The factors are set even where the record holds plain defaults, so that no value of the
    // parent shows through in their place.
    Instance->SetVectorParameterValue(FName("BaseColorFactor"), Material.BaseColorFactor);
    Instance->SetVectorParameterValue(FName("EmissiveFactor"), Material.EmissiveFactor);
    Instance->SetScalarParameterValue(FName("MetallicFactor"), Material.MetallicFactor);
    Instance->SetScalarParameterValue(FName("RoughnessFactor"), Material.RoughnessFactor);
    Instance->SetScalarParameterValue(FName("NormalScale"), Material.NormalScale);
    Instance->SetScalarParameterValue(FName("OcclusionStrength"), Material.OcclusionStrength);
    Instance->SetScalarParameterValue(FName("EmissiveStrength"), Material.EmissiveStrength);
    Instance->SetScalarParameterValue(FName("AlphaCutoff"), Material.AlphaCutoff);
    Instance->SetScalarParameterValue(FName("ClearCoatFactor"), Material.ClearCoatFactor);
    Instance->SetScalarParameterValue(FName("ClearCoatRoughnessFactor"), Material.ClearCoatRoughnessFactor);
    Instance->SetScalarParameterValue(FName("ClearCoatNormalScale"), Material.ClearCoatNormalScale);
    Instance->SetScalarParameterValue(FName("TransmissionFactor"), Material.TransmissionFactor);
    Instance->SetVectorParameterValue(FName("SheenColorFactor"), Material.SheenColorFactor);
    Instance->SetScalarParameterValue(FName("SheenRoughnessFactor"), Material.SheenRoughnessFactor);
    OutTextureCount = ApplyGlbMaterialTextures(Instance, Material, Textures);
    return Instance;
}

int32 ACorvanePlayerController::ApplyGlbMaterialTextures(UMaterialInstanceDynamic* Material, const FCorvaneGlbMaterialInfo& Info,
                                                         const TArray<TObjectPtr<UTexture>>& Textures)
{
    if (!Material) return 0;
    int32 Count = 0;
    for (const FTextureSlot& Slot : TextureSlots)
    {
        // An index such as -1 finds no texture; the parameter is then left alone and keeps what
        // the material already has.
        UTexture* Texture = FindImageTexture(Info, Info.*Slot.Image, Textures);
        if (!Texture) continue;
        Material->SetTextureParameterValue(FName(Slot.Parameter), Texture);
        ++Count;
    }
    return Count;
}

// --- commit

bool ACorvanePlayerController::CommitGlbPlacement()
{
    ACorvaneCreatedProp* Prop = UploadedGlbPreviewActor.Get();
    if (!bGlbPlacing || !bGlbPointChosen || !IsValid(Prop)) return false;
    // A usable static mesh goes before the procedural one. Runtime stays null when the static mesh
    // component is the target, and the steps below use that to tell the two cases apart.
    UProceduralMeshComponent* Runtime = Prop->HasRuntimeGlbMesh() && !IsUsableStaticMesh(UploadedGlbMesh.Get()) ? Prop->RuntimeGlbMeshComponent.Get() : nullptr;
    UMeshComponent* Target = Runtime ? static_cast<UMeshComponent*>(Runtime) : Prop->GetStaticMeshComponent();
    if (!IsValid(Target)) return false;

    // The ghost can be the very component being placed. It is then kept, and only the pointer to
    // it is dropped.
    if (UProceduralMeshComponent* Ghost = UploadedGlbGhostProceduralMesh.Get(); IsValid(Ghost) && Ghost != Target) Ghost->DestroyComponent();
    UploadedGlbGhostProceduralMesh = nullptr;
    Target->SetVisibility(true, true);
    // Must come before the materials are chosen: ApplyGlbCommitMaterials reads the current
    // material of each slot and should see the mesh's own, not an override left from the preview.
    Target->EmptyOverrideMaterials();
    ApplyGlbCommitMaterials(*Target, Runtime != nullptr);

    Target->SetCastShadow(true);
    if (Runtime) Prop->EnableRuntimeGlbCollision();
    Target->SetCollisionProfileName(FName("BlockAllDynamic"));
    Target->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Target->SetGenerateOverlapEvents(false);
    // Channels 0 and 2: the prop stays lit by lights on the default channel and also receives its
    // own fill light.
    Target->SetLightingChannels(true, false, true);
    AddGlbFillLight(*Prop, *Target);

    // The switches of the actor count as well as those of the component: a hidden actor, or one
    // without collision, would overrule what was set on Target.
    Prop->SetActorEnableCollision(true);
    Prop->SetActorHiddenInGame(false);
    Prop->Tags.AddUnique(UploadedGlbTag);
    Prop->Tags.AddUnique(FName("Corvane.CreationObject"));
    Prop->SourceGlbFile = CurrentGlbPath;

    LastPlacedUploadedGlbActor = Prop;
    // Hands the prop over from the preview to the level. With the pointer and the flags cleared, a
    // second call stops at the first check instead of committing the same prop again.
    UploadedGlbPreviewActor = nullptr;
    bGlbPlacing = false;
    bGlbPointChosen = false;
    bGlbRotating = false;
    bGlbGhostShown = false;
    RefreshInputModeForPanels();
    SetInventoryHint(FText::FromString(FString("GLB 배치 완료 · 창조모드(C)에서 W/E/R로 더 세밀하게 편집할 수 있습니다.")), 5.0f);
    ResumeGlbPreloadQueue();
    return true;
}

void ACorvanePlayerController::ApplyGlbCommitMaterials(UMeshComponent& Target, bool bRuntimeMesh)
{
    // A component that reports no materials is handled as one slot, so it still gets a surface.
    const int32 Slots = FMath::Max(Target.GetNumMaterials(), 1);
    const TArray<FCorvaneGlbMaterialInfo> Records = ReadCommitMaterials(CurrentGlbPath, Slots);
    UMaterialInterface* Fallback = nullptr;
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        UMaterialInterface* Current = Target.GetMaterial(Slot);
        // A static mesh slot starts from the record of the same index. A runtime mesh has a slot
        // per section, and sections can share a material: with MaterialIndex 0, 1, 0, slot 2 uses
        // record 0.
        int32 RecordIndex = Slot;
        if (bRuntimeMesh && IsGlbDataReady(UploadedGlbParsedData) && UploadedGlbParsedData->Sections.IsValidIndex(Slot))
            RecordIndex = UploadedGlbParsedData->Sections[Slot].MaterialIndex;
        // An index outside the records, such as -1, leaves the slot without a record unless a name
        // matches below.
        const FCorvaneGlbMaterialInfo* Record = Records.IsValidIndex(RecordIndex) ? &Records[RecordIndex] : nullptr;
        // A match by name overrules the index, since the order of the slots need not be that of
        // the materials in the file. The first record that fits is taken.
        if (Current)
            for (const FCorvaneGlbMaterialInfo& Candidate : Records)
                if (CorvaneGlb::GlbMaterialNameMatches(Current->GetName(), Candidate))
                {
                    Record = &Candidate;
                    break;
                }

        int32 TextureCount = 0;
        UMaterialInstanceDynamic* Dynamic = Record ? CreateGlbPbrMaterial(&Target, *Record, UploadedGlbImportedTextures, TextureCount) : nullptr;
        if (UMaterialInstance* Imported = Cast<UMaterialInstance>(Current))
        {
            if (Dynamic)
            {
                Dynamic->CopyParameterOverrides(Imported);
                // The copied overrides can replace textures that CreateGlbPbrMaterial has set, so
                // the record's textures are applied once more on top.
                ApplyGlbMaterialTextures(Dynamic, *Record, UploadedGlbImportedTextures);
            }
            UMaterialInterface* StableParent = FindStableParent(Imported);
            // Without a record or a loadable glTF parent, the imported look is rebuilt instead: a
            // new instance on the stable parent with the overrides of the imported one.
            if (!Dynamic && StableParent)
            {
                Dynamic = UMaterialInstanceDynamic::Create(StableParent, &Target,
                                                           MakeUniqueObjectName(&Target, UMaterialInstanceDynamic::StaticClass(), FName("MID_UploadedGlbPbr")));
                if (Dynamic) Dynamic->CopyParameterOverrides(Imported);
            }
        }
        if (Dynamic)
        {
            RuntimeGlbMaterials.Add(Dynamic);
            Target.SetMaterial(Slot, Dynamic);
            // Read back from the finished instance, so textures that came in with the copied
            // overrides are collected too.
            AddReferencedTextures(*Dynamic, RuntimeGlbImportedObjects);
            continue;
        }
        // Loaded when the first slot needs it and then reused for the later ones.
        if (!Fallback) Fallback = LoadObject<UMaterialInterface>(nullptr, FString(FallbackMaterialPath));
        if (!Fallback) Fallback = LoadObject<UMaterialInterface>(nullptr, FString(DefaultSurfacePath));
        Target.SetMaterial(Slot, Fallback);
    }
}

// --- fill light

void ACorvanePlayerController::AddGlbFillLight(ACorvaneCreatedProp& Prop, UMeshComponent& Target)
{
    const FBoxSphereBounds Bounds = Target.GetBounds();
    const CorvaneGlb::FGlbFillLight Settings = CorvaneGlb::MakeFillLight(Bounds);
    UPointLightComponent* Light =
        NewObject<UPointLightComponent>(&Prop, UPointLightComponent::StaticClass(), MakeUniqueObjectName(&Prop, UPointLightComponent::StaticClass(), FName("RuntimeGlbFillLight")));
    // The light is made at run time and has to follow a prop that can still be edited, so it
    // cannot be static.
    Light->SetMobility(EComponentMobility::Movable);
    Light->AttachToComponent(&Target, FAttachmentTransformRules::KeepRelativeTransform);
    Light->SetIntensityUnits(ELightUnits::Lumens);
    Light->SetIntensity(FillLightLumens);
    Light->SetAttenuationRadius(Settings.AttenuationRadius);
    Light->SetSourceRadius(Settings.SourceRadius);
    Light->SetTemperature(FillLightKelvin);
    // The colour temperature has no effect without this switch.
    Light->SetUseTemperature(true);
    Light->SetCastShadows(false);
    Light->SetLightingChannels(false, false, true);
    Light->SetVisibility(true);
    // Registered after its settings, so that the light enters the scene with all of them in place.
    Light->RegisterComponent();
    // The location comes from world bounds, so it is set in world space once the light is
    // attached. The attachment keeps it as an offset from Target, and the light moves along with
    // the prop.
    Light->SetWorldLocation(Settings.Location);
}
