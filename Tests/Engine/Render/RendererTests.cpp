// The OpenGL renderer drawing small scenes offscreen, judged by the pictures it writes.
#include "RenderTestScene.h"

#include "Core/Paths.h"
#include "Render/NullRenderer.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/PostProcessVolume.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture2D.h"

#include <gtest/gtest.h>

namespace
{
// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body, and
// inside a case loop it ends the whole test. It expands to an open if, so an else written after it
// would attach to that if.
#define SKIP_WITHOUT_GL(Scene) \
    if (!(Scene).HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine"

// In the default 160 x 120 picture this is column 80, row 60, where anything placed on the view's
// +X axis shows.
FColor Centre(const FRenderedPicture& Picture) { return Picture.At(Picture.Width / 2, Picture.Height / 2); }

// The first column, scanning the middle row from the left, whose pixel is not the background.
int32 FirstLitColumn(const FRenderedPicture& Picture, const FColor& Background)
{
    for (int32 X = 0; X < Picture.Width; ++X)
        if (Picture.At(X, Picture.Height / 2) != Background) return X;
    // Reached when the whole middle row is background. The outline test's check for a column above
    // 0 stops on this, and also on a picture already lit at column 0.
    return INDEX_NONE;
}

UTexture2D* MakeSolidTexture(UObject* Outer, uint8 R, uint8 G, uint8 B)
{
    UTexture2D* Texture = UTexture2D::CreateTransient(2, 2, Outer);
    TArray<uint8> Pixels;
    // Four pixels for the 2 x 2 texture, each as blue, green, red, alpha, which is why the
    // arguments appear in reverse. Solid blue (0, 0, 255) becomes the bytes 255, 0, 0, 255.
    for (int32 Index = 0; Index < 4; ++Index) Pixels.Append({B, G, R, 255});
    Texture->SetPixels(2, 2, Pixels);
    return Texture;
}
} // namespace

TEST(RendererMaterials, InstancesOverrideByNameAndIgnoreUnknownNames)
{
    struct FCase
    {
        const char* Name;
        const char* Parameter;
        FLinearColor Value;
        // The channel that must dominate the box's pixel: 0 red, 1 green, 2 blue.
        int32 Dominant;
    };
    // The parent is red in both cases. A green override must turn the box green, while a blue
    // value under an unknown name must leave it red.
    const FCase Cases[] = {
        {"override Color", "Color", FLinearColor(0, 1, 0, 1), 1},
        {"unknown name keeps the parent", "NoSuchParameter", FLinearColor(0, 0, 1, 1), 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        UMaterial* Parent = Scene.MakeMaterial(FLinearColor(1, 0, 0, 1));
        UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, Scene.GetWorld());
        Instance->SetVectorParameterValue(FName(Case.Parameter), Case.Value);
        FLinearColor Read;
        // Reading back must succeed for "Color" and fail for the unknown name, so setting a value
        // does not create a parameter the parent lacks.
        EXPECT_EQ(Instance->GetVectorParameterValue(FName(Case.Parameter), Read), FString(Case.Parameter) == FString("Color"));
        Scene.AddBox(FVector(500, 0, 0), FVector(1), Instance);

        const FColor Pixel = Centre(Scene.RenderPicture());
        // Laid out in the order Dominant counts in, so that the field can serve as the index.
        const int32 Channels[3] = {Pixel.R, Pixel.G, Pixel.B};
        // With Dominant 1, green must exceed both red and blue by more than 100. The wide margin
        // leaves room for exposure and tone changes without letting a wrong colour pass.
        for (int32 Channel = 0; Channel < 3; ++Channel)
            if (Channel != Case.Dominant) EXPECT_GT(Channels[Case.Dominant], Channels[Channel] + 100);
    }
}

TEST(RendererMaterials, TextureParameterReadsBackAndIsDrawn)
{
    FRenderTestScene Scene;
    SKIP_WITHOUT_GL(Scene);
    UMaterial* Parent = Scene.MakeMaterial(FLinearColor::White);
    // The parent's own texture is white, so a box drawn with it instead of the instance's blue one
    // would fail the red and green limits below.
    Parent->TextureParameters.Add(FName("BaseColorTexture"), MakeSolidTexture(Scene.GetWorld(), 255, 255, 255));
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, Scene.GetWorld());
    UTexture2D* Blue = MakeSolidTexture(Scene.GetWorld(), 0, 0, 255);
    Instance->SetTextureParameterValue(FName("BaseColorTexture"), Blue);
    // Setting an unknown name must do no harm: the known parameter still reads back as Blue, and
    // this name still cannot be read.
    Instance->SetTextureParameterValue(FName("NoSuchTexture"), Blue);

    UTexture* Read = nullptr;
    ASSERT_TRUE(Instance->GetTextureParameterValue(FName("BaseColorTexture"), Read));
    EXPECT_EQ(Read, Blue);
    EXPECT_FALSE(Instance->GetTextureParameterValue(FName("NoSuchTexture"), Read));

    Scene.AddBox(FVector(500, 0, 0), FVector(1), Instance);
    const FColor Pixel = Centre(Scene.RenderPicture());
    EXPECT_GT(Pixel.B, 150);
    EXPECT_LT(Pixel.R, 40);
    EXPECT_LT(Pixel.G, 40);
}

TEST(RendererOutlines, StencilValuesWithAColourAreOutlined)
{
    struct FCase
    {
        const char* Name;
        bool bRenderCustomDepth;
        int32 Stencil;
        // Without an outline the first pixel is the box itself.
        bool bOutlined;
        FLinearColor Expected;
    };
    // The first two cases pair a stencil value with its own outline colour. The other two each
    // take away one condition: custom depth is off, or the value has no colour. Their black
    // Expected is not used.
    const FCase Cases[] = {
        {"selection 252", true, 252, true, FLinearColor(1.0f, 0.55f, 0.08f, 1.0f)},
        {"units 2", true, 2, true, FLinearColor(0.15f, 0.8f, 1.0f, 1.0f)},
        {"custom depth off", false, 252, false, FLinearColor::Black},
        {"value without a colour", true, 7, false, FLinearColor::Black},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        UStaticMeshComponent* Box = Scene.AddBox(FVector(500, 0, 0), FVector(1), Scene.MakeMaterial(FLinearColor::White))->GetStaticMeshComponent();
        Box->SetRenderCustomDepth(Case.bRenderCustomDepth);
        Box->SetCustomDepthStencilValue(Case.Stencil);

        const FRenderedPicture Picture = Scene.RenderPicture();
        // The scene holds nothing but the box, so opaque black is the background to scan past.
        const int32 Edge = FirstLitColumn(Picture, FColor(0, 0, 0, 255));
        ASSERT_GT(Edge, 0);
        // With an outline the first non-black pixel is the outline, and the box starts a few pixels later.
        const FColor First = Picture.At(Edge, Picture.Height / 2);
        // The expected colours are linear and the picture holds sRGB bytes, hence the conversion:
        // (1.0, 0.55, 0.08) becomes about (255, 196, 80). Without an outline the edge pixel must
        // match the middle of the box instead.
        const FColor Expected = Case.bOutlined ? Case.Expected.ToFColor(true) : Centre(Picture);
        EXPECT_NEAR(First.R, Expected.R, 12);
        EXPECT_NEAR(First.G, Expected.G, 12);
        EXPECT_NEAR(First.B, Expected.B, 12);
    }
}

TEST(RendererTranslucency, TranslucentQuadInFrontBlendsOverOpaque)
{
    FRenderTestScene Scene;
    SKIP_WITHOUT_GL(Scene);
    // Added first, drawn last: translucency waits for the opaque pass whatever the order.
    Scene.AddBox(FVector(400, 0, 0), FVector(0.1, 1, 1), Scene.MakeMaterial(FLinearColor(0, 0, 1, 1), BLEND_Translucent, 0.5f));
    // Scales are in units of 100 cm. The front box reaches 50 cm sideways at 395 cm, a slope of
    // about 0.13, and this one 300 cm at 795 cm, about 0.38. It therefore looks about three times
    // as wide, which leaves bare red beside the blue.
    Scene.AddBox(FVector(800, 0, 0), FVector(0.1, 6, 6), Scene.MakeMaterial(FLinearColor(1, 0, 0, 1)));

    const FRenderedPicture Picture = Scene.RenderPicture();
    const FColor Blended = Centre(Picture);
    // Beside the small translucent box, inside the large opaque one.
    const FColor RedOnly = Picture.At(Picture.Width / 2 + 20, Picture.Height / 2);
    EXPECT_GT(Blended.R, 60);
    EXPECT_GT(Blended.B, 60);
    // Red must drop where the blue box covers it. Merely adding blue on top would pass the two
    // checks above but fail here.
    EXPECT_LT(Blended.R, RedOnly.R - 30);
    EXPECT_GT(RedOnly.R, 150);
    EXPECT_LT(RedOnly.B, 20);
}

TEST(RendererPostProcess, OverriddenSaturationCountsByFlagAndWeight)
{
    struct FCase
    {
        const char* Name;
        bool bOverride;
        float Weight;
        bool bGrey;
    };
    // The same zero saturation is set in every case, so only the override flag and the blend
    // weight decide whether the box turns grey. Both are needed.
    const FCase Cases[] = {
        {"overridden", true, 1.0f, true},
        {"flag off", false, 1.0f, false},
        {"weight zero", true, 0.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        // Red far above green and blue leaves a wide gap between the channels, which closes only
        // if the saturation setting is applied.
        Scene.AddBox(FVector(500, 0, 0), FVector(1), Scene.MakeMaterial(FLinearColor(1, 0.1f, 0.1f, 1)));
        FActorSpawnParameters Parameters;
        APostProcessVolume* Volume = Scene.GetWorld()->SpawnActor<APostProcessVolume>(Parameters);
        // Unbound, so the volume applies without the view having to stand inside it. It works
        // alongside the scene's own unbound volume, which keeps the exposure fixed.
        Volume->bUnbound = true;
        Volume->Priority = 1.0f;
        Volume->BlendWeight = Case.Weight;
        Volume->Settings.bOverride_ColorSaturation = Case.bOverride;
        Volume->Settings.ColorSaturation = FVector4(0, 0, 0, 1);

        const FColor Pixel = Centre(Scene.RenderPicture());
        if (Case.bGrey)
        {
            // Grey means equal channels, with 3 steps allowed for rounding. In the other cases red
            // must still lead green by more than 80.
            EXPECT_NEAR(Pixel.R, Pixel.G, 3);
            EXPECT_NEAR(Pixel.G, Pixel.B, 3);
        }
        else EXPECT_GT(Pixel.R, Pixel.G + 80);
    }
}

TEST(RendererLighting, LocalLightsReachOnlyPrimitivesSharingAChannel)
{
    struct FCase
    {
        const char* Name;
        bool bPrimitiveOnChannel1;
        bool bLit;
    };
    const FCase Cases[] = {{"shared channel", true, true}, {"no shared channel", false, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        UMaterial* Lit = Scene.MakeMaterial(FLinearColor::White);
        // Lights have to matter for this test, so the material is switched to the lit model. An
        // unlit box would show white whatever its channels.
        Lit->ShadingModel = MSM_DefaultLit;
        UStaticMeshComponent* Box = Scene.AddBox(FVector(500, 0, 0), FVector(1), Lit)->GetStaticMeshComponent();
        // The light below is on the middle channel alone. In the second case the box gets no
        // channel at all, so the two cannot share one.
        Box->SetLightingChannels(false, Case.bPrimitiveOnChannel1, false);
        AActor* Lamp = Scene.GetWorld()->SpawnActor<AActor>(FActorSpawnParameters());
        UPointLightComponent* Light = NewObject<UPointLightComponent>(Lamp);
        Lamp->SetRootComponent(Light);
        Light->RegisterComponent();
        // The box's front face is at X = 450, so the lamp hangs 150 cm before it, on the camera's
        // side, and lights the face the picture shows.
        Light->SetWorldLocation(FVector(300, 0, 0));
        Light->SetLightingChannels(false, true, false);

        const FColor Pixel = Centre(Scene.RenderPicture());
        if (Case.bLit) EXPECT_GT(Pixel.R, 120);
        else EXPECT_LT(Pixel.R, 20);
    }
}

TEST(RendererVisibility, RecentlyRenderedFollowsTheMainView)
{
    struct FCase
    {
        const char* Name;
        FVector Location;
        bool bRecentlyRendered;
    };
    // The last box is 3000 cm to the side and only 100 cm ahead, about 88 degrees off the view
    // axis. It is not behind the camera, yet still lies outside the picture.
    const FCase Cases[] = {
        {"in front", FVector(500, 0, 0), true},
        {"behind the camera", FVector(-500, 0, 0), false},
        {"far to the side", FVector(100, 3000, 0), false},
    };
    // Both renderers must give the same answers, so code that asks what was recently rendered
    // behaves alike with and without real drawing.
    for (bool bNullRenderer : {false, true})
    {
        for (const FCase& Case : Cases)
        {
            SCOPED_TRACE(testing::Message() << Case.Name << (bNullRenderer ? " (null renderer)" : " (OpenGL)"));
            FRenderTestScene Scene;
            if (!bNullRenderer) SKIP_WITHOUT_GL(Scene);
            UStaticMeshComponent* Box = Scene.AddBox(Case.Location, FVector(1), Scene.MakeMaterial(FLinearColor::White))->GetStaticMeshComponent();
            Scene.GetWorld()->Tick(1.0f);
            FNullRenderer Null;
            // Only the chosen side is evaluated. That matters because GetRenderer dereferences a
            // pointer that is null when no GL context could be opened.
            FRenderer& Renderer = bNullRenderer ? static_cast<FRenderer&>(Null) : Scene.GetRenderer();
            Renderer.RenderFrame(*Scene.GetWorld(), Scene.View, nullptr);
            EXPECT_EQ(Box->WasRecentlyRendered(), Case.bRecentlyRendered);
            // The owning actor must agree with its only mesh component.
            EXPECT_EQ(Box->GetOwner()->WasRecentlyRendered(), Case.bRecentlyRendered);
        }
    }
}

TEST(RendererScreenshots, ReportsSuccessAfterTheFileExistsAndFailureForAnUnwritableFolder)
{
    FRenderTestScene Scene;
    SKIP_WITHOUT_GL(Scene);
    Scene.AddBox(FVector(500, 0, 0), FVector(1), Scene.MakeMaterial(FLinearColor::White));
    // A regular file stands where the folder would be: no user, root included, can write below it.
    const FString Blocker = Scene.GetTempDir().Path(FString("blocker"));
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("x"), Blocker));

    struct FCase
    {
        FString Path;
        bool bWithUI;
        bool bSuccess;
    };
    // The test does not create the "shots" folder itself, so the first two cases also need the
    // renderer to make it. The third path runs through the regular file and cannot be created.
    const FCase Cases[] = {
        {Scene.GetTempDir().Path(FString("shots/first.png")), false, true},
        {Scene.GetTempDir().Path(FString("shots/second.png")), true, true},
        {FPaths::Combine(Blocker, FString("third.png")), false, false},
    };
    TArray<FScreenshotResult> Reports;
    // Filled in step with Reports, so one index serves both arrays.
    TArray<bool> FileExistedAtReport;
    // All three requests are queued before the single frame below, which must answer every one, so
    // a failed write may not hold up the others. The callbacks capture the arrays by reference and
    // need them alive until that frame has run.
    for (const FCase& Case : Cases)
        Scene.GetRenderer().RequestScreenshot(Case.Path, Case.bWithUI, [&](const FScreenshotResult& Result) {
            Reports.Add(Result);
            // Looked up inside the callback, because a check after the frame could not tell a
            // report sent too early from one sent once the file was written.
            FileExistedAtReport.Add(FPaths::FileExists(Result.Path));
        });
    Scene.RenderFrame();

    ASSERT_EQ(Reports.Num(), 3);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path.ToUtf8());
        // Found by path, so the test does not depend on the order in which the reports arrive.
        const int32 Index = Reports.IndexOfByPredicate([&](const FScreenshotResult& Result) { return Result.Path == Case.Path; });
        ASSERT_NE(Index, INDEX_NONE);
        EXPECT_EQ(Reports[Index].bSuccess, Case.bSuccess);
        EXPECT_EQ(FileExistedAtReport[Index], Case.bSuccess);
        // Error text and success exclude each other: a good report has an empty Error, a failed
        // one must say something.
        EXPECT_EQ(Reports[Index].Error.IsEmpty(), Case.bSuccess);
        if (Case.bSuccess) EXPECT_EQ(Reports[Index].Size, FIntPoint(160, 120));
    }
    EXPECT_EQ(Scene.GetRenderer().GetNumPendingScreenshots(), 0);
}

// Needs no GL context and so has no skip. A caller waiting for its callback must still be answered
// when nothing is drawn.
TEST(RendererScreenshots, NullRendererReportsFailure)
{
    FWorldFixture World;
    FNullRenderer Renderer;
    FScreenshotResult Reported;
    // Kept apart from the result, since a result that was never filled in could look like a
    // reported failure.
    bool bReported = false;
    Renderer.RequestScreenshot(FString("/tmp/never-written.png"), true, [&](const FScreenshotResult& Result) {
        Reported = Result;
        bReported = true;
    });
    Renderer.RenderFrame(*World.Get(), FSceneView(), nullptr);
    ASSERT_TRUE(bReported);
    EXPECT_FALSE(Reported.bSuccess);
    EXPECT_FALSE(Reported.Error.IsEmpty());
}
