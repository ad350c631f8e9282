// Every skeletal mesh and clip the game names, with the looks that tell the characters apart.
#include "FoxRig.h"
#include "Generators.h"
#include "GlbWriter.h"
#include "HumanoidRig.h"
#include "Palette.h"

namespace ContentBuilder
{
namespace
{
// One clip to generate: where it goes and which motion it shows.
struct FClipAsset
{
    std::string Path;
    EHumanoidClip Kind;
};

// One character. The skeleton is not stored, since it follows from the look's height; the clips
// belong to that skeleton and are therefore listed with the character.
struct FHumanoidAsset
{
    std::string MeshPath;
    FHumanoidLook Look;
    std::vector<FClipAsset> Clips;
};

// "/Game/CharacterModeCM/Pellory_Walk" gives "Pellory_Walk". Without a slash, find_last_of returns
// npos, adding 1 wraps to 0, and the whole text comes back.
std::string LeafName(const std::string& Path) { return Path.substr(Path.find_last_of('/') + 1); }

// The values are handed on by position, so their order here has to follow the order of the fields
// in FHumanoidLook.
FHumanoidLook MakeLook(double Height, const FMaterialSlot& Skin, const FMaterialSlot& Hair, const FMaterialSlot& Top,
                       const FMaterialSlot& Bottom, const FMaterialSlot& Shoes, EHairStyle HairStyle, double Build)
{
    return {Height, Skin, Hair, Top, Bottom, Shoes, HairStyle, Build};
}

// The prefix is a full asset path without its ending: "/Game/Characters/Model2/A_Model2_Character"
// yields ".../A_Model2_Character_Idle" and its three siblings.
std::vector<FClipAsset> FourClips(const std::string& Prefix)
{
    return {{Prefix + "_Idle", EHumanoidClip::Idle},
            {Prefix + "_Walk", EHumanoidClip::Walk},
            {Prefix + "_Run", EHumanoidClip::Run},
            {Prefix + "_Jump", EHumanoidClip::Jump}};
}

// The table of characters; a new row is enough for BuildCharacters to write another mesh with its
// clips. The second row spells out its clips because it has no idle clip, which FourClips would
// add.
std::vector<FHumanoidAsset> Humanoids()
{
    using Palette::Slot;
    const std::string Tavinne = "/Game/StylizedIsland/Player/Tavinne/";
    const std::string Pellory = "/Game/CharacterModeCM/";
    return {
        {Tavinne + "SK_Tavinne_FaceFixed_20260725",
         MakeLook(186, Slot("M_Tavinne_Skin", 0.96, 0.80, 0.68), Slot("M_Tavinne_Hair", 0.24, 0.15, 0.10),
                  Slot("M_Tavinne_Jacket", 0.16, 0.58, 0.60), Slot("M_Tavinne_Trousers", 0.16, 0.20, 0.36),
                  Slot("M_Tavinne_Shoes", 0.12, 0.11, 0.12), EHairStyle::Ponytail, 1.0),
         FourClips(Tavinne + "A_Tavinne")},
        {Pellory + "PelloryCharacter",
         MakeLook(192, Slot("M_Pellory_Skin", 0.88, 0.68, 0.52), Slot("M_Pellory_Hair", 0.08, 0.07, 0.07),
                  Slot("M_Pellory_Shirt", 0.95, 0.55, 0.16), Slot("M_Pellory_Trousers", 0.22, 0.40, 0.22),
                  Slot("M_Pellory_Shoes", 0.30, 0.18, 0.10), EHairStyle::Short, 1.05),
         {{Pellory + "Pellory_Walk", EHumanoidClip::Walk}, {Pellory + "Pellory_Run", EHumanoidClip::Run},
          {Pellory + "Pellory_Jump", EHumanoidClip::Jump}}},
        {"/Game/Characters/Model2/SK_Model2_Character",
         MakeLook(180, Slot("M_Model2_Skin", 0.74, 0.54, 0.40), Slot("M_Model2_Hair", 0.55, 0.20, 0.08),
                  Slot("M_Model2_Top", 0.85, 0.20, 0.25), Slot("M_Model2_Bottom", 0.95, 0.82, 0.35),
                  Slot("M_Model2_Shoes", 0.95, 0.95, 0.95), EHairStyle::Cap, 1.2),
         FourClips("/Game/Characters/Model2/A_Model2_Character")},
        {"/Game/Characters/Model3/SK_Model3_Character",
         MakeLook(176, Slot("M_Model3_Skin", 0.98, 0.86, 0.76), Slot("M_Model3_Hair", 0.92, 0.88, 0.80),
                  Slot("M_Model3_Top", 0.40, 0.55, 1.00), Slot("M_Model3_Bottom", 0.20, 0.22, 0.30),
                  Slot("M_Model3_Shoes", 0.60, 0.30, 0.80), EHairStyle::Bun, 0.88),
         FourClips("/Game/Characters/Model3/A_Model3_Character")},
    };
}
} // namespace

void BuildCharacters(FContentOutput& Output)
{
    for (const FHumanoidAsset& Asset : Humanoids())
    {
        // Made once per character and passed to the mesh and to each of its clips, so that bones
        // and proportions agree between the files. Clips built on a skeleton of another height
        // would not match this mesh.
        const FSkeleton Skeleton = MakeHumanoidSkeleton(Asset.Look.Height);
        Output.WriteAsset(Asset.MeshPath, "glb",
                          WriteSkeletalMeshGlb(LeafName(Asset.MeshPath), MakeHumanoidMesh(Skeleton, Asset.Look), Skeleton));
        for (const FClipAsset& Clip : Asset.Clips)
            Output.WriteAsset(Clip.Path, "glb", WriteAnimationGlb(Skeleton, MakeHumanoidClip(LeafName(Clip.Path), Skeleton, Clip.Kind)));
    }
    // The fox follows the same rule, one skeleton for mesh and clip, but has its own rig and a
    // single walk clip.
    const FSkeleton Fox = MakeFoxSkeleton();
    Output.WriteAsset("/Game/Characters/FennecFox/SK_FennecFox", "glb", WriteSkeletalMeshGlb("SK_FennecFox", MakeFoxMesh(Fox), Fox));
    Output.WriteAsset("/Game/Characters/FennecFox/A_FennecFox_Walk", "glb", WriteAnimationGlb(Fox, MakeFoxWalkClip("A_FennecFox_Walk", Fox)));
}
} // namespace ContentBuilder
