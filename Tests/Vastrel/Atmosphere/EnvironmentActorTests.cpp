// Finding and spawning the environment actors, and the base values taken from them once.

#include "EnvironmentTestLevel.h"

#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyLight.h"

namespace
{
FString NameOf(const AActor* Actor)
{
    // Turns an empty reference into the same "(none)" the case tables use, so a missing actor can
    // be compared like a name.
    return Actor ? Actor->GetName() : FString("(none)");
}

// One level and the actors expected after a single EnsureRuntimeEnvironment call. Sun, Atmosphere
// and Volume are compared as prefixes, because a spawned actor may carry a suffix; SkyLight must
// match exactly.
struct FFindCase
{
    const char* Fixture;
    // Names of the actors the controller ends up with; "(none)" for an empty reference. A spawned fallback
    // actor is named by its requested name.
    const char* Sun;
    const char* SkyLight;
    const char* Atmosphere;
    const char* Volume;
};

// Holds no state of its own; it only binds the case type to the parameterised test.
class EnvironmentFindTests : public testing::TestWithParam<FFindCase>
{
};

TEST_P(EnvironmentFindTests, KeepsTheNamedActorElseTheLastElseASpawnedFallback)
{
    const FFindCase& Case = GetParam();
    FEnvironmentTestLevel Level(Case.Fixture);
    ACorvanePlayerController& Controller = Level.Controller();

    Controller.EnsureRuntimeEnvironment();

    // A fallback may not take the name of a live actor, so it gets the requested name with a suffix.
    EXPECT_TRUE(NameOf(Controller.MainDirectionalLight.Get()).StartsWith(Case.Sun)) << NameOf(Controller.MainDirectionalLight.Get()).ToUtf8();
    // No fallback is expected for the sky light: the levels without one must leave the reference
    // empty, so the whole name is compared.
    EXPECT_EQ(NameOf(Controller.MainSkyLight.Get()), FString(Case.SkyLight));
    EXPECT_TRUE(NameOf(Controller.MainSkyAtmosphere.Get()).StartsWith(Case.Atmosphere)) << NameOf(Controller.MainSkyAtmosphere.Get()).ToUtf8();
    EXPECT_TRUE(NameOf(Controller.MainPostProcessVolume.Get()).StartsWith(Case.Volume)) << NameOf(Controller.MainPostProcessVolume.Get()).ToUtf8();
    EXPECT_TRUE(Controller.bEnvironmentBaseCaptured);
}

// The middle level mixes both outcomes: its sun and volume come from the level, while the
// atmosphere has to be spawned. In the empty level all but the sky light are spawned.
INSTANTIATE_TEST_SUITE_P(Levels, EnvironmentFindTests,
                         testing::Values(FFindCase{"EnvironmentNamed", "DirectionalLight_0", "SkyLight_0", "SkyAtmosphere_0", "PostProcessVolume_0"},
                                         FFindCase{"EnvironmentUnnamed", "Sun_B", "(none)", "Corvane_RuntimeEnvironmentAtmosphere", "Grade_B"},
                                         FFindCase{"EnvironmentEmpty", "Corvane_RuntimeEnvironmentSun", "(none)", "Corvane_RuntimeEnvironmentAtmosphere",
                                                   "Corvane_ClearBright_PostProcess"}));

TEST(EnvironmentFallbackTests, SpawnedActorsCarryTheirTagsAndNeverReplaceALiveActorOfTheirName)
{
    FEnvironmentTestLevel Level("EnvironmentEmpty");
    // Actors already holding the fallback names are fetched before the call, so the checks below
    // can tell whether spawning destroyed or renamed them.
    AActor* NameHolderSun = Level.FindActor("Corvane_RuntimeEnvironmentSun");
    AActor* NameHolderVolume = Level.FindActor("Corvane_ClearBright_PostProcess");
    ACorvanePlayerController& Controller = Level.Controller();

    Controller.EnsureRuntimeEnvironment();

    ADirectionalLight* Sun = Controller.MainDirectionalLight.Get();
    ASkyAtmosphere* Atmosphere = Controller.MainSkyAtmosphere.Get();
    // These stop the test before the pointers are dereferenced below.
    ASSERT_NE(Sun, nullptr);
    ASSERT_NE(Atmosphere, nullptr);
    ASSERT_NE(Controller.MainPostProcessVolume.Get(), nullptr);
    EXPECT_TRUE(IsValid(NameHolderSun));
    EXPECT_TRUE(IsValid(NameHolderVolume));
    EXPECT_EQ(NameHolderSun->GetName(), FString("Corvane_RuntimeEnvironmentSun"));
    // The requested name is taken here, so the spawned volume must end up with a different one.
    // The later test that destroys a volume shows the other side: with the name free, it is used
    // unchanged.
    EXPECT_NE(NameOf(Controller.MainPostProcessVolume.Get()), FString("Corvane_ClearBright_PostProcess"));

    EXPECT_TRUE(Sun->ActorHasTag(FName("CorvaneFallbackEnvironmentSun")));
    EXPECT_TRUE(Atmosphere->ActorHasTag(FName("CorvaneFallbackEnvironmentAtmosphere")));
    // The count catches a second tag, which the check for the expected tag alone would let
    // through.
    EXPECT_EQ(Atmosphere->Tags.Num(), 1);
    // Elevation is the negated pitch: a pitch of -48 is read back as 48 degrees, and the yaw of 42
    // as the azimuth, which are the values the empty level's row expects in the base value test.
    EXPECT_NEAR(Sun->GetActorRotation().Pitch, -48.0, 1e-4);
    EXPECT_NEAR(Sun->GetActorRotation().Yaw, 42.0, 1e-4);
    const UDirectionalLightComponent* Light = Sun->GetComponent();
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->Intensity, 0.0f);
    EXPECT_TRUE(Light->IsMovable());
    EXPECT_TRUE(Light->bAtmosphereSunLight);
    EXPECT_EQ(Light->AtmosphereSunLightIndex, 0);

    // The fallback sun stays dark until raised; its 100 % is pi.
    EXPECT_EQ(Controller.SunIntensityPercent, 0.0f);
    // The base cannot be the light's own intensity, which is 0 here, since any percentage of 0
    // would stay dark. With a base of 3.1415927, 100 % sets the light to 3.1415927.
    EXPECT_FLOAT_EQ(Controller.BaseSunIntensity, 3.1415927f);
    Controller.SetSunIntensityPercent(100.0f);
    EXPECT_FLOAT_EQ(Light->Intensity, 3.1415927f);
}

// One level and the values the controller should hold after capture. Rows fill the fields by
// position, and many neighbours share a type, so swapping two fields, or two values in a row,
// still compiles. A new field needs a value at the same place in every row.
struct FBaseCase
{
    const char* Fixture;
    // The level volume given uniform grade vectors before the capture (null for none), and their values.
    const char* GradedVolume;
    // The three stored values are used only when GradedVolume is set. They are factors, while the
    // expected percentages are a hundred times as large: 0.8 becomes 80 and 1.1 becomes 110.
    double StoredSaturation;
    double StoredContrast;
    double StoredGamma;
    float BaseSunIntensity;
    float SunIntensityPercent;
    float SunElevationDegrees;
    float SunAzimuthDegrees;
    float ShadowSourceAngleDegrees;
    float BaseSkyLightIntensity;
    FLinearColor BaseSkyLightColor;
    FLinearColor BaseAtmosphereLuminance;
    bool bPostProcessEnabled;
    float PostSaturationPercent;
    float PostContrastPercent;
    float PostGammaPercent;
    float PostTemperatureAmount;
    float PostTintAmount;
};

class EnvironmentBaseTests : public testing::TestWithParam<FBaseCase>
{
};

// Compares channel by channel, alpha included, so a failure names the channel that is off.
void ExpectColorNear(const FLinearColor& Actual, const FLinearColor& Expected)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-5f);
    EXPECT_NEAR(Actual.G, Expected.G, 1e-5f);
    EXPECT_NEAR(Actual.B, Expected.B, 1e-5f);
    EXPECT_NEAR(Actual.A, Expected.A, 1e-5f);
}

TEST_P(EnvironmentBaseTests, BaseValuesComeFromTheLevelOrKeepTheirDefaults)
{
    const FBaseCase& Case = GetParam();
    FEnvironmentTestLevel Level(Case.Fixture);
    // The grade has to be written before EnsureRuntimeEnvironment, because the base is captured
    // once and a later change to the volume would not be read.
    if (Case.GradedVolume) Level.SetGrade(Case.GradedVolume, Case.StoredSaturation, Case.StoredContrast, Case.StoredGamma);
    ACorvanePlayerController& Controller = Level.Controller();

    Controller.EnsureRuntimeEnvironment();

    EXPECT_FLOAT_EQ(Controller.BaseSunIntensity, Case.BaseSunIntensity);
    EXPECT_FLOAT_EQ(Controller.SunIntensityPercent, Case.SunIntensityPercent);
    // The angles get a wider tolerance than the other values because they are read through the
    // light's rotation.
    EXPECT_NEAR(Controller.SunElevationDegrees, Case.SunElevationDegrees, 1e-3f);
    EXPECT_NEAR(Controller.SunAzimuthDegrees, Case.SunAzimuthDegrees, 1e-3f);
    EXPECT_FLOAT_EQ(Controller.ShadowSourceAngleDegrees, Case.ShadowSourceAngleDegrees);
    EXPECT_FLOAT_EQ(Controller.BaseSkyLightIntensity, Case.BaseSkyLightIntensity);
    ExpectColorNear(Controller.BaseSkyLightColor, Case.BaseSkyLightColor);
    ExpectColorNear(Controller.BaseAtmosphereLuminance, Case.BaseAtmosphereLuminance);
    EXPECT_EQ(Controller.bPostProcessEnabled, Case.bPostProcessEnabled);
    EXPECT_NEAR(Controller.PostSaturationPercent, Case.PostSaturationPercent, 1e-4f);
    EXPECT_NEAR(Controller.PostContrastPercent, Case.PostContrastPercent, 1e-4f);
    EXPECT_NEAR(Controller.PostGammaPercent, Case.PostGammaPercent, 1e-4f);
    EXPECT_NEAR(Controller.PostTemperatureAmount, Case.PostTemperatureAmount, 1e-4f);
    EXPECT_NEAR(Controller.PostTintAmount, Case.PostTintAmount, 1e-4f);
    // The temperature and sky percent are never read from the level.
    EXPECT_EQ(Controller.SkyIntensityPercent, 100.0f);
    EXPECT_EQ(Controller.SkyTemperatureKelvin, 6500.0f);
}

// The expected sky light colour and atmosphere luminance in the levels that have no sky light and
// only a spawned atmosphere.
const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

// Named: an override that is off counts as 100 % whatever is stored (contrast 1.5); 7400 K is +20. Unnamed: the
// last volume has no weight, so it counts as off; no grade override is on; its white balance and tint clamp to
// -100. Empty: a fallback sun at 0 %.
INSTANTIATE_TEST_SUITE_P(Levels, EnvironmentBaseTests,
                         testing::Values(FBaseCase{"EnvironmentNamed", "PostProcessVolume_0", 0.8, 1.5, 1.1, 8.0f, 100.0f, 30.0f, 300.0f, 2.5f, 2.0f,
                                                   FLinearColor(FColor(255, 128, 64, 255)), FLinearColor(0.5f, 0.8f, 1.0f, 1.0f), true, 80.0f,
                                                   100.0f, 110.0f, 20.0f, 5.0f},
                                         FBaseCase{"EnvironmentUnnamed", "Grade_B", 0.2, 0.2, 0.2, 6.0f, 100.0f, 70.0f, 200.0f, 0.5357f, 1.0f, White, White, false,
                                                   100.0f, 100.0f, 100.0f, -100.0f, -100.0f},
                                         FBaseCase{"EnvironmentEmpty", nullptr, 0.0, 0.0, 0.0, 3.1415927f, 0.0f, 48.0f, 42.0f, 0.5357f, 1.0f, White, White, true,
                                                   100.0f, 100.0f, 100.0f, 0.0f, 0.0f}));

// Changes the light, the volume and a setting between two calls, so each check below would fail if
// the second call captured again.
TEST(EnvironmentBaseTests, LaterCallsFillOnlyEmptyReferencesAndNeverRetakeTheBase)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    ACorvanePlayerController& Controller = Level.Controller();
    Controller.EnsureRuntimeEnvironment();
    ADirectionalLight* Sun = Controller.MainDirectionalLight.Get();
    // Differs from both the level's value and the 100 % a spawned volume gives in the empty level,
    // so a second capture would show.
    Controller.SetPostSaturationPercent(60.0f);

    // Written on the component, past the controller, so a second capture would read 99 instead of
    // the 8 taken first.
    Sun->GetComponent()->SetIntensity(99.0f);
    // Destroying the volume empties one reference while the sun's stays filled; the next call must
    // replace only the volume.
    Controller.MainPostProcessVolume->Destroy();
    Controller.EnsureRuntimeEnvironment();

    EXPECT_EQ(Controller.MainDirectionalLight.Get(), Sun);
    EXPECT_FLOAT_EQ(Controller.BaseSunIntensity, 8.0f);
    // The first volume was PostProcessVolume_0, so the fallback name is free and is expected
    // without a suffix.
    EXPECT_EQ(NameOf(Controller.MainPostProcessVolume.Get()), FString("Corvane_ClearBright_PostProcess"));
    EXPECT_EQ(Controller.PostSaturationPercent, 60.0f);
}

TEST(EnvironmentBaseTests, WithoutAWorldNothingIsFoundAndSettersOnlyStore)
{
    // Created directly as an object instead of being spawned into a level, so the controller has
    // no world to search or spawn in.
    ACorvanePlayerController* Controller = NewObject<ACorvanePlayerController>();

    Controller->EnsureRuntimeEnvironment();
    // The setter clamps even without a light to apply the value to: 95.4 is stored as 89. The 150
    // % below is within its range and is stored as given.
    Controller->SetSunElevationDegrees(95.4f);
    Controller->SetSkyIntensityPercent(150.0f);

    // The flag must stay false, or a later call in a real world would skip the capture and keep
    // the defaults.
    EXPECT_FALSE(Controller->bEnvironmentBaseCaptured);
    EXPECT_EQ(Controller->MainDirectionalLight.Get(), nullptr);
    EXPECT_EQ(Controller->MainPostProcessVolume.Get(), nullptr);
    EXPECT_EQ(Controller->SunElevationDegrees, 89.0f);
    EXPECT_EQ(Controller->SkyIntensityPercent, 150.0f);
    // No level owns this controller, so the test itself marks it for the garbage collector.
    Controller->MarkAsGarbage();
}
} // namespace
