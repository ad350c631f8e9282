#include "HumanoidRig.h"

#include "ClipSampler.h"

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

// A limb segment as a capsule-like cylinder between two points on one bone.
void AddLimb(FMeshBuilder& Mesh, const FVec3& From, const FVec3& To, double Radius)
{
    const FVec3 Axis = To - From;
    const FVec3 Up{0, 0, 1};
    const FVec3 Dir = Axis.Normal();
    const FVec3 Cross = Up.Cross(Dir);
    const double Angle = std::acos(std::clamp(Up.Dot(Dir), -1.0, 1.0)) * 180 / std::numbers::pi;
    const FQuat Turn = Cross.Length() > 1e-9 ? FQuat::AxisAngle(Cross, Angle) : (Dir.Z < 0 ? FQuat::AxisAngle({1, 0, 0}, 180) : FQuat{});
    const double Half = Axis.Length() / 2;
    Mesh.AddLathe({From + Axis * 0.5, Turn}, {{0, -Half - Radius * 0.5}, {Radius * 0.8, -Half}, {Radius, -Half + Radius}, {Radius, Half - Radius}, {Radius * 0.8, Half}, {0, Half + Radius * 0.5}}, 12, false);
}

double Wave(double Phase) { return std::sin(Phase); }

// The shoe: a box on the foot bone, in the 186 cm figure's measures (X mirrored for the right foot).
constexpr FVec3 ShoeCentre{10, 5, 4};
constexpr FVec3 ShoeHalf{5.5, 11, 4};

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
    const double S = Look.Height / 186;
    FMeshBuilder Mesh;
    const auto At = [&](const char* Bone, const FMaterialSlot& Material) {
        Mesh.SetBone(Skeleton.Find(Bone));
        Mesh.UseMaterial(Material);
    };
    const auto P = [&](double X, double Y, double Z) { return FVec3{X, Y, Z} * S; };
    // Skin first: it is slot 0.
    At("Head", Look.Skin);
    Mesh.AddSphere({P(0, 0, 173), {}}, 13 * S, 12, 18, {1, 0.95, 1.1});
    Mesh.AddSphere({P(0, 12.5, 171), {}}, 2.2 * S, 6, 8);
    At("Neck", Look.Skin);
    AddLimb(Mesh, P(0, 0, 150), P(0, 0, 161), 5.5 * S);
    for (const char* Side : {"Left", "Right"})
    {
        const double X = Side[0] == 'L' ? 1 : -1;
        At((std::string(Side) + "ForeArm").c_str(), Look.Skin);
        AddLimb(Mesh, P(25 * X, 0, 121), P(26 * X, 0, 99), 4.2 * S);
        At((std::string(Side) + "Hand").c_str(), Look.Skin);
        Mesh.AddSphere({P(26 * X, 1, 91), {}}, 5 * S, 8, 10, {0.8, 1, 1.2});
        At((std::string(Side) + "Arm").c_str(), Look.Top);
        AddLimb(Mesh, P(23 * X, 0, 147), P(25 * X, 0, 122), 5.4 * S);
        At((std::string(Side) + "UpLeg").c_str(), Look.Bottom);
        AddLimb(Mesh, P(10 * X, 0, 93), P(10 * X, 0, 53), 7.2 * S);
        At((std::string(Side) + "Leg").c_str(), Look.Bottom);
        AddLimb(Mesh, P(10 * X, 0, 51), P(10 * X, 0, 11), 5.6 * S);
        At((std::string(Side) + "Foot").c_str(), Look.Shoes);
        Mesh.AddBox({P(ShoeCentre.X * X, ShoeCentre.Y, ShoeCentre.Z), {}}, ShoeHalf * S);
        // Eyes sit on the head bone; dark shoes colour reads as pupils.
        At("Head", Look.Shoes);
        Mesh.AddSphere({P(4.6 * X, 11.2, 176), {}}, 1.8 * S, 6, 8);
    }
    At("Head", Look.Hair);
    Mesh.AddSphere({P(0, -1.5, 178), {}}, 14 * S, 10, 16, {1.02, 1, 0.8});
    if (Look.bPonytail) Mesh.AddSphere({P(0, -15, 168), FQuat::AxisAngle({1, 0, 0}, 30)}, 6 * S, 8, 10, {1, 1, 2.2});
    At("Chest", Look.Top);
    Mesh.AddBox({P(0, 0, 141), {}}, P(19, 11.5, 11));
    At("Spine", Look.Top);
    Mesh.AddBox({P(0, 0, 121), {}}, P(16, 10.5, 10));
    At("Hips", Look.Bottom);
    Mesh.AddBox({P(0, 0, 100), {}}, P(17, 11, 10));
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
