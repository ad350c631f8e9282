// The lighting setters: rounding, clamping, storing and the write to the engine object.

#include "EnvironmentTestLevel.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLight.h"
#include "World/SkyLightComponent.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using FController = ACorvanePlayerController;

// The pointers are followed unchecked here and in the helpers below, so a test has to run
// EnsureRuntimeEnvironment first, on a level where the controller ends up with these actors.
const UDirectionalLightComponent& SunLight(const FController& C) { return *C.MainDirectionalLight->GetComponent(); }
const FPostProcessSettings& Grade(const FController& C) { return C.MainPostProcessVolume->Settings; }
// Pitch has the opposite sign to elevation: a sun 13 degrees up shines down at pitch -13, and one
// 5 degrees below the horizon gives pitch 5.
double SunPitch(const FController& C) { return C.MainDirectionalLight->GetActorRotation().Pitch; }
// The engine may report yaw in -180..180; compared as 0..360.
double SunYaw(const FController& C)
{
    // Adding a full turn first keeps the fmod argument positive: -30 becomes 330, while 330
    // becomes 690 and then 330 again.
    const double Yaw = std::fmod(C.MainDirectionalLight->GetActorRotation().Yaw + 360.0, 360.0);
    // A yaw a hair below zero, such as -0.00001, comes out as 359.99999. Folding it to 0 keeps a
    // comparison with 0 from missing by almost a full turn.
    return Yaw > 359.9999 ? 0.0 : Yaw;
}
// Red stands for the whole colour in the table; SkyTemperatureTintsTheBaseColoursWithinRange
// checks the other channels.
double AtmosphereRed(const FController& C) { return C.MainSkyAtmosphere->GetComponent()->SkyLuminanceFactor.R; }
// The fixture atmosphere's base red is 0.5.
double TintedRed(float Kelvin) { return FMath::Clamp(FLinearColor::MakeFromColorTemperature(Kelvin).R * 0.5f, 0.0f, 1.0f); }

// One row of the table. The stored member and the engine value are checked separately because they
// can differ in unit and sign: 400 percent is stored as 300 and reaches the sun as 8 * 300 / 100 =
// 24. The two Keeps rows read the angle their setter does not take, which shows that writing the
// sun's rotation leaves the other angle alone.
struct FSetterCase
{
    // Becomes the last part of the test's name, so gtest needs it to be unique in the table and
    // made of letters, digits and underscores.
    const char* Label;
    // Holds a pointer to a member function; std::function calls it with the controller as the
    // object and the float as the argument.
    std::function<void(FController&, float)> Apply;
    float Input;
    std::function<float(const FController&)> Member;
    // The value after rounding and limiting. Azimuth 359.6 must be rounded to 360 before it is
    // wrapped to 0; wrapping first would leave a stored 360.
    float ExpectedMember;
    // What the engine object holds afterwards.
    std::function<double(const FController&)> Engine;
    // Percentages become factors, alone for the grade (170 is limited to 160 and gives 1.6) or
    // times the fixture's base for the lights (8 * 12.5 / 100 = 1). Tint is divided by 100, and
    // temperature amounts of -100 and 100 give 2000 and 11000.
    double ExpectedEngine;
};

// On the named fixture: sun base intensity 8, sky light base intensity 2.
const FSetterCase SetterCases[] = {
    {"SunIntensity", &FController::SetSunIntensityPercent, 150.0f, [](auto& C) { return C.SunIntensityPercent; }, 150.0f,
     [](auto& C) { return SunLight(C).Intensity; }, 12.0},
    {"SunIntensityAbove", &FController::SetSunIntensityPercent, 400.0f, [](auto& C) { return C.SunIntensityPercent; }, 300.0f,
     [](auto& C) { return SunLight(C).Intensity; }, 24.0},
    {"SunIntensityNotRounded", &FController::SetSunIntensityPercent, 12.5f, [](auto& C) { return C.SunIntensityPercent; }, 12.5f,
     [](auto& C) { return SunLight(C).Intensity; }, 1.0},
    {"SunIntensityBelow", &FController::SetSunIntensityPercent, -5.0f, [](auto& C) { return C.SunIntensityPercent; }, 0.0f,
     [](auto& C) { return SunLight(C).Intensity; }, 0.0},
    // Upper bound first: NaN ends on the upper bound instead of spreading.
    {"SunIntensityNaN", &FController::SetSunIntensityPercent, std::numeric_limits<float>::quiet_NaN(), [](auto& C) { return C.SunIntensityPercent; },
     300.0f, [](auto& C) { return SunLight(C).Intensity; }, 24.0},
    {"ElevationAbove", &FController::SetSunElevationDegrees, 95.4f, [](auto& C) { return C.SunElevationDegrees; }, 89.0f,
     SunPitch, -89.0},
    {"ElevationBelow", &FController::SetSunElevationDegrees, -7.0f, [](auto& C) { return C.SunElevationDegrees; }, -5.0f,
     SunPitch, 5.0},
    {"ElevationRoundsHalfUp", &FController::SetSunElevationDegrees, 12.5f, [](auto& C) { return C.SunElevationDegrees; }, 13.0f,
     SunPitch, -13.0},
    {"ElevationKeepsAzimuth", &FController::SetSunElevationDegrees, 20.0f, [](auto& C) { return C.SunAzimuthDegrees; }, 300.0f,
     SunYaw, 300.0},
    {"AzimuthNegative", &FController::SetSunAzimuthDegrees, -30.0f, [](auto& C) { return C.SunAzimuthDegrees; }, 330.0f,
     SunYaw, 330.0},
    {"AzimuthRoundsToFullTurn", &FController::SetSunAzimuthDegrees, 359.6f, [](auto& C) { return C.SunAzimuthDegrees; }, 0.0f,
     SunYaw, 0.0},
    {"AzimuthTwoTurns", &FController::SetSunAzimuthDegrees, 720.0f, [](auto& C) { return C.SunAzimuthDegrees; }, 0.0f,
     SunYaw, 0.0},
    {"AzimuthKeepsElevation", &FController::SetSunAzimuthDegrees, 90.0f, [](auto& C) { return C.SunElevationDegrees; }, 30.0f,
     SunPitch, -30.0},
    {"ShadowRoundsUp", &FController::SetShadowSourceAngleDegrees, 0.5f, [](auto& C) { return C.ShadowSourceAngleDegrees; }, 1.0f,
     [](auto& C) { return SunLight(C).LightSourceAngle; }, 1.0},
    {"ShadowRoundsDown", &FController::SetShadowSourceAngleDegrees, 0.4f, [](auto& C) { return C.ShadowSourceAngleDegrees; }, 0.0f,
     [](auto& C) { return SunLight(C).LightSourceAngle; }, 0.0},
    {"ShadowAbove", &FController::SetShadowSourceAngleDegrees, 75.0f, [](auto& C) { return C.ShadowSourceAngleDegrees; }, 60.0f,
     [](auto& C) { return SunLight(C).LightSourceAngle; }, 60.0},
    {"SkyIntensity", &FController::SetSkyIntensityPercent, 50.0f, [](auto& C) { return C.SkyIntensityPercent; }, 50.0f,
     [](auto& C) { return C.MainSkyLight->GetLightComponent()->Intensity; }, 1.0},
    {"SkyIntensityAbove", &FController::SetSkyIntensityPercent, 250.0f, [](auto& C) { return C.SkyIntensityPercent; }, 200.0f,
     [](auto& C) { return C.MainSkyLight->GetLightComponent()->Intensity; }, 4.0},
    {"SkyTemperatureBelow", &FController::SetSkyTemperatureKelvin, 1000.0f, [](auto& C) { return C.SkyTemperatureKelvin; }, 1500.0f,
     AtmosphereRed, TintedRed(1500.0f)},
    {"SkyTemperatureAbove", &FController::SetSkyTemperatureKelvin, 20000.0f, [](auto& C) { return C.SkyTemperatureKelvin; }, 15000.0f,
     AtmosphereRed, TintedRed(15000.0f)},
    {"SaturationAbove", &FController::SetPostSaturationPercent, 250.0f, [](auto& C) { return C.PostSaturationPercent; }, 200.0f,
     [](auto& C) { return Grade(C).ColorSaturation.Y; }, 2.0},
    {"SaturationBelow", &FController::SetPostSaturationPercent, -3.0f, [](auto& C) { return C.PostSaturationPercent; }, 0.0f,
     [](auto& C) { return Grade(C).ColorSaturation.Z; }, 0.0},
    {"ContrastBelow", &FController::SetPostContrastPercent, 10.0f, [](auto& C) { return C.PostContrastPercent; }, 50.0f,
     [](auto& C) { return Grade(C).ColorContrast.X; }, 0.5},
    {"ContrastAbove", &FController::SetPostContrastPercent, 300.0f, [](auto& C) { return C.PostContrastPercent; }, 200.0f,
     [](auto& C) { return Grade(C).ColorContrast.Z; }, 2.0},
    {"GammaAbove", &FController::SetPostGammaPercent, 170.0f, [](auto& C) { return C.PostGammaPercent; }, 160.0f,
     [](auto& C) { return Grade(C).ColorGamma.X; }, 1.6},
    {"GammaBelow", &FController::SetPostGammaPercent, 20.0f, [](auto& C) { return C.PostGammaPercent; }, 50.0f,
     [](auto& C) { return Grade(C).ColorGamma.Y; }, 0.5},
    {"TemperatureCold", &FController::SetPostTemperatureAmount, -100.0f, [](auto& C) { return C.PostTemperatureAmount; }, -100.0f,
     [](auto& C) { return Grade(C).WhiteTemp; }, 2000.0},
    {"TemperatureWarm", &FController::SetPostTemperatureAmount, 100.0f, [](auto& C) { return C.PostTemperatureAmount; }, 100.0f,
     [](auto& C) { return Grade(C).WhiteTemp; }, 11000.0},
    {"TemperatureAbove", &FController::SetPostTemperatureAmount, 150.0f, [](auto& C) { return C.PostTemperatureAmount; }, 100.0f,
     [](auto& C) { return Grade(C).WhiteTemp; }, 11000.0},
    {"TintNegative", &FController::SetPostTintAmount, -8.0f, [](auto& C) { return C.PostTintAmount; }, -8.0f,
     [](auto& C) { return Grade(C).WhiteTint; }, -0.08},
    {"TintBelow", &FController::SetPostTintAmount, -140.0f, [](auto& C) { return C.PostTintAmount; }, -100.0f,
     [](auto& C) { return Grade(C).WhiteTint; }, -1.0},
};

// Holds no state: the level is built inside the test body. The plain TESTs further down share the
// suite name but do not derive from this class.
class LightingSetterTests : public testing::TestWithParam<FSetterCase>
{
};

TEST_P(LightingSetterTests, ClampsStoresAndWritesTheEngineObject)
{
    const FSetterCase& Case = GetParam();
    // A new level for each row, so the base values and the starting angles that the Keeps rows
    // expect (azimuth 300, elevation 30) are not changed by an earlier row.
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();

    Case.Apply(Controller, Case.Input);

    // Exact comparison works because the expected values have an exact float form. It would also
    // catch a stored NaN, which equals nothing.
    EXPECT_EQ(Case.Member(Controller), Case.ExpectedMember);
    // The tolerance covers values such as 1.6 and -0.08, which a float can hold only
    // approximately, and the conversion of angles through a rotation.
    EXPECT_NEAR(Case.Engine(Controller), Case.ExpectedEngine, 1e-5);
}

// The prefix puts these tests in the suite Setters/LightingSetterTests, apart from the plain
// TESTs, and the lambda replaces the row number with the label, as in SunIntensityNaN.
INSTANTIATE_TEST_SUITE_P(Setters, LightingSetterTests, testing::ValuesIn(SetterCases),
                         [](const testing::TestParamInfo<FSetterCase>& Info) { return std::string(Info.param.Label); });

// Post-process settings take effect in the engine only while their bOverride flag is on, so a
// setter that wrote just the value would change nothing on screen.
TEST(LightingSetterTests, PostProcessSettersTurnTheirOverridesOn)
{
    FEnvironmentTestLevel Level("EnvironmentUnnamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    // A reference to the live settings, so the checks after the setter calls see what those calls
    // wrote.
    const FPostProcessSettings& Settings = Controller.MainPostProcessVolume->Settings;
    // Without this precondition the later checks could pass on flags the level had already turned
    // on.
    ASSERT_FALSE(Settings.bOverride_ColorSaturation || Settings.bOverride_ColorContrast || Settings.bOverride_ColorGamma);

    Controller.SetPostSaturationPercent(120.0f);
    Controller.SetPostContrastPercent(110.0f);
    Controller.SetPostGammaPercent(90.0f);
    // Zero is a chosen value as well: the setter still has to turn the override on.
    Controller.SetPostTemperatureAmount(0.0f);
    Controller.SetPostTintAmount(0.0f);

    EXPECT_TRUE(Settings.bOverride_ColorSaturation);
    EXPECT_TRUE(Settings.bOverride_ColorContrast);
    EXPECT_TRUE(Settings.bOverride_ColorGamma);
    EXPECT_TRUE(Settings.bOverride_WhiteTemp);
    EXPECT_TRUE(Settings.bOverride_WhiteTint);
    // The grade is uniform over the channels and leaves the overall multiplier at one.
    EXPECT_NEAR(Settings.ColorSaturation.X, 1.2, 1e-6);
    // 120 percent gives 1.2 on the last channel as on the first.
    EXPECT_NEAR(Settings.ColorSaturation.Z, 1.2, 1e-6);
    // W multiplies the three channels, so writing 1.2 here too would apply the percentage twice.
    EXPECT_EQ(Settings.ColorSaturation.W, 1.0);
    EXPECT_EQ(Settings.ColorContrast.W, 1.0);
}

// The switch changes the controller's flag and two fields of the volume. Off is tested first, so
// that the step back on starts from weight 0 and shows which weight is written.
TEST(LightingSetterTests, PostProcessSwitchSetsEnabledAndWeight)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    const APostProcessVolume& Volume = *Controller.MainPostProcessVolume;

    Controller.SetPostProcessEnabled(false);
    EXPECT_FALSE(Controller.bPostProcessEnabled);
    EXPECT_FALSE(Volume.bEnabled);
    EXPECT_EQ(Volume.BlendWeight, 0.0f);

    // The level's own weight was 0.5; switching on gives the full weight.
    Controller.SetPostProcessEnabled(true);
    EXPECT_TRUE(Volume.bEnabled);
    EXPECT_EQ(Volume.BlendWeight, 1.0f);
}

TEST(LightingSetterTests, SkyTemperatureTintsTheBaseColoursWithinRange)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    const USkyAtmosphereComponent& Atmosphere = *Controller.MainSkyAtmosphere->GetComponent();
    const USkyLightComponent& SkyLight = *Controller.MainSkyLight->GetLightComponent();

    // The ends are the setter's own limits, 1500 and 15000, so no input is altered and the tint
    // for the same number is the right expectation.
    for (const float Kelvin : {1500.0f, 2700.0f, 6500.0f, 9000.0f, 15000.0f})
    {
        SCOPED_TRACE(Kelvin);
        // The calls follow one another on one controller, so each has to tint the base colours
        // again. Tinting the previous result would make the error grow from the second temperature
        // on.
        Controller.SetSkyTemperatureKelvin(Kelvin);
        const FLinearColor Tint = FLinearColor::MakeFromColorTemperature(Kelvin);
        const FLinearColor Luminance = Atmosphere.SkyLuminanceFactor;
        // Base luminance (0.5, 0.8, 1) times the tint, each channel kept within 0..1.
        EXPECT_NEAR(Luminance.R, FMath::Clamp(Tint.R * 0.5f, 0.0f, 1.0f), 1e-6f);
        // The expectation is clamped in the same way, for temperatures where tint times base goes
        // above 1.
        EXPECT_NEAR(Luminance.G, FMath::Clamp(Tint.G * 0.8f, 0.0f, 1.0f), 1e-6f);
        EXPECT_NEAR(Luminance.B, FMath::Clamp(Tint.B * 1.0f, 0.0f, 1.0f), 1e-6f);
        const FLinearColor Sky = SkyLight.GetLightColor();
        // The sky light's base colour is not repeated here, so its channels, alpha included, are
        // held to the range instead of to exact values.
        for (const float Channel : {Sky.R, Sky.G, Sky.B, Sky.A})
        {
            EXPECT_GE(Channel, 0.0f);
            EXPECT_LE(Channel, 1.0f);
        }
        // The base sky colour is orange, so the blue channel stays below the red one at any temperature.
        EXPECT_LT(Sky.B, Sky.R);
    }
}

// Compares channels with each other instead of with numbers, so it needs no knowledge of the base
// colour that EnsureRuntimeEnvironment leaves on this fixture.
TEST(LightingSetterTests, WarmAndColdTemperaturesShiftTheSkyColourApart)
{
    FEnvironmentTestLevel Level("EnvironmentEmpty");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    const USkyAtmosphereComponent& Atmosphere = *Controller.MainSkyAtmosphere->GetComponent();

    Controller.SetSkyTemperatureKelvin(2000.0f);
    // Copied by value, because the next setter call overwrites the component's factor; a reference
    // would compare the cold colour with itself.
    const FLinearColor Warm = Atmosphere.SkyLuminanceFactor;
    Controller.SetSkyTemperatureKelvin(12000.0f);
    const FLinearColor Cold = Atmosphere.SkyLuminanceFactor;

    EXPECT_GT(Warm.R, Warm.B);
    EXPECT_GT(Cold.B, Cold.R);
}

TEST(LightingSetterTests, WithoutASkyLightSkySettersOnlyStore)
{
    FEnvironmentTestLevel Level("EnvironmentUnnamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    // The test means something only if EnsureRuntimeEnvironment has left the controller without a
    // sky light.
    ASSERT_EQ(Controller.MainSkyLight.Get(), nullptr);
    // Taken before the setter call, to show afterwards that the sky percentage did not land on the
    // sun.
    const float SunIntensity = Controller.MainDirectionalLight->GetComponent()->Intensity;

    // Inside the 0 to 200 range, so the stored value must equal the input.
    Controller.SetSkyIntensityPercent(150.0f);

    EXPECT_EQ(Controller.SkyIntensityPercent, 150.0f);
    EXPECT_EQ(Controller.MainSkyLight.Get(), nullptr);
    EXPECT_EQ(Controller.MainDirectionalLight->GetComponent()->Intensity, SunIntensity);
    // Counts in the world as well, which would reveal a sky light that was spawned but not
    // assigned to the controller.
    EXPECT_EQ(Level.GetWorld()->GetAllActorsOfClass<ASkyLight>().Num(), 0);
}

} // namespace
