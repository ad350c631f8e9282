/*
 * Builds a small world with fixed picture settings, renders it offscreen and hands the pixels back
 * to the tests. The constructor sets up the context, the renderer, a shared cube and a volume that
 * holds the exposure steady; tests then add boxes and materials and call RenderPicture, which goes
 * through a screenshot file on disk. Without a usable renderer the world is still built, but
 * nothing can be rendered, so tests check HasRenderer first.
 */
#include "RenderTestScene.h"

#include "Assets/ImageReader.h"
#include "World/Material.h"
#include "World/PostProcessVolume.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

namespace
{
// Builds a cube of 100 cm centred on the origin. Each face has four vertices of its own, 24 in
// all, because corners shared between faces could not keep a flat normal for each.
UStaticMesh* MakeCube()
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, FName("TestCube"));
    const FVector Normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const FVector& Normal : Normals)
    {
        // Two in-plane axes of the face; the corners go round the face.
        const FVector U = FMath::Abs(Normal.Z) > 0.5 ? FVector(1, 0, 0) : FVector(0, 0, 1);
        // U must not be parallel to Normal, or this product would be zero. For the top face U is
        // +X and V comes out as +Y.
        const FVector V = FVector::CrossProduct(Normal, U);
        // Taken before the face's corners are added, so its indices start at its own first vertex:
        // 0, 4, 8 and so on.
        const uint32 Base = static_cast<uint32>(Mesh->Vertices.Num());
        const double Corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& Corner : Corners)
        {
            FStaticMeshVertex Vertex;
            Vertex.Position = (Normal + U * Corner[0] + V * Corner[1]) * 50.0;
            Vertex.Normal = Normal;
            Vertex.UV0 = FVector2D((Corner[0] + 1) * 0.5, (Corner[1] + 1) * 0.5);
            Mesh->Vertices.Add(Vertex);
        }
        // Two triangles share the diagonal from corner 0 to 2. U cross V gives Normal on each
        // face, so the winding is the same all round.
        for (uint32 Index : {0u, 1u, 2u, 0u, 2u, 3u}) Mesh->Indices.Add(Base + Index);
    }
    Mesh->Sections.Add(FStaticMeshSection{0, 0, Mesh->Indices.Num() / 3});
    Mesh->MarkGeometryChanged();
    return Mesh;
}
} // namespace

FRenderTestScene::FRenderTestScene(FIntPoint Size) : Context(FOffscreenRenderContext::Create(Size))
{
    FRendererOptions Options;
    Options.Context = Context.get();
    if (Context) Renderer = FRenderer::Create(Options);
    // A null renderer draws nothing to compare, so it counts as having none.
    if (Renderer && Renderer->IsNullRenderer()) Renderer.reset();
    Cube = MakeCube();
    APostProcessVolume* Volume = World.Spawn<APostProcessVolume>();
    // Applies everywhere in the world. A test that wants other settings adds a volume with a
    // higher Priority.
    Volume->bUnbound = true;
    Volume->Settings.bOverride_BloomIntensity = true;
    Volume->Settings.BloomIntensity = 0.0f;
    Volume->Settings.bOverride_VignetteIntensity = true;
    Volume->Settings.VignetteIntensity = 0.0f;
    // A fixed exposure that hands scene units (a 10 lux sun on white, an unlit colour of 1) to the tonemapper as
    // they are, so expected colours do not depend on what else the picture shows.
    Volume->Settings.bOverride_AutoExposureMethod = true;
    Volume->Settings.AutoExposureMethod = AEM_Manual;
    Volume->Settings.bOverride_AutoExposureApplyPhysicalCameraExposure = true;
    Volume->Settings.AutoExposureApplyPhysicalCameraExposure = false;
    Volume->Settings.bOverride_AutoExposureBias = true;
    Volume->Settings.AutoExposureBias = SceneUnitsExposureBias;
}

// The cube is 100 cm wide, so Scale reads as the box's size in metres.
AStaticMeshActor* FRenderTestScene::AddBox(const FVector& Location, const FVector& Scale, UMaterialInterface* Material)
{
    AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(), FTransform(FRotator::ZeroRotator, Location, Scale));
    Actor->GetStaticMeshComponent()->SetStaticMesh(Cube);
    Actor->GetStaticMeshComponent()->SetMaterial(0, Material);
    return Actor;
}

UMaterial* FRenderTestScene::MakeMaterial(const FLinearColor& Color, EBlendMode BlendMode, float Opacity)
{
    UMaterial* Material = NewObject<UMaterial>(World.Get());
    // Unlit keeps the expected colours free of lighting.
    Material->ShadingModel = MSM_Unlit;
    Material->BlendMode = BlendMode;
    Material->VectorParameters.Add(FName("Color"), Color);
    Material->ScalarParameters.Add(FName("Opacity"), Opacity);
    return Material;
}

UMaterial* FRenderTestScene::MakeLitMaterial(const FLinearColor& Color)
{
    UMaterial* Material = MakeMaterial(Color);
    Material->ShadingModel = MSM_DefaultLit;
    return Material;
}

void FRenderTestScene::RenderFrame(const FDrawList* UI)
{
    Renderer->RenderFrame(*World.Get(), View, UI);
}

// The request must come before the frame that fulfils it, and the callback must run within that
// frame, since Result is checked straight after. If the file cannot be decoded, Pixels stays empty
// even though bSuccess is true.
FRenderedPicture FRenderTestScene::RenderPicture(const FDrawList* UI, bool bWithUI)
{
    FRenderedPicture Picture;
    const FString Path = TempDir.Path(FString("frame.png"));
    Renderer->RequestScreenshot(Path, bWithUI, [&Picture](const FScreenshotResult& Result) { Picture.Result = Result; });
    RenderFrame(UI);
    FDecodedImage Image;
    FString Error;
    if (!Picture.Result.bSuccess || !FImageReader::ReadFile(Path, Image, Error)) return Picture;
    Picture.Width = Image.Width;
    Picture.Height = Image.Height;
    for (int32 Index = 0; Index < Image.Width * Image.Height; ++Index)
    {
        // The decoded bytes lie in the order blue, green, red, alpha, while FColor takes red
        // first.
        const uint8* P = Image.Pixels.GetData() + Index * 4;
        Picture.Pixels.Add(FColor(P[2], P[1], P[0], P[3]));
    }
    return Picture;
}
