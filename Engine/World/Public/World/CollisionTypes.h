// Collision settings as data: object types and trace channels, responses, and what collision is enabled.
// The physics module reads them; nothing here runs a query.
#pragma once

#include "Core/CoreTypes.h"
#include "Object/Enum.h"

// Object types and trace channels share one numbering, as a response table covers both.
enum ECollisionChannel : uint8
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    ECC_GameTraceChannel1,
    ECC_GameTraceChannel2,
    ECC_GameTraceChannel3,
    ECC_GameTraceChannel4,
    ECC_GameTraceChannel5,
    ECC_GameTraceChannel6,
    ECC_MAX
};
VASTREL_ENUM(ECollisionChannel, ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_Visibility, ECC_Camera, ECC_PhysicsBody, ECC_Vehicle,
             ECC_Destructible, ECC_GameTraceChannel1, ECC_GameTraceChannel2, ECC_GameTraceChannel3, ECC_GameTraceChannel4,
             ECC_GameTraceChannel5, ECC_GameTraceChannel6)

enum ECollisionResponse : uint8
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block
};
VASTREL_ENUM(ECollisionResponse, ECR_Ignore, ECR_Overlap, ECR_Block)

enum class ECollisionEnabled : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics
};
VASTREL_ENUM(ECollisionEnabled, NoCollision, QueryOnly, PhysicsOnly, QueryAndPhysics)

inline bool CollisionEnabledHasQuery(ECollisionEnabled Enabled)
{
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

inline bool CollisionEnabledHasPhysics(ECollisionEnabled Enabled)
{
    return Enabled == ECollisionEnabled::PhysicsOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

// One response per channel. A query between two shapes blocks only when each blocks the other's type.
struct FCollisionResponseContainer
{
    ECollisionResponse Responses[ECC_MAX];

    explicit FCollisionResponseContainer(ECollisionResponse All = ECR_Block) { SetAllChannels(All); }

    void SetAllChannels(ECollisionResponse Response)
    {
        for (ECollisionResponse& Each : Responses) Each = Response;
    }
    void SetResponse(ECollisionChannel Channel, ECollisionResponse Response) { Responses[Index(Channel)] = Response; }
    ECollisionResponse GetResponse(ECollisionChannel Channel) const { return Responses[Index(Channel)]; }

    bool operator==(const FCollisionResponseContainer& Other) const
    {
        for (int32 Each = 0; Each < ECC_MAX; ++Each)
            if (Responses[Each] != Other.Responses[Each]) return false;
        return true;
    }

private:
    static int32 Index(ECollisionChannel Channel)
    {
        checkf(Channel < ECC_MAX, "ECC_MAX is a count, not a channel");
        return static_cast<int32>(Channel);
    }
};
