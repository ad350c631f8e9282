// The user's photos on frames: the photo dialog, the double click that opens it, the image path each frame shows
// (what the space save records), and the saved paths put back at load, falling back to the packaged frame images.
// Sections: picking; clicks; sources; restore.
#include "Core/CommandLine.h"
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Parse.h"
#include "Core/Paths.h"
#include "Core/Text.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "Frames/CorvaneFrameImageFiles.h"
#include "Frames/CorvaneFramePhotoStamp.h"
#include "Frames/CorvaneSavedFrameIndex.h"
#include "Frames/CorvaneSavedFrameImageState.h"
#include "Platform/DesktopPlatform.h"
#include "World/HitResult.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture2D.h"

namespace
{
constexpr float DoubleClickSeconds = 0.45f;
// Compared with a squared distance, so the limit is a circle of 12 pixels around the first click.
constexpr double DoubleClickPixelsSquared = 12.0 * 12.0;
// Far enough below zero that no click at a world time of zero or later falls within 0.45 s of it.
constexpr float NoFrameClickTime = -1000.0f;
// The manifest is a short authored list; anything larger is not read.
constexpr int64 MaxManifestBytes = 1024 * 1024;

bool HasFileContent(const FString& Path)
{
    // An empty file counts as missing, so ResolveFrameImagePath goes on to the packaged image.
    return FFileManager::Get().FileSize(Path) > 0;
}

// The dynamic photo instance on the frame's canvas slot, if any.
UMaterialInstanceDynamic* CanvasMaterial(const AActor* Frame)
{
    const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Frame);
    const UStaticMeshComponent* Component = MeshActor ? MeshActor->GetStaticMeshComponent() : nullptr;
    const int32 Slot = ACorvanePlayerController::FindCanvasMaterialIndex(Component);
    return Slot != INDEX_NONE ? Cast<UMaterialInstanceDynamic>(Component->GetMaterial(Slot)) : nullptr;
}

UTexture2D* CanvasPainting(const UMaterialInstanceDynamic* Material)
{
    UTexture* Painting = nullptr;
    if (!Material || !Material->GetTextureParameterValue(FName("Painting"), Painting)) return nullptr;
    // A painting that is not a UTexture2D comes back as null, the same as no painting at all.
    return Cast<UTexture2D>(Painting);
}

} // namespace

// --- picking

bool ACorvanePlayerController::PickFramePhoto(AActor* Frame)
{
    if (!IsFrameActor(Frame)) return false;
    FOpenFileDialogParams Params;
    Params.Title = FString("액자에 넣을 사진 선택");
    Params.InitialFolder = LastFramePhotoFolder;
    Params.Filters.Add({FString("Image Files (*.png;*.jpg;*.jpeg;*.bmp;*.tga;*.exr)"),
                        {FString("*.png"), FString("*.jpg"), FString("*.jpeg"), FString("*.bmp"), FString("*.tga"), FString("*.exr")}});
    Params.Filters.Add({FString("All Files (*.*)"), {FString("*")}});
    const FOpenFileDialogResult Picked = FDesktopPlatform::OpenFileDialog(Params);
    if (Picked.Outcome != EFileDialogOutcome::Picked || Picked.Files.IsEmpty())
    {
        // Cancelling is silent; only a dialog that could not be opened gets a toast.
        if (Picked.Outcome == EFileDialogOutcome::Failed) ShowToast(FText::FromString(FString("사진 선택 창을 열지 못했습니다.")), false);
        return false;
    }
    const FString& Path = Picked.Files[0];
    // Remembered before the photo is loaded, so the next dialog opens in this folder even if the
    // load fails.
    LastFramePhotoFolder = FPaths::GetPath(FCorvaneFrameImageFiles::MakeFullPath(Path));
    return SetFrameImageFromFile(Frame, Path, true);
}

// --- clicks

bool ACorvanePlayerController::HandleFrameClick(const FHitResult& Hit, const FVector2D& MousePosition, double WorldTime, bool bFirstClickResult)
{
    AActor* Actor = Hit.GetActor();
    const auto ForgetClick = [this] {
        LastClickedFrame.Reset();
        LastFrameClickTime = NoFrameClickTime;
    };
    // A click on anything else breaks the pair: frame, wall, frame is not a double click.
    if (!IsFrameActor(Actor))
    {
        ForgetClick();
        return false;
    }
    // The cast relies on IsFrameActor accepting static mesh actors only. A frame without a canvas
    // slot has nowhere to put a photo, so it never starts a pair.
    if (FindCanvasMaterialIndex(static_cast<AStaticMeshActor*>(Actor)->GetStaticMeshComponent()) == INDEX_NONE)
    {
        ForgetClick();
        return bFirstClickResult;
    }
    const float Time = static_cast<float>(WorldTime);
    // Clicks at 10.0 s and 10.3 s, 5 pixels across and 6 down from each other, pass: 0.3 is within
    // 0.45 and 25 + 36 = 61 is within 144. At 10.5 s the second would count as a new first click.
    if (LastClickedFrame.Get() == Actor && Time - LastFrameClickTime <= DoubleClickSeconds &&
        FVector2D::DistSquared(MousePosition, LastFrameClickPosition) <= DoubleClickPixelsSquared)
    {
        // Forgotten before the dialog opens, so a third quick click starts a new pair instead of
        // opening it again. The click counts as handled even if the user cancels.
        ForgetClick();
        PickFramePhoto(Actor);
        return true;
    }
    // A click that came too late, too far away or on another frame becomes the first click of the
    // next pair.
    LastClickedFrame = Actor;
    LastFrameClickTime = Time;
    LastFrameClickPosition = MousePosition;
    ShowToast(FText::FromString(FString("액자를 한 번 더 클릭하면 사진을 바꿀 수 있습니다.")), true);
    return bFirstClickResult;
}

// --- sources

FString ACorvanePlayerController::GetFrameImageSource(const AActor* Actor) const
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) return FString();
    // The sources are tried in order: the path a created prop carries, the path recorded under the
    // actor's name, then the path recorded for the texture on the canvas. The first hit wins, and
    // an empty string means no photo is known.
    if (const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor); Prop && !Prop->SourceImageFile.IsEmpty()) return Prop->SourceImageFile;
    if (const FString* Source = FrameImageSourceByActorName.Find(Actor->GetName())) return *Source;

    UTexture2D* Texture = CanvasPainting(CanvasMaterial(Actor));
    const FString* Source = Texture ? FrameImageSourceByTexture.Find(TObjectPtr<UTexture2D>(Texture)) : nullptr;
    return Source ? *Source : FString();
}

FString ACorvanePlayerController::ResolveFrameImagePath(const FString& SavedPath)
{
    const FString FullPath = FCorvaneFrameImageFiles::MakeFullPath(SavedPath);
    // The user's own file comes first if it still has content; the command-line switch skips it,
    // so the packaged image is looked up even where the original exists.
    if (!FParse::Param(FCommandLine::Get(), FString("CorvaneForceBundledFrameImages")) && HasFileContent(FullPath)) return FullPath;

    const FString Folder = FCorvaneFrameImageFiles::GetPackagedFolder();
    const FString Name = FCorvaneFrameImageFiles::GetFileNameOfSavedPath(SavedPath);
    FString Manifest;
    FString PackagedName;
    if (FFileHelper::LoadFileToString(Manifest, FPaths::Combine(Folder, FString("Manifest.tsv")), MaxManifestBytes))
    {
        PackagedName = FCorvaneFrameImageFiles::FindPackagedName(Manifest, Name);
    }
    // With no readable manifest or no matching line, the saved file name itself is looked up in
    // the packaged folder.
    if (PackagedName.IsEmpty()) PackagedName = Name;
    // Only names inside the packaged folder: a saved or listed name never reaches another folder.
    if (!FCorvaneFrameImageFiles::IsPlainFileName(PackagedName)) return FullPath;
    const FString Candidate = FCorvaneFrameImageFiles::MakeFullPath(FPaths::Combine(Folder, PackagedName));
    // When nothing packaged fits, the saved path is returned, so the caller's load fails on the
    // file the user chose.
    return HasFileContent(Candidate) ? Candidate : FullPath;
}

// --- restore

TArray<FCorvaneKeptFramePhoto> ACorvanePlayerController::FindUnchangedFramePhotos(const TArray<FCorvaneSavedFrameImageState>& Records) const
{
    // The last record of a frame is the photo a load leaves on it. Created props are made again by a load, and a
    // record with a runtime id may name one of them afterwards: neither is kept.
    struct FFrameRecords
    {
        const FCorvaneSavedFrameImageState* Last = nullptr;
        bool bAnyRuntimeId = false;
    };
    // The index is built once and serves the lookups of every record.
    const FCorvaneSavedFrameIndex Frames(GetWorld());
    TMap<const AStaticMeshActor*, FFrameRecords> RecordsByFrame;
    for (const FCorvaneSavedFrameImageState& Record : Records)
    {
        const AStaticMeshActor* Frame = Frames.Find(Record);
        if (!Frame) continue;
        FFrameRecords& Found = RecordsByFrame.FindOrAdd(Frame);
        // Later records overwrite earlier ones. The pointer refers into Records, which outlives
        // this map.
        Found.Last = &Record;
        // Collected over all of the frame's records, so a runtime id in an earlier one also rules
        // the frame out.
        Found.bAnyRuntimeId |= Record.RuntimeId.IsValid();
    }
    TArray<FCorvaneKeptFramePhoto> Kept;
    for (const auto& Entry : RecordsByFrame)
    {
        const AStaticMeshActor* Frame = Entry.Key;
        if (Entry.Value.bAnyRuntimeId || ACorvaneCreatedProp::IsCreatedProp(Frame) || !IsFrameActor(Frame)) continue;
        // Resolved the way RestoreFrameImages does it, so the comparison is with the file a load
        // would choose now. If the user's file has gone and a packaged one takes its place, the
        // paths differ and the frame is not kept.
        const FString FullPath = FCorvaneFrameImageFiles::MakeFullPath(ResolveFrameImagePath(Entry.Value.Last->SourceImageFile));
        const FString* Shown = FrameImageSourceByActorName.Find(Frame->GetName());
        UMaterialInstanceDynamic* Material = CanvasMaterial(Frame);
        UTexture2D* Texture = CanvasPainting(Material);
        const FCorvaneFramePhotoStamp* Stamp = Texture ? FramePhotoStampByTexture.Find(TObjectPtr<UTexture2D>(Texture)) : nullptr;
        // A frame is kept only if it is recorded as showing this path, its material is one of the
        // runtime ones, and the file still matches the stamp of its texture. The disk is read
        // last, after the cheaper tests have passed.
        if (!Shown || *Shown != FullPath || !RuntimeFrameMaterials.Contains(Material) || !Stamp || *Stamp != FCorvaneFramePhotoStamp::Read(FullPath))
            continue;
        Kept.Add({Frame, FullPath, Material, Texture});
    }
    return Kept;
}

void ACorvanePlayerController::RestoreFrameImages(const TArray<FCorvaneSavedFrameImageState>& Records)
{
    const UWorld* World = GetWorld();
    if (!World) return;
    const FCorvaneSavedFrameIndex Frames(World);
    // Records are applied in order, so when several name one frame the last one decides, as
    // FindUnchangedFramePhotos assumes.
    for (const FCorvaneSavedFrameImageState& Record : Records)
    {
        AActor* Target = Frames.Find(Record);
        const FString Path = ResolveFrameImagePath(Record.SourceImageFile);
        if (!Target) continue;
        // The target is checked again because it may no longer be valid after the failed call.
        if (!SetFrameImageFromFile(Target, Path, false) && IsValid(Target))
        {
            const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Target);
            // Resetting keeps the frame from going on showing an earlier photo that the loaded
            // space does not name. Only a frame made by the user passes true, as CreateFrame does
            // for its blank canvas.
            ResetFrameImage(Target, Prop && Prop->bCustomFrame);
        }
    }
}
