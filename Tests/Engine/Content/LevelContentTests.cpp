// The three levels as the game code expects them: names, placements, floor heights under given points (found
// by vertical rays against the placed meshes), bounds of the floor tiles, frames and content classes.
#include "ContentFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace ContentTest;

namespace
{
std::string Lower(std::string Text)
{
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return Text;
}

bool Contains(const std::string& Text, const std::string& Part) { return Lower(Text).find(Lower(Part)) != std::string::npos; }

// "/Game/Dir/Name.Name" gives "Name". Without a dot, npos + 1 wraps to 0 and the whole string
// comes back.
std::string MeshName(const std::string& Path) { return Path.substr(Path.find_last_of('.') + 1); }

int CountStaticMeshComponents(const nlohmann::json& Class)
{
    int Count = 0;
    // Each comparison adds 0 or 1. The empty object that ContentClass returns for classes outside
    // /Game/ counts as zero.
    for (const auto& Component : Class.value("addComponents", nlohmann::json::array())) Count += Component.value("class", "") == "StaticMeshComponent";
    return Count;
}

// The parameter is a map name, and each TEST_P on this fixture runs once for every map in the
// INSTANTIATE_TEST_SUITE_P list.
class LevelContentTests : public testing::TestWithParam<const char*>
{
};

// Every level holds the environment actors the lighting code looks for and a player start.
TEST_P(LevelContentTests, HoldsTheEnvironmentActors)
{
    const FLevel Level(GetParam());
    // A map that could not be read leaves the level without actors, so this reports the load
    // failure itself instead of a string of missing names.
    ASSERT_FALSE(Level.Actors().empty()) << GetParam() << " did not load";
    const std::pair<const char*, const char*> Expected[] = {{"DirectionalLight_0", "DirectionalLight"}, {"SkyLight_0", "SkyLight"},
                                                            {"SkyAtmosphere_0", "SkyAtmosphere"},   {"PostProcessVolume_0", "PostProcessVolume"},
                                                            {"PlayerStart_0", "PlayerStart"}};
    for (const auto& [Name, Class] : Expected)
    {
        const FPlacedActor* Actor = Level.Find(Name);
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(Actor, nullptr) << GetParam() << " lacks " << Name;
        EXPECT_EQ(Actor->Class, Class) << Name;
    }
    // Bounds are absent when the GLB is missing, invalid or holds no triangles, so this checks
    // every mesh the level names directly, blocking or not.
    for (const FPlacedActor& Actor : Level.Actors())
        if (!Actor.StaticMesh.empty()) EXPECT_TRUE(Level.MeshBounds(Actor).has_value()) << Actor.Name << " names a missing mesh " << Actor.StaticMesh;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContentTests, testing::Values("Modular_Pellory_Map", "ModernArtMuseum", "Demo_Voziruzadovar"));

// --- outdoor level

TEST(GardenLevelTests, EntryStandsOnGroundWithStairsAheadAndRoomToWalk)
{
    const FLevel Level("Modular_Pellory_Map");
    // The character's capsule centre is put at (0, 0, 2160) facing +Y; its feet are 92 cm lower.
    const auto Ground = Level.TopSurface(0, 0, 2160);
    ASSERT_TRUE(Ground.has_value()) << "nothing under the entry";
    // The expected height is 2068, so ground from 2064 to 2072 passes.
    EXPECT_NEAR(Ground->first, 2160 - 92, 4) << "the entry should stand on ground, found " << Ground->second;
    for (double Y = 0; Y <= 300; Y += 25)
    {
        // The ray starts 100 cm higher than the one at the entry, so an obstacle up to Z 2260
        // shows as a change in height instead of being passed over.
        const auto Ahead = Level.TopSurface(0, Y, 2160 + 100);
        ASSERT_TRUE(Ahead.has_value()) << "no ground at Y " << Y;
        EXPECT_NEAR(Ahead->first, Ground->first, 1) << "the first 300 cm ahead of the entry should be level, at Y " << Y << ": " << Ahead->second;
    }
    bool bStairs = false;
    // Starting at 5000 lets the ray meet steps that rise above the entry. Only the topmost surface
    // at each point counts, so stairs under a roof lower than that would not be found.
    for (double Y = 300; Y <= 1500 && !bStairs; Y += 25)
        if (const auto Hit = Level.TopSurface(0, Y, 5000)) bStairs = Contains(Hit->second, "Stair");
    EXPECT_TRUE(bStairs) << "no stairs ahead of the entry";
    // Walkable ground near the entry stays above the fall-rescue height.
    for (double X = -1500; X <= 1500; X += 500)
        for (double Y = -1500; Y <= 1500; Y += 500)
            if (const auto Hit = Level.TopSurface(X, Y)) EXPECT_GT(Hit->first, 400) << "ground at (" << X << ", " << Y << ")";
}

TEST(GardenLevelTests, FloorTilesAreLargeThinAndSpreadForTheFoxes)
{
    const FLevel Level("Modular_Pellory_Map");
    std::vector<FPoint> Centres;
    for (const FPlacedActor& Actor : Level.Actors())
    {
        if (Lower(Actor.Name).rfind("floor_tile_1x", 0) != 0) continue;
        const auto Bounds = Level.MeshBounds(Actor);
        ASSERT_TRUE(Bounds.has_value()) << Actor.Name;
        // These are half sizes in world space, after the actor's rotation and scale: a tile must
        // span at least 800 cm each way and be less than 10 cm thick.
        const FPoint Half = Bounds->HalfExtent();
        EXPECT_GE(Half[0], 400) << Actor.Name;
        EXPECT_GE(Half[1], 400) << Actor.Name;
        EXPECT_LT(Half[2], 5) << Actor.Name;
        EXPECT_EQ(Actor.CollisionProfile, "BlockAll") << Actor.Name << " must block traces";
        Centres.push_back(Bounds->Centre());
    }
    // Also keeps the test from passing when no actor name matches the prefix and the loop above
    // checks nothing.
    ASSERT_GE(Centres.size(), 20u);
    EXPECT_NE(Level.Find("floor_tile_1x1_6"), nullptr);
    // Measures distance in plan only; the height of a tile is ignored.
    const auto Near = [&](double X, double Y, double Radius) {
        return std::any_of(Centres.begin(), Centres.end(), [&](const FPoint& C) { return std::hypot(C[0] - X, C[1] - Y) <= Radius; });
    };
    EXPECT_TRUE(Near(0, 0, 1800)) << "no tile within 1800 cm of the origin";
    EXPECT_TRUE(Near(800, 1100, 500)) << "no tile near (800, 1100)";
    // Foxes keep 1200 cm apart: the tiles must offer at least ten places that far from each other.
    std::vector<FPoint> Spread;
    // Greedy choice: a centre is taken when it lies at least 1200 cm from all those taken before,
    // and those within 450 cm of the origin are left out. The count depends on actor order and may
    // be below the best possible, but reaching ten proves that ten such places exist.
    for (const FPoint& C : Centres)
        if (std::hypot(C[0], C[1]) > 450 && std::all_of(Spread.begin(), Spread.end(), [&](const FPoint& S) { return std::hypot(S[0] - C[0], S[1] - C[1]) >= 1200; }))
            Spread.push_back(C);
    EXPECT_GE(Spread.size(), 10u);
}

TEST(GardenLevelTests, HoldsSelectableMeshesAndTheNamedContentClasses)
{
    const FLevel Level("Modular_Pellory_Map");
    int Meshes = 0;
    bool bLarge = false;
    for (const FPlacedActor& Actor : Level.Actors())
    {
        if (Actor.Class != "StaticMeshActor") continue;
        ++Meshes;
        // One long side is enough: a mesh of 1200 by 200 cm has half extents 600 and 100 and
        // counts as large.
        if (const auto Bounds = Level.MeshBounds(Actor)) bLarge = bLarge || std::max(Bounds->HalfExtent()[0], Bounds->HalfExtent()[1]) > 500;
    }
    EXPECT_GT(Meshes, 100);
    EXPECT_TRUE(bLarge) << "no static-mesh actor with a half extent over 500 cm";
    for (const char* Word : {"flower", "magnolia", "water", "basket"})
    {
        // Looks for the word in the class name after the last dot, so a folder name cannot match.
        // Only the first such actor is examined for each word.
        const auto Placed = std::find_if(Level.Actors().begin(), Level.Actors().end(), [&](const FPlacedActor& A) {
            return A.Class.rfind("/Game/", 0) == 0 && Contains(MeshName(A.Class), Word);
        });
        ASSERT_NE(Placed, Level.Actors().end()) << "no content class named with \"" << Word << "\"";
        EXPECT_GE(CountStaticMeshComponents(Level.ContentClass(Placed->Class)), 1) << Placed->Class;
        // Hit from above: a ray down through the actor finds its own mesh.
        const auto Hit = Level.TopSurface(Placed->Location[0], Placed->Location[1]);
        ASSERT_TRUE(Hit.has_value());
        // Class meshes are stored under the placed actor's name, which makes this comparison
        // possible. It fails when something higher covers the actor's location, or when none of
        // its own triangles lie over that point.
        EXPECT_EQ(Hit->second, Placed->Name) << Word << " is not hit from above";
    }
    // ContentClass reads and parses the class file on every call; any_of stops at the first match
    // and so avoids the remaining reads.
    const bool bMultiMesh = std::any_of(Level.Actors().begin(), Level.Actors().end(), [&](const FPlacedActor& A) {
        return CountStaticMeshComponents(Level.ContentClass(A.Class)) > 1;
    });
    EXPECT_TRUE(bMultiMesh) << "no content class with more than one static mesh component";
    EXPECT_TRUE(std::any_of(Level.Actors().begin(), Level.Actors().end(), [](const FPlacedActor& A) { return Contains(A.Class, "Sky_Sphere"); }));
}

TEST(GardenLevelTests, UnitAreaIsLowGroundWithPlacedUnits)
{
    const FLevel Level("Modular_Pellory_Map");
    // Only X and Y of these points are used; the zero is there to fill FPoint.
    for (const FPoint& P : {FPoint{-900, 9700, 0}, FPoint{1000, 9700, 0}, FPoint{-650, 10000, 0}, FPoint{0, 10600, 0}, FPoint{1000, 11350, 0}})
    {
        // Starting at 2500 leaves out anything higher, while an object standing on the ground
        // below that would be hit first and fail the height check.
        const auto Hit = Level.TopSurface(P[0], P[1], 2500);
        ASSERT_TRUE(Hit.has_value()) << "no ground at (" << P[0] << ", " << P[1] << ")";
        EXPECT_NEAR(Hit->first, 72, 1) << "ground at (" << P[0] << ", " << P[1] << ") is " << Hit->second;
    }
    std::vector<FPoint> Units;
    // The rectangle is the one spanned by the probe points above: X from -900 to 1000 and Y from
    // 9700 to 11350, edges included.
    for (const FPlacedActor& Actor : Level.Actors())
        if (Contains(Actor.Class, "CorvaneWanderingAvatar") && Actor.Location[0] >= -900 && Actor.Location[0] <= 1000 &&
            Actor.Location[1] >= 9700 && Actor.Location[1] <= 11350)
            Units.push_back(Actor.Location);
    ASSERT_GE(Units.size(), 4u);
    // J starts after I, so each pair is measured once and no unit is compared with itself: four
    // units give six distances.
    for (size_t I = 0; I < Units.size(); ++I)
        for (size_t J = I + 1; J < Units.size(); ++J) EXPECT_GE(std::hypot(Units[I][0] - Units[J][0], Units[I][1] - Units[J][1]), 90);
}

// --- museum

bool IsFrameMesh(const std::string& Mesh)
{
    const size_t At = Lower(Mesh).find("sm_frame");
    // "sm_frame" has 8 characters, so At + 8 is the one right after it, and lower-casing keeps the
    // positions the same. "SM_Frame7" passes; "SM_FrameSpotlight1" does not.
    return At != std::string::npos && !Contains(Mesh, "Spotlight") && At + 8 < Mesh.size() && std::isdigit((unsigned char)Mesh[At + 8]);
}

TEST(MuseumLevelTests, HangsFramesWithCanvasSlotsAndSpotlightsThatAreNotFrames)
{
    const FLevel Level("ModernArtMuseum");
    int Frames = 0, Spotlights = 0, Savable = 0, StaticLights = 0;
    for (const FPlacedActor& Actor : Level.Actors())
    {
        if (Actor.Class == "StaticMeshActor") ++Savable;
        // No actor is counted twice, because the class "StaticMeshActor" does not begin with
        // "/Game/".
        if (Actor.Class.rfind("/Game/", 0) == 0 && CountStaticMeshComponents(Level.ContentClass(Actor.Class)) > 0) ++Savable;
        // FPlacedActor has no field for Mobility, so it is taken from the raw JSON in Source. An
        // actor without a root or without the key is not counted.
        if (Actor.Source.value("root", nlohmann::json::object()).value("Mobility", "") == "Static") ++StaticLights;
        const std::string Mesh = MeshName(Actor.StaticMesh);
        if (Contains(Mesh, "Spotlight"))
        {
            ++Spotlights;
            // Opens the GLB anew for each actor, as the level's mesh cache keeps triangles but no
            // material names. A missing file makes MaterialNames throw, which fails the test.
            const auto Slots = FGlbFile(AssetFile(Actor.StaticMesh, "glb")).MaterialNames();
            EXPECT_TRUE(std::none_of(Slots.begin(), Slots.end(), [](const std::string& S) { return Contains(S, "Canvas"); })) << Actor.Name;
        }
        if (!IsFrameMesh(Mesh)) continue;
        const auto Slots = FGlbFile(AssetFile(Actor.StaticMesh, "glb")).MaterialNames();
        // The slot must be exactly "M_Canvas", case included, whereas the spotlight check above
        // rejects any slot containing "canvas" in whatever case.
        EXPECT_NE(std::find(Slots.begin(), Slots.end(), "M_Canvas"), Slots.end()) << Actor.Name;
        ++Frames;
    }
    // 28 packaged images fill frames and at least one frame stays blank.
    EXPECT_GE(Frames, 29);
    EXPECT_GT(Spotlights, 0);
    EXPECT_GE(Savable, 31);
    EXPECT_GT(StaticLights, 0) << "no light for the game mode to make movable";
    const FPlacedActor* Seventh = Level.Find("SM_Frame7");
    ASSERT_NE(Seventh, nullptr);
    // The lookup above goes by actor name, which says nothing about the mesh, so the mesh is
    // checked separately.
    EXPECT_TRUE(IsFrameMesh(MeshName(Seventh->StaticMesh)));
}

// --- palace hall

TEST(PalaceLevelTests, MainFloorHasTheWalkingHeightsTheGameModeUses)
{
    const FLevel Level("Demo_Voziruzadovar");
    const FPlacedActor* Floor = Level.Find("SM_RR_FloorA");
    ASSERT_NE(Floor, nullptr);
    ASSERT_EQ(MeshName(Floor->StaticMesh), "SM_RR_FloorA");
    const auto Bounds = Level.MeshBounds(*Floor);
    ASSERT_TRUE(Bounds.has_value());
    // One-sided limits: the floor may be larger but must reach the outermost probes below. A
    // bounding box can still hide holes, which is why single points are probed as well.
    EXPECT_LE(Bounds->Min[0], -9000);
    EXPECT_GE(Bounds->Max[0], 9000);
    EXPECT_LE(Bounds->Min[1], -9000);
    EXPECT_GE(Bounds->Max[1], 10000);
    struct FProbe
    {
        double X, Y, Top;
    };
    // The hall floor at 71.63 along the traversal route, the terrace at 99.96 (the hidden terrace floor's top).
    const FProbe Probes[] = {{85, 6000, 71.63},    {9000, 10000, 71.63}, {-9000, -9000, 71.63}, {8990, -8990, 71.63}, {-800, 9000, 71.63},
                             {1.924, 2414.97, 99.96}, {-4900, 500, 99.96},   {4900, 4400, 99.96}};
    for (const FProbe& P : Probes)
    {
        const auto Hit = Level.TopSurface(P.X, P.Y, 200);
        ASSERT_TRUE(Hit.has_value()) << "no floor at (" << P.X << ", " << P.Y << ")";
        // The two expected heights are 28.33 cm apart, so a tolerance of 1.2 cannot confuse hall
        // floor with terrace.
        EXPECT_NEAR(Hit->first, P.Top, 1.2) << "(" << P.X << ", " << P.Y << ") hits " << Hit->second;
    }
}

TEST(PalaceLevelTests, StairSpawnLandsOnTheTerraceAndWalkableNamesExist)
{
    const FLevel Level("Demo_Voziruzadovar");
    const FPlacedActor* Ornament = Level.Find("SM_RR_Ornament01A3");
    ASSERT_NE(Ornament, nullptr);
    EXPECT_EQ(MeshName(Ornament->StaticMesh), "SM_RR_Ornament01A");
    // The point is given relative to the ornament, so moving that actor in the level moves the
    // landing point too.
    const auto Landing = Level.TopSurface(Ornament->Location[0] - 84, Ornament->Location[1] + 220, Ornament->Location[2] + 800);
    ASSERT_TRUE(Landing.has_value());
    EXPECT_NEAR(Landing->first, 99.96, 1) << "the stair spawn lands on " << Landing->second;
    for (const char* Mesh : {"SM_GJJ_HG_FloorA", "SM_GJJ_HG_FloorB"})
        EXPECT_TRUE(std::any_of(Level.Actors().begin(), Level.Actors().end(), [&](const FPlacedActor& A) { return MeshName(A.StaticMesh) == Mesh; })) << Mesh;
    int Walkable = 0, Guards = 0;
    for (const FPlacedActor& Actor : Level.Actors())
    {
        // Either name may supply the word, and the space between them stops a word from forming
        // across the join.
        const std::string Text = MeshName(Actor.StaticMesh) + " " + Actor.Name;
        // Guards are tested first, since a name like "Stair_Railing" holds both words and must not
        // count as walkable.
        if (Contains(Text, "Railing") || Contains(Text, "Balustrade")) ++Guards;
        else if (Contains(Text, "Stair") || Contains(Text, "Walkway")) ++Walkable;
    }
    EXPECT_GE(Walkable, 2);
    EXPECT_GE(Guards, 2);
}
} // namespace
