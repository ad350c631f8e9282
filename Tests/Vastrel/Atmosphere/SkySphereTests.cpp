// The sky sphere: its functions found and called by name after a preset, and what they do.

#include "EnvironmentTestLevel.h"

#include "Atmosphere/CorvaneSkySphere.h"
#include "Object/Function.h"
#include "World/Light.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMeshComponent.h"

#include <cmath>

namespace
{
double SineOfDegrees(double Degrees)
{
    return std::sin(Degrees * FMath::Pi / 180.0);
}

TEST(SkySphereTests, TheLevelsSkySphereFollowsThePresetSun)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    ACorvaneSkySphere* Sphere = Level.FindActor<ACorvaneSkySphere>("Sky_Sphere_0");
    ASSERT_NE(Sphere, nullptr) << "the sky-sphere content class derives from the native sky sphere";
    // The functions are found by name on the content class, in any letter case.
    EXPECT_NE(Sphere->FindFunction(FName("updatesundirection")), nullptr);
    EXPECT_NE(Sphere->FindFunction(FName("RefreshMaterial")), nullptr);
    Level.Controller().EnsureRuntimeEnvironment();
    Sphere->DirectionalLightActor = Level.Controller().MainDirectionalLight.Get();

    Level.Controller().SetTimePreset(2);

    // Sunset: elevation 9; the light travels along yaw 265, so the sun stands the other way.
    EXPECT_NEAR(Sphere->SunHeight, SineOfDegrees(9.0), 1e-5);
    EXPECT_NEAR(Sphere->SunDirection.X, -std::cos(9.0 * FMath::Pi / 180.0) * std::cos(265.0 * FMath::Pi / 180.0), 1e-5);
    EXPECT_NEAR(Sphere->SunDirection.Y, -std::cos(9.0 * FMath::Pi / 180.0) * std::sin(265.0 * FMath::Pi / 180.0), 1e-5);
}

TEST(SkySphereTests, OnlySkySphereClassesAreAskedAndOneWithoutTheFunctionsIsSkipped)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    // A native sky sphere's class name lacks "Sky_Sphere", so the environment control leaves it alone.
    ACorvaneSkySphere* NativeSphere = Level.SpawnActor<ACorvaneSkySphere>("Native_Sphere");
    // A sky-sphere content class without the functions is skipped; the sphere after it is still reached.
    UClass* PlainClass = UClass::CreateContentClass("/Game/Tests/BP_Plain_Sky_Sphere.BP_Plain_Sky_Sphere_C", AActor::StaticClass(), nullptr);
    AActor* PlainSphere = Level.GetWorld()->SpawnActor(PlainClass, FTransform());
    ASSERT_NE(PlainSphere, nullptr);
    EXPECT_EQ(PlainSphere->FindFunction(FName("UpdateSunDirection")), nullptr);
    ACorvaneSkySphere* LevelSphere = Level.FindActor<ACorvaneSkySphere>("Sky_Sphere_0");
    ASSERT_NE(LevelSphere, nullptr);
    LevelSphere->DirectionalLightActor = Level.FindActor<ADirectionalLight>("DirectionalLight_0");

    Level.Controller().SetTimePreset(3);

    // Night: elevation -5, below the horizon.
    EXPECT_NEAR(LevelSphere->SunHeight, SineOfDegrees(-5.0), 1e-5);
    EXPECT_EQ(NativeSphere->SunHeight, 1.0f);
    EXPECT_TRUE(IsValid(PlainSphere));
}

TEST(SkySphereTests, WithoutAReferenceTheSphereTakesTheWorldsFirstSun)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    ACorvaneSkySphere* Sphere = Level.FindActor<ACorvaneSkySphere>("Sky_Sphere_0");
    ASSERT_NE(Sphere, nullptr);

    // The fixture's first directional light is the decoy at pitch -10.
    Sphere->UpdateSunDirection();

    EXPECT_NEAR(Sphere->SunHeight, SineOfDegrees(10.0), 1e-5);
}

TEST(SkySphereTests, RefreshMaterialPutsTheSunOnTheSpheresMaterials)
{
    FEnvironmentTestLevel Level("EnvironmentNamed");
    ACorvaneSkySphere* Sphere = Level.FindActor<ACorvaneSkySphere>("Sky_Sphere_0");
    ASSERT_NE(Sphere, nullptr);
    UMaterial* SkyMaterial = NewObject<UMaterial>(Sphere);
    SkyMaterial->ScalarParameters.Add(FName("SunHeight"), 0.0f);
    SkyMaterial->VectorParameters.Add(FName("SunDirection"), FLinearColor(0, 0, 0, 0));
    UStaticMeshComponent* Dome = NewObject<UStaticMeshComponent>(Sphere, FName("Dome"));
    Dome->RegisterComponent();
    Dome->SetMaterial(0, SkyMaterial);
    Sphere->SunDirection = FVector(0.0, 0.6, 0.8);
    Sphere->SunHeight = 0.8f;

    Sphere->RefreshMaterial();

    UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Dome->GetMaterial(0));
    ASSERT_NE(Instance, nullptr);
    float Height = 0.0f;
    FLinearColor Direction;
    ASSERT_TRUE(Instance->GetScalarParameterValue(FName("SunHeight"), Height));
    ASSERT_TRUE(Instance->GetVectorParameterValue(FName("SunDirection"), Direction));
    EXPECT_FLOAT_EQ(Height, 0.8f);
    EXPECT_FLOAT_EQ(Direction.G, 0.6f);
    EXPECT_FLOAT_EQ(Direction.B, 0.8f);
    // A second refresh reuses the slot's dynamic instance.
    Sphere->RefreshMaterial();
    EXPECT_EQ(Dome->GetMaterial(0), Instance);
}
} // namespace
