/*
 * Tests the life of actors in a world: naming and order, construction and start of play, ticking,
 * queries, destruction and life spans. The recording classes append a short code and the object's
 * name to GEvents on their callbacks. The tests for start of play and tick order compare that text
 * as a whole, so a missing, extra or misplaced call fails them. The classes derived from them vary
 * the tick group, the components or what happens in BeginPlay.
 */
#include "WorldFixture.h"

#include "World/ActorIterator.h"
#include "World/PrimitiveComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Shared by the tests in this file, so a test that reads it clears it first. The codes are oc for
// construction, b for begin play, t for tick and e for end play; cb and c are a component's begin
// play and tick.
std::string GEvents;

class URecordingComponent : public UActorComponent
{
    VASTREL_CLASS(URecordingComponent, UActorComponent)

public:
    URecordingComponent() { PrimaryComponentTick.bCanEverTick = true; }
    void BeginPlay() override { GEvents += "cb:" + GetName().ToUtf8() + " "; }
    void TickComponent(float) override { GEvents += "c:" + GetName().ToUtf8() + " "; }
};

class UMoverComponent : public URecordingComponent
{
    VASTREL_CLASS(UMoverComponent, URecordingComponent)

public:
    // This answer puts the component ahead of its siblings in the tick order: AComponentActor
    // creates Arm before Move, yet Move is expected to tick first.
    bool IsMovementComponent() const override { return true; }
};

class ARecordingActor : public AActor
{
    VASTREL_CLASS(ARecordingActor, AActor)

public:
    ARecordingActor() { PrimaryActorTick.bCanEverTick = true; }
    void OnConstruction(const FTransform&) override { GEvents += "oc:" + GetName().ToUtf8() + " "; }
    // Does not call the base version, so what a test expects at the start of play, such as a life
    // span starting to count, must not depend on it.
    void BeginPlay() override { GEvents += "b:" + GetName().ToUtf8() + " "; }
    void Tick(float) override { GEvents += "t:" + GetName().ToUtf8() + " "; }
    void EndPlay(EEndPlayReason) override { GEvents += "e:" + GetName().ToUtf8() + " "; }
};

class AFirstTicker : public ARecordingActor
{
    VASTREL_CLASS(AFirstTicker, ARecordingActor)

public:
    AFirstTicker()
    {
        PrimaryActorTick.TickGroup = ETickingGroup::First;
        // Lets the actor tick in a paused world, where the other actors of the tick order test
        // stay silent.
        PrimaryActorTick.bTickEvenWhenPaused = true;
    }
};

class ALateTicker : public ARecordingActor
{
    VASTREL_CLASS(ALateTicker, ARecordingActor)

public:
    ALateTicker() { PrimaryActorTick.TickGroup = ETickingGroup::PostPhysics; }
};

class AComponentActor : public ARecordingActor
{
    VASTREL_CLASS(AComponentActor, ARecordingActor)

public:
    AComponentActor()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        CreateDefaultSubobject<URecordingComponent>(FName("Arm"));
        CreateDefaultSubobject<UMoverComponent>(FName("Move"));
    }
};

// Spawns a second actor from inside BeginPlay.
class ASpawningActor : public ARecordingActor
{
    VASTREL_CLASS(ASpawningActor, ARecordingActor)

public:
    void BeginPlay() override
    {
        // Runs before the spawn so that this actor's own entry comes ahead of the child's.
        Super::BeginPlay();
        FActorSpawnParameters Parameters;
        Parameters.Name = FName("Child");
        GetWorld()->SpawnActor<ARecordingActor>(ARecordingActor::StaticClass(), FTransform(), Parameters);
    }
};

TArray<FString> ActorNames(const UWorld* World)
{
    TArray<FString> Names;
    for (AActor* Actor : TActorRange<AActor>(World)) Names.Add(Actor->GetName());
    return Names;
}
} // namespace

TEST(World, SpawnNamesAndActorOrderSurviveDestroyAndRespawn)
{
    FWorldFixture World;
    struct FStep
    {
        const char* Requested;
        const char* Expected;
    };
    const FStep Steps[] = {{"Lamp", "Lamp"}, {"Lamp", "Lamp_1"}, {nullptr, "RecordingActor_0"}, {"Lamp", "Lamp_2"}, {nullptr, "RecordingActor_1"}};
    // With no name requested, the class name without its prefix is numbered from 0. A requested
    // name stays bare while it is free and then takes _1, _2 and so on.
    for (const FStep& Step : Steps)
        EXPECT_EQ(World.Spawn<ARecordingActor>(Step.Requested ? FName(Step.Requested) : FName())->GetName(), FString(Step.Expected));

    World->FindActorByName(FName("lamp_1"))->Destroy();
    // The destroyed actor is gone from the iteration at once, before another frame has run.
    EXPECT_EQ(ActorNames(World.Get()), (TArray<FString>{"Lamp", "RecordingActor_0", "Lamp_2", "RecordingActor_1"}));
    World.Tick();
    // The freed name is taken again, and the new actor goes to the end of the order.
    EXPECT_EQ(World.Spawn<ARecordingActor>(FName("Lamp"))->GetName(), FString("Lamp_1"));
    EXPECT_EQ(ActorNames(World.Get()), (TArray<FString>{"Lamp", "RecordingActor_0", "Lamp_2", "RecordingActor_1", "Lamp_1"}));
}

TEST(World, ReferencesReadNullOnceTheActorIsDestroyed)
{
    FWorldFixture World;
    AComponentActor* Actor = World.Spawn<AComponentActor>(FName("Doomed"));
    TObjectPtr<AComponentActor> Strong(Actor);
    TWeakObjectPtr<AActor> Weak(Actor);
    TWeakObjectPtr<USceneComponent> Root(Actor->GetRootComponent());

    EXPECT_TRUE(World->DestroyActor(Actor));
    // A second destroy of the same actor is refused. The references below read null before the
    // next frame, even the one held by TObjectPtr.
    EXPECT_FALSE(World->DestroyActor(Actor));
    EXPECT_EQ(Strong.Get(), nullptr);
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_FALSE(Root.IsValid());
    EXPECT_EQ(World->FindActorByName(FName("Doomed")), nullptr);
    World.Tick();
    EXPECT_EQ(Strong.Get(), nullptr);
    EXPECT_EQ(World->GetActorList().Num(), 0);
}

TEST(World, BeginPlayRunsOnceAndInsideSpawnsDuringPlay)
{
    GEvents.clear();
    FWorldFixture World;
    World.Spawn<ARecordingActor>(FName("A"));
    World.Spawn<ASpawningActor>(FName("S"));
    // The world is not in play yet, so spawning runs construction alone.
    EXPECT_EQ(GEvents, "oc:A oc:S ");

    GEvents.clear();
    World->BeginPlay();
    // The second call adds nothing, as the single entry for each actor shows.
    World->BeginPlay();
    // Child is spawned inside S's BeginPlay and begins play inside that spawn, once.
    EXPECT_EQ(GEvents, "b:A b:S oc:Child b:Child ");

    GEvents.clear();
    // A deferred spawn holds back both callbacks until FinishSpawning. The world is already in
    // play, so that call runs construction and then begin play.
    ARecordingActor* Deferred = World->SpawnActorDeferred<ARecordingActor>(ARecordingActor::StaticClass(), FTransform(FVector(5, 0, 0)));
    EXPECT_EQ(GEvents, "");
    World->FinishSpawning(Deferred, FTransform(FVector(5, 0, 0)));
    EXPECT_EQ(GEvents, "oc:RecordingActor_0 b:RecordingActor_0 ");
}

TEST(World, TickOrderPutsFirstGroupFirstAndComponentsAfterTheirActor)
{
    GEvents.clear();
    FWorldFixture World;
    World.Spawn<ALateTicker>(FName("Late"));
    World.Spawn<AComponentActor>(FName("One"));
    World.Spawn<AFirstTicker>(FName("Controller"));
    World.Spawn<ARecordingActor>(FName("Two"));
    World->BeginPlay();

    GEvents.clear();
    World.Tick();
    // The group decides first and spawn order second: Controller was spawned third but is in the
    // First group, One and Two keep their order, and Late, spawned first, waits for PostPhysics.
    EXPECT_EQ(GEvents, "t:Controller t:One c:Move c:Arm t:Two t:Late ");

    GEvents.clear();
    World->SetPause(true);
    World.Tick();
    EXPECT_EQ(GEvents, "t:Controller ");
}

TEST(World, ActorQueriesByClassAndTag)
{
    FWorldFixture World;
    World.Spawn<ARecordingActor>(FName("Plain"))->Tags.Add(FName("Corvane.CreationObject"));
    World.Spawn<AFirstTicker>(FName("First"));
    World.Spawn<AComponentActor>(FName("Tagged"))->Tags.Add(FName("corvane.creationobject"));

    TArray<AActor*> Found;
    World->GetAllActorsWithTag(FName("Corvane.CreationObject"), Found);
    // Tags match without regard to case, and the results come in spawn order.
    ASSERT_EQ(Found.Num(), 2);
    EXPECT_EQ(Found[0]->GetName(), FString("Plain"));
    EXPECT_EQ(Found[1]->GetName(), FString("Tagged"));
    // Subclasses count too, and all three actors derive from ARecordingActor.
    EXPECT_EQ(World->GetAllActorsOfClass<ARecordingActor>().Num(), 3);
    EXPECT_EQ(World->GetAllActorsOfClass<AFirstTicker>().Num(), 1);
    EXPECT_FALSE(World->GetActorList()[0]->ActorHasTag(FName()));
}

TEST(World, MapNameIsThePlainName)
{
    const char* Cases[][2] = {{"Modular_Pellory_Map", "Modular_Pellory_Map"}, {"/Game/Maps/ModernArtMuseum", "ModernArtMuseum"}, {"/Game/Maps/Demo.Demo", "Demo"}};
    for (const auto& Case : Cases)
    {
        // Braces make this an object; with parentheses the line would read as the declaration of a
        // function.
        FWorldFixture World{FString(Case[0])};
        // The path up to the last slash and the part after the dot are dropped, so
        // /Game/Maps/Demo.Demo gives Demo.
        EXPECT_EQ(World->GetMapName(), FString(Case[1]));
    }
}

TEST(World, LifeSpanDestroysTheActorAfterItsSecondsOfGameTime)
{
    FWorldFixture World;
    ARecordingActor* Initial = World.Spawn<ARecordingActor>(FName("Initial"));
    Initial->InitialLifeSpan = 0.5f;
    ARecordingActor* Shortened = World.Spawn<ARecordingActor>(FName("Shortened"));
    Shortened->InitialLifeSpan = 0.5f;
    ARecordingActor* Cancelled = World.Spawn<ARecordingActor>(FName("Cancelled"));
    Cancelled->InitialLifeSpan = 0.5f;
    TWeakObjectPtr<AActor> InitialRef(Initial), ShortenedRef(Shortened), CancelledRef(Cancelled);
    // Nothing runs before play.
    World.Tick(0.1f, 10);
    EXPECT_TRUE(InitialRef.IsValid());
    // A full second has passed without using up the 0.5, because the life span does not start
    // until play begins and reads 0 until then.
    EXPECT_EQ(Initial->GetLifeSpan(), 0.0f);

    World->BeginPlay();
    EXPECT_NEAR(Initial->GetLifeSpan(), 0.5f, 1e-6);
    Shortened->SetLifeSpan(0.2f);
    // Zero cancels the countdown; it does not destroy the actor.
    Cancelled->SetLifeSpan(0.0f);
    EXPECT_EQ(Cancelled->GetLifeSpan(), 0.0f);

    World.Tick(0.1f, 1);
    EXPECT_TRUE(ShortenedRef.IsValid());
    // Second frame of 0.1 since play began, so the shortened span of 0.2 runs out here.
    World.Tick(0.1f, 1);
    EXPECT_FALSE(ShortenedRef.IsValid());
    World.Tick(0.1f, 2);
    EXPECT_TRUE(InitialRef.IsValid());
    // Fifth frame since play began: five times 0.1 uses up the initial 0.5, which four frames did
    // not.
    World.Tick(0.1f, 1);
    EXPECT_FALSE(InitialRef.IsValid());
    World.Tick(0.1f, 20);
    EXPECT_TRUE(CancelledRef.IsValid());
}
