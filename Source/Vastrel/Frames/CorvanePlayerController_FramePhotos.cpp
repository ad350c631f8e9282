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
constexpr double DoubleClickPixelsSquared = 12.0 * 12.0;
constexpr float NoFrameClickTime = -1000.0f;
// The manifest is a short authored list; anything larger is not read.
constexpr int64 MaxManifestBytes = 1024 * 1024;

bool HasFileContent(const FString& Path)
{
    return FFileManager::Get().FileSize(Path) > 0;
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
        if (Picked.Outcome == EFileDialogOutcome::Failed) ShowToast(FText::FromString(FString("사진 선택 창을 열지 못했습니다.")), false);
        return false;
    }
    const FString& Path = Picked.Files[0];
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
    if (!IsFrameActor(Actor))
    {
        ForgetClick();
        return false;
    }
    if (FindCanvasMaterialIndex(static_cast<AStaticMeshActor*>(Actor)->GetStaticMeshComponent()) == INDEX_NONE)
    {
        ForgetClick();
        return bFirstClickResult;
    }
    const float Time = static_cast<float>(WorldTime);
    if (LastClickedFrame.Get() == Actor && Time - LastFrameClickTime <= DoubleClickSeconds &&
        FVector2D::DistSquared(MousePosition, LastFrameClickPosition) <= DoubleClickPixelsSquared)
    {
        ForgetClick();
        PickFramePhoto(Actor);
        return true;
    }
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
    if (const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor); Prop && !Prop->SourceImageFile.IsEmpty()) return Prop->SourceImageFile;
    if (const FString* Source = FrameImageSourceByActorName.Find(Actor->GetName())) return *Source;

    const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor);
    const UStaticMeshComponent* Component = MeshActor ? MeshActor->GetStaticMeshComponent() : nullptr;
    const int32 Slot = FindCanvasMaterialIndex(Component);
    const UMaterialInstanceDynamic* Material = Slot != INDEX_NONE ? Cast<UMaterialInstanceDynamic>(Component->GetMaterial(Slot)) : nullptr;
    UTexture* Painting = nullptr;
    if (!Material || !Material->GetTextureParameterValue(FName("Painting"), Painting)) return FString();
    UTexture2D* Texture = Cast<UTexture2D>(Painting);
    const FString* Source = Texture ? FrameImageSourceByTexture.Find(TObjectPtr<UTexture2D>(Texture)) : nullptr;
    return Source ? *Source : FString();
}

FString ACorvanePlayerController::ResolveFrameImagePath(const FString& SavedPath)
{
    const FString FullPath = FCorvaneFrameImageFiles::MakeFullPath(SavedPath);
    if (!FParse::Param(FCommandLine::Get(), FString("CorvaneForceBundledFrameImages")) && HasFileContent(FullPath)) return FullPath;

    const FString Folder = FCorvaneFrameImageFiles::GetPackagedFolder();
    const FString Name = FCorvaneFrameImageFiles::GetFileNameOfSavedPath(SavedPath);
    FString Manifest;
    FString PackagedName;
    if (FFileHelper::LoadFileToString(Manifest, FPaths::Combine(Folder, FString("Manifest.tsv")), MaxManifestBytes))
    {
        PackagedName = FCorvaneFrameImageFiles::FindPackagedName(Manifest, Name);
    }
    if (PackagedName.IsEmpty()) PackagedName = Name;
    // Only names inside the packaged folder: a saved or listed name never reaches another folder.
    if (!FCorvaneFrameImageFiles::IsPlainFileName(PackagedName)) return FullPath;
    const FString Candidate = FCorvaneFrameImageFiles::MakeFullPath(FPaths::Combine(Folder, PackagedName));
    return HasFileContent(Candidate) ? Candidate : FullPath;
}

// --- restore

void ACorvanePlayerController::RestoreFrameImages(const TArray<FCorvaneSavedFrameImageState>& Records)
{
    const UWorld* World = GetWorld();
    if (!World) return;
    const FCorvaneSavedFrameIndex Frames(World);
    for (const FCorvaneSavedFrameImageState& Record : Records)
    {
        AActor* Target = Frames.Find(Record);
        const FString Path = ResolveFrameImagePath(Record.SourceImageFile);
        if (!Target) continue;
        if (!SetFrameImageFromFile(Target, Path, false) && IsValid(Target))
        {
            const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Target);
            ResetFrameImage(Target, Prop && Prop->bCustomFrame);
        }
    }
}
