#include "HumanoidRig.h"

#include "ClipSampler.h"
#include "Palette.h"

#include <cmath>

namespace ContentBuilder
{
namespace
{
// Bind positions of a 186 cm figure, scaled to the look's height; X is the character's left.
struct FBoneSpec
{
    const char* Name;
    const char* Parent;
    FVec3 Position;
};

constexpr FBoneSpec Layout[] = {
    {"root", nullptr, {0, 0, 0}},         {"Hips", "root", {0, 0, 98}},           {"Spine", "Hips", {0, 0, 112}},
    {"Chest", "Spine", {0, 0, 132}},      {"Neck", "Chest", {0, 0, 152}},         {"Head", "Neck", {0, 0, 160}},
    {"LeftArm", "Chest", {23, 0, 148}},   {"LeftForeArm", "LeftArm", {25, 0, 121}}, {"LeftHand", "LeftForeArm", {26, 0, 96}},
    {"RightArm", "Chest", {-23, 0, 148}}, {"RightForeArm", "RightArm", {-25, 0, 121}}, {"RightHand", "RightForeArm", {-26, 0, 96}},
    {"LeftUpLeg", "Hips", {10, 0, 94}},   {"LeftLeg", "LeftUpLeg", {10, 0, 52}},  {"LeftFoot", "LeftLeg", {10, 0, 9}},
    {"RightUpLeg", "Hips", {-10, 0, 94}}, {"RightLeg", "RightUpLeg", {-10, 0, 52}}, {"RightFoot", "RightLeg", {-10, 0, 9}},
};

double Wave(double Phase) { return std::sin(Phase); }

// The shoe's sole: a box on the foot bone, in the 186 cm figure's measures (X mirrored for the right foot).
constexpr FVec3 ShoeCentre{10, 5, 1.25};
constexpr FVec3 ShoeHalf{5.5, 11, 1.25};

struct FPosedBone
{
    FQuat Rotation;
    FVec3 Position;
};

// Model-space rotation and position of every bone under the local rotations R (bind poses carry no rotation,
// parents come before their children).
std::vector<FPosedBone> PoseBones(const FSkeleton& Skeleton, const std::vector<FQuat>& R)
{
    std::vector<FPosedBone> Posed(Skeleton.Bones.size());
    for (size_t Bone = 0; Bone < Skeleton.Bones.size(); ++Bone)
    {
        const int Parent = Skeleton.Bones[Bone].Parent;
        if (Parent < 0)
        {
            Posed[Bone] = {R[Bone], Skeleton.Bones[Bone].Position};
            continue;
        }
        Posed[Bone] = {Posed[Parent].Rotation * R[Bone], Posed[Parent].Position + Posed[Parent].Rotation.Rotate(Skeleton.LocalOffset(int(Bone)))};
    }
    return Posed;
}

// The height of the lowest shoe corner under the pose, before any root offset.
double LowestSoleZ(const FSkeleton& Skeleton, const std::vector<FQuat>& R)
{
    const double S = Skeleton.Bones[Skeleton.Find("Hips")].Position.Z / 98;
    const std::vector<FPosedBone> Posed = PoseBones(Skeleton, R);
    double Lowest = 1e9;
    for (const char* Foot : {"LeftFoot", "RightFoot"})
    {
        const int Bone = Skeleton.Find(Foot);
        const double X = Foot[0] == 'L' ? 1 : -1;
        const FVec3 Centre = FVec3{ShoeCentre.X * X, ShoeCentre.Y, ShoeCentre.Z} * S - Skeleton.Bones[Bone].Position;
        for (const double Dx : {-1.0, 1.0})
            for (const double Dy : {-1.0, 1.0})
                for (const double Dz : {-1.0, 1.0})
                {
                    const FVec3 Corner = Centre + FVec3{Dx * ShoeHalf.X, Dy * ShoeHalf.Y, Dz * ShoeHalf.Z} * S;
                    Lowest = std::min(Lowest, (Posed[Bone].Position + Posed[Bone].Rotation.Rotate(Corner)).Z);
                }
    }
    return Lowest;
}
} // namespace

FSkeleton MakeHumanoidSkeleton(double Height)
{
    const double S = Height / 186;
    FSkeleton Skeleton;
    for (const FBoneSpec& Spec : Layout)
        Skeleton.Add(Spec.Name, Spec.Parent ? Skeleton.Find(Spec.Parent) : -1, Spec.Position * S);
    return Skeleton;
}

FMeshBuilder MakeHumanoidMesh(const FSkeleton& Skeleton, const FHumanoidLook& Look)
{
    const double S = Look.Height / 186, G = Look.Build;
    FMeshBuilder Mesh;
    const auto Bone = [&](const char* Name) { return Skeleton.Find(Name); };
    const auto At = [&](const char* Name, const FMaterialSlot& Material) {
        Mesh.ClearBlend();
        Mesh.SetBone(Bone(Name));
        Mesh.UseMaterial(Material);
    };
    const auto P = [&](double X, double Y, double Z) { return FVec3{X, Y, Z} * S; };
    // An ellipsoid with radii (Rx, Ry, Rz) in the 186 cm figure's measures.
    const auto Blob = [&](const FVec3& Centre, double Rx, double Ry, double Rz, const FQuat& Turn = {}) {
        Mesh.AddSphere({Centre, Turn}, S, 16, 24, {Rx, Ry, Rz});
    };
    // Vertices within Reach of the joint are shared with the bone on its other side; Toward points away from
    // the current bone's part.
    const auto ShareJoint = [&](const char* Other, const FVec3& Joint, const FVec3& Toward, double Reach) {
        const FVec3 Dir = Toward.Normal();
        Mesh.SetBlend(Bone(Other), Joint - Dir * (Reach * S), Joint + Dir * (Reach * S));
    };
    const FMaterialSlot EyeWhite = Palette::Slot("M_EyeWhite", 0.95, 0.95, 0.93, 0.3);
    const FMaterialSlot EyeDark = Palette::Slot("M_EyeDark", 0.06, 0.05, 0.06, 0.2);
    const FMaterialSlot Lips = Palette::Slot("M_Lips", 0.72, 0.36, 0.36, 0.6);

    // Skin first: it is slot 0. Head, jaw, ears and nose; the neck shares its foot with the chest.
    At("Head", Look.Skin);
    Blob(P(0, 1, 172), 12, 13, 14.5);
    Blob(P(0, 4, 165.5), 9.5, 9.5, 7);
    Blob(P(0, 13.2, 170.5), 1.7, 2.4, 2.6);
    for (const double X : {-1.0, 1.0}) Blob(P(12 * X, 0, 171), 2, 3.4, 4.4);
    At("Neck", Look.Skin);
    ShareJoint("Chest", P(0, 0, 151), {0, 0, -1}, 3);
    Mesh.AddCapsule(P(0, 0, 149), P(0, 0, 161), 5.4 * S * G, 5 * S);
    for (const char* Side : {"Left", "Right"})
    {
        const double X = Side[0] == 'L' ? 1 : -1;
        const std::string Name(Side);
        // Forearm and hand in skin; the forearm shares the elbow with the upper arm, the hand the wrist.
        At((Name + "ForeArm").c_str(), Look.Skin);
        ShareJoint((Name + "Arm").c_str(), P(25 * X, 0, 121), {0, 0, 1}, 5);
        Mesh.AddCapsule(P(25 * X, 0, 121), P(26 * X, 0, 98.5), 4.4 * S * G, 3.3 * S * G);
        At((Name + "Hand").c_str(), Look.Skin);
        ShareJoint((Name + "ForeArm").c_str(), P(26 * X, 0, 96), {0, 0, 1}, 2.5);
        Blob(P(26 * X, 0.5, 92), 2.2, 4.2, 4.8);
        Mesh.ClearBlend();
        for (int Finger = 0; Finger < 4; ++Finger)
        {
            const double Y = -3.1 + 2.05 * Finger, Length = Finger == 0 || Finger == 3 ? 5.6 : 6.8;
            Mesh.AddCapsule(P(26 * X, Y, 88.5), P(26 * X - 0.6 * X, Y + 0.3, 88.5 - Length), 0.95 * S, 0.8 * S, 10, 4);
        }
        Mesh.AddCapsule(P(25 * X, 3.6, 91), P(24 * X, 6, 86.5), 1.1 * S, 0.9 * S, 10, 4);
        At("Head", EyeWhite);
        Blob(P(4.6 * X, 11.2, 174), 2.5, 1.6, 2.3);
        At("Head", EyeDark);
        Blob(P(4.6 * X, 12.6, 174), 1.3, 0.5, 1.4);
        At("Head", Look.Hair);
        Mesh.AddCapsule(P(2.6 * X, 12.3, 178), P(7 * X, 11.4, 178.3), 0.7 * S, 0.55 * S, 8, 3);
        // Sleeves: shoulder, and the upper arm sharing the shoulder with the chest and the elbow with the forearm.
        At((Name + "Arm").c_str(), Look.Top);
        ShareJoint((Name + "ForeArm").c_str(), P(25 * X, 0, 121), {0, 0, -1}, 5);
        Mesh.AddCapsule(P(23 * X, 0, 145), P(25 * X, 0, 121.5), 5.6 * S * G, 4.6 * S * G);
        ShareJoint("Chest", P(21 * X, 0, 146), {-X, 0, 0}, 4);
        Blob(P(21.5 * X, 0, 145.5), 6.4 * G, 6.2 * G, 6.2);
        // Trousers: thigh sharing the knee with the shin, and the shin sharing it back.
        At((Name + "UpLeg").c_str(), Look.Bottom);
        ShareJoint((Name + "Leg").c_str(), P(10 * X, 0, 52), {0, 0, -1}, 6);
        Mesh.AddCapsule(P(10 * X, 0, 94), P(10 * X, 0.5, 53), 8 * S * G, 5.8 * S * G);
        At((Name + "Leg").c_str(), Look.Bottom);
        ShareJoint((Name + "UpLeg").c_str(), P(10 * X, 0, 52), {0, 0, 1}, 6);
        Mesh.AddCapsule(P(10 * X, 0.5, 52), P(10 * X, 0, 12), 5.6 * S * G, 3.9 * S * G);
        // Shoes: a flat sole (the clips keep its lowest corner on the ground) under a rounded upper.
        At((Name + "Foot").c_str(), Look.Shoes);
        Mesh.AddBox({P(ShoeCentre.X * X, ShoeCentre.Y, ShoeCentre.Z), {}}, ShoeHalf * S);
        Blob(P(10 * X, 5.5, 6), 5.2, 10.5, 4.4);
    }
    At("Head", Lips);
    Blob(P(0, 12.4, 164.8), 3.2, 1, 0.9);
    At("Head", Look.Hair);
    Blob(P(0, -1.8, 176.5), 13, 14, 11.8);
    switch (Look.HairStyle)
    {
    case EHairStyle::Ponytail:
        Blob(P(0, -15, 168), 5.5, 5.5, 12, FQuat::AxisAngle({1, 0, 0}, 30));
        break;
    case EHairStyle::Bun:
        Blob(P(0, -12, 181), 6.5, 6.5, 6);
        break;
    case EHairStyle::Cap:
        At("Head", Look.Top);
        Blob(P(0, -0.5, 180), 13.6, 14.6, 8.5);
        Blob(P(0, 11, 178.5), 10, 8, 0.9);
        break;
    case EHairStyle::Short:
        break;
    }
    // The torso: chest and waist in the top, pelvis in the bottom, each sharing its seam with the part below.
    // The torso in three smooth pieces whose rims meet: pelvis in the bottom, waist and chest in the top, each
    // sharing its lower rim with the piece below. Radii are the half widths; the depth is 64 % of them.
    const auto Torso = [&](const std::vector<std::array<double, 2>>& Profile) {
        std::vector<std::array<double, 2>> Scaled;
        for (const auto& Ring : Profile) Scaled.push_back({Ring[0] * S * G, Ring[1] * S});
        Mesh.AddSmoothLathe({}, Scaled, 28, 1.0, 0.64);
    };
    At("Chest", Look.Top);
    ShareJoint("Spine", P(0, 0, 127), {0, 0, -1}, 4);
    Torso({{14.4, 125}, {15.4, 129}, {16.8, 134}, {17.6, 140}, {17.2, 145}, {14.5, 149}, {8, 152}, {0, 153}});
    At("Spine", Look.Top);
    ShareJoint("Hips", P(0, 0, 105), {0, 0, -1}, 4);
    Torso({{15.6, 103}, {14.9, 108}, {14.3, 114}, {14.1, 120}, {14.4, 125}});
    At("Hips", Look.Bottom);
    Torso({{0, 90}, {10, 91}, {14.5, 94}, {16, 99}, {15.6, 103}});
    return Mesh;
}

FAnimationClip MakeHumanoidClip(const std::string& Name, const FSkeleton& Skeleton, EHumanoidClip Kind)
{
    const auto B = [&](const char* Bone) { return Skeleton.Find(Bone); };
    const FVec3 Lateral{1, 0, 0}, Forward{0, 1, 0}, Up{0, 0, 1};
    const double Scale = Skeleton.Bones[B("Hips")].Position.Z / 98;
    // Positive turns about +X swing a hanging limb forward (+Y).
    const auto Limbs = [&](std::vector<FQuat>& R, double LegL, double LegR, double KneeL, double KneeR, double ArmL,
                           double ArmR, double Elbow) {
        R[B("LeftUpLeg")] = FQuat::AxisAngle(Lateral, LegL);
        R[B("RightUpLeg")] = FQuat::AxisAngle(Lateral, LegR);
        R[B("LeftLeg")] = FQuat::AxisAngle(Lateral, -KneeL);
        R[B("RightLeg")] = FQuat::AxisAngle(Lateral, -KneeR);
        R[B("LeftFoot")] = FQuat::AxisAngle(Lateral, KneeL * 0.3 - LegL * 0.3);
        R[B("RightFoot")] = FQuat::AxisAngle(Lateral, KneeR * 0.3 - LegR * 0.3);
        R[B("LeftArm")] = FQuat::AxisAngle(Lateral, ArmL) * FQuat::AxisAngle(Forward, -6);
        R[B("RightArm")] = FQuat::AxisAngle(Lateral, ArmR) * FQuat::AxisAngle(Forward, 6);
        R[B("LeftForeArm")] = FQuat::AxisAngle(Lateral, Elbow);
        R[B("RightForeArm")] = FQuat::AxisAngle(Lateral, Elbow);
    };
    switch (Kind)
    {
    case EHumanoidClip::Idle:
        return SampleClip(Name, Skeleton, 2.4, [&](double T, std::vector<FQuat>& R, FVec3& Root) {
            const double P = 2 * std::numbers::pi * T / 2.4;
            Limbs(R, 0, 0, 2, 2, 4 * Wave(P), -4 * Wave(P), 8 + 3 * Wave(P + 1));
            R[B("Chest")] = FQuat::AxisAngle(Lateral, -2 * Wave(P));
            R[B("Head")] = FQuat::AxisAngle(Up, 8 * Wave(P)) * FQuat::AxisAngle(Lateral, 2 * Wave(2 * P));
            Root = {0, 0, -0.8 * Scale * (1 - std::cos(P))};
        });
    case EHumanoidClip::Walk:
    case EHumanoidClip::Run:
    {
        const bool bRun = Kind == EHumanoidClip::Run;
        const double Period = bRun ? 0.62 : 0.9, Leg = bRun ? 50 : 32, Arm = bRun ? 45 : 28;
        return SampleClip(Name, Skeleton, Period, [=](double T, std::vector<FQuat>& R, FVec3& Root) {
            const double P = 2 * std::numbers::pi * T / Period;
            // The knee bends most while its leg swings forward.
            const double KneeL = (bRun ? 70 : 35) * std::max(0.0, std::sin(P + 1.2)) + 5;
            const double KneeR = (bRun ? 70 : 35) * std::max(0.0, std::sin(P + 1.2 + std::numbers::pi)) + 5;
            Limbs(R, Leg * Wave(P), -Leg * Wave(P), KneeL, KneeR, -Arm * Wave(P), Arm * Wave(P), bRun ? 75 : 20);
            R[B("Spine")] = FQuat::AxisAngle(Lateral, bRun ? -12 : -3) * FQuat::AxisAngle(Up, (bRun ? 10 : 6) * Wave(P));
            R[B("Head")] = FQuat::AxisAngle(Lateral, bRun ? 8 : 2);
            // The body drops as the legs spread, so the lower shoe always meets the ground.
            Root = {0, 0, -LowestSoleZ(Skeleton, R)};
        });
    }
    case EHumanoidClip::Jump:
        break;
    }
    return SampleClip(Name, Skeleton, 1.3, [&](double T, std::vector<FQuat>& R, FVec3& Root) {
        // Crouch, spring with the arms flung up, tuck in the air, then reach down for the landing.
        const double Crouch = T < 0.15 ? T / 0.15 : std::max(0.0, 1 - (T - 0.15) / 0.1);
        const double Rise = std::clamp((T - 0.15) / 0.25, 0.0, 1.0);
        const double Tuck = std::sin(std::numbers::pi * std::clamp((T - 0.3) / 0.8, 0.0, 1.0));
        const double Reach = std::clamp((T - 0.9) / 0.4, 0.0, 1.0);
        const double Arms = 150 * Rise * (1 - 0.6 * Reach) - 20 * Crouch;
        Limbs(R, 30 * Crouch + 55 * Tuck - 10 * Reach, 30 * Crouch + 35 * Tuck + 10 * Reach, 60 * Crouch + 80 * Tuck,
              60 * Crouch + 70 * Tuck, Arms, Arms * 0.9, 20 + 30 * Tuck);
        R[B("Spine")] = FQuat::AxisAngle(Lateral, -15 * Crouch - 10 * Tuck);
        R[B("Head")] = FQuat::AxisAngle(Lateral, 10 * Crouch - 8 * Rise + 12 * Reach);
        Root = {0, 0, -18 * Scale * Crouch};
    });
}
} // namespace ContentBuilder
