// Draw batching, face culling and shadow-caster culling, judged by the frame's statistics and by the picture:
// fewer draw calls must never cost a primitive its own material, lights or side.
#include "RenderTestScene.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/Material.h"
#include "World/PointLightComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
#define SKIP_WITHOUT_GL(Scene) \
    if (!(Scene).HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine"

// The pixel a world point lands on in the scene's picture.
FColor PixelAt(const FRenderTestScene& Scene, const FRenderedPicture& Picture, const FVector& World)
{
    const FVector4 Clip = Scene.View.GetViewProjectionMatrix(double(Picture.Width) / Picture.Height).TransformFVector4(FVector4(World, 1.0));
    const int32 X = static_cast<int32>((Clip.X / Clip.W * 0.5 + 0.5) * Picture.Width);
    const int32 Y = static_cast<int32>((0.5 - Clip.Y / Clip.W * 0.5) * Picture.Height);
    return Picture.At(FMath::Clamp(X, 0, Picture.Width - 1), FMath::Clamp(Y, 0, Picture.Height - 1));
}

// A 2 m square in the plane X = 500 whose normals face the view at the origin, with its two triangles wound with
// their normals or against them (a triangle facing its normals is clockwise seen from that side).
UStaticMesh* MakeSquare(bool bFirstFacesNormals, bool bSecondFacesNormals)
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, FName("TestSquare"));
    const double Corners[4][2] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    for (const auto& Corner : Corners)
    {
        FStaticMeshVertex Vertex;
        Vertex.Position = FVector(500, Corner[0], Corner[1]);
        Vertex.Normal = FVector(-1, 0, 0);
        Mesh->Vertices.Add(Vertex);
    }
    // (0, 1, 2) turns about +X, away from the normals; (0, 2, 1) turns with them.
    Mesh->Indices.Append(bFirstFacesNormals ? std::initializer_list<uint32>{0, 2, 1} : std::initializer_list<uint32>{0, 1, 2});
    Mesh->Indices.Append(bSecondFacesNormals ? std::initializer_list<uint32>{0, 3, 2} : std::initializer_list<uint32>{0, 2, 3});
    Mesh->Sections.Add(FStaticMeshSection{0, 0, 2});
    Mesh->MarkGeometryChanged();
    return Mesh;
}

bool IsRed(const FColor& Pixel) { return Pixel.R > 150 && Pixel.G < 60; }
} // namespace

TEST(RendererBatching, BoxesAlikeShareOneDrawCallPerPassAndEachKeepsItsMaterial)
{
    const struct
    {
        const char* Name;
        int32 NumMaterials;
        // One depth call for the shared cube, then one surface call per material.
        int32 SceneDrawCalls;
    } Cases[] = {{"one material", 1, 2}, {"two materials", 2, 3}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        UMaterial* Materials[2] = {Scene.MakeMaterial(FLinearColor(1, 0, 0, 1)), Scene.MakeMaterial(FLinearColor(0, 1, 0, 1))};
        TArray<FVector> Locations;
        for (int32 Index = 0; Index < 6; ++Index)
        {
            Locations.Add(FVector(1000, -375 + 150 * Index, 0));
            Scene.AddBox(Locations.Last(), FVector(1), Materials[Index % Case.NumMaterials]);
        }

        const FRenderedPicture Picture = Scene.RenderPicture();
        ASSERT_TRUE(Picture.Result.bSuccess);
        const FRenderStats& Stats = Scene.GetRenderer().GetLastFrameStats();
        EXPECT_EQ(Stats.VisiblePrimitives, 6);
        EXPECT_EQ(Stats.SceneDrawCalls, Case.SceneDrawCalls);
        for (int32 Index = 0; Index < Locations.Num(); ++Index)
        {
            SCOPED_TRACE(Index);
            const FColor Pixel = PixelAt(Scene, Picture, Locations[Index] - FVector(50, 0, 0));
            const bool bGreen = Index % Case.NumMaterials == 1;
            EXPECT_GT(bGreen ? Pixel.G : Pixel.R, 150);
            EXPECT_LT(bGreen ? Pixel.R : Pixel.G, 60);
        }
    }
}

TEST(RendererBatching, BoxesLitByDifferentLightsShareADrawCallAndEachGetsOnlyItsOwnLight)
{
    FRenderTestScene Scene;
    SKIP_WITHOUT_GL(Scene);
    UMaterial* White = Scene.MakeLitMaterial(FLinearColor::White);
    const FVector Left(500, -150, 0), Right(500, 150, 0);
    Scene.AddBox(Left, FVector(1), White);
    Scene.AddBox(Right, FVector(1), White);
    // Each light reaches its own box only (2 m of reach, 3.6 m to the other box's centre).
    const struct
    {
        FVector Location;
        FLinearColor Color;
    } Lamps[] = {{Left - FVector(200, 0, 0), FLinearColor(1, 0, 0, 1)}, {Right - FVector(200, 0, 0), FLinearColor(0, 1, 0, 1)}};
    for (const auto& Lamp : Lamps)
    {
        UPointLightComponent* Light = Scene.AddLight<UPointLightComponent>(Lamp.Location);
        Light->SetLightColor(Lamp.Color);
        Light->SetAttenuationRadius(200.0f);
    }

    const FRenderedPicture Picture = Scene.RenderPicture();
    ASSERT_TRUE(Picture.Result.bSuccess);
    EXPECT_EQ(Scene.GetRenderer().GetLastFrameStats().SceneDrawCalls, 2);
    const FColor LeftPixel = PixelAt(Scene, Picture, Left - FVector(50, 0, 0));
    const FColor RightPixel = PixelAt(Scene, Picture, Right - FVector(50, 0, 0));
    EXPECT_GT(LeftPixel.R, 60);
    EXPECT_LT(LeftPixel.G, 10);
    EXPECT_GT(RightPixel.G, 60);
    EXPECT_LT(RightPixel.R, 10);
}

TEST(RendererFaceCulling, OneSidedBoxesShowOnlyTheSideTheirFacesFront)
{
    const struct
    {
        const char* Name;
        bool bFromInside;
        bool bTwoSided;
        bool bMirrored;
        bool bVisible;
    } Cases[] = {
        {"one-sided from outside", false, false, false, true},
        {"one-sided from inside", true, false, false, false},
        {"two-sided from inside", true, true, false, true},
        {"mirrored one-sided from outside", false, false, true, true},
        {"mirrored one-sided from inside", true, false, true, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        UMaterial* Red = Scene.MakeMaterial(FLinearColor(1, 0, 0, 1));
        Red->TwoSided = Case.bTwoSided;
        // A 10 m box about the view, or a 1 m box in front of it.
        const FVector Location = Case.bFromInside ? FVector::ZeroVector : FVector(500, 0, 0);
        const double Size = Case.bFromInside ? 10.0 : 1.0;
        Scene.AddBox(Location, FVector(Case.bMirrored ? -Size : Size, Size, Size), Red);

        const FRenderedPicture Picture = Scene.RenderPicture();
        ASSERT_TRUE(Picture.Result.bSuccess);
        EXPECT_EQ(IsRed(Picture.At(Picture.Width / 2, Picture.Height / 2)), Case.bVisible);
    }
}

TEST(RendererFaceCulling, MeshesWoundBothWaysKeepBothSidesAndUniformOnesShowTheSideTheirNormalsFace)
{
    const struct
    {
        const char* Name;
        bool bFirstFacesNormals;
        bool bSecondFacesNormals;
        bool bFromBehind;
        bool bVisible;
    } Cases[] = {
        {"wound with the normals, from the front", true, true, false, true},
        {"wound with the normals, from behind", true, true, true, false},
        {"wound against the normals, from the front", false, false, false, true},
        {"wound against the normals, from behind", false, false, true, false},
        {"wound both ways, from the front", true, false, false, true},
        {"wound both ways, from behind", true, false, true, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        AStaticMeshActor* Square = Scene.AddBox(FVector::ZeroVector, FVector(1), Scene.MakeMaterial(FLinearColor(1, 0, 0, 1)));
        Square->GetStaticMeshComponent()->SetStaticMesh(MakeSquare(Case.bFirstFacesNormals, Case.bSecondFacesNormals));
        if (Case.bFromBehind)
        {
            Scene.View.Location = FVector(1000, 0, 0);
            Scene.View.Rotation = FRotator(0, 180, 0);
        }

        const FRenderedPicture Picture = Scene.RenderPicture();
        ASSERT_TRUE(Picture.Result.bSuccess);
        // One point inside each triangle.
        EXPECT_EQ(IsRed(PixelAt(Scene, Picture, FVector(500, 50, -50))), Case.bVisible);
        EXPECT_EQ(IsRed(PixelAt(Scene, Picture, FVector(500, -50, 50))), Case.bVisible);
    }
}

TEST(RendererShadowCulling, OnlyCastersInsideTheSunsShadowBoxAreDrawnIntoIt)
{
    // The same frame's triangles with and without one more caster, in the shadowed region around the view or
    // a kilometre behind it, out of view either way.
    auto FrameTriangles = [](const FVector* ExtraCaster) -> int64 {
        FRenderTestScene Scene;
        if (!Scene.HasRenderer()) return -1;
        Scene.AddBox(FVector(500, 0, 0), FVector(1), Scene.MakeLitMaterial(FLinearColor::White));
        ADirectionalLight* Sun = Scene.GetWorld()->SpawnActor<ADirectionalLight>(FActorSpawnParameters());
        Sun->SetActorRotation(FRotator(-60, 30, 0));
        if (ExtraCaster) Scene.AddBox(*ExtraCaster, FVector(1), Scene.MakeLitMaterial(FLinearColor::White));
        Scene.RenderFrame();
        return Scene.GetRenderer().GetLastFrameStats().Triangles;
    };
    const int64 Alone = FrameTriangles(nullptr);
    if (Alone < 0) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    const FVector Near(-300, 0, 0), Far(-100000, 0, 0);
    // A cube has 12 triangles; out of view it is drawn only into the sun's map, and only when near.
    EXPECT_EQ(FrameTriangles(&Near), Alone + 12);
    EXPECT_EQ(FrameTriangles(&Far), Alone);
}
