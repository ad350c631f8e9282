// The humanoid characters: one skeleton layout (bone names below), a rounded body (smooth capsules and
// ellipsoids, five-fingered hands, a face) whose vertices at the joints are shared by the bones on both sides,
// in the look's colours and build, and four clips. Characters stand on their origin facing +Y, +X on their left.
// Bones: root, Hips, Spine, Chest, Neck, Head, Left/Right + Arm, ForeArm, Hand, UpLeg, Leg, Foot.
#pragma once

#include "MeshBuilder.h"
#include "Skeleton.h"

namespace ContentBuilder
{
enum class EHairStyle
{
    Short,
    Ponytail,
    Bun,
    // Short hair under a peaked cap in the top's colour.
    Cap
};

struct FHumanoidLook
{
    double Height = 186;
    // Slot 0 is the skin, so a material put into slot 0 by the game replaces the skin and face.
    FMaterialSlot Skin, Hair, Top, Bottom, Shoes;
    EHairStyle HairStyle = EHairStyle::Short;
    // Width of torso and limbs against the average build (1).
    double Build = 1;
};

enum class EHumanoidClip
{
    Idle,
    Walk,
    Run,
    Jump
};

FSkeleton MakeHumanoidSkeleton(double Height);
FMeshBuilder MakeHumanoidMesh(const FSkeleton& Skeleton, const FHumanoidLook& Look);
// Idle 2.4 s, walk 0.9 s and run 0.62 s loop; jump 1.3 s plays once and keeps moving to its last key.
FAnimationClip MakeHumanoidClip(const std::string& Name, const FSkeleton& Skeleton, EHumanoidClip Kind);
} // namespace ContentBuilder
