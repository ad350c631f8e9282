/*
 * Checks where a spring arm puts its end, how mesh instances are indexed and placed, and how
 * properties are set from text through reflection. Each test builds its own FWorldFixture and
 * spawns ABoomActor, whose chain of root, arm and camera gives it something to place or modify.
 * The tests share no state, so they can run in any order.
 */
#include "WorldFixture.h"

#include "Object/Property.h"
#include "World/InstancedStaticMeshComponent.h"
#include "World/SpotLightComponent.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/Texture2D.h"

#include "Object/ObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class ABoomActor : public AActor
{
    VASTREL_CLASS(ABoomActor, AActor)

public:
    ABoomActor()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Boom = CreateDefaultSubobject<USpringArmComponent>(FName("Boom"));
        Boom->SetupAttachment(RootComponent.Get());
        Camera = CreateDefaultSubobject<USceneComponent>(FName("Camera"));
        // The camera hangs from the arm's socket, not from the arm component itself, so its world
        // location is the arm end that the test reads.
        Camera->SetupAttachment(Boom.Get(), USpringArmComponent::SocketName);
    }
    TObjectPtr<USpringArmComponent> Boom;
    TObjectPtr<USceneComponent> Camera;
};

} // namespace

TEST(SpringArm, PlacesItsEndBehindTheComponent)
{
    FWorldFixture World;
    ABoomActor* Actor = World.Spawn<ABoomActor>(FName(), FTransform(FRotator(0, 90, 0), FVector(100, 0, 0)));
    Actor->Boom->TargetArmLength = 300.0f;
    Actor->Boom->SocketOffset = FVector(0, 0, 50);
    // The arm fields are written directly, so the transforms are recomputed here before the camera
    // is read. In local space the arm end is (-300, 0, 50); 90 degrees of yaw turn that to (0,
    // -300, 50), and the actor's (100, 0, 0) is added.
    Actor->Boom->UpdateComponentToWorld();
    // Facing +Y, the arm end sits 300 cm behind (towards -Y) and the socket offset lifts it.
    EXPECT_TRUE(Actor->Camera->GetComponentLocation().Equals(FVector(100, -300, 50), 1e-6)) << Actor->Camera->GetComponentLocation().ToString().ToUtf8();
    EXPECT_TRUE(Actor->Boom->DoesSocketExist(FName("SpringEndpoint")));
    // Without a collision world nothing is in the way.
    EXPECT_FALSE(Actor->Boom->IsCollisionFixApplied());

    // Moving the actor carries the arm end and the camera hanging from it.
    Actor->SetActorRotation(FRotator(0, 0, 0));
    EXPECT_TRUE(Actor->Camera->GetComponentLocation().Equals(FVector(-200, 0, 50), 1e-6)) << Actor->Camera->GetComponentLocation().ToString().ToUtf8();
}

TEST(InstancedStaticMesh, InstancesKeepOrderAndConvertSpaces)
{
    FWorldFixture World;
    ABoomActor* Actor = World.Spawn<ABoomActor>(FName(), FTransform(FVector(0, 0, 100)));
    UInstancedStaticMeshComponent* Instances = NewObject<UInstancedStaticMeshComponent>(Actor, FName("Instances"));
    Instances->SetupAttachment(Actor->GetRootComponent());
    Instances->RegisterComponent();

    EXPECT_EQ(Instances->AddInstance(FTransform(FVector(10, 0, 0))), 0);
    // The second argument marks the transform as world space. The component sits at (0, 0, 100),
    // so this instance ends up at the local origin.
    EXPECT_EQ(Instances->AddInstance(FTransform(FVector(0, 0, 100)), true), 1);
    EXPECT_EQ(Instances->AddInstance(FTransform(FVector(30, 0, 0))), 2);
    FTransform Transform;
    ASSERT_TRUE(Instances->GetInstanceTransform(1, Transform));
    EXPECT_TRUE(Transform.GetLocation().IsNearlyZero());
    // Removal closes the gap: the instance added third moves from index 2 to index 1, and its
    // local (30, 0, 0) reads as (30, 0, 100) in world space.
    EXPECT_TRUE(Instances->RemoveInstance(0));
    EXPECT_FALSE(Instances->RemoveInstance(5));
    ASSERT_TRUE(Instances->GetInstanceTransform(1, Transform, true));
    EXPECT_TRUE(Transform.GetLocation().Equals(FVector(30, 0, 100)));
    // Two instances are left, so index 2 is out of range and the update is refused.
    EXPECT_FALSE(Instances->UpdateInstanceTransform(2, FTransform()));
}

TEST(Reflection, LevelSettingsApplyByName)
{
    FWorldFixture World;
    ABoomActor* Actor = World.Spawn<ABoomActor>();
    struct FCase
    {
        UObject* Object;
        const char* Property;
        const char* Text;
    };
    USpotLightComponent* Spot = NewObject<USpotLightComponent>(Actor, FName("Spot"));
    UTexture2D* Texture = NewObject<UTexture2D>(Actor, FName("Bumps"));
    const FCase Cases[] = {
        {Texture, "CompressionSettings", "TC_Normalmap"},
        {Actor->Boom.Get(), "TargetArmLength", "450"},
        {Actor->Boom.Get(), "ProbeChannel", "ECC_Visibility"},
        {Actor->Boom.Get(), "Mobility", "Static"},
        {Spot, "OuterConeAngle", "32"},
        {Spot, "LightingChannels", "(bChannel0=false,bChannel1=true)"},
    };
    for (const FCase& Case : Cases)
    {
        const FProperty* Property = Case.Object->GetClass()->FindPropertyByName(FName(Case.Property));
        // A name that does not resolve ends the test here, since the next line dereferences the
        // property.
        ASSERT_NE(Property, nullptr) << Case.Property;
        EXPECT_TRUE(Property->ImportText(FString(Case.Text), Case.Object)) << Case.Property;
    }
    EXPECT_FLOAT_EQ(Actor->Boom->TargetArmLength, 450.0f);
    EXPECT_EQ(Actor->Boom->ProbeChannel, ECC_Visibility);
    EXPECT_EQ(Actor->Boom->GetMobility(), EComponentMobility::Static);
    EXPECT_FLOAT_EQ(Spot->OuterConeAngle, 32.0f);
    // The text leaves out bChannel2, which is expected to read false.
    EXPECT_TRUE(Spot->LightingChannels == (FLightingChannels{false, true, false}));
    // A normal map is data: linear even with SRGB left on.
    EXPECT_TRUE(Texture->SRGB);
    EXPECT_FALSE(Texture->IsSampledAsSRGB());
}
