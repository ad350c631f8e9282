// The time-of-day and season presets, and the start look.

#include "EnvironmentTestLevel.h"

#include "Core/ConsoleVariables.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/PostProcessVolume.h"
#include "World/SkyLight.h"
#include "World/SkyLightComponent.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace
{
using FController = ACorvanePlayerController;

// What one time-of-day preset must produce. A row's place in TimeRows is the index given to
// SetTimePreset, so the table's order matters.
struct FTimeRow
{
    // The sun's pitch is this value negated: 62 gives -62, a light from above, and Night's -5
    // gives +5, a sun below the horizon.
    float Elevation;
    float Azimuth;
    // Percent of the sun's own intensity in the level, not of its current one: 105 on a base of 8
    // is 8.4.
    float SunPercent;
    float SkyPercent;
    float ExposureBias;
    // A slider amount, not Kelvin. The volume's WhiteTemp is amount * 45 + 6500, so -22 becomes
    // 5510 and 20 becomes 7400.
    float PostTemperature;
};

// What one season preset must produce, indexed like FTimeRow. No field appears in both rows, so a
// time and a season can be checked independently in every pairing.
struct FSeasonRow
{
    float Kelvin;
    float Saturation;
    // Reaches the volume's WhiteTint divided by 100: -8 becomes -0.08.
    float Tint;
};

// Morning, Day, Sunset, Night.
const FTimeRow TimeRows[] = {
    {13.0f, 78.0f, 105.0f, 85.0f, 0.48f, -22.0f},
    {62.0f, 185.0f, 145.0f, 120.0f, 0.8f, 0.0f},
    {9.0f, 265.0f, 105.0f, 70.0f, 0.35f, -35.0f},
    {-5.0f, 315.0f, 10.0f, 38.0f, -0.18f, 20.0f},
};
// Spring, Summer, Autumn, Winter.
const FSeasonRow SeasonRows[] = {
    {6900.0f, 119.0f, 8.0f},
    {6500.0f, 130.0f, 0.0f},
    {4800.0f, 115.0f, 10.0f},
    {9000.0f, 91.0f, -8.0f},
};
// Index of the last row of TimeRows. This time has its own contrast, gamma and bloom, which the
// row does not hold, so the constant must move with the row if the table is reordered.
constexpr int32 Night = 3;

// Brings an actor's yaw into 0 up to 360 so it can be compared with an azimuth: a yaw of -45
// becomes 315. Adding one turn is enough only for yaws from -360 up, because fmod keeps the sign
// of a negative number.
double WrappedYaw(const AActor& Actor)
{
    const double Yaw = std::fmod(Actor.GetActorRotation().Yaw + 360.0, 360.0);
    // Rounding can leave a yaw just short of a full turn: -0.00001 wraps to 359.99999, which is
    // meant as 0.
    return Yaw > 359.9999 ? 0.0 : Yaw;
}

// The parameter is the pair of time index and season index, in that order.
class LightingPresetTableTests : public testing::TestWithParam<std::tuple<int32, int32>>
{
};

// Applies a season and then a time, and follows the result through three layers: the controller's
// stored values, the two lights, and the post-process volume.
TEST_P(LightingPresetTableTests, EveryPairSetsTheWholeLook)
{
    const auto [Time, Season] = GetParam();
    const FTimeRow& T = TimeRows[Time];
    const FSeasonRow& S = SeasonRows[Season];
    const bool bNight = Time == Night;
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    // Read after the environment is set up, so captures requested by the set-up itself are not
    // counted as the presets' work.
    const uint32 CapturesBefore = Controller.MainSkyLight->GetLightComponent()->GetCaptureRequestCount();

    // With the time still custom, this call already applies Day. The time set next must therefore
    // replace Day's values completely while keeping the season.
    Controller.SetSeasonPreset(Season);
    Controller.SetTimePreset(Time);

    EXPECT_EQ(Controller.TimePreset, Time);
    EXPECT_EQ(Controller.SeasonPreset, Season);
    EXPECT_EQ(Controller.SunElevationDegrees, T.Elevation);
    EXPECT_EQ(Controller.SunAzimuthDegrees, T.Azimuth);
    EXPECT_EQ(Controller.SunIntensityPercent, T.SunPercent);
    EXPECT_EQ(Controller.SkyIntensityPercent, T.SkyPercent);
    EXPECT_EQ(Controller.SkyTemperatureKelvin, S.Kelvin);
    EXPECT_TRUE(Controller.bPostProcessEnabled);
    EXPECT_EQ(Controller.PostSaturationPercent, S.Saturation);
    // Contrast and gamma follow the time alone; no season changes them.
    EXPECT_EQ(Controller.PostContrastPercent, bNight ? 112.0f : 100.0f);
    EXPECT_EQ(Controller.PostGammaPercent, bNight ? 92.0f : 105.0f);
    EXPECT_EQ(Controller.PostTemperatureAmount, T.PostTemperature);
    EXPECT_EQ(Controller.PostTintAmount, S.Tint);

    const ADirectionalLight& Sun = *Controller.MainDirectionalLight;
    const UDirectionalLightComponent& SunLight = *Sun.GetComponent();
    EXPECT_NEAR(Sun.GetActorRotation().Pitch, -T.Elevation, 1e-4);
    EXPECT_NEAR(WrappedYaw(Sun), T.Azimuth, 1e-4);
    // The level's sun has intensity 8. Day was applied first and left 11.6, so Night's 10 % must
    // give 0.8; scaling the current intensity instead would give 1.16.
    EXPECT_FLOAT_EQ(SunLight.Intensity, 8.0f * T.SunPercent * 0.01f);
    // The level's sun was static and not the atmosphere's sun.
    EXPECT_TRUE(SunLight.IsMovable());
    EXPECT_TRUE(SunLight.bAtmosphereSunLight);
    EXPECT_EQ(SunLight.AtmosphereSunLightIndex, 0);

    const USkyLightComponent& SkyLight = *Controller.MainSkyLight->GetLightComponent();
    // The same rule on the sky light's base of 2: Night's 38 % gives 0.76, whatever Day left
    // before it.
    EXPECT_FLOAT_EQ(SkyLight.Intensity, 2.0f * T.SkyPercent * 0.01f);
    EXPECT_TRUE(SkyLight.IsMovable());
    EXPECT_GT(SkyLight.GetCaptureRequestCount(), CapturesBefore);

    const APostProcessVolume& Volume = *Controller.MainPostProcessVolume;
    const FPostProcessSettings& Settings = Volume.Settings;
    EXPECT_TRUE(Volume.bEnabled);
    EXPECT_EQ(Volume.BlendWeight, 1.0f);
    EXPECT_NEAR(Settings.ColorSaturation.X, S.Saturation * 0.01, 1e-6);
    EXPECT_NEAR(Settings.ColorContrast.X, bNight ? 1.12 : 1.0, 1e-6);
    EXPECT_NEAR(Settings.ColorGamma.X, bNight ? 0.92 : 1.05, 1e-6);
    EXPECT_FLOAT_EQ(Settings.WhiteTemp, T.PostTemperature * 45.0f + 6500.0f);
    EXPECT_NEAR(Settings.WhiteTint, S.Tint * 0.01f, 1e-6f);
    // A post-process value only takes effect when its override flag is set, so the flags are
    // checked along with the numbers.
    EXPECT_TRUE(Settings.bOverride_AutoExposureBias);
    EXPECT_TRUE(Settings.bOverride_BloomIntensity);
    EXPECT_FLOAT_EQ(Settings.AutoExposureBias, T.ExposureBias);
    EXPECT_FLOAT_EQ(Settings.BloomIntensity, bNight ? 0.5f : 0.3f);
}

// Range leaves out its end, so this runs indices 0 to 3 on both sides, 16 pairs. The ends must
// match the table sizes: a larger one would read past the rows.
INSTANTIATE_TEST_SUITE_P(TimeBySeason, LightingPresetTableTests, testing::Combine(testing::Range(0, 4), testing::Range(0, 4)));

// One call, or a short run of calls, made on a level whose look is still custom, with the presets
// expected afterwards.
struct FPresetStep
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Label;
    std::function<void(FController&)> Call;
    // -1 stands for custom, here and in ExpectedSeason.
    int32 ExpectedTime;
    int32 ExpectedSeason;
    // Whether the lighting changed from the level's own (elevation 30).
    bool bApplied;
};

class LightingPresetStepTests : public testing::TestWithParam<FPresetStep>
{
};

TEST_P(LightingPresetStepTests, OneCallFromTheLevelsOwnLook)
{
    const FPresetStep& Step = GetParam();
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();

    Step.Call(Controller);

    EXPECT_EQ(Controller.TimePreset, Step.ExpectedTime);
    EXPECT_EQ(Controller.SeasonPreset, Step.ExpectedSeason);
    // Elevation can serve as the sign of a change because no time preset uses 30: the rows hold
    // 13, 62, 9 and -5.
    EXPECT_EQ(Controller.SunElevationDegrees != 30.0f, Step.bApplied);
}

// Valid indices are 0 to 3, so -1 and 4 test both edges. In the last step time 0 brings Summer
// (1), then season 9 and time -2 are ignored, which leaves 0 and 1.
const FPresetStep PresetSteps[] = {
    {"TimeWithCustomSeasonTakesSummer", [](FController& C) { C.SetTimePreset(2); }, 2, 1, true},
    {"SeasonWithCustomTimeTakesDay", [](FController& C) { C.SetSeasonPreset(3); }, 1, 3, true},
    {"TimeAboveRangeIgnored", [](FController& C) { C.SetTimePreset(4); }, -1, -1, false},
    {"TimeNegativeIgnored", [](FController& C) { C.SetTimePreset(-1); }, -1, -1, false},
    {"SeasonNegativeIgnored", [](FController& C) { C.SetSeasonPreset(-1); }, -1, -1, false},
    {"SeasonAboveRangeIgnored", [](FController& C) { C.SetSeasonPreset(4); }, -1, -1, false},
    {"ApplyWhileCustomDoesNothing", [](FController& C) { C.ApplyTimeAndSeasonPresets(); }, -1, -1, false},
    {"IgnoredIndexKeepsThePair", [](FController& C) { C.SetTimePreset(0); C.SetSeasonPreset(9); C.SetTimePreset(-2); }, 0, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Steps, LightingPresetStepTests, testing::ValuesIn(PresetSteps),
                         [](const testing::TestParamInfo<FPresetStep>& Info) { return std::string(Info.param.Label); });

struct FCustomCase
{
    const char* Label;
    std::function<void(FController&)> Set;
};

// Eight of these pass exactly what Morning with Spring has already set, such as 85 for the sky or
// 119 for saturation, so a setter that returned early on an unchanged value would fail. Keep them
// equal to the first row of each table.
const FCustomCase CustomCases[] = {
    {"SunIntensity", [](FController& C) { C.SetSunIntensityPercent(50.0f); }},
    {"SunElevation", [](FController& C) { C.SetSunElevationDegrees(20.0f); }},
    {"SunAzimuth", [](FController& C) { C.SetSunAzimuthDegrees(20.0f); }},
    {"ShadowSourceAngle", [](FController& C) { C.SetShadowSourceAngleDegrees(3.0f); }},
    {"SkyIntensity", [](FController& C) { C.SetSkyIntensityPercent(85.0f); }},
    {"SkyTemperature", [](FController& C) { C.SetSkyTemperatureKelvin(6900.0f); }},
    {"PostProcessEnabled", [](FController& C) { C.SetPostProcessEnabled(true); }},
    {"PostSaturation", [](FController& C) { C.SetPostSaturationPercent(119.0f); }},
    {"PostContrast", [](FController& C) { C.SetPostContrastPercent(100.0f); }},
    {"PostGamma", [](FController& C) { C.SetPostGammaPercent(105.0f); }},
    {"PostTemperature", [](FController& C) { C.SetPostTemperatureAmount(-22.0f); }},
    {"PostTint", [](FController& C) { C.SetPostTintAmount(8.0f); }},
};

class LightingCustomTests : public testing::TestWithParam<FCustomCase>
{
};

// Even a value equal to the preset's own makes the look custom.
TEST_P(LightingCustomTests, AnySetterAfterAPresetMakesBothCustom)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.SetTimePreset(0);
    Controller.SetSeasonPreset(0);
    // Without this, presets that never applied would still be at -1 and the checks below would
    // pass for nothing.
    ASSERT_EQ(Controller.TimePreset, 0);

    GetParam().Set(Controller);

    EXPECT_EQ(Controller.TimePreset, -1);
    EXPECT_EQ(Controller.SeasonPreset, -1);
}

INSTANTIATE_TEST_SUITE_P(Setters, LightingCustomTests, testing::ValuesIn(CustomCases),
                         [](const testing::TestParamInfo<FCustomCase>& Info) { return std::string(Info.param.Label); });

struct FStartPresetCase
{
    // Text as it would stand on the game's command line, with commands separated by commas. Empty
    // means that no start preset is asked for.
    const char* Commands;
    int32 ExpectedTime;
    int32 ExpectedSeason;
};

class StartPresetTests : public testing::TestWithParam<FStartPresetCase>
{
};

// The console variables belong to the whole process, not to the level, so a value left behind
// would carry over into later tests.
TEST_P(StartPresetTests, TheStartVariablesPickThePresetsOnceThenReset)
{
    const FStartPresetCase& Case = GetParam();
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    // Must come before ApplyStartPresetOverride, which takes its choice from the variables.
    FConsoleManager::Get().ExecCommandsFromCommandLine(FString(Case.Commands));

    Controller.ApplyStartPresetOverride();

    EXPECT_EQ(Controller.TimePreset, Case.ExpectedTime);
    EXPECT_EQ(Controller.SeasonPreset, Case.ExpectedSeason);
    // Expected in every case, including the out-of-range 7: a value that picks nothing is cleared
    // as well.
    EXPECT_EQ(FConsoleManager::Get().FindConsoleVariable(FString("Corvane.StartTimePreset"))->GetInt(), -1);
    EXPECT_EQ(FConsoleManager::Get().FindConsoleVariable(FString("Corvane.StartSeasonPreset"))->GetInt(), -1);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, StartPresetTests,
                         testing::Values(FStartPresetCase{"-ExecCmds=\"Corvane.StartTimePreset 2, Corvane.StartSeasonPreset 3\"", 2, 3},
                                         // A time alone takes Summer; a season alone Day.
                                         FStartPresetCase{"-ExecCmds=\"Corvane.StartTimePreset 3\"", 3, 1},
                                         FStartPresetCase{"-ExecCmds=\"Corvane.StartSeasonPreset 0\"", 1, 0},
                                         FStartPresetCase{"-ExecCmds=\"Corvane.StartTimePreset 7\"", -1, -1},
                                         FStartPresetCase{"", -1, -1}));

// No EnsureRuntimeEnvironment here, so the presets have to find the level's sun themselves. The
// sky values must still be stored on the controller although no light can take them.
TEST(LightingPresetTests, PresetsWorkWithoutASkyLight)
{
    FEnvironmentTestLevel Level("EnvironmentUnnamed");
    FController& Controller = Level.Controller();

    Controller.SetSeasonPreset(3);
    Controller.SetTimePreset(3);

    EXPECT_EQ(Controller.MainSkyLight.Get(), nullptr);
    EXPECT_EQ(Controller.SkyIntensityPercent, 38.0f);
    EXPECT_EQ(Controller.SkyTemperatureKelvin, 9000.0f);
    // Night on the level's last sun (base 6, so 10 % is 0.6).
    EXPECT_FLOAT_EQ(Controller.MainDirectionalLight->GetComponent()->Intensity, 0.6f);
}

// One post-process setting after the start look. Value and Override must read the same setting,
// since a right number without its flag would have no effect.
struct FStartLookCase
{
    const char* Label;
    // Returns double so that float settings and vector components share one table; the test's
    // tolerance of 1e-6 absorbs the difference between 0.96f and 0.96.
    std::function<double(const FPostProcessSettings&)> Value;
    std::function<bool(const FPostProcessSettings&)> Override;
    double Expected;
};

// Each colour vector is sampled at a single channel, except the gain, which is also read at W: the
// look raises its colour channels to 1.04 and leaves the overall factor at 1.
const FStartLookCase StartLookCases[] = {
    {"ColorSaturation", [](auto& S) { return S.ColorSaturation.Y; }, [](auto& S) { return S.bOverride_ColorSaturation; }, 1.3},
    {"ColorContrast", [](auto& S) { return S.ColorContrast.X; }, [](auto& S) { return S.bOverride_ColorContrast; }, 0.96},
    {"ColorGamma", [](auto& S) { return S.ColorGamma.Z; }, [](auto& S) { return S.bOverride_ColorGamma; }, 1.05},
    {"ColorGain", [](auto& S) { return S.ColorGain.X; }, [](auto& S) { return S.bOverride_ColorGain; }, 1.04},
    {"ColorGainAll", [](auto& S) { return S.ColorGain.W; }, [](auto& S) { return S.bOverride_ColorGain; }, 1.0},
    {"WhiteTemp", [](auto& S) { return S.WhiteTemp; }, [](auto& S) { return S.bOverride_WhiteTemp; }, 6500.0},
    {"AutoExposureBias", [](auto& S) { return S.AutoExposureBias; }, [](auto& S) { return S.bOverride_AutoExposureBias; }, 0.8},
    {"BloomIntensity", [](auto& S) { return S.BloomIntensity; }, [](auto& S) { return S.bOverride_BloomIntensity; }, 0.3},
    {"VignetteIntensity", [](auto& S) { return S.VignetteIntensity; }, [](auto& S) { return S.bOverride_VignetteIntensity; }, 0.0},
    {"FilmGrainIntensity", [](auto& S) { return S.FilmGrainIntensity; }, [](auto& S) { return S.bOverride_FilmGrainIntensity; }, 0.0},
    {"MotionBlurAmount", [](auto& S) { return S.MotionBlurAmount; }, [](auto& S) { return S.bOverride_MotionBlurAmount; }, 0.15},
    {"Sharpen", [](auto& S) { return S.Sharpen; }, [](auto& S) { return S.bOverride_Sharpen; }, 0.35},
    {"AmbientOcclusionIntensity", [](auto& S) { return S.AmbientOcclusionIntensity; }, [](auto& S) { return S.bOverride_AmbientOcclusionIntensity; }, 0.35},
    {"IndirectLightingIntensity", [](auto& S) { return S.IndirectLightingIntensity; }, [](auto& S) { return S.bOverride_IndirectLightingIntensity; }, 1.12},
    // Not part of the start look: the level's own tint and its override stay.
    {"WhiteTintUntouched", [](auto& S) { return S.WhiteTint; }, [](auto& S) { return S.bOverride_WhiteTint; }, 0.05},
};

class StartLookTests : public testing::TestWithParam<FStartLookCase>
{
};

TEST_P(StartLookTests, SetsTheVolumesSettingWithItsOverride)
{
    const FStartLookCase& Case = GetParam();
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    // Gives the controller its volume; without one the start look does nothing, as the last test
    // shows.
    Controller.EnsureRuntimeEnvironment();

    Controller.ApplyStartupLook();

    EXPECT_NEAR(Case.Value(Controller.MainPostProcessVolume->Settings), Case.Expected, 1e-6);
    EXPECT_TRUE(Case.Override(Controller.MainPostProcessVolume->Settings));
}

INSTANTIATE_TEST_SUITE_P(Settings, StartLookTests, testing::ValuesIn(StartLookCases),
                         [](const testing::TestParamInfo<FStartLookCase>& Info) { return std::string(Info.param.Label); });

// A plain TEST: it shares the suite name but does not use the StartLookTests class, so it has no
// parameter.
TEST(StartLookTests, TheVolumeAndTheControllerValuesFollow)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    // Gives Day with Summer, so the preset checks at the end start from real indices rather than
    // from -1.
    Controller.SetTimePreset(1);

    Controller.ApplyStartupLook();

    const APostProcessVolume& Volume = *Controller.MainPostProcessVolume;
    EXPECT_TRUE(Volume.bEnabled);
    EXPECT_TRUE(Volume.bUnbound);
    EXPECT_EQ(Volume.BlendWeight, 1.0f);
    EXPECT_EQ(Volume.Priority, 100.0f);
    // The level's volume read saturation 80, gamma 110, temperature 20 and tint 5; the start look replaces them.
    EXPECT_TRUE(Controller.bPostProcessEnabled);
    EXPECT_EQ(Controller.PostSaturationPercent, 130.0f);
    // Day had left 100 here, so 96 can only come from the start look.
    EXPECT_EQ(Controller.PostContrastPercent, 96.0f);
    EXPECT_EQ(Controller.PostGammaPercent, 105.0f);
    EXPECT_EQ(Controller.PostTemperatureAmount, 0.0f);
    EXPECT_EQ(Controller.PostTintAmount, 0.0f);
    // It does not touch the presets.
    EXPECT_EQ(Controller.TimePreset, 1);
    // The public setters would have made both presets custom, so the start look must store its
    // values without going through them.
    EXPECT_EQ(Controller.SeasonPreset, 1);
}

TEST(StartLookTests, WithoutAVolumeNothingChanges)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    FController& Controller = Level.Controller();
    // Neither the start look's 130 nor any season's saturation, so finding it unchanged proves
    // that nothing was written.
    Controller.PostSaturationPercent = 42.0f;

    // Before the first EnsureRuntimeEnvironment the controller knows no volume.
    Controller.ApplyStartupLook();

    EXPECT_EQ(Controller.PostSaturationPercent, 42.0f);
    // The volume does exist in the level; still being bound shows that the start look did not go
    // looking for it. The name must match the fixture, as a null result would be dereferenced.
    EXPECT_FALSE(Level.FindActor<APostProcessVolume>("PostProcessVolume_0")->bUnbound);
}
} // namespace
