// The controller's picture-frame canvases: which actors are frames, where their photo sits, the blank canvas, a
// photo file put on a canvas, the photo material's lighting, and the blank start of every frame.
// Sections: frame detection; photo material and textures; canvases; lighting; all frames.
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Core/Text.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "Frames/CorvaneFrameCanvas.h"
#include "Frames/CorvaneFrameImageFiles.h"
#include "Frames/CorvaneFramePhotoStamp.h"
#include "Object/ObjectGlobals.h"
#include "World/ActorIterator.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture2D.h"

// Frame handling logs under its own category, so photo failures can be filtered apart from the
// rest of the controller.
VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneFrames);

namespace
{
const char* const FramePhotoLitMaterialPath = "/Game/Corvane/FrameMaterials/M_CorvaneFramePhotoLit.M_CorvaneFramePhotoLit";
// The instance itself records which photo it shows: release reads this parameter back to find the
// texture, so the name used for setting and for reading must stay the same.
const FName PaintingParameter("Painting");
const FName UvTileParameter("UV Tile");
const FName UvRotationParameter("UV Rotation");
const FName PhotoExposureParameter("Photo Exposure");
const FName AmbientFillParameter("Gallery Ambient Fill");
const FName CanvasRoughnessParameter("Canvas Roughness");
const FName CanvasSpecularParameter("Canvas Specular");
constexpr int32 BlankTextureSide = 16;

void ShowFrameToast(ACorvanePlayerController& Controller, const char* Text, bool bSuccess)
{
    Controller.ShowToast(FText::FromString(FString(Text)), bSuccess);
}

// "SM_Frame" followed by a digit, and never a gallery lamp.
bool IsFrameMeshName(const FString& MeshName)
{
    // The lamp test comes first because a lamp's name could also hold the frame prefix and a
    // digit.
    if (MeshName.Contains(FString("Spotlight"))) return false;
    const FString Prefix("SM_Frame");
    const int32 At = MeshName.Find(Prefix);
    if (At == INDEX_NONE) return false;
    // The prefix is 8 characters, so "SM_Frame07" is judged by the character at 0 + 8, the '0',
    // and passes, while "SM_FrameRail" is judged by 'R' and fails. The digit test looks at the one
    // place Find returned.
    const TCHAR Next = MeshName.GetCharAt(At + Prefix.Len());
    return Next >= u'0' && Next <= u'9';
}

UStaticMeshComponent* FrameMeshComponent(const AActor* Frame)
{
    const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Frame);
    // Null for an actor that is not a static mesh actor; callers pass that null on to
    // FindCanvasMaterialIndex, which answers INDEX_NONE.
    return MeshActor ? MeshActor->GetStaticMeshComponent() : nullptr;
}

bool IsUserMadeFrame(const AActor* Actor)
{
    const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor);
    return Prop && Prop->bCustomFrame;
}

// Canvas textures are sRGB, never tiled, and uploaded once their settings are in.
void ApplyCanvasTextureSettings(UTexture2D& Texture, TextureFilter Filter)
{
    // Clamping keeps the opposite edge of the picture from bleeding in at the border when the
    // texture is filtered. MarkChanged stays last so that it covers the settings above it.
    Texture.SRGB = true;
    Texture.AddressX = TA_Clamp;
    Texture.AddressY = TA_Clamp;
    Texture.Filter = Filter;
    Texture.MarkChanged();
}

// Every material a component of the world shows. Copies of a frame (a duplicate, a dragged copy) share its
// material instances, so a replaced one may still be shown elsewhere.
TSet<const UMaterialInterface*> ShownMaterials(const UWorld* World)
{
    // This visits every material slot of every primitive component in the world, so the release
    // code takes one snapshot for a whole batch instead of asking per material.
    TSet<const UMaterialInterface*> Shown;
    for (const AActor* Actor : TActorRange<AActor>(World))
        for (const UPrimitiveComponent* Component : Actor->GetComponentsByClass<UPrimitiveComponent>())
            for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot) Shown.Add(Component->GetMaterial(Slot));
    return Shown;
}

UTexture2D* MakeBlankFrameTexture(UObject* Outer)
{
    UTexture2D* Texture = UTexture2D::CreateTransient(BlankTextureSide, BlankTextureSide, Outer, FName("BlankFrameTexture"));
    if (!Texture) return nullptr;
    TArray<uint8> White;
    // 16 x 16 pixels of 4 bytes make 1024 bytes, all 255: opaque white whatever the channel order.
    White.Init(255, BlankTextureSide * BlankTextureSide * 4);
    Texture->SetPixels(BlankTextureSide, BlankTextureSide, std::move(White));
    ApplyCanvasTextureSettings(*Texture, TF_Bilinear);
    return Texture;
}
} // namespace

// --- frame detection

bool ACorvanePlayerController::IsFrameActor(const AActor* Actor) const
{
    // A user-made frame is accepted on its flag alone, without a look at its mesh name or slots. A
    // level frame needs all three: a valid mesh, a canvas slot and a frame mesh name. Callers that
    // write to the canvas must therefore still check the slot index themselves.
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) return false;
    const UStaticMeshComponent* Component = FrameMeshComponent(Actor);
    if (!IsValid(Component)) return false;
    if (IsUserMadeFrame(Actor)) return true;
    const UStaticMesh* Mesh = Component->GetStaticMesh();
    return IsValid(Mesh) && FindCanvasMaterialIndex(Component) != INDEX_NONE && IsFrameMeshName(Mesh->GetName());
}

// Two passes make the exact slot name win over a partial one wherever it stands: with the slots
// "Canvas_Back" and "M_Canvas" the result is 1, not 0. A null component or a missing mesh gives
// INDEX_NONE.
int32 ACorvanePlayerController::FindCanvasMaterialIndex(const UStaticMeshComponent* Component)
{
    const UStaticMesh* Mesh = IsValid(Component) ? Component->GetStaticMesh() : nullptr;
    if (!IsValid(Mesh)) return INDEX_NONE;
    const TArray<FStaticMaterial>& Slots = Mesh->GetStaticMaterials();
    for (int32 Index = 0; Index < Slots.Num(); ++Index)
        if (Slots[Index].MaterialSlotName == FName("M_Canvas")) return Index;
    for (int32 Index = 0; Index < Slots.Num(); ++Index)
        if (Slots[Index].MaterialSlotName.ToString().Contains(FString("Canvas"))) return Index;
    return INDEX_NONE;
}

FCorvaneFrameCanvasLayout ACorvanePlayerController::GetFrameCanvasLayout(const UStaticMeshComponent* Component)
{
    const UStaticMesh* Mesh = IsValid(Component) ? Component->GetStaticMesh() : nullptr;
    // The layout depends on the mesh name alone, so copies of one frame share it; without a mesh
    // the default layout is used.
    return IsValid(Mesh) ? FCorvaneFrameCanvasLayout::ForMeshName(Mesh->GetName()) : FCorvaneFrameCanvasLayout();
}

// --- photo material and textures

UMaterialInterface* ACorvanePlayerController::GetFramePhotoLitMaterial()
{
    // Loaded on first use and kept. A failed load leaves the member invalid, so the next call
    // tries again, and callers must handle null.
    if (!IsValid(FramePhotoLitMaterial)) FramePhotoLitMaterial = LoadObject<UMaterialInterface>(nullptr, FString(FramePhotoLitMaterialPath));
    return FramePhotoLitMaterial.Get();
}

FIntPoint ACorvanePlayerController::ComputeFrameTextureSize(int32 SourceWidth, int32 SourceHeight, const FCorvaneFrameCanvasLayout& Layout)
{
    return FCorvaneFrameCanvas::ComputeTextureSize(FIntPoint(SourceWidth, SourceHeight), Layout);
}

bool ACorvanePlayerController::LoadFrameImageTexture(const FString& Path, const UStaticMeshComponent* Component, UObject* Outer, UTexture2D*& OutTexture,
                                                     FIntPoint& OutSourceSize, FIntPoint& OutTextureSize, FCorvaneFrameCanvasLayout& OutLayout)
{
    // The outputs are cleared first, so a failed call leaves a null texture and zero sizes. The
    // layout is filled in either way.
    OutTexture = nullptr;
    OutSourceSize = FIntPoint(0, 0);
    OutTextureSize = FIntPoint(0, 0);
    OutLayout = GetFrameCanvasLayout(Component);

    FDecodedImage Canvas;
    FIntPoint SourceSize;
    FString Error;
    if (!FCorvaneFrameCanvas::ReadPhotoCanvas(Path, OutLayout, Canvas, SourceSize, Error))
    {
        VASTREL_LOG(LogCorvaneFrames, Warning, "Frame photo %s does not decode: %s", Path, Error);
        return false;
    }
    const FIntPoint CanvasSize(Canvas.Width, Canvas.Height);
    // A canvas of zero width creates no texture and so ends in the same failure branch as a failed
    // creation or upload.
    UTexture2D* Texture = CanvasSize.X > 0 ? UTexture2D::CreateTransient(CanvasSize.X, CanvasSize.Y, Outer) : nullptr;
    if (!Texture || !Texture->SetPixels(CanvasSize.X, CanvasSize.Y, std::move(Canvas.Pixels)) || !IsValid(Texture))
    {
        VASTREL_LOG(LogCorvaneFrames, Warning, "No canvas texture was made for the frame photo %s", Path);
        return false;
    }
    ApplyCanvasTextureSettings(*Texture, TF_Trilinear);
    // The texture and sizes are handed out only once the upload has worked and the settings are
    // in. Registering the texture for later release is left to the caller.
    OutTexture = Texture;
    OutSourceSize = SourceSize;
    OutTextureSize = CanvasSize;
    return true;
}

// --- canvases

bool ACorvanePlayerController::ResetFrameImage(AActor* Frame, bool bMarkCustom)
{
    // The frame is not touched until the blank texture and a new material instance both exist, so
    // a failure leaves the old picture and its records in place.
    UStaticMeshComponent* Component = IsValid(Frame) ? FrameMeshComponent(Frame) : nullptr;
    const int32 Slot = FindCanvasMaterialIndex(Component);
    if (!IsValid(Component) || Slot == INDEX_NONE) return false;
    UMaterialInterface* Material = GetFramePhotoLitMaterial();
    // One blank texture, made on first need, serves all blank frames. That is why
    // ReleaseUnusedFrameTexture refuses to release it.
    if (!IsValid(BlankFrameTexture)) BlankFrameTexture = MakeBlankFrameTexture(this);
    UMaterialInstanceDynamic* Instance = Material ? UMaterialInstanceDynamic::Create(Material, this) : nullptr;
    if (!BlankFrameTexture || !Instance) return false;

    Instance->SetTextureParameterValue(PaintingParameter, BlankFrameTexture.Get());
    // A new instance is not yet in RuntimeFrameMaterials, so no earlier lighting update has
    // reached it and it needs the current values now.
    ApplySceneLightingToFrameMaterial(Instance);
    ReplaceCanvasMaterial(*Component, Slot, *Instance);
    // The blank texture comes by here on each reset, hence AddUnique; the instance is new each
    // time, so a plain Add is enough.
    RuntimeFrameTextures.AddUnique(BlankFrameTexture);
    RuntimeFrameMaterials.Add(Instance);
    FrameImageSourceByActorName.Remove(Frame->GetName());
    if (ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Frame))
    {
        // The flag is only ever set here, never cleared: with bMarkCustom false a prop keeps
        // whatever it had.
        if (bMarkCustom) Prop->bCustomFrame = true;
        Prop->SourceImageFile.Empty();
    }
    return true;
}

bool ACorvanePlayerController::ResetFrameToBlankImage(AActor* Frame)
{
    // Blanking a created prop this way also makes it a user-made frame, so IsFrameActor accepts it
    // from then on whatever its mesh is called.
    return ResetFrameImage(Frame, true);
}

bool ACorvanePlayerController::SetFrameImageFromFile(AActor* Frame, const FString& ImagePath, bool bShowToasts)
{
    if (!IsFrameActor(Frame)) return false;
    UStaticMeshComponent* Component = FrameMeshComponent(Frame);
    const int32 Slot = FindCanvasMaterialIndex(Component);
    // Needed although IsFrameActor passed, since a user-made frame gets through that test without
    // a canvas slot.
    if (Slot == INDEX_NONE) return false;

    const FString FullPath = FCorvaneFrameImageFiles::MakeFullPath(ImagePath);
    // Taken before the decode: a file that changes during it is decoded again by the next load.
    const FCorvaneFramePhotoStamp Stamp = FCorvaneFramePhotoStamp::Read(FullPath);
    const int64 Size = Stamp.Size;
    // Type and size are checked before the decode, so an empty or oversized file costs no
    // decoding. A file of exactly MaxFileBytes is still accepted.
    if (!IsSupportedFrameImageFile(FPaths::GetExtension(FullPath)) || Size < 1 || Size > FCorvaneFrameImageFiles::MaxFileBytes)
    {
        if (bShowToasts) ShowFrameToast(*this, "PNG, JPG, BMP, TGA, EXR 이미지(128MB 이하)를 선택해 주세요.", false);
        return false;
    }
    UTexture2D* Texture = nullptr;
    FIntPoint SourceSize;
    FIntPoint TextureSize;
    FCorvaneFrameCanvasLayout Layout;
    if (!LoadFrameImageTexture(FullPath, Component, this, Texture, SourceSize, TextureSize, Layout))
    {
        if (bShowToasts) ShowFrameToast(*this, "이미지를 읽지 못했습니다. 파일을 확인해 주세요.", false);
        return false;
    }
    UMaterialInterface* Material = GetFramePhotoLitMaterial();
    UMaterialInstanceDynamic* Instance = Material ? UMaterialInstanceDynamic::Create(Material, this) : nullptr;
    if (!Instance)
    {
        VASTREL_LOG(LogCorvaneFrames, Warning, "The frame photo material %s is missing", FString(FramePhotoLitMaterialPath));
        return false;
    }

    Instance->SetTextureParameterValue(PaintingParameter, Texture);
    // The pixels were already laid out for this mesh by the canvas reader, so the material shows
    // them once and unturned.
    Instance->SetScalarParameterValue(UvTileParameter, 1.0f);
    Instance->SetScalarParameterValue(UvRotationParameter, 0.0f);
    ApplySceneLightingToFrameMaterial(Instance);
    ReplaceCanvasMaterial(*Component, Slot, *Instance);
    // From here the controller tracks the texture. The two records keyed by texture live as long
    // as it does and are removed in ReleaseUnusedFrameTexture; the one keyed by actor name is
    // replaced by the frame's next photo or removed by a reset.
    RuntimeFrameTextures.Add(Texture);
    RuntimeFrameMaterials.Add(Instance);
    FrameImageSourceByActorName.Add(Frame->GetName(), FullPath);
    FrameImageSourceByTexture.Add(Texture, FullPath);
    FramePhotoStampByTexture.Add(Texture, Stamp);
    if (ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Frame)) Prop->SourceImageFile = FullPath;
    if (bShowToasts) ShowFrameToast(*this, "액자 사진을 바꿨습니다. Ctrl+S로 공간에 저장할 수 있습니다.", true);
    return true;
}

void ACorvanePlayerController::ReplaceCanvasMaterial(UStaticMeshComponent& Component, int32 Slot, UMaterialInstanceDynamic& Instance)
{
    // The old material has to be read before the swap, as the slot returns the new one afterwards.
    // The mesh's own material, or an instance not listed in RuntimeFrameMaterials, is left alone.
    // AddUnique matters while release is deferred: two copies sharing one instance can both be
    // replaced before the queue is worked off.
    UMaterialInstanceDynamic* Old = Cast<UMaterialInstanceDynamic>(Component.GetMaterial(Slot));
    Component.SetMaterial(Slot, &Instance);
    if (!Old || !RuntimeFrameMaterials.Contains(Old)) return;
    ReplacedFrameMaterials.AddUnique(Old);
    if (!bFrameMaterialReleaseDeferred) ReleaseReplacedFrameMaterials();
}

void ACorvanePlayerController::DeferFrameMaterialRelease()
{
    // For callers that replace many canvases: each release walks the whole world, so the queue is
    // held back until ReleaseReplacedFrameMaterials is called. This is a flag, not a counter, so
    // one release ends any number of deferrals.
    bFrameMaterialReleaseDeferred = true;
}

void ACorvanePlayerController::ReleaseReplacedFrameMaterials()
{
    // Cleared before the empty check, so the deferral ends even when nothing was queued.
    bFrameMaterialReleaseDeferred = false;
    if (ReplacedFrameMaterials.IsEmpty()) return;
    const TSet<const UMaterialInterface*> Shown = ShownMaterials(GetWorld());
    TArray<UTexture2D*> Paintings;
    for (const TObjectPtr<UMaterialInstanceDynamic>& Old : ReplacedFrameMaterials)
    {
        // An instance still shown by a copy of the frame is skipped and stays registered, so
        // lighting updates keep reaching it. It is queued again when that copy's canvas is
        // replaced.
        if (!IsValid(Old) || Shown.Contains(Old.Get()) || !RuntimeFrameMaterials.Contains(Old)) continue;
        UTexture* Painting = nullptr;
        Old->GetTextureParameterValue(PaintingParameter, Painting);
        // The instance leaves the list before its photo is considered; otherwise it would count as
        // a user of the photo and keep it alive.
        RuntimeFrameMaterials.Remove(Old);
        Old->MarkAsGarbage();
        Paintings.Add(Cast<UTexture2D>(Painting));
    }
    ReplacedFrameMaterials.Empty();
    // The list may hold nulls or the same photo twice. Both are harmless: null is turned away, and
    // a photo released once is no longer in RuntimeFrameTextures.
    for (UTexture2D* Painting : Paintings) ReleaseUnusedFrameTexture(Painting);
}

void ACorvanePlayerController::ReleaseUnusedFrameTexture(UTexture2D* Texture)
{
    if (!Texture || Texture == BlankFrameTexture.Get() || !RuntimeFrameTextures.Contains(Texture)) return;
    for (const TObjectPtr<UMaterialInstanceDynamic>& Material : RuntimeFrameMaterials)
    {
        UTexture* Painting = nullptr;
        // One registered instance that still shows the photo is enough to keep it.
        if (IsValid(Material) && Material->GetTextureParameterValue(PaintingParameter, Painting) && Painting == Texture) return;
    }
    RuntimeFrameTextures.Remove(Texture);
    FrameImageSourceByTexture.Remove(Texture);
    FramePhotoStampByTexture.Remove(Texture);
    Texture->MarkAsGarbage();
}

// --- lighting

void ACorvanePlayerController::ApplySceneLightingToFrameMaterial(UMaterialInstanceDynamic* Material) const
{
    if (!IsValid(Material)) return;
    const float Sun = SunIntensityPercent;
    const float Sky = SkyIntensityPercent;
    // With sun 100 and sky 100, exposure is 1.08 + 0.02 = 1.10, light is 0.4 + 0.6 = 1.0 and the
    // fill is 0.035 + 0.055 = 0.09. Exposure reaches its cap at sky 200. Light stops at 2.5, which
    // gives a fill of 0.1725, so the 0.18 limit is not reached.
    const float Exposure = FMath::Clamp(1.08f + Sky * 0.0002f, 1.08f, 1.12f);
    const float Light = FMath::Clamp(Sun * 0.004f + Sky * 0.006f, 0.0f, 2.5f);
    const float AmbientFill = FMath::Clamp(0.035f + 0.055f * Light, 0.035f, 0.18f);
    Material->SetScalarParameterValue(PhotoExposureParameter, Exposure);
    Material->SetScalarParameterValue(AmbientFillParameter, AmbientFill);
    Material->SetScalarParameterValue(CanvasRoughnessParameter, 0.62f);
    Material->SetScalarParameterValue(CanvasSpecularParameter, 0.22f);
}

void ACorvanePlayerController::UpdateFrameMaterialLighting()
{
    // The instances hold copies of the computed values, so this has to run after the sun or sky
    // percentage changes.
    for (const TObjectPtr<UMaterialInstanceDynamic>& Material : RuntimeFrameMaterials) ApplySceneLightingToFrameMaterial(Material.Get());
}

// --- all frames

void ACorvanePlayerController::InitializeAllFrames(const TSet<const AActor*>& Except)
{
    const UWorld* World = GetWorld();
    if (!World) return;
    // Passing the actor's own flag keeps a created prop that counts as a frame only by its mesh
    // name from being marked as user-made.
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
        if (IsFrameActor(Actor) && !Except.Contains(Actor)) ResetFrameImage(Actor, IsUserMadeFrame(Actor));
}

void ACorvanePlayerController::ResetFrameImages(const TArray<FCorvaneKeptFramePhoto>& Kept)
{
    // The kept frames must be known before the blanking, or their photos would be replaced and
    // released with the others.
    TSet<const AActor*> KeptFrames;
    for (const FCorvaneKeptFramePhoto& Photo : Kept) KeptFrames.Add(Photo.Frame);
    // Each blank canvas releases the photo it covers.
    InitializeAllFrames(KeptFrames);
    FrameImageSourceByActorName.Empty();
    FrameImageSourceByTexture.Empty();
    // The stamps are set aside rather than dropped, because a kept photo record carries no stamp
    // of its own. The maps are then rebuilt from the kept photos alone, which also drops names of
    // actors that are gone.
    TMap<TObjectPtr<UTexture2D>, FCorvaneFramePhotoStamp> Stamps = MoveTemp(FramePhotoStampByTexture);
    FramePhotoStampByTexture.Empty();
    for (const FCorvaneKeptFramePhoto& Photo : Kept)
    {
        // Each kept record must name a live frame, as it is dereferenced here without a check.
        FrameImageSourceByActorName.Add(Photo.Frame->GetName(), Photo.FullPath);
        FrameImageSourceByTexture.Add(Photo.Texture, Photo.FullPath);
        // A photo that had no stamp before simply stays without one.
        if (const FCorvaneFramePhotoStamp* Stamp = Stamps.Find(TObjectPtr<UTexture2D>(Photo.Texture))) FramePhotoStampByTexture.Add(Photo.Texture, *Stamp);
    }
}
