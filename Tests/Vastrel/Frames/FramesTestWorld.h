// The frame tests' world: the game frame's test world (floor, character, Corvane controller) started as the
// game starts it, frame meshes built by hand with the slots a case needs, photo files written as PNG into a
// folder of the test's own, and a stand-in for the user's pick in the photo dialog.
#pragma once

#include "../Creation/CreationTestMeshes.h"
#include "../Frame/FrameTestWorld.h"

#include "Core/FileHelper.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frames/CorvaneFrameCanvas.h"
#include "Frames/CorvaneSavedFrameImageState.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Platform/DesktopPlatform.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMeshActor.h"
#include "World/Texture2D.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace FramesTest
{
// A box mesh of exactly that name (inside an outer of its own, so earlier meshes of the name do not rename it)
// whose material slots carry the given names, in order.
inline UStaticMesh* MakeFrameMesh(const FString& Name, std::initializer_list<const char*> SlotNames, const FVector& Extent = FVector(50.0, 2.5, 50.0))
{
    const UStaticMesh* Box = MakeBoxMesh(FString("FrameTestBox"), Extent);
    UStaticMesh* Mesh = NewObject<UStaticMesh>(NewObject<UObject>(), FName(Name));
    Mesh->Vertices = Box->Vertices;
    Mesh->Indices = Box->Indices;
    Mesh->Sections = Box->Sections;
    Mesh->MarkGeometryChanged();
    for (const char* SlotName : SlotNames)
    {
        FStaticMaterial Slot;
        Slot.MaterialSlotName = FName(SlotName);
        Mesh->StaticMaterials.Add(Slot);
    }
    return Mesh;
}

// A PNG of Width x Height whose pixel (x, y) is Colour(x, y) as RGBA.
inline std::vector<uint8_t> EncodePng(int32 Width, int32 Height, const std::function<FColor(int32, int32)>& Colour)
{
    std::vector<uint8_t> Rgba(static_cast<size_t>(Width) * Height * 4);
    for (int32 Y = 0; Y < Height; ++Y)
        for (int32 X = 0; X < Width; ++X)
        {
            const FColor C = Colour(X, Y);
            uint8_t* Pixel = &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
            Pixel[0] = C.R;
            Pixel[1] = C.G;
            Pixel[2] = C.B;
            Pixel[3] = C.A;
        }
    std::vector<uint8_t> Png;
    stbi_write_png_to_func([](void* Context, void* Data, int Size) {
        auto* Out = static_cast<std::vector<uint8_t>*>(Context);
        Out->insert(Out->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
    }, &Png, Width, Height, 4, Rgba.data(), Width * 4);
    return Png;
}

inline FColor Grey(uint8 Value)
{
    return FColor(Value, Value, Value, 255);
}

// A folder of its own per test process, removed with the object.
class FPhotoFolder
{
public:
    FPhotoFolder() : Path(std::filesystem::temp_directory_path() / ("VastrelFramePhotos_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FPhotoFolder() { std::filesystem::remove_all(Path); }

    FString File(const char* Name) const { return FString((Path / Name).string().c_str()); }
    FString Folder() const { return FString(Path.string().c_str()); }

    FString WriteBytes(const char* Name, const std::vector<uint8_t>& Bytes) const
    {
        TArray<uint8> Data;
        for (const uint8_t Byte : Bytes) Data.Add(Byte);
        const FString Target = File(Name);
        EXPECT_TRUE(FFileHelper::SaveArrayToFile(Data, Target));
        return Target;
    }
    FString WritePng(const char* Name, int32 Width, int32 Height, const std::function<FColor(int32, int32)>& Colour) const
    {
        return WriteBytes(Name, EncodePng(Width, Height, Colour));
    }
    FString WriteSolidPng(const char* Name, uint8 Value, int32 Width = 4, int32 Height = 4) const
    {
        return WritePng(Name, Width, Height, [Value](int32, int32) { return Grey(Value); });
    }

private:
    std::filesystem::path Path;
};

// Stands in for the user in the photo dialog while it lives: every dialog is answered with the next answer.
class FPhotoDialogStandIn
{
public:
    FPhotoDialogStandIn()
    {
        FDesktopPlatform::SetOpenFileDialogHandler([this](const FOpenFileDialogParams& Params) {
            Asked.Add(Params);
            FOpenFileDialogResult Result;
            Result.Outcome = NextOutcome;
            if (NextOutcome == EFileDialogOutcome::Picked) Result.Files.Add(NextFile);
            if (NextOutcome == EFileDialogOutcome::Failed) Result.Error = FString("no display");
            return Result;
        });
    }
    ~FPhotoDialogStandIn() { FDesktopPlatform::SetOpenFileDialogHandler({}); }

    void Pick(const FString& File)
    {
        NextOutcome = EFileDialogOutcome::Picked;
        NextFile = File;
    }
    void Answer(EFileDialogOutcome Outcome) { NextOutcome = Outcome; }

    TArray<FOpenFileDialogParams> Asked;

private:
    EFileDialogOutcome NextOutcome = EFileDialogOutcome::Cancelled;
    FString NextFile;
};

class FFramesWorld : public FFrameWorld
{
public:
    explicit FFramesWorld(const FFrameWorldOptions& InOptions = FFrameWorldOptions()) : FFrameWorld(InOptions) {}

    ACorvanePlayerController& Pc() const { return *Controller; }

    AStaticMeshActor* AddLevelFrame(const char* ActorName, const char* MeshName, std::initializer_list<const char*> SlotNames = {"M_Wood", "M_Canvas"})
    {
        AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(ActorName));
        Actor->GetStaticMeshComponent()->SetStaticMesh(MakeFrameMesh(FString(MeshName), SlotNames));
        return Actor;
    }

    ACorvaneCreatedProp* AddUserFrame(const char* MeshName, std::initializer_list<const char*> SlotNames = {"M_Canvas"})
    {
        ACorvaneCreatedProp* Prop = World.Spawn<ACorvaneCreatedProp>();
        Prop->GetStaticMeshComponent()->SetStaticMesh(MakeFrameMesh(FString(MeshName), SlotNames));
        Prop->bCustomFrame = true;
        return Prop;
    }

    FString ToastText() const
    {
        return Controller->QuickAccessWidget ? Controller->QuickAccessWidget->GetStatusText().ToString() : FString();
    }
    void ClearToast() const
    {
        if (Controller->QuickAccessWidget) Controller->QuickAccessWidget->ShowStatus(FText(), true);
    }
};

// The photo material instance in the frame's canvas slot, or null.
inline UMaterialInstanceDynamic* CanvasMaterial(const AStaticMeshActor* Frame)
{
    const UStaticMeshComponent* Component = Frame->GetStaticMeshComponent();
    const int32 Slot = ACorvanePlayerController::FindCanvasMaterialIndex(Component);
    return Slot == INDEX_NONE ? nullptr : Cast<UMaterialInstanceDynamic>(Component->GetMaterial(Slot));
}

inline UTexture2D* CanvasPainting(const AStaticMeshActor* Frame)
{
    const UMaterialInstanceDynamic* Material = CanvasMaterial(Frame);
    UTexture* Painting = nullptr;
    if (!Material || !Material->GetTextureParameterValue(FName("Painting"), Painting)) return nullptr;
    return Cast<UTexture2D>(Painting);
}

inline float ScalarOf(const UMaterialInstanceDynamic* Material, const char* Name)
{
    float Value = -1.0f;
    EXPECT_TRUE(Material->GetScalarParameterValue(FName(Name), Value)) << Name;
    return Value;
}

// BGRA bytes of one texel.
inline FColor TexelOf(const UTexture2D* Texture, int32 X, int32 Y)
{
    const uint8* Pixel = Texture->GetPixels().GetData() + (static_cast<int64>(Y) * Texture->GetSizeX() + X) * 4;
    return FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3]);
}
} // namespace FramesTest
