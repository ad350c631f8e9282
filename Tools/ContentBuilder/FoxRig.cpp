/*
 * Builds the fox in code: a skeleton, a mesh bound to it and a looping walk clip. The skeleton has
 * to exist first, because the mesh and the clip look bones up in it by name and then work with its
 * bone indices. All three walk the same Legs table, which keeps each leg's joints, capsules and
 * swing in step. Bone positions are in model space, so the mesh code can place leg shapes straight
 * from them.
 */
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
    // Front legs hang from the spine and back legs from the hips. For backleg1_L this puts the
    // upper joint at (6, -13, 20) and the knee 10 cm below it.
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
    const FMaterialSlot EarPink = Palette::Slot("M_FoxEarInner", 0.93, 0.70, 0.66, 0.9);
    FMeshBuilder Mesh;
    const auto Bone = [&](const char* Name) { return Skeleton.Find(Name); };
    // Starts a new part. Bone, blend and material stay in force for the shapes that follow, so the
    // old blend is cleared here and a SetBlend has to come after At.
    const auto At = [&](const char* Name, const FMaterialSlot& Material) {
        Mesh.ClearBlend();
        Mesh.SetBone(Bone(Name));
        Mesh.UseMaterial(Material);
    };
    const auto Blob = [&](const FVec3& Centre, const FVec3& Radii, const FQuat& Turn = {}) { Mesh.AddSphere({Centre, Turn}, 1, 14, 20, Radii); };
    // The body: chest on the spine, haunches on the hips, sharing the middle; a pale belly and throat.
    At("spine", Fur);
    // The chest reaches back to Y = -12 and the haunches forward to Y = 2; in that overlap each
    // fades towards the other's bone, so the body bends without a hard seam.
    Mesh.SetBlend(Bone("Hips"), {0, -2, 25}, {0, -8, 25});
    Blob({0, 3, 25}, {8.5, 15, 8.5});
    At("Hips", Fur);
    Mesh.SetBlend(Bone("spine"), {0, -8, 25}, {0, 0, 25});
    Blob({0, -9, 25}, {9, 11, 9});
    At("spine", Cream);
    Blob({0, 6, 20}, {6, 10, 4.5});
    At("neck", Fur);
    Mesh.SetBlend(Bone("spine"), {0, 18, 31}, {0, 12, 27});
    Mesh.AddCapsule({0, 12, 27}, {0, 21, 34}, 5.5, 4.5, 14, 5);
    At("neck", Cream);
    Blob({0, 17, 28}, {4, 4, 5});
    // Head with a cream muzzle, a dark nose, eyes and the fennec's great ears.
    At("head", Fur);
    Blob({0, 24, 36}, {6.5, 6.5, 6});
    At("head", Cream);
    Mesh.AddCapsule({0, 27, 35}, {0, 33, 34}, 3.4, 1.8, 14, 5);
    At("head", Dark);
    Blob({0, 35, 34.6}, {1.2, 1, 0.9});
    for (const double Side : {-1.0, 1.0})
    {
        Blob({Side * 3.3, 29.2, 38}, {1.2, 0.8, 1.3});
        const FQuat Ear = FQuat::AxisAngle({0, 1, 0}, Side * 22) * FQuat::AxisAngle({1, 0, 0}, -8);
        At("head", Fur);
        Mesh.AddSphere({{Side * 4.6, 22.5, 45}, Ear}, 1, 12, 16, {3.6, 1.4, 8});
        At("head", EarPink);
        // Thinner than the fur ear but set 1.1 further forward: before the tilt its front lies at
        // Y = 24.2 against 23.9, so it shows on the front side.
        Mesh.AddSphere({{Side * 4.6, 23.6, 44.5}, Ear}, 1, 10, 14, {2.6, 0.6, 6.4});
    }
    // A bushy tail with a dark tip, swaying from the hips.
    At("tail", Fur);
    Blob({0, -29, 27}, {4.8, 10, 4.8}, FQuat::AxisAngle({1, 0, 0}, -20));
    At("tail", Dark);
    Blob({0, -38.5, 30}, {3.2, 3.6, 3.2});
    for (const FLeg& Leg : Legs)
    {
        const FVec3 Top = Skeleton.Bones[Bone(Leg.Upper)].Position;
        const FVec3 Knee = Skeleton.Bones[Bone(Leg.Lower)].Position;
        At(Leg.Upper, Fur);
        // The blend spans 2 cm either side of the knee, and the lower leg uses the same span
        // reversed.
        Mesh.SetBlend(Bone(Leg.Lower), Knee + FVec3{0, 0, 2}, Knee - FVec3{0, 0, 2});
        Mesh.AddCapsule(Top + FVec3{0, 0, 2}, Knee, 2.8, 2.1, 14, 5);
        At(Leg.Lower, Cream);
        Mesh.SetBlend(Bone(Leg.Upper), Knee - FVec3{0, 0, 2}, Knee + FVec3{0, 0, 2});
        Mesh.AddCapsule(Knee, Top - FVec3{0, 0, 18}, 2, 1.6, 14, 5);
        Mesh.ClearBlend();
        Blob(Top - FVec3{0, -1, 19.2}, {2.2, 3.1, 1.3});
    }
    return Mesh;
}

FAnimationClip MakeFoxWalkClip(const std::string& Name, const FSkeleton& Skeleton)
{
    const FVec3 Lateral{1, 0, 0}, Up{0, 0, 1};
    return SampleClip(Name, Skeleton, 0.7, [&](double T, std::vector<FQuat>& R, FVec3& Root) {
        // P makes one full turn per clip. The motions below repeat after a whole or half turn of
        // it, so the loop closes.
        const double P = 2 * std::numbers::pi * T / 0.7;
        for (const FLeg& Leg : Legs)
        {
            // Diagonal pairs move together: right front with left back.
            const double Phase = P + ((Leg.Side < 0) == (Leg.Front > 0) ? 0 : std::numbers::pi);
            R[Skeleton.Find(Leg.Upper)] = FQuat::AxisAngle(Lateral, 32 * std::sin(Phase));
            // The knee only folds backwards. The lead of 1.3 bends it by about 24 degrees as the
            // upper leg passes upright on its way forward, and by about 7 when that leg is
            // furthest forward.
            R[Skeleton.Find(Leg.Lower)] = FQuat::AxisAngle(Lateral, -25 * std::max(0.0, std::sin(Phase + 1.3)));
        }
        R[Skeleton.Find("tail")] = FQuat::AxisAngle(Up, 15 * std::sin(P)) * FQuat::AxisAngle(Lateral, 10);
        R[Skeleton.Find("head")] = FQuat::AxisAngle(Lateral, 4 * std::sin(2 * P));
        // The body is highest, by 0.8, when the legs are upright (P = 0) and lowest when they are
        // spread.
        Root = {0, 0, 0.8 * std::abs(std::cos(P))};
    });
}
} // namespace ContentBuilder
