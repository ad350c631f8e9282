/*
 * Resolves the mesh and locomotion clips of two avatar classes from a model name. Each constructor
 * passes its name to FindModelAssets, which builds the asset paths, and hands the results to the
 * inherited SetAvatarAssets.
 */
#include "Units/CorvaneModelAvatars.h"

#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Object/ConstructorHelpers.h"

namespace
{
struct FModelAssets
{
    USkeletalMesh* Mesh = nullptr;
    UAnimSequence* Idle = nullptr;
    UAnimSequence* Walk = nullptr;
    UAnimSequence* Run = nullptr;
    UAnimSequence* Jump = nullptr;
};

// "/Game/Characters/<Model>/<Name>.<Name>"; the finder caches every path once per process.
template <typename T> T* FindModelAsset(const char* Model, const FString& Name)
{
    // For Model2's mesh this gives
    // /Game/Characters/Model2/SK_Model2_Character.SK_Model2_Character; an object path names the
    // package, then the object inside it.
    return ConstructorHelpers::FObjectFinder<T>(FString::Printf("/Game/Characters/%s/%s.%s", Model, Name, Name)).Object;
}

// Each model's folder holds SK_<Model>_Character and A_<Model>_Character_{Idle,Walk,Run,Jump}.
FModelAssets FindModelAssets(const char* Model)
{
    const FString Clip = FString::Printf("A_%s_Character_", Model);
    // Filled in field order: the four clips share one type, so a swapped pair would compile and
    // play the wrong motion.
    return {FindModelAsset<USkeletalMesh>(Model, FString::Printf("SK_%s_Character", Model)), FindModelAsset<UAnimSequence>(Model, Clip + FString("Idle")),
            FindModelAsset<UAnimSequence>(Model, Clip + FString("Walk")), FindModelAsset<UAnimSequence>(Model, Clip + FString("Run")),
            FindModelAsset<UAnimSequence>(Model, Clip + FString("Jump"))};
}
} // namespace

ACorvaneModel2Avatar::ACorvaneModel2Avatar()
{
    const FModelAssets Assets = FindModelAssets("Model2");
    SetAvatarAssets(Assets.Mesh, Assets.Idle, Assets.Walk, Assets.Run, Assets.Jump);
}

ACorvaneModel3Avatar::ACorvaneModel3Avatar()
{
    const FModelAssets Assets = FindModelAssets("Model3");
    SetAvatarAssets(Assets.Mesh, Assets.Idle, Assets.Walk, Assets.Run, Assets.Jump);
}
