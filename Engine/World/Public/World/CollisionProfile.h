// Named collision presets. A primitive that takes a preset reports its name until a direct change of its
// collision settings makes it "Custom".
#pragma once

#include "Core/Name.h"
#include "World/CollisionTypes.h"

struct FCollisionProfileData
{
    FName Name;
    ECollisionEnabled CollisionEnabled = ECollisionEnabled::NoCollision;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses{ECR_Ignore};
};

class FCollisionProfile
{
public:
    // "BlockAll", "BlockAllDynamic", "NoCollision", "Pawn", "OverlapAll", "OverlapAllDynamic", "CharacterMesh",
    // "IgnoreOnlyPawn", "PhysicsActor", "UI". Names compare case-insensitively (FName).
    static const FCollisionProfileData* Find(FName ProfileName);
    static const TArray<FCollisionProfileData>& GetAll();

    // The name a primitive reports once its settings no longer follow a preset.
    static FName CustomName();
};
