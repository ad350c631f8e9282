/*
 * Tests components that belong to a spawned actor: attachment math, collision and visibility
 * switches, collision profiles and dynamic material instances. Most tests spawn ATwoPartActor,
 * whose box starts detached from the root so that the test can choose how and when to attach it.
 * FCountingObserver is registered with the world to count the change notices those switches cause.
 * Each test makes its own world, so nothing carries over between them.
 */
#include "WorldFixture.h"

#include "World/BoxComponent.h"
#include "World/CollisionProfile.h"
#include "World/ComponentObserver.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"

#include "Object/ObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A parent with a socket one metre up its local Z.
class USocketComponent : public USceneComponent
{
    VASTREL_CLASS(USocketComponent, USceneComponent)

public:
    bool DoesSocketExist(FName SocketName) const override { return SocketName == FName("Top"); }
    FTransform GetSocketTransform(FName SocketName, ERelativeTransformSpace Space) const override
    {
        // An unknown name or a space other than world goes to the base class, which the "unknown
        // socket" case depends on.
        if (!DoesSocketExist(SocketName) || Space != RTS_World) return Super::GetSocketTransform(SocketName, Space);
        return FTransform(FVector(0, 0, 100)) * GetComponentTransform();
    }
};

class ATwoPartActor : public AActor
{
    VASTREL_CLASS(ATwoPartActor, AActor)

public:
    ATwoPartActor()
    {
        Parent = CreateDefaultSubobject<USocketComponent>(FName("Parent"));
        RootComponent = Parent.Get();
        Child = CreateDefaultSubobject<UBoxComponent>(FName("Child"));
    }
    TObjectPtr<USocketComponent> Parent;
    TObjectPtr<UBoxComponent> Child;
};

// Counts notices without looking at which component sent them, so a test has to know how many
// components a switch reaches.
struct FCountingObserver : IComponentObserver
{
    int32 Collision = 0;
    int32 Render = 0;
    void OnCollisionSettingsChanged(UPrimitiveComponent*) override { ++Collision; }
    void OnRenderStateChanged(USceneComponent*) override { ++Render; }
};

// Turning by 90 degrees can leave rounding residue, so locations are compared with a tolerance.
bool Near(const FVector& A, const FVector& B) { return A.Equals(B, 1e-6); }
} // namespace

// In the "keep world" row the child is offset from the parent by (-100, 50, 0), which turned back
// by 90 degrees gives the relative (50, 100, 0). In "keep relative" the (0, 50, 0) is turned to
// (-50, 0, 0) and lands at (50, 0, 0). The snap rows zero the relative location, which is measured
// from the socket when the parent has it and from the parent otherwise.
TEST(SceneComponent, AttachmentRulesPlaceTheChild)
{
    struct FCase
    {
        const char* Name;
        FAttachmentTransformRules Rules;
        FName Socket;
        FVector ExpectedWorld;
        FVector ExpectedRelative;
    };
    // Parent at (100, 0, 0) turned 90 degrees of yaw; child starts at world (0, 50, 0).
    const FCase Cases[] = {
        {"keep world", FAttachmentTransformRules::KeepWorldTransform, FName(), FVector(0, 50, 0), FVector(50, 100, 0)},
        {"keep relative", FAttachmentTransformRules::KeepRelativeTransform, FName(), FVector(100, 0, 0) + FVector(-50, 0, 0), FVector(0, 50, 0)},
        {"snap", FAttachmentTransformRules::SnapToTargetIncludingScale, FName(), FVector(100, 0, 0), FVector::ZeroVector},
        {"snap to socket", FAttachmentTransformRules::SnapToTargetNotIncludingScale, FName("Top"), FVector(100, 0, 100), FVector::ZeroVector},
        {"unknown socket", FAttachmentTransformRules::SnapToTargetNotIncludingScale, FName("Nope"), FVector(100, 0, 0), FVector::ZeroVector},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FWorldFixture World;
        ATwoPartActor* Actor = World.Spawn<ATwoPartActor>(FName(), FTransform(FRotator(0, 90, 0), FVector(100, 0, 0)));
        UBoxComponent* Child = Actor->Child.Get();
        // Set while the child is still detached, so this is its relative location as well, which
        // the "keep relative" row relies on.
        Child->SetWorldLocation(FVector(0, 50, 0));
        ASSERT_TRUE(Child->AttachToComponent(Actor->Parent.Get(), Case.Rules, Case.Socket));
        EXPECT_TRUE(Near(Child->GetComponentLocation(), Case.ExpectedWorld)) << Child->GetComponentLocation().ToString().ToUtf8();
        EXPECT_TRUE(Near(Child->GetRelativeLocation(), Case.ExpectedRelative)) << Child->GetRelativeLocation().ToString().ToUtf8();

        // Moving the parent carries the child along.
        Actor->AddActorWorldOffset(FVector(0, 0, 10));
        EXPECT_TRUE(Near(Child->GetComponentLocation(), Case.ExpectedWorld + FVector(0, 0, 10)));
    }
}

TEST(SceneComponent, AttachRefusesCyclesAndAbsoluteLocationIgnoresParent)
{
    FWorldFixture World;
    ATwoPartActor* Actor = World.Spawn<ATwoPartActor>(FName(), FTransform(FVector(100, 0, 0)));
    Actor->Child->SetupAttachment(Actor->Parent.Get());
    // Child already hangs from Parent, so this would close a loop; the attach reports false
    // instead.
    EXPECT_FALSE(Actor->Parent->AttachToComponent(Actor->Child.Get(), FAttachmentTransformRules::KeepWorldTransform));

    // From here on the child's location is not derived from the parent, so the move to (500, 0, 0)
    // leaves it at (7, 8, 9).
    Actor->Child->SetUsingAbsoluteLocation(true);
    Actor->Child->SetWorldLocation(FVector(7, 8, 9));
    Actor->SetActorLocation(FVector(500, 0, 0));
    EXPECT_TRUE(Near(Actor->Child->GetComponentLocation(), FVector(7, 8, 9)));
}

TEST(PrimitiveComponent, ActorSwitchesReachComponentsAndObservers)
{
    FWorldFixture World;
    FCountingObserver Observer;
    World->AddComponentObserver(&Observer);
    ATwoPartActor* Actor = World.Spawn<ATwoPartActor>();
    UBoxComponent* Box = Actor->Child.Get();
    Box->SetCollisionProfileName(FName("BlockAll"));
    // Zeroes the counts after the set-up calls. The assignment keeps the object's address, so the
    // registration made above stays valid.
    Observer = FCountingObserver();

    Actor->SetActorEnableCollision(false);
    EXPECT_EQ(Box->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    // The actor switch masks the effective value and leaves the box's own setting alone, so
    // switching back on needs no new profile.
    EXPECT_EQ(Box->GetBodyCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    EXPECT_EQ(Observer.Collision, 1);
    Actor->SetActorEnableCollision(true);
    EXPECT_TRUE(Box->IsQueryCollisionEnabled());

    Actor->SetActorHiddenInGame(true);
    EXPECT_FALSE(Box->ShouldRender());
    EXPECT_TRUE(Box->IsVisible());
    // The actor has two scene components, Parent and Child, which accounts for the count of two.
    EXPECT_EQ(Observer.Render, 2);
    Actor->SetActorHiddenInGame(false);
    EXPECT_TRUE(Box->ShouldRender());

    Box->SetupAttachment(Actor->Parent.Get());
    // The second argument passes the change on to attached components, so the box has to be
    // attached first.
    Actor->Parent->SetVisibility(false, true);
    EXPECT_FALSE(Box->IsVisible());
    // Observer is declared after World and so is destroyed before it. It has to be unregistered
    // while it still exists, or the world would be left with a pointer to a dead object.
    World->RemoveComponentObserver(&Observer);
}

TEST(PrimitiveComponent, CollisionProfilesRoundTripByName)
{
    FWorldFixture World;
    ATwoPartActor* Actor = World.Spawn<ATwoPartActor>();
    UBoxComponent* Box = Actor->Child.Get();
    for (const FCollisionProfileData& Profile : FCollisionProfile::GetAll())
    {
        // The same box goes through every profile in turn, so each call has to replace what the
        // one before it set.
        Box->SetCollisionProfileName(Profile.Name);
        EXPECT_EQ(Box->GetCollisionProfileName(), Profile.Name);
        EXPECT_EQ(Box->GetCollisionObjectType(), Profile.ObjectType);
        EXPECT_TRUE(Box->GetCollisionResponseToChannels() == Profile.Responses);
    }

    struct FCase
    {
        const char* Profile;
        ECollisionChannel Channel;
        ECollisionResponse Response;
        ECollisionEnabled Enabled;
    };
    const FCase Cases[] = {
        {"Pawn", ECC_Visibility, ECR_Ignore, ECollisionEnabled::QueryAndPhysics},
        {"Pawn", ECC_WorldStatic, ECR_Block, ECollisionEnabled::QueryAndPhysics},
        {"OverlapAllDynamic", ECC_Pawn, ECR_Overlap, ECollisionEnabled::QueryOnly},
        {"CharacterMesh", ECC_Pawn, ECR_Ignore, ECollisionEnabled::QueryOnly},
        {"UI", ECC_Visibility, ECR_Block, ECollisionEnabled::QueryOnly},
        {"NoCollision", ECC_Camera, ECR_Ignore, ECollisionEnabled::NoCollision},
    };
    for (const FCase& Case : Cases)
    {
        Box->SetCollisionProfileName(FName(Case.Profile));
        EXPECT_EQ(Box->GetCollisionResponseToChannel(Case.Channel), Case.Response) << Case.Profile;
        EXPECT_EQ(Box->GetCollisionEnabled(), Case.Enabled) << Case.Profile;
    }

    Box->SetCollisionProfileName(FName("BlockAllDynamic"));
    // An unknown name changes nothing and the box keeps BlockAllDynamic. Editing a single response
    // afterwards turns the name into Custom.
    Box->SetCollisionProfileName(FName("NoSuchProfile"));
    EXPECT_EQ(Box->GetCollisionProfileName(), FName("BlockAllDynamic"));
    Box->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Box->GetCollisionProfileName(), FName("Custom"));
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
}

TEST(Material, DynamicInstancesOverrideKnownParametersOnly)
{
    FWorldFixture World;
    UMaterial* Base = NewObject<UMaterial>(World.Get());
    Base->ScalarParameters.Add(FName("Roughness"), 0.5f);
    Base->VectorParameters.Add(FName("Color"), FLinearColor(1, 1, 1, 1));
    UMaterialInstanceDynamic* First = UMaterialInstanceDynamic::Create(Base, World.Get());
    // Second has First as its parent, so a lookup goes from Second to First to Base and stops at
    // the first value found.
    UMaterialInstanceDynamic* Second = UMaterialInstanceDynamic::Create(First, World.Get());

    // Names match without regard to case: the value set as "roughness" is read back as
    // "Roughness".
    First->SetScalarParameterValue(FName("roughness"), 0.25f);
    Second->SetVectorParameterValue(FName("Color"), FLinearColor(1, 0, 0, 1));
    // The base material has no such parameter, so the value is dropped and not stored, as the
    // empty array below confirms.
    Second->SetScalarParameterValue(FName("Unknown"), 3.0f);

    float Scalar = 0.0f;
    FLinearColor Vector;
    EXPECT_TRUE(Second->GetScalarParameterValue(FName("Roughness"), Scalar));
    EXPECT_FLOAT_EQ(Scalar, 0.25f);
    EXPECT_TRUE(Second->GetVectorParameterValue(FName("Color"), Vector));
    EXPECT_FLOAT_EQ(Vector.G, 0.0f);
    EXPECT_TRUE(Base->GetVectorParameterValue(FName("Color"), Vector));
    EXPECT_FLOAT_EQ(Vector.G, 1.0f);
    EXPECT_FALSE(Second->GetScalarParameterValue(FName("Unknown"), Scalar));
    EXPECT_EQ(Second->ScalarParameterValues.Num(), 0);
    EXPECT_EQ(Second->GetMaterial(), Base);

    // With the override in First gone, the same lookup reaches the base and gives 0.5 again.
    First->ClearParameterValues();
    EXPECT_TRUE(Second->GetScalarParameterValue(FName("Roughness"), Scalar));
    EXPECT_FLOAT_EQ(Scalar, 0.5f);
}

TEST(Material, PrimitiveDynamicInstanceReusesTheSlotsInstance)
{
    FWorldFixture World;
    ATwoPartActor* Actor = World.Spawn<ATwoPartActor>();
    UMaterial* Base = NewObject<UMaterial>(World.Get());
    // Slot 0 has no material yet, so there is no parent for an instance and null comes back.
    EXPECT_EQ(Actor->Child->CreateDynamicMaterialInstance(0), nullptr);
    Actor->Child->SetMaterial(1, Base);
    UMaterialInstanceDynamic* Instance = Actor->Child->CreateDynamicMaterialInstance(1);
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Actor->Child->GetMaterial(1), Instance);
    EXPECT_EQ(Instance->GetParent(), Base);
    // The slot already holds a dynamic instance, so a second call returns it and does not stack
    // another on top.
    EXPECT_EQ(Actor->Child->CreateDynamicMaterialInstance(1), Instance);
}
