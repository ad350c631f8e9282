// Screen-space ambient occlusion: the sky's light on the floor beside a box is darkened within the settings'
// radius and by their intensity, and not at all with an intensity of zero.
#include "RenderTestScene.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/Material.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyLight.h"

#include <gtest/gtest.h>

TEST(RendererAmbientOcclusion, TheFloorBesideABoxDarkensWithinTheRadiusByTheIntensity)
{
    const struct
    {
        const char* Name;
        float Intensity;
        float RadiusCm;
        bool bDarkened;
    } Cases[] = {
        {"none", 0.0f, 200.0f, false},
        {"radius reaches the sample", 1.0f, 200.0f, true},
        {"radius short of the sample", 1.0f, 15.0f, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
        // A floor seen straight down from 5 m (16 pixels a metre, world +Y to the right) with a 1 m box on it;
        // the sun lights only the sky, so the floor shows the sky's ambient light alone.
        Scene.AddBox(FVector(0, 0, -5), FVector(20, 20, 0.1), Scene.MakeLitMaterial(FLinearColor::White));
        Scene.AddBox(FVector(0, 0, 50), FVector(1), Scene.MakeLitMaterial(FLinearColor::White));
        Scene.View.Location = FVector(0, 0, 500);
        Scene.View.Rotation = FRotator(-90, 0, 0);
        ADirectionalLight* Sun = Scene.GetWorld()->SpawnActor<ADirectionalLight>(FActorSpawnParameters());
        Sun->SetActorRotation(FRotator(-50, 0, 0));
        Sun->GetComponent()->SetIntensity(10.0f);
        Sun->GetComponent()->SetLightingChannels(false, false, false);
        Scene.GetWorld()->SpawnActor<ASkyAtmosphere>(FActorSpawnParameters());
        Scene.GetWorld()->SpawnActor<ASkyLight>(FActorSpawnParameters());
        APostProcessVolume* Volume = Scene.GetWorld()->SpawnActor<APostProcessVolume>(FActorSpawnParameters());
        Volume->bUnbound = true;
        Volume->Priority = 1.0f;
        // Metered, so the dim ambient light reaches mid grey.
        Volume->Settings.bOverride_AutoExposureMethod = true;
        Volume->Settings.AutoExposureMethod = AEM_Histogram;
        Volume->Settings.bOverride_AutoExposureBias = true;
        Volume->Settings.AutoExposureBias = 1.0f;
        Volume->Settings.bOverride_AmbientOcclusionIntensity = true;
        Volume->Settings.AmbientOcclusionIntensity = Case.Intensity;
        Volume->Settings.bOverride_AmbientOcclusionRadius = true;
        Volume->Settings.AmbientOcclusionRadius = Case.RadiusCm;

        const FRenderedPicture Picture = Scene.RenderPicture();
        ASSERT_TRUE(Picture.Result.bSuccess);
        // About 45 cm beside the box (its side is 8 pixels off the centre), and 3.5 m away from it.
        const uint8 Beside = Picture.At(Picture.Width / 2 - 15, Picture.Height / 2).G;
        const uint8 Away = Picture.At(Picture.Width / 2 - 64, Picture.Height / 2).G;
        ASSERT_GT(Away, 40);
        if (Case.bDarkened) EXPECT_LT(Beside, Away - 12);
        else EXPECT_NEAR(Beside, Away, 4);
    }
}
