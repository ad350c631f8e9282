// Meshes of the garden and the palace hall. Sizes the game relies on are stated next to each mesh; the levels
// place and scale them.
#include "Generators.h"
#include "GlbWriter.h"
#include "Palette.h"

#include <cmath>
#include <functional>

namespace ContentBuilder
{
namespace
{
void WriteMesh(FContentOutput& Output, const std::string& Folder, const std::string& Name,
               const std::function<void(FMeshBuilder&)>& Build)
{
    FMeshBuilder Mesh;
    Build(Mesh);
    Output.WriteAsset(Folder + Name, "glb", WriteStaticMeshGlb(Name, Mesh));
}

void Box(FMeshBuilder& Mesh, const FMaterialSlot& Material, const FVec3& Centre, const FVec3& Half, double TileCm = 0)
{
    Mesh.UseMaterial(Material);
    Mesh.AddBox({Centre, {}}, Half, TileCm);
}

// A flight of Steps steps rising along +Y from its origin (bottom front edge, centred on X). Each step collides
// as its own box, so a character climbs the risers one by one instead of meeting the flight's bounds as a wall.
void BuildStairs(FMeshBuilder& Mesh, const FMaterialSlot& Material, double Width, int Steps, double Rise, double Run)
{
    Mesh.UseMaterial(Material);
    for (int I = 0; I < Steps; ++I)
    {
        const double Top = (I + 1) * Rise;
        const FPlacement Step{{0, I * Run + Run / 2, Top / 2}, {}};
        const FVec3 Half{Width / 2, Run / 2, Top / 2};
        Mesh.AddBox(Step, Half);
        Mesh.AddCollisionBox(Step, Half);
    }
}

// A tree collides with its trunk only: a crown above head height must not stop anyone walking under it.
void AddTrunkCollision(FMeshBuilder& Mesh, double Radius, double Height)
{
    Mesh.AddCollisionFrustum({}, Radius, 0, Radius * 0.7, Height);
}

// --- garden

// Floor tile: 800 x 800 cm, 4 cm thick, its top face at Z 0 (the fox spawn wants half extent Z under 5 cm).
void BuildFloorTile(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Paving, {0, 0, -2}, {400, 400, 2}, 100);
}

// Garden ground block: 100 cm cube centred on its origin with grass on top and soil on the sides.
void BuildGardenBlock(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Soil);
    Mesh.AddBox({{0, 0, -1}, {}}, {50, 50, 49}, 100);
    Mesh.UseMaterial(Palette::Grass);
    Mesh.AddBox({{0, 0, 49}, {}}, {50, 50, 1}, 100);
}

void BuildHedge(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Leaves, {0, 0, 60}, {100, 30, 60});
    Mesh.AddSphere({{0, 0, 120}, {}}, 30, 6, 12, {3.2, 1, 0.4});
}

void BuildRoundTree(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Bark);
    Mesh.AddLathe({}, {{22, 0}, {16, 60}, {12, 260}, {0, 300}}, 10, true);
    Mesh.UseMaterial(Palette::Leaves);
    Mesh.AddSphere({{0, 0, 340}, {}}, 150, 10, 16, {1, 1, 0.85});
    Mesh.AddSphere({{70, 40, 430}, {}}, 90, 8, 14);
    Mesh.AddSphere({{-60, -50, 410}, {}}, 95, 8, 14);
    AddTrunkCollision(Mesh, 22, 260);
}

void BuildPine(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Bark);
    Mesh.AddCylinder({{0, 0, 60}, {}}, 16, 60, 10);
    Mesh.UseMaterial(Palette::PineNeedles);
    for (int I = 0; I < 3; ++I) Mesh.AddCone({{0, 0, 100 + I * 130.0}, {}}, 160 - I * 40.0, 260 - I * 50.0, 14);
    // The lowest boughs reach down to 1 m, so the whole tree is solid.
    AddTrunkCollision(Mesh, 16, 100);
    for (int I = 0; I < 3; ++I) Mesh.AddCollisionFrustum({}, 160 - I * 40.0, 100 + I * 130.0, 1, 360 - I * 50.0 + I * 130.0, 14);
}

void BuildMagnolia(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Bark);
    Mesh.AddLathe({}, {{18, 0}, {12, 160}, {0, 240}}, 10, true);
    for (const double Yaw : {0.0, 120.0, 240.0})
        Mesh.AddCylinder({{std::cos(Radians(Yaw)) * 40, std::sin(Radians(Yaw)) * 40, 210}, FQuat::Euler(35, Yaw, 0)}, 7, 70, 8);
    // The blossom hangs above head height (its lowest point about 2.1 m) so the character walks under it.
    Mesh.UseMaterial(Palette::Blossom);
    Mesh.AddSphere({{0, 0, 300}, {}}, 120, 10, 16, {1, 1, 0.7});
    for (const double Yaw : {30.0, 150.0, 270.0})
        Mesh.AddSphere({{std::cos(Radians(Yaw)) * 100, std::sin(Radians(Yaw)) * 100, 285}, {}}, 70, 8, 12);
    AddTrunkCollision(Mesh, 18, 200);
}

// A raised bed 200 x 100 cm with a row of blooms on top.
void BuildFlowerBed(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Stone, {0, 0, 20}, {100, 50, 20});
    Box(Mesh, Palette::Soil, {0, 0, 41}, {92, 42, 1});
    for (int I = 0; I < 10; ++I)
    {
        const double X = -80 + (I % 5) * 40.0, Y = I < 5 ? -20 : 20;
        Mesh.UseMaterial(Palette::Leaves);
        Mesh.AddCylinder({{X, Y, 52}, {}}, 2, 10, 6);
        Mesh.UseMaterial(I % 2 ? Palette::Petals : Palette::PetalsYellow);
        Mesh.AddSphere({{X, Y, 66}, {}}, 9, 6, 10, {1, 1, 0.6});
    }
}

void BuildFountainBasin(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Stone);
    Mesh.AddLathe({}, {{0, 0}, {200, 0}, {200, 60}, {185, 60}, {185, 10}, {0, 10}}, 32, false);
    Mesh.AddCylinder({{0, 0, 90}, {}}, 25, 80, 16);
    Mesh.AddLathe({{0, 0, 160}, {}}, {{0, 0}, {70, 10}, {80, 30}, {0, 20}}, 24, false);
    // Round, not its square bounds: the rim and the centre column with its bowl.
    Mesh.AddCollisionFrustum({}, 200, 0, 200, 60, 16);
    Mesh.AddCollisionFrustum({}, 80, 0, 80, 190, 12);
}

void BuildFountainWater(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Water);
    Mesh.AddCylinder({{0, 0, 45}, {}}, 185, 2, 32);
}

void BuildBasket(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Wicker);
    Mesh.AddLathe({}, {{0, 0}, {22, 0}, {28, 25}, {26, 25}, {20, 3}, {0, 3}}, 20, false);
    for (int I = 0; I < 12; ++I)
    {
        const double A = std::numbers::pi * I / 11;
        Mesh.AddSphere({{std::cos(A) * 26, 0, 25 + std::sin(A) * 22}, {}}, 2.2, 4, 6);
    }
    Mesh.UseMaterial(Palette::Cloth);
    Mesh.AddSphere({{0, 0, 22}, {}}, 22, 6, 12, {1, 1, 0.25});
}

void BuildLamppost(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::DarkMetal);
    Mesh.AddLathe({}, {{18, 0}, {12, 20}, {6, 30}, {5, 300}, {0, 300}}, 12, true);
    Mesh.UseMaterial(Palette::LampGlow);
    Mesh.AddSphere({{0, 0, 320}, {}}, 20, 8, 12);
}

void BuildRock(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Stone);
    Mesh.AddSphere({{0, 0, 20}, FQuat::Euler(10, 25, 5)}, 60, 5, 7, {1.2, 0.9, 0.55});
}

void BuildGazeboFloor(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Stone);
    Mesh.AddCylinder({{0, 0, 15}, {}}, 320, 15, 8);
    Mesh.AddCollisionFrustum({}, 320, 0, 320, 30, 8);
}

void BuildGazeboRoof(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::RoofTiles);
    Mesh.AddCone({}, 380, 160, 8);
}

void BuildColumn(FMeshBuilder& Mesh, const FMaterialSlot& Shaft, const FMaterialSlot& Trim, double Height)
{
    Box(Mesh, Trim, {0, 0, 10}, {32, 32, 10});
    Mesh.UseMaterial(Shaft);
    Mesh.AddCylinder({{0, 0, Height / 2}, {}}, 22, Height / 2 - 20, 16);
    Box(Mesh, Trim, {0, 0, Height - 10}, {32, 32, 10});
}

// --- palace hall

// Main floor: top at Z 71.63 across X -9000..9000 and Y -9000..10000; the front terrace, raised to Z 99.96,
// covers the box around (1.924, 2414.9675) with half extents (4960.6128, 2022.3069) that the game's hidden
// terrace floor fills.
void BuildPalaceFloor(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Marble, {0, 500, 35.815}, {9000, 9500, 35.815}, 400);
    Box(Mesh, Palette::TerraceStone, {1.924, 2414.9675, 85.795}, {4960.6128, 2022.3069, 14.165}, 400);
}

// Inlaid hall floors: 2000 x 2000 cm, 1 cm thick, top at Z 1 above their origin.
void BuildInlayFloor(FMeshBuilder& Mesh, const FMaterialSlot& Outer, const FMaterialSlot& Inner)
{
    Box(Mesh, Outer, {0, 0, 0.5}, {1000, 1000, 0.5}, 200);
    Box(Mesh, Inner, {0, 0, 1.1}, {700, 700, 0.1}, 200);
}

void BuildOrnament(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Marble, {0, 0, 50}, {30, 30, 50});
    Mesh.UseMaterial(Palette::Gold);
    Mesh.AddLathe({{0, 0, 100}, {}}, {{0, 0}, {22, 0}, {12, 12}, {18, 30}, {0, 52}}, 16, false);
}

// A run of balusters under a hand rail, 400 cm long along X.
void BuildBalustrade(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::Marble, {0, 0, 5}, {200, 12, 5});
    Mesh.UseMaterial(Palette::Marble);
    for (int I = 0; I < 13; ++I) Mesh.AddLathe({{-180 + I * 30.0, 0, 10}, {}}, {{7, 0}, {4, 20}, {8, 50}, {5, 80}}, 8, false);
    Box(Mesh, Palette::Marble, {0, 0, 90}, {205, 14, 8});
}

void BuildRailing(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Gold);
    for (int I = 0; I < 9; ++I) Mesh.AddCylinder({{-200 + I * 50.0, 0, 50}, {}}, 2, 50, 6);
    Mesh.AddBox({{0, 0, 100}, {}}, {205, 3, 3});
}

// A raised walkway 1000 x 400 cm whose deck top is at Z 300 above its origin, on square piers.
void BuildWalkway(FMeshBuilder& Mesh)
{
    Box(Mesh, Palette::TerraceStone, {0, 0, 290}, {500, 200, 10}, 200);
    Mesh.AddCollisionBox({{0, 0, 290}, {}}, {500, 200, 10});
    for (const double X : {-450.0, 450.0})
        for (const double Y : {-150.0, 150.0})
        {
            Box(Mesh, Palette::Marble, {X, Y, 140}, {25, 25, 140});
            Mesh.AddCollisionBox({{X, Y, 140}, {}}, {25, 25, 140});
        }
}
// A wedge Width wide rising from Z 0 at local Y 0 to Height at Y Length (its sloping top, sides and back).
void AddRamp(FMeshBuilder& Mesh, const FPlacement& Where, double Width, double Length, double Height)
{
    const double W = Width / 2;
    const auto P = [&](double X, double Y, double Z) { return Where.Point({X, Y, Z}); };
    const FVec3 SlopeNormal = Where.Direction(FVec3{0, -Height, Length}.Normal());
    Mesh.AddQuad(P(-W, 0, 0), P(W, 0, 0), P(W, Length, Height), P(-W, Length, Height), SlopeNormal, {0, 0, Width / 200, Length / 200});
    Mesh.AddQuad(P(W, Length, 0), P(-W, Length, 0), P(-W, Length, Height), P(W, Length, Height), Where.Direction({0, 1, 0}));
    Mesh.AddTriangleFace(P(W, 0, 0), P(W, Length, 0), P(W, Length, Height), Where.Direction({1, 0, 0}));
    Mesh.AddTriangleFace(P(-W, Length, 0), P(-W, 0, 0), P(-W, Length, Height), Where.Direction({-1, 0, 0}));
    Mesh.AddCollisionHull({P(-W, 0, 0), P(W, 0, 0), P(-W, Length, 0), P(W, Length, 0), P(-W, Length, Height), P(W, Length, Height)});
}

// A dais on the hall's main axis: a ramp up along +Y from its origin, a 1000 cm deck 40 cm high, a ramp down.
void BuildDais(FMeshBuilder& Mesh)
{
    constexpr double Width = 800, RampLength = 400, Deck = 1000, Height = 40;
    Mesh.UseMaterial(Palette::MarbleDark);
    AddRamp(Mesh, {}, Width, RampLength, Height);
    AddRamp(Mesh, {{0, 2 * RampLength + Deck, 0}, FQuat::AxisAngle({0, 0, 1}, 180)}, Width, RampLength, Height);
    const FPlacement Top{{0, RampLength + Deck / 2, Height / 2}, {}};
    Mesh.AddBox(Top, {Width / 2, Deck / 2, Height / 2}, 200);
    Mesh.AddCollisionBox(Top, {Width / 2, Deck / 2, Height / 2});
    Mesh.UseMaterial(Palette::Slot("M_CarpetRed", 0.55, 0.07, 0.09, 0.95));
    Mesh.AddBox({{0, RampLength + Deck / 2, Height + 0.4}, {}}, {Width / 2 - 80, Deck / 2 - 60, 0.4});
}

// A chandelier hanging from its origin: a chain, a gilt ring of glowing globes around a larger centre globe.
void BuildChandelier(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Gold);
    Mesh.AddCylinder({{0, 0, -100}, {}}, 2, 100, 8);
    Mesh.AddLathe({{0, 0, -260}, {}}, {{0, 0}, {30, 10}, {40, 40}, {10, 60}, {0, 60}}, 20, false);
    Mesh.AddLathe({{0, 0, -225}, {}}, {{110, -4}, {116, 0}, {110, 4}}, 32, true);
    Mesh.UseMaterial(Palette::LampGlow);
    Mesh.AddSphere({{0, 0, -275}, {}}, 22, 10, 16);
    for (int I = 0; I < 12; ++I)
    {
        const double A = Radians(I * 30.0);
        Mesh.AddSphere({{std::cos(A) * 113, std::sin(A) * 113, -212}, {}}, 9, 8, 12, {1, 1, 1.3});
    }
}

// A tall arched window 300 x 900 cm set in a wall: gilt frame, mullions and bright glass facing +Y.
void BuildWindow(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Glow("M_WindowGlass", 0.78, 0.88, 1.0, 1.6));
    Mesh.AddBox({{0, 0, 450}, {}}, {140, 2, 440});
    Mesh.UseMaterial(Palette::Gold);
    for (const double X : {-150.0, 150.0}) Mesh.AddBox({{X, 4, 450}, {}}, {10, 6, 450});
    for (const double Z : {5.0, 895.0}) Mesh.AddBox({{0, 4, Z}, {}}, {160, 6, 5});
    Mesh.AddBox({{0, 4, 450}, {}}, {3, 5, 440});
    for (int I = 1; I < 6; ++I) Mesh.AddBox({{0, 4, I * 150.0}, {}}, {140, 5, 2.5});
}
} // namespace

void BuildLevelMeshes(FContentOutput& Output)
{
    const std::string Garden = "/Game/Pellory/Meshes/";
    WriteMesh(Output, Garden, "SM_FloorTile", BuildFloorTile);
    WriteMesh(Output, Garden, "SM_GardenBlock", BuildGardenBlock);
    WriteMesh(Output, Garden, "SM_StoneStairs", [](FMeshBuilder& M) { BuildStairs(M, Palette::Stone, 400, 10, 20, 40); });
    WriteMesh(Output, Garden, "SM_Hedge", BuildHedge);
    WriteMesh(Output, Garden, "SM_RoundTree", BuildRoundTree);
    WriteMesh(Output, Garden, "SM_Pine", BuildPine);
    WriteMesh(Output, Garden, "SM_MagnoliaTree", BuildMagnolia);
    WriteMesh(Output, Garden, "SM_FlowerBed", BuildFlowerBed);
    WriteMesh(Output, Garden, "SM_FountainBasin", BuildFountainBasin);
    WriteMesh(Output, Garden, "SM_FountainWater", BuildFountainWater);
    WriteMesh(Output, Garden, "SM_PicnicBasket", BuildBasket);
    WriteMesh(Output, Garden, "SM_Lamppost", BuildLamppost);
    WriteMesh(Output, Garden, "SM_Rock", BuildRock);
    WriteMesh(Output, Garden, "SM_GazeboFloor", BuildGazeboFloor);
    WriteMesh(Output, Garden, "SM_GazeboRoof", BuildGazeboRoof);
    WriteMesh(Output, Garden, "SM_GardenColumn", [](FMeshBuilder& M) { BuildColumn(M, Palette::WhitePaint, Palette::Stone, 300); });
    WriteMesh(Output, Garden, "SM_StoneWall", [](FMeshBuilder& M) { Box(M, Palette::Stone, {}, {50, 50, 50}, 100); });

    const std::string Palace = "/Game/Voziruzadovar/Meshes/";
    WriteMesh(Output, Palace, "SM_RR_FloorA", BuildPalaceFloor);
    WriteMesh(Output, Palace, "SM_GJJ_HG_FloorA", [](FMeshBuilder& M) { BuildInlayFloor(M, Palette::MarbleDark, Palette::Marble); });
    WriteMesh(Output, Palace, "SM_GJJ_HG_FloorB", [](FMeshBuilder& M) { BuildInlayFloor(M, Palette::Marble, Palette::TerraceStone); });
    WriteMesh(Output, Palace, "SM_RR_Ornament01A", BuildOrnament);
    // Terrace steps: two 14.165 cm steps from the hall floor (71.63) up to the terrace (99.96).
    WriteMesh(Output, Palace, "SM_RR_TerraceStair", [](FMeshBuilder& M) { BuildStairs(M, Palette::TerraceStone, 1200, 2, 14.165, 60); });
    // Grand stairs: 15 steps of 20 cm up to the walkway deck, 300 cm above the floor.
    WriteMesh(Output, Palace, "SM_RR_GrandStair", [](FMeshBuilder& M) { BuildStairs(M, Palette::Marble, 400, 15, 20, 40); });
    WriteMesh(Output, Palace, "SM_RR_Walkway", BuildWalkway);
    WriteMesh(Output, Palace, "SM_RR_Balustrade", BuildBalustrade);
    WriteMesh(Output, Palace, "SM_RR_Railing", BuildRailing);
    WriteMesh(Output, Palace, "SM_RR_Column", [](FMeshBuilder& M) { BuildColumn(M, Palette::Marble, Palette::Gold, 900); });
    WriteMesh(Output, Palace, "SM_RR_Wall", [](FMeshBuilder& M) { Box(M, Palette::Slot("M_PalacePlaster", 0.86, 0.78, 0.64, 0.8), {}, {50, 50, 50}, 100); });
    WriteMesh(Output, Palace, "SM_RR_Carpet", [](FMeshBuilder& M) { Box(M, Palette::Slot("M_CarpetRed", 0.55, 0.07, 0.09, 0.95), {}, {50, 50, 50}, 100); });
    WriteMesh(Output, Palace, "SM_RR_Platform", BuildDais);
    WriteMesh(Output, Palace, "SM_RR_Chandelier", BuildChandelier);
    WriteMesh(Output, Palace, "SM_RR_Window", BuildWindow);
}
} // namespace ContentBuilder
