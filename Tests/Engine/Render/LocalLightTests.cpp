// Point and spot lights in physical units: the floor below a light is lit by its intensity over the squared
// distance, up to the attenuation radius and not beyond, whatever unit the intensity is given in.
#include "RenderTestScene.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/Material.h"
#include "World/PointLightComponent.h"
#include "World/SpotLightComponent.h"

#include <gtest/gtest.h>

namespace
{
#define SKIP_WITHOUT_GL(Scene) \
    if (!(Scene).HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine"

// A white floor whose top is at Z = 0, seen straight down from 5 m; the centre pixel is the floor's origin.
void AddFloorSeenFromAbove(FRenderTestScene& Scene)
{
    Scene.AddBox(FVector(0, 0, -5), FVector(20, 20, 0.1), Scene.MakeLitMaterial(FLinearColor::White));
    Scene.View.Location = FVector(0, 0, 500);
    Scene.View.Rotation = FRotator(-90, 0, 0);
}

uint8 CentreGreen(FRenderTestScene& Scene)
{
    const FRenderedPicture Picture = Scene.RenderPicture();
    EXPECT_TRUE(Picture.Result.bSuccess);
    return Picture.Pixels.IsEmpty() ? 0 : Picture.At(Picture.Width / 2, Picture.Height / 2).G;
}
} // namespace

TEST(RendererLocalLights, TheFloorBelowALightGetsItsIntensityOverTheSquaredDistance)
{
    // The floor under a 10 lux sun shining straight down is the reference brightness.
    uint8 SunLit = 0;
    {
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        AddFloorSeenFromAbove(Scene);
        ADirectionalLight* Sun = Scene.GetWorld()->SpawnActor<ADirectionalLight>(FActorSpawnParameters());
        Sun->SetActorRotation(FRotator(-90, 0, 0));
        Sun->GetComponent()->SetIntensity(10.0f);
        SunLit = CentreGreen(Scene);
    }
    ASSERT_GT(SunLit, 60);
    ASSERT_LT(SunLit, 240);

    const struct
    {
        const char* Name;
        float HeightCm;
        float Intensity;
        ELightUnits Units;
        float RadiusCm;
        bool bLit;
    } Cases[] = {
        // 10 lux on the floor each: 10 cd at 1 m, 40 cd at 2 m, and 10 cd in the other units.
        {"10 cd at 1 m", 100.0f, 10.0f, ELightUnits::Candelas, 10000.0f, true},
        {"40 cd at 2 m", 200.0f, 40.0f, ELightUnits::Candelas, 10000.0f, true},
        {"40 pi lm at 1 m", 100.0f, 40.0f * PI, ELightUnits::Lumens, 10000.0f, true},
        {"6250 unitless at 1 m", 100.0f, 6250.0f, ELightUnits::Unitless, 10000.0f, true},
        // The same light with its reach short of the floor adds nothing.
        {"40 cd at 2 m, radius 1.5 m", 200.0f, 40.0f, ELightUnits::Candelas, 150.0f, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        AddFloorSeenFromAbove(Scene);
        UPointLightComponent* Light = Scene.AddLight<UPointLightComponent>(FVector(0, 0, Case.HeightCm));
        Light->SetIntensityUnits(Case.Units);
        Light->SetIntensity(Case.Intensity);
        Light->SetAttenuationRadius(Case.RadiusCm);
        const uint8 Green = CentreGreen(Scene);
        if (Case.bLit) EXPECT_NEAR(Green, SunLit, 3);
        else EXPECT_EQ(Green, 0);
    }
}

TEST(RendererLocalLights, ASpotsLumensFillItsConeSoANarrowerSpotIsBrighter)
{
    const struct
    {
        float OuterConeDegrees;
        float Lumens;
    } Cases[] = {
        // Both are 10 cd: the lumens over the cone's solid angle, 2 pi (1 - cos(outer)).
        {60.0f, 10.0f * PI},
        {30.0f, 10.0f * 2.0f * PI * (1.0f - 0.8660254f)},
    };
    uint8 Greens[2] = {};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        FRenderTestScene Scene;
        SKIP_WITHOUT_GL(Scene);
        AddFloorSeenFromAbove(Scene);
        USpotLightComponent* Spot = Scene.AddLight<USpotLightComponent>(FVector(0, 0, 100), FRotator(-90, 0, 0));
        Spot->SetIntensityUnits(ELightUnits::Lumens);
        Spot->SetIntensity(Cases[Index].Lumens);
        Spot->SetOuterConeAngle(Cases[Index].OuterConeDegrees);
        Spot->SetInnerConeAngle(10.0f);
        Greens[Index] = CentreGreen(Scene);
    }
    EXPECT_GT(Greens[0], 60);
    EXPECT_NEAR(Greens[0], Greens[1], 3);
}

TEST(RendererLocalLights, AShadowingPointLightDarkensTheFloorBehindABox)
{
    // The light is up and to one side of a 1 m box; the floor 1 m beyond the box lies in its shadow, the floor
    // 1 m before it does not. Seen from above, world +X is up in the picture: 16 pixels a metre.
    struct FSamples
    {
        uint8 Before = 0;
        uint8 Beyond = 0;
    };
    auto Render = [](bool bCastShadows) {
        FSamples Samples;
        FRenderTestScene Scene;
        if (!Scene.HasRenderer()) return Samples;
        AddFloorSeenFromAbove(Scene);
        Scene.AddBox(FVector(0, 0, 50), FVector(1), Scene.MakeLitMaterial(FLinearColor::White));
        UPointLightComponent* Light = Scene.AddLight<UPointLightComponent>(FVector(-150, 0, 150));
        Light->SetIntensityUnits(ELightUnits::Candelas);
        Light->SetIntensity(60.0f);
        Light->SetAttenuationRadius(1500.0f);
        Light->SetCastShadows(bCastShadows);
        const FRenderedPicture Picture = Scene.RenderPicture();
        EXPECT_TRUE(Picture.Result.bSuccess);
        if (Picture.Pixels.IsEmpty()) return Samples;
        Samples.Before = Picture.At(Picture.Width / 2, Picture.Height / 2 + 16).G;
        Samples.Beyond = Picture.At(Picture.Width / 2, Picture.Height / 2 - 16).G;
        return Samples;
    };
    FRenderTestScene Probe;
    SKIP_WITHOUT_GL(Probe);
    const FSamples Unshadowed = Render(false);
    const FSamples Shadowed = Render(true);
    EXPECT_GT(Unshadowed.Beyond, 60);
    EXPECT_NEAR(Shadowed.Before, Unshadowed.Before, 3);
    EXPECT_LT(Shadowed.Beyond, Unshadowed.Beyond / 4);
}
