// The exposure: metering a picture's luminance within the settings' range, the camera's manual exposure, the
// eye's adaptation over time, and the renderer exposing a dim and a bright scene alike.
#include "RenderTestScene.h"

#include "Render/Exposure.h"
#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/Material.h"
#include "World/PostProcessVolume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Half a histogram bin: metered values land on bin centres.
constexpr float BinTolerance = 0.25f;

TArray<float> UniformPicture(float Luminance, int32 Count = 1000)
{
    TArray<float> Picture;
    for (int32 Index = 0; Index < Count; ++Index) Picture.Add(Luminance);
    return Picture;
}
} // namespace

TEST(Exposure, MeteringReadsAnEvenPictureAndHoldsItWithinTheRange)
{
    const struct
    {
        const char* Name;
        float Luminance;
        float Min;
        float Max;
        float ExpectedEV100;
    } Cases[] = {
        {"moonlit", 0.01f, -10.0f, 20.0f, std::log2(0.08f)},
        {"indoors", 50.0f, -10.0f, 20.0f, std::log2(400.0f)},
        {"sunlit", 8000.0f, -10.0f, 20.0f, std::log2(64000.0f)},
        {"below the range", 0.01f, 2.0f, 20.0f, 2.0f},
        {"above the range", 8000.0f, -10.0f, 12.0f, 12.0f},
        // A reversed range holds at its low end.
        {"reversed range", 50.0f, 6.0f, 1.0f, 6.0f},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPostProcessSettings Settings;
        Settings.AutoExposureMinBrightness = Case.Min;
        Settings.AutoExposureMaxBrightness = Case.Max;
        for (EAutoExposureMethod Method : {AEM_Histogram, AEM_Basic})
        {
            Settings.AutoExposureMethod = Method;
            EXPECT_NEAR(Exposure::MeterEV100(UniformPicture(Case.Luminance), Settings), Case.ExpectedEV100, BinTolerance);
        }
    }
    FPostProcessSettings Settings;
    EXPECT_FLOAT_EQ(Exposure::MeterEV100(TArray<float>(), Settings), -10.0f);
}

TEST(Exposure, TheHistogramLeavesOutTheBrightestPartOfThePicture)
{
    // A dim room (85 %) with a window of sunlight (15 %): the histogram's top 10 % is the window.
    TArray<float> Picture = UniformPicture(1.0f, 850);
    Picture.Append(UniformPicture(20000.0f, 150));
    FPostProcessSettings Settings;
    const float Histogram = Exposure::MeterEV100(Picture, Settings);
    EXPECT_NEAR(Histogram, (75 * 3.0f + 5 * std::log2(160000.0f)) / 80.0f, BinTolerance);
    Settings.AutoExposureHighPercent = 80.0f;
    EXPECT_NEAR(Exposure::MeterEV100(Picture, Settings), 3.0f, BinTolerance);
    Settings.AutoExposureMethod = AEM_Basic;
    EXPECT_NEAR(Exposure::MeterEV100(Picture, Settings), 0.85f * 3.0f + 0.15f * std::log2(160000.0f), 0.01f);
}

TEST(Exposure, ManualExposureFollowsTheCamera)
{
    FPostProcessSettings Settings;
    // ISO 100, 1/60 s, f/4.
    EXPECT_NEAR(Exposure::ManualEV100(Settings), std::log2(16.0f * 60.0f), 1e-4f);
    Settings.CameraISO = 400.0f;
    EXPECT_NEAR(Exposure::ManualEV100(Settings), std::log2(16.0f * 60.0f) - 2.0f, 1e-4f);
    Settings.AutoExposureApplyPhysicalCameraExposure = false;
    EXPECT_FLOAT_EQ(Exposure::ManualEV100(Settings), 0.0f);
    // One stop of compensation doubles the scale; one EV100 more halves it.
    EXPECT_FLOAT_EQ(Exposure::EV100ToExposureScale(3.0f, 1.0f), 2.0f * Exposure::EV100ToExposureScale(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(Exposure::EV100ToExposureScale(4.0f, 0.0f), 0.5f * Exposure::EV100ToExposureScale(3.0f, 0.0f));
}

TEST(Exposure, TheEyeAdaptsAtTheSettingsSpeeds)
{
    FPostProcessSettings Settings;
    Settings.AutoExposureSpeedUp = 3.0f;
    Settings.AutoExposureSpeedDown = 1.0f;
    const struct
    {
        const char* Name;
        float Target;
        float Speed;
    } Cases[] = {{"towards a brighter scene", 10.0f, 3.0f}, {"towards a darker scene", -2.0f, 1.0f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FEyeAdaptation Eye;
        EXPECT_FLOAT_EQ(Eye.Update(4.0f, Settings, 10.0), 4.0f);
        const float AfterHalfSecond = Eye.Update(Case.Target, Settings, 10.5);
        EXPECT_NEAR(AfterHalfSecond, 4.0f + (Case.Target - 4.0f) * (1.0f - std::exp(-Case.Speed * 0.5f)), 1e-4f);
        // A new world starts its clock again: the eye takes the target at once.
        EXPECT_FLOAT_EQ(Eye.Update(Case.Target + 1.0f, Settings, 0.0), Case.Target + 1.0f);
    }
    FEyeAdaptation Eye;
    Settings.AutoExposureMethod = AEM_Manual;
    Eye.Update(4.0f, Settings, 1.0);
    EXPECT_FLOAT_EQ(Eye.Update(9.0f, Settings, 1.1), 9.0f);
}

TEST(RendererExposure, MeteredExposureShowsADimAndABrightSceneAlikeAndManualDoesNot)
{
    const struct
    {
        EAutoExposureMethod Method;
        bool bAlike;
    } Cases[] = {{AEM_Histogram, true}, {AEM_Basic, true}, {AEM_Manual, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Method));
        uint8 Grey[2] = {};
        for (int32 Index = 0; Index < 2; ++Index)
        {
            FRenderTestScene Scene;
            if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
            UMaterial* Lit = Scene.MakeMaterial(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
            Lit->ShadingModel = MSM_DefaultLit;
            // A wall filling the view, lit head-on.
            Scene.AddBox(FVector(300, 0, 0), FVector(1, 20, 20), Lit);
            ADirectionalLight* Sun = Scene.GetWorld()->SpawnActor<ADirectionalLight>(FActorSpawnParameters());
            Sun->SetActorRotation(FRotator(0, 0, 0));
            Sun->GetComponent()->SetIntensity(Index == 0 ? 2.0f : 200.0f);
            APostProcessVolume* Volume = Scene.GetWorld()->SpawnActor<APostProcessVolume>(FActorSpawnParameters());
            Volume->bUnbound = true;
            Volume->Priority = 1.0f;
            Volume->Settings.bOverride_AutoExposureMethod = true;
            Volume->Settings.AutoExposureMethod = Case.Method;
            // The scene's fixed compensation gives way to the default one.
            Volume->Settings.bOverride_AutoExposureBias = true;
            Volume->Settings.AutoExposureBias = FPostProcessSettings().AutoExposureBias;
            const FRenderedPicture Picture = Scene.RenderPicture();
            ASSERT_TRUE(Picture.Result.bSuccess);
            Grey[Index] = Picture.At(Picture.Width / 2, Picture.Height / 2).G;
        }
        if (Case.bAlike)
        {
            EXPECT_NEAR(Grey[0], Grey[1], 4);
            // Metered to mid grey with the default compensation of one stop: neither black nor white.
            EXPECT_GT(Grey[0], 60);
            EXPECT_LT(Grey[0], 230);
        }
        else EXPECT_GT(Grey[1], Grey[0] + 40);
    }
}
