#include "FoxRig.h"

#include "ClipSampler.h"
#include "Palette.h"

#include <cmath>

namespace ContentBuilder
{
namespace
{
// The four legs: upper bone, lower bone, side (+X is the fox's left), front (+1) or back (-1).
struct FLeg
{
    const char* Upper;
    const char* Lower;
    double Side;
    double Front;
};

constexpr FLeg Legs[] = {
    {"frontleg1", "frontleg2", -1, 1},
    {"frontleg1_L", "frontleg2_L", 1, 1},
    {"backleg1", "backleg2", -1, -1},
    {"backleg1_L", "backleg2_L", 1, -1},
};
} // namespace

FSkeleton MakeFoxSkeleton()
{
    FSkeleton Skeleton;
    const int Root = Skeleton.Add("root", -1, {0, 0, 0});
    const int Hips = Skeleton.Add("Hips", Root, {0, -12, 24});
    const int Spine = Skeleton.Add("spine", Hips, {0, 4, 25});
    const int Neck = Skeleton.Add("neck", Spine, {0, 15, 28});
    Skeleton.Add("head", Neck, {0, 22, 34});
    Skeleton.Add("tail", Hips, {0, -20, 25});
    for (const FLeg& Leg : Legs)
    {
        const double Y = Leg.Front > 0 ? 12 : -13;
        const int Upper = Skeleton.Add(Leg.Upper, Leg.Front > 0 ? Spine : Hips, {Leg.Side * 6, Y, 20});
        Skeleton.Add(Leg.Lower, Upper, {Leg.Side * 6, Y, 10});
    }
    return Skeleton;
}

FMeshBuilder MakeFoxMesh(const FSkeleton& Skeleton)
{
    const FMaterialSlot Fur = Palette::Slot("M_FoxFur", 0.86, 0.66, 0.42, 0.9);
    const FMaterialSlot Cream = Palette::Slot("M_FoxCream", 0.97, 0.92, 0.82, 0.9);
    const FMaterialSlot Dark = Palette::Slot("M_FoxDark", 0.10, 0.08, 0.07, 0.5);
    FMeshBuilder Mesh;
    const auto At = [&](const char* Bone, const FMaterialSlot& Material) {
        Mesh.SetBone(Skeleton.Find(Bone));
        Mesh.UseMaterial(Material);
    };
    At("spine", Fur);
    Mesh.AddSphere({{0, 2, 25}, {}}, 10, 10, 14, {0.85, 1.6, 0.85});
    At("Hips", Fur);
    Mesh.AddSphere({{0, -10, 25}, {}}, 9, 8, 12, {0.95, 1.1, 0.95});
    At("neck", Fur);
    Mesh.AddSphere({{0, 17, 30}, {}}, 5, 8, 10, {1, 1.2, 1.4});
    At("head", Fur);
    Mesh.AddSphere({{0, 24, 36}, {}}, 7, 10, 12);
    for (const double Side : {-1.0, 1.0})
        Mesh.AddCone({{Side * 4.5, 22, 40}, FQuat::AxisAngle({0, 1, 0}, Side * 18)}, 3.8, 12, 8);
    At("head", Cream);
    Mesh.AddCone({{0, 29, 35}, FQuat::AxisAngle({1, 0, 0}, -90)}, 3.6, 7, 10);
    At("head", Dark);
    Mesh.AddSphere({{0, 36, 35}, {}}, 1.2, 6, 8);
    for (const double Side : {-1.0, 1.0}) Mesh.AddSphere({{Side * 3.2, 29.5, 38}, {}}, 1.1, 6, 8);
    At("tail", Fur);
    Mesh.AddSphere({{0, -29, 27}, FQuat::AxisAngle({1, 0, 0}, -20)}, 4.5, 8, 10, {1, 2.2, 1});
    At("tail", Dark);
    Mesh.AddSphere({{0, -38, 30}, {}}, 3, 6, 8);
    for (const FLeg& Leg : Legs)
    {
        const FVec3 Top = Skeleton.Bones[Skeleton.Find(Leg.Upper)].Position;
        At(Leg.Upper, Fur);
        Mesh.AddCylinder({Top - FVec3{0, 0, 5}, {}}, 2.2, 5, 8);
        At(Leg.Lower, Cream);
        Mesh.AddCylinder({Top - FVec3{0, 0, 14.5}, {}}, 1.8, 5, 8);
        Mesh.AddSphere({Top - FVec3{0, -1, 19.2}, {}}, 2.2, 6, 8, {1, 1.4, 0.6});
    }
    return Mesh;
}

FAnimationClip MakeFoxWalkClip(const std::string& Name, const FSkeleton& Skeleton)
{
    const FVec3 Lateral{1, 0, 0}, Up{0, 0, 1};
    return SampleClip(Name, Skeleton, 0.7, [&](double T, std::vector<FQuat>& R, FVec3& Root) {
        const double P = 2 * std::numbers::pi * T / 0.7;
        for (const FLeg& Leg : Legs)
        {
            // Diagonal pairs move together: right front with left back.
            const double Phase = P + ((Leg.Side < 0) == (Leg.Front > 0) ? 0 : std::numbers::pi);
            R[Skeleton.Find(Leg.Upper)] = FQuat::AxisAngle(Lateral, 32 * std::sin(Phase));
            R[Skeleton.Find(Leg.Lower)] = FQuat::AxisAngle(Lateral, -25 * std::max(0.0, std::sin(Phase + 1.3)));
        }
        R[Skeleton.Find("tail")] = FQuat::AxisAngle(Up, 15 * std::sin(P)) * FQuat::AxisAngle(Lateral, 10);
        R[Skeleton.Find("head")] = FQuat::AxisAngle(Lateral, 4 * std::sin(2 * P));
        Root = {0, 0, 0.8 * std::abs(std::cos(P))};
    });
}
} // namespace ContentBuilder
