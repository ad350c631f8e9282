#include "World/CollisionProfile.h"

namespace
{
FCollisionProfileData MakeProfile(const char* Name, ECollisionEnabled Enabled, ECollisionChannel ObjectType, ECollisionResponse All,
                                  std::initializer_list<std::pair<ECollisionChannel, ECollisionResponse>> Exceptions = {})
{
    FCollisionProfileData Profile;
    Profile.Name = FName(Name);
    Profile.CollisionEnabled = Enabled;
    Profile.ObjectType = ObjectType;
    Profile.Responses.SetAllChannels(All);
    for (const auto& [Channel, Response] : Exceptions) Profile.Responses.SetResponse(Channel, Response);
    return Profile;
}

TArray<FCollisionProfileData> BuildProfiles()
{
    using enum ECollisionEnabled;
    return {
        MakeProfile("NoCollision", NoCollision, ECC_WorldStatic, ECR_Ignore),
        MakeProfile("BlockAll", QueryAndPhysics, ECC_WorldStatic, ECR_Block),
        MakeProfile("BlockAllDynamic", QueryAndPhysics, ECC_WorldDynamic, ECR_Block),
        MakeProfile("OverlapAll", QueryOnly, ECC_WorldStatic, ECR_Overlap),
        MakeProfile("OverlapAllDynamic", QueryOnly, ECC_WorldDynamic, ECR_Overlap),
        // Pawns do not block the visibility channel, so picking and camera lines see past them.
        MakeProfile("Pawn", QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}),
        // A character's mesh lets its own capsule do the blocking against pawns and vehicles.
        MakeProfile("CharacterMesh", QueryOnly, ECC_Pawn, ECR_Block, {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}, {ECC_Visibility, ECR_Ignore}}),
        MakeProfile("IgnoreOnlyPawn", QueryOnly, ECC_WorldDynamic, ECR_Block, {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}}),
        MakeProfile("PhysicsActor", QueryAndPhysics, ECC_PhysicsBody, ECR_Block),
        // Widgets in the world answer the visibility channel (cursor picking) and overlap the rest.
        MakeProfile("UI", QueryOnly, ECC_WorldDynamic, ECR_Overlap, {{ECC_Visibility, ECR_Block}}),
    };
}
} // namespace

const TArray<FCollisionProfileData>& FCollisionProfile::GetAll()
{
    static const TArray<FCollisionProfileData> Profiles = BuildProfiles();
    return Profiles;
}

const FCollisionProfileData* FCollisionProfile::Find(FName ProfileName)
{
    return GetAll().FindByPredicate([ProfileName](const FCollisionProfileData& Profile) { return Profile.Name == ProfileName; });
}

FName FCollisionProfile::CustomName()
{
    static const FName Custom("Custom");
    return Custom;
}
