// Props the game code names or places at run time: picture frames with their canvas slot, the plaque, the
// gallery spotlight, the heart projectile, and the furniture of the museum (and the garden's benches and planters).
#include "Generators.h"
#include "GlbWriter.h"
#include "Palette.h"

#include <cmath>
#include <functional>

namespace ContentBuilder
{
namespace
{
void WriteMesh(FContentOutput& Output, const std::string& AssetPath, const std::function<void(FMeshBuilder&)>& Build)
{
    FMeshBuilder Mesh;
    Build(Mesh);
    const size_t Slash = AssetPath.find_last_of('/');
    const std::string Name = AssetPath.substr(Slash + 1);
    Output.WriteAsset(AssetPath, "glb", WriteStaticMeshGlb(Name, Mesh));
}

// A frame centred on its origin: width along X, height along Z, the canvas facing +Y (the viewer stands on +Y
// and sees +X to the right). Canvas UVs span the given rectangle, U to the right and V downwards.
void BuildFrame(FMeshBuilder& Mesh, double Width, double Height, double Border, const FUvRect& CanvasUv, const FMaterialSlot& Trim)
{
    const double HalfW = Width / 2, HalfH = Height / 2, Depth = 5;
    Mesh.UseMaterial(Palette::Canvas);
    const double Cw = HalfW - Border, Ch = HalfH - Border;
    Mesh.AddQuad({Cw, 0.5, -Ch}, {-Cw, 0.5, -Ch}, {-Cw, 0.5, Ch}, {Cw, 0.5, Ch}, {0, 1, 0},
                 // Seen from +Y, -X is on the viewer's left: flip U so it grows to the right.
                 {CanvasUv.U1, CanvasUv.V0, CanvasUv.U0, CanvasUv.V1});
    Mesh.UseMaterial(Trim);
    const FQuat None;
    Mesh.AddBox({{0, 0, HalfH - Border / 2}, None}, {HalfW, Depth / 2, Border / 2});
    Mesh.AddBox({{0, 0, -HalfH + Border / 2}, None}, {HalfW, Depth / 2, Border / 2});
    Mesh.AddBox({{HalfW - Border / 2, 0, 0}, None}, {Border / 2, Depth / 2, HalfH - Border});
    Mesh.AddBox({{-HalfW + Border / 2, 0, 0}, None}, {Border / 2, Depth / 2, HalfH - Border});
    Mesh.UseMaterial(Palette::Backing);
    Mesh.AddBox({{0, -1.5, 0}, None}, {Cw, 1, Ch});
}

void BuildPlaque(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Plaque);
    Mesh.AddBox({}, {18, 1.5, 12});
    Mesh.UseMaterial(Palette::Brass);
    Mesh.AddBox({{0, 1.6, 0}, {}}, {16.5, 0.2, 10.5});
}

// A wall-mounted gallery lamp: a bar along Y from the wall, a head that tilts down toward the frame below.
void BuildSpotlight(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::DarkMetal);
    Mesh.AddBox({{0, 2, 0}, {}}, {6, 2, 3});
    Mesh.AddBox({{0, 20, 0}, {}}, {1.2, 18, 1.2});
    const FPlacement Head{{0, 38, -4}, FQuat::AxisAngle({1, 0, 0}, 140)};
    Mesh.AddLathe(Head, {{0, -2}, {5, -2}, {6, 10}, {7.5, 14}}, 16, false);
    Mesh.UseMaterial(Palette::LampGlow);
    Mesh.AddCylinder({Head.Point({0, 0, 13.5}), Head.Rotation}, 6.5, 0.4, 16);
}

// A heart outline in the (Y, Z) plane extruded along X, so the heart faces +X (its flight direction).
void BuildHeart(FMeshBuilder& Mesh)
{
    std::vector<std::array<double, 2>> Outline;
    constexpr int Points = 48;
    for (int I = 0; I < Points; ++I)
    {
        // The classic heart curve, scaled to about 32 cm across, traced counter-clockwise.
        const double T = 2 * std::numbers::pi * I / Points;
        const double X = -16 * std::pow(std::sin(T), 3);
        const double Y = 13 * std::cos(T) - 5 * std::cos(2 * T) - 2 * std::cos(3 * T) - std::cos(4 * T);
        Outline.push_back({X, Y + 2});
    }
    Mesh.UseMaterial(Palette::Heart);
    // Local X of the outline -> world Y, local Y -> world Z, extrusion (local Z) -> world X.
    const FQuat ToFacingX = FQuat::AxisAngle({0, 1, 0}, 90) * FQuat::AxisAngle({0, 0, 1}, 90);
    Mesh.AddExtrusion({{-4, 0, 0}, ToFacingX}, Outline, 8);
}

void BuildBench(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Oak);
    Mesh.AddBox({{0, 0, 43}, {}}, {90, 22, 4});
    Mesh.UseMaterial(Palette::DarkMetal);
    for (const double X : {-75.0, 75.0}) Mesh.AddBox({{X, 0, 20}, {}}, {3, 20, 20});
}

void BuildPlinth(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::WhitePaint);
    Mesh.AddBox({{0, 0, 50}, {}}, {30, 30, 50});
    Mesh.UseMaterial(Palette::Concrete);
    Mesh.AddBox({{0, 0, 101}, {}}, {32, 32, 1});
}

// Two abstract sculptures for the plinths: stacked spheres, and a turning stack of slabs.
void BuildSculptureSpheres(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Slot("M_SculptureBlue", 0.20, 0.35, 0.80, 0.3, 0.6));
    Mesh.AddSphere({{0, 0, 18}, {}}, 18, 12, 20);
    Mesh.UseMaterial(Palette::Slot("M_SculptureOrange", 0.95, 0.50, 0.15, 0.4));
    Mesh.AddSphere({{4, 2, 46}, {}}, 12, 10, 18);
    Mesh.UseMaterial(Palette::Gold);
    Mesh.AddSphere({{0, 0, 64}, {}}, 7, 8, 14);
}

void BuildSculptureTwist(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Slot("M_SculptureRed", 0.75, 0.12, 0.14, 0.35, 0.3));
    for (int I = 0; I < 8; ++I) Mesh.AddBox({{0, 0, 5 + I * 10.0}, FQuat::AxisAngle({0, 0, 1}, I * 11.25)}, {20.0 - I, 6, 4.5});
}

// A potted fig: a terracotta pot and a crown of leaves, about 150 cm tall.
void BuildPottedPlant(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Slot("M_Terracotta", 0.72, 0.38, 0.24, 0.85));
    Mesh.AddLathe({}, {{0, 0}, {20, 0}, {26, 40}, {29, 44}, {29, 48}, {0, 48}}, 20, false);
    Mesh.UseMaterial(Palette::Soil);
    Mesh.AddCylinder({{0, 0, 47}, {}}, 25, 1, 16);
    Mesh.UseMaterial(Palette::Bark);
    Mesh.AddCylinder({{0, 0, 75}, {}}, 3, 30, 8);
    Mesh.UseMaterial(Palette::Leaves);
    for (int I = 0; I < 9; ++I)
    {
        const double Yaw = I * 40.0, Height = 95 + (I % 3) * 18.0, Reach = 16 + (I % 2) * 8.0;
        const FVec3 At{std::cos(Radians(Yaw)) * Reach, std::sin(Radians(Yaw)) * Reach, Height};
        Mesh.AddSphere({At, FQuat::Euler(30, Yaw, 0)}, 18, 8, 12, {1.3, 0.6, 0.35});
    }
    Mesh.AddSphere({{0, 0, 140}, {}}, 22, 8, 12, {1, 1, 0.8});
}

// Two brass posts 160 cm apart with a red cord sagging between them: keeps visitors off a work.
void BuildRopeBarrier(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Brass);
    for (const double X : {-80.0, 80.0})
    {
        Mesh.AddLathe({{X, 0, 0}, {}}, {{0, 0}, {16, 0}, {16, 3}, {4, 6}, {2.5, 10}, {2.5, 88}, {5, 92}, {0, 98}}, 16, false);
    }
    Mesh.UseMaterial(Palette::Slot("M_VelvetCord", 0.55, 0.06, 0.10, 0.8));
    constexpr int Links = 12;
    for (int I = 0; I < Links; ++I)
    {
        const auto Cord = [](double T) { return FVec3{-78 + 156 * T, 0, 88 - 14 * std::sin(std::numbers::pi * T)}; };
        const FVec3 A = Cord(double(I) / Links), B = Cord(double(I + 1) / Links);
        const FVec3 Dir = (B - A).Normal();
        const double Pitch = std::atan2(Dir.Z, Dir.X) * 180 / std::numbers::pi;
        Mesh.AddCylinder({(A + B) * 0.5, FQuat::AxisAngle({0, 1, 0}, 90 - Pitch)}, 1.6, (B - A).Length() / 2 + 0.5, 8);
    }
}

// A runner rug 300 x 120 cm, 0.6 cm thick, with a darker border.
void BuildRug(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::Slot("M_RugBorder", 0.30, 0.08, 0.10, 0.95));
    Mesh.AddBox({{0, 0, 0.25}, {}}, {150, 60, 0.25});
    Mesh.UseMaterial(Palette::Slot("M_RugField", 0.62, 0.18, 0.16, 0.95));
    Mesh.AddBox({{0, 0, 0.55}, {}}, {138, 48, 0.05});
}

// The reception desk by the entrance: a curved-front counter with a lighter top.
void BuildDesk(FMeshBuilder& Mesh)
{
    Mesh.UseMaterial(Palette::WhitePaint);
    Mesh.AddBox({{0, 0, 52}, {}}, {110, 35, 52});
    Mesh.UseMaterial(Palette::Oak);
    Mesh.AddBox({{0, 0, 107}, {}}, {116, 40, 3});
    Mesh.UseMaterial(Palette::DarkMetal);
    Mesh.AddBox({{-40, -10, 125}, FQuat::AxisAngle({1, 0, 0}, -15)}, {22, 1.5, 14});
}

// A unit block (100 cm, centred) for walls and floors that levels scale; UVs tile once a metre.
void BuildUnitBlock(FMeshBuilder& Mesh, const FMaterialSlot& Material)
{
    Mesh.UseMaterial(Material);
    Mesh.AddBox({}, {50, 50, 50}, 100);
}
} // namespace

void BuildPropMeshes(FContentOutput& Output)
{
    const std::string Museum = "/Game/ModernArtMuseum/Meshes/";
    WriteMesh(Output, Museum + "SM_Frame04", [](FMeshBuilder& M) { BuildFrame(M, 100, 100, 6, {0, 0, 1, 1}, Palette::Wood); });
    // The canvas shows V 0.291016..0.708984 (landscape) and U 0.125..0.875 (portrait); the canvas quads have
    // the matching aspect, so a photo filling the rectangle keeps its proportions.
    WriteMesh(Output, Museum + "SM_Frame01", [](FMeshBuilder& M) { BuildFrame(M, 251.2, 112, 6, {0, 0.291016, 1, 0.708984}, Palette::Gilt); });
    WriteMesh(Output, Museum + "SM_Frame02", [](FMeshBuilder& M) { BuildFrame(M, 87, 112, 6, {0.125, 0, 0.875, 1}, Palette::Wood); });
    WriteMesh(Output, Museum + "SM_Lable01", BuildPlaque);
    WriteMesh(Output, Museum + "SM_Frame04_Spotlight", BuildSpotlight);
    WriteMesh(Output, Museum + "SM_MuseumBench", BuildBench);
    WriteMesh(Output, Museum + "SM_Plinth", BuildPlinth);
    WriteMesh(Output, Museum + "SM_SculptureSpheres", BuildSculptureSpheres);
    WriteMesh(Output, Museum + "SM_SculptureTwist", BuildSculptureTwist);
    WriteMesh(Output, Museum + "SM_MuseumWall", [](FMeshBuilder& M) { BuildUnitBlock(M, Palette::Plaster); });
    WriteMesh(Output, Museum + "SM_MuseumFloor", [](FMeshBuilder& M) { BuildUnitBlock(M, Palette::Oak); });
    WriteMesh(Output, Museum + "SM_MuseumPlinthBlock", [](FMeshBuilder& M) { BuildUnitBlock(M, Palette::Concrete); });
    WriteMesh(Output, Museum + "SM_MuseumPlant", BuildPottedPlant);
    WriteMesh(Output, Museum + "SM_MuseumRopeBarrier", BuildRopeBarrier);
    WriteMesh(Output, Museum + "SM_MuseumRug", BuildRug);
    WriteMesh(Output, Museum + "SM_MuseumDesk", BuildDesk);
    WriteMesh(Output, Museum + "SM_MuseumBeam", [](FMeshBuilder& M) { BuildUnitBlock(M, Palette::Slot("M_BeamWood", 0.30, 0.20, 0.13, 0.6)); });
    WriteMesh(Output, "/Game/LoveFX/Meshes/SM_Heart", BuildHeart);
    WriteMesh(Output, "/Game/Pellory/Meshes/SM_GardenBench", BuildBench);
    WriteMesh(Output, "/Game/Pellory/Meshes/SM_GardenPlanter", BuildPottedPlant);
}
} // namespace ContentBuilder
