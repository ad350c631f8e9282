// A small world drawn by the real OpenGL renderer through an offscreen EGL context, with helpers to place boxes
// and read the picture back (through a screenshot, as a user would get it). The view sits at the origin looking
// along +X; a box at X = 500 fills the middle of the picture. An unbound post-process volume turns bloom and
// vignette off and fixes the exposure so that colours can be compared.
#pragma once

#include "../Core/ScopedTempDir.h"
#include "Core/Math/Color.h"
#include "Platform/OffscreenRenderContext.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Object/ObjectGlobals.h"
#include "World/MaterialInterface.h"
#include "WorldFixture.h"

class AStaticMeshActor;
class UPointLightComponent;
class FDrawList;
class UMaterial;
class UMaterialInterface;
class UStaticMesh;

struct FRenderedPicture
{
    FScreenshotResult Result;
    int32 Width = 0;
    int32 Height = 0;
    // BGRA, rows top to bottom.
    TArray<FColor> Pixels;

    FColor At(int32 X, int32 Y) const { return Pixels[Y * Width + X]; }
};

class FRenderTestScene
{
public:
    // Manual exposure at EV100 0 takes a luminance L to L / 1.2; scene units are L * 0.1 * pi.
    static constexpr float SceneUnitsExposureBias = -1.40737f;

    explicit FRenderTestScene(FIntPoint Size = FIntPoint(160, 120));

    // False when this machine cannot open an offscreen GL 3.3 context (the test then skips).
    bool HasRenderer() const { return Renderer != nullptr; }
    UWorld* GetWorld() const { return World.Get(); }
    FRenderer& GetRenderer() const { return *Renderer; }

    // --- content
    // A unit cube (100 cm) scaled by Scale.
    AStaticMeshActor* AddBox(const FVector& Location, const FVector& Scale, UMaterialInterface* Material);
    UMaterial* MakeMaterial(const FLinearColor& Color, EBlendMode BlendMode = BLEND_Opaque, float Opacity = 1.0f);
    // A lit (default-lit) material of that colour.
    UMaterial* MakeLitMaterial(const FLinearColor& Color);
    // A point light (or spot, for USpotLightComponent) at Location, shining along +X of Rotation.
    template <typename T> T* AddLight(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        AActor* Owner = World->SpawnActor<AActor>(FActorSpawnParameters());
        T* Light = NewObject<T>(Owner);
        Owner->SetRootComponent(Light);
        Light->RegisterComponent();
        Light->SetWorldLocationAndRotation(Location, Rotation);
        return Light;
    }

    // --- frames
    void RenderFrame(const FDrawList* UI = nullptr);
    // One frame with a screenshot of it (with or without the UI drawn over it), read back.
    FRenderedPicture RenderPicture(const FDrawList* UI = nullptr, bool bWithUI = false);
    const FScopedTempDir& GetTempDir() const { return TempDir; }

    FSceneView View;

private:
    FScopedTempDir TempDir;
    FWorldFixture World;
    TUniquePtr<FOffscreenRenderContext> Context;
    TUniquePtr<FRenderer> Renderer;
    UStaticMesh* Cube = nullptr;
};
