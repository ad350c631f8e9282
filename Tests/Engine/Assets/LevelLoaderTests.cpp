/*
 * Turns small JSON levels into actors and checks what arrives in the world or, for bad input, what
 * the error says. Each test writes its JSON through WriteContent under Maps/ and then gives
 * FLevelLoader::Load the World and the bare map name, without folder or extension, so the write
 * has to come first. The result carries success, error text, actor count and game mode path;
 * everything else is read back from the World, which one test keeps using across several loads.
 */
#include "AssetTestContent.h"
#include "Assets/LevelLoader.h"
#include "Object/ObjectGlobals.h"
#include "World/Light.h"
#include "World/PlayerStart.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <string>

namespace
{
// The three actors set up components in three ways: a "root" block, "addComponents" on a plain
// Actor, and "components" addressing one by name. Class names come with and without the leading A,
// and both spellings have to find ATestLampActor.
const char* const FixtureLevel = R"json({
  "format": 1,
  "gameMode": "/Script/Vastrel.ACorvaneGameMode",
  "actors": [
    { "class": "TestLampActor", "name": "Lamp_Hall", "location": [100, -50, 20], "rotation": [0, 45, 0],
      "scale": [1, 1, 3], "tags": ["Lamp", "Hall"], "properties": { "Score": 12 },
      "root": { "Intensity": 2.5, "Profile": "BlockAll" } },
    { "class": "Actor", "name": "Anchor", "hidden": true,
      "addComponents": [ { "name": "Pivot", "class": "SceneComponent" },
                         { "name": "Bulb", "class": "TestLampComponent", "attachTo": "Pivot", "location": [5, 0, 0],
                           "properties": { "LightColor": "(R=0,G=0,B=1,A=1)" } } ] },
    { "class": "ATestLampActor", "name": "Lamp_1", "components": { "Lamp": { "Intensity": 7 } } }
  ]
})json";

// Returns the first match in the order the actor lists its components, or null when none has that
// name, so callers check the result before using it.
template <typename T> T* FindComponentNamed(const AActor& Actor, const char* Name)
{
    for (T* Component : Actor.GetComponentsByClass<T>())
        if (Component->GetName() == Name) return Component;
    return nullptr;
}
} // namespace

TEST_F(AssetContentTest, LevelActorsKeepTheFilesNamesOrderAndSettings)
{
    WriteContent("Maps/Fixture.json", FixtureLevel);
    const FLevelLoadResult Result = FLevelLoader::Load(*World, "Fixture");
    ASSERT_TRUE(Result.bSuccess) << Result.Error.ToUtf8();
    EXPECT_EQ(Result.ActorCount, 3);
    EXPECT_EQ(Result.GameModeClassPath, "/Script/Vastrel.ACorvaneGameMode");

    const auto& Actors = World->GetActorList();
    // Asserted rather than expected, because the lines below index up to 2 and a shorter list
    // would be read past its end.
    ASSERT_EQ(Actors.Num(), 3);
    EXPECT_EQ(Actors[0]->GetName(), "Lamp_Hall");
    EXPECT_EQ(Actors[1]->GetName(), "Anchor");
    EXPECT_EQ(Actors[2]->GetName(), "Lamp_1") << "a name that looks like a suffixed one is still kept";

    const ATestLampActor* Hall = Cast<ATestLampActor>(Actors[0].Get());
    ASSERT_NE(Hall, nullptr);
    // The JSON rotation gives its three numbers in the order FRotator's constructor takes them, so
    // 45 is the second argument here too.
    EXPECT_TRUE(Hall->GetActorTransform().Equals(FTransform(FRotator(0.0, 45.0, 0.0), FVector(100.0, -50.0, 20.0), FVector(1.0, 1.0, 3.0))));
    EXPECT_EQ(Hall->Tags, (TArray<FName>{"Lamp", "Hall"}));
    EXPECT_EQ(Hall->Score, 12);
    // The "root" block of the JSON has to land on Lamp, the same member that the third actor
    // reaches through "components".
    EXPECT_FLOAT_EQ(Hall->Lamp->Intensity, 2.5f);
    EXPECT_EQ(Hall->Lamp->Profile, FName("BlockAll"));
    EXPECT_FALSE(Hall->IsHidden());

    const AActor* Anchor = Actors[1].Get();
    EXPECT_TRUE(Anchor->IsHidden());
    const UTestLampComponent* Bulb = FindComponentNamed<UTestLampComponent>(*Anchor, "Bulb");
    ASSERT_NE(Bulb, nullptr);
    // Anchor's JSON names no root: Pivot, the first component added, has to become it, and Bulb
    // hangs below Pivot because of "attachTo".
    EXPECT_EQ(Bulb->GetAttachParent(), Anchor->GetRootComponent());
    EXPECT_EQ(Anchor->GetRootComponent()->GetName(), "Pivot");
    EXPECT_TRUE(Bulb->IsRegistered());
    // Neither Anchor nor Pivot has a location, so Bulb's offset of 5 is also its place in the
    // world.
    EXPECT_TRUE(Bulb->GetComponentLocation().Equals(FVector(5.0, 0.0, 0.0)));
    EXPECT_EQ(Bulb->LightColor, FLinearColor(0.0f, 0.0f, 1.0f, 1.0f));

    EXPECT_FLOAT_EQ(Cast<ATestLampActor>(Actors[2].Get())->Lamp->Intensity, 7.0f);
}

TEST_F(AssetContentTest, BrokenLevelsFailWithAClearMessageAndLeaveNoActors)
{
    // 70 brackets inside the outer object and array make 72 levels, over the limit of 64 in the
    // expected message. The brackets balance, so depth is the only thing wrong with the text.
    const std::string TooDeep = "{\"actors\": [" + std::string(70, '[') + std::string(70, ']') + "]}";
    struct FCase
    {
        // Serves as the file name under Maps/ and as the map name to load, so it must be unique
        // among the cases.
        const char* Name;
        std::string Text;
        // Each piece must occur somewhere in the error; the wording around the pieces is free to
        // change.
        TArray<FString> Expected;
    };
    // Damaged lacks a colon on its fourth line, and column 21 is the closing quote of "Actor", the
    // string found where the colon was due. Where a valid actor precedes the bad one, the case
    // also shows that an actor already read does not survive the failure. TwiceNamed uses "A" and
    // "a" because names are compared without regard to case.
    const FCase Cases[] = {
        {"Damaged", "{\n  \"actors\": [\n    { \"class\": \"Actor\" },\n    { \"class\" \"Actor\" }\n  ]\n}", {"Damaged.json", "line 4, column 21"}},
        {"Deep", TooDeep, {"Deep.json", "nesting deeper than 64"}},
        {"UnknownClass", R"json({ "actors": [ { "class": "Actor", "name": "A" }, { "class": "NoSuchActor", "name": "B" } ] })json", {"actors[1]", "NoSuchActor"}},
        {"BadValue", R"json({ "actors": [ { "class": "TestLampActor", "name": "A" }, { "class": "TestLampActor", "name": "B", "properties": { "Score": "many" } } ] })json", {"actors[1]", "\"B\"", "Score", "many"}},
        {"UnknownProperty", R"json({ "actors": [ { "class": "Actor", "name": "A", "properties": { "Colour": 1 } } ] })json", {"Colour"}},
        {"UnknownProfile", R"json({ "actors": [ { "class": "StaticMeshActor", "name": "A", "root": { "CollisionProfileName": "BlockSome" } } ] })json", {"BlockSome"}},
        {"UnknownComponent", R"json({ "actors": [ { "class": "Actor", "name": "A", "components": { "Mesh": { "X": 1 } } } ] })json", {"no component \"Mesh\""}},
        {"TwiceNamed", R"json({ "actors": [ { "class": "Actor", "name": "A" }, { "class": "Actor", "name": "a" } ] })json", {"used twice"}},
        {"BadTransform", R"json({ "actors": [ { "class": "Actor", "location": [1, 2] } ] })json", {"\"location\" must be an array of 3 numbers"}},
        {"MisspeltKey", R"json({ "actors": [ { "class": "Actor", "name": "A", "locaton": [1, 2, 3] } ] })json", {"actors[0]", "unknown key \"locaton\""}},
        {"NewerFormat", R"json({ "format": 2, "actors": [] })json", {"\"format\""}},
    };
    // All cases load into the same World, so actors left by one would also show up in the checks
    // of the next.
    for (const FCase& Case : Cases)
    {
        WriteContent((std::string("Maps/") + Case.Name + ".json").c_str(), Case.Text.c_str());
        const FLevelLoadResult Result = FLevelLoader::Load(*World, Case.Name);
        EXPECT_FALSE(Result.bSuccess) << Case.Name;
        for (const FString& Text : Case.Expected)
            EXPECT_TRUE(Result.Error.Contains(Text)) << Case.Name << ": \"" << Result.Error.ToUtf8() << "\" lacks \"" << Text.ToUtf8() << "\"";
        // The zero-length tick runs a world frame without game time passing, and the actor list
        // has to be empty after it.
        World->Tick(0.0f);
        EXPECT_TRUE(World->GetActorList().IsEmpty()) << Case.Name << " left actors behind";
    }

    const FLevelLoadResult Missing = FLevelLoader::Load(*World, "NoSuchMap");
    EXPECT_FALSE(Missing.bSuccess);
    EXPECT_TRUE(Missing.Error.Contains("map \"NoSuchMap\" not found")) << Missing.Error.ToUtf8();
    // A name that climbs out of the maps folder has to fail as well; only the failure is checked,
    // not its message.
    EXPECT_FALSE(FLevelLoader::Load(*World, "../Secrets").bSuccess);
}

TEST_F(AssetContentTest, PlaceholderLevelOfEngineClassesLoads)
{
    // The form of the placeholder levels: a flat cube floor with collision, a player start and the lights.
    WriteContent("Maps/Placeholder.json", R"json({
      "format": 1,
      "gameMode": "/Script/Engine.AGameModeBase",
      "actors": [
        { "class": "StaticMeshActor", "name": "Floor", "location": [0, 0, -10], "scale": [40, 40, 0.2],
          "tags": ["Floor"], "root": { "StaticMesh": "/Engine/BasicShapes/Cube.Cube", "CollisionProfileName": "BlockAll" } },
        { "class": "PlayerStart", "name": "PlayerStart", "location": [0, 0, 100] },
        { "class": "DirectionalLight", "name": "DirectionalLight", "location": [0, 0, 1000], "rotation": [-48, 42, 0] },
        { "class": "SkyLight", "name": "SkyLight", "location": [0, 0, 1200] }
      ] })json");
    const FLevelLoadResult Result = FLevelLoader::Load(*World, "Placeholder");
    ASSERT_TRUE(Result.bSuccess) << Result.Error.ToUtf8();
    EXPECT_EQ(World->GetAllActorsOfClass<APlayerStart>().Num(), 1);
    EXPECT_EQ(World->GetAllActorsOfClass<ADirectionalLight>().Num(), 1);

    const AStaticMeshActor* Floor = Cast<AStaticMeshActor>(World->FindActorByName("Floor"));
    ASSERT_NE(Floor, nullptr);
    const UStaticMeshComponent* Mesh = Floor->FindComponentByClass<UStaticMeshComponent>();
    ASSERT_NE(Mesh, nullptr);
    // Compares pointers: loading the path again has to give the very object the component holds,
    // not an equal copy.
    EXPECT_EQ(Mesh->GetStaticMesh(), LoadObject<UStaticMesh>(nullptr, "/Engine/BasicShapes/Cube.Cube"));
    EXPECT_TRUE(Mesh->IsCollisionEnabled());
    EXPECT_EQ(Mesh->GetCollisionProfileName(), FName("BlockAll"));
    // The profile has to set the channel responses too; keeping its name alone would pass the
    // check above and still let pawns through.
    EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);
    // The floor's top is the ground below the player start.
    EXPECT_NEAR(Mesh->GetBounds().GetBox().Max.Z, 0.0, 1e-6);
}
