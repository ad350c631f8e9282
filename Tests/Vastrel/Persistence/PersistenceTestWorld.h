// The persistence tests' world: the game frame's test world started as the game starts it and taken past the
// start-up load, with level actors built from the engine's cube, and the slot read back as the file holds it.
#pragma once

#include "../Frame/FrameTestWorld.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Gameplay/GameplayStatics.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "SaveGame/SaveGameSlots.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace PersistenceTest
{
inline const char* const CubePath = "/Engine/BasicShapes/Cube.Cube";
inline const char* const MaterialPath = "/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial";

inline UStaticMesh* Cube() { return LoadObject<UStaticMesh>(nullptr, FString(CubePath)); }

inline FString Str(const FText& Text) { return Text.ToString(); }

// Makes every slot write fail at the rename while it lives, as a full disk would.
class FFailingSlotWrites
{
public:
    FFailingSlotWrites() { FSaveGameSlots::SetBeforeRenameHook([](const FString&) { return false; }); }
    ~FFailingSlotWrites() { FSaveGameSlots::SetBeforeRenameHook({}); }
};

class FPersistenceWorld : public FFrameWorld
{
public:
    explicit FPersistenceWorld(const FFrameWorldOptions& InOptions = ArmingStartupLoad()) : FFrameWorld(InOptions) {}

    // These worlds arm the start-up load, so that the save gate and the load it waits for are the real ones.
    static FFrameWorldOptions ArmingStartupLoad()
    {
        FFrameWorldOptions Options;
        Options.bHoldStartupLoad = false;
        return Options;
    }

    ACorvanePlayerController& Pc() const { return *Controller; }

    // BeginPlay (the baseline is taken there) and the frames up to and past the start-up load at 0.75 s.
    void StartPastStartupLoad()
    {
        Start();
        TickSeconds(1.0);
    }

    AStaticMeshActor* AddLevelActor(const char* Name, const FVector& Location = FVector::ZeroVector)
    {
        AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(Name), FTransform(Location));
        Actor->GetStaticMeshComponent()->SetStaticMesh(Cube());
        return Actor;
    }

    ACorvaneCreatedProp* AddProp(const char* Name, const FVector& Location = FVector::ZeroVector)
    {
        ACorvaneCreatedProp* Prop = World.Spawn<ACorvaneCreatedProp>(FName(Name), FTransform(Location));
        Prop->GetStaticMeshComponent()->SetStaticMesh(Cube());
        return Prop;
    }

    FString Slot() const { return Controller->GetCurrentSpaceSlotName(); }

    // The slot as a fresh read gives it; null (with a test failure) when it does not read.
    UCorvaneSpaceSaveGame* ReadSlot() const
    {
        UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(Slot(), 0));
        EXPECT_NE(Save, nullptr) << "slot " << Slot().ToUtf8();
        return Save;
    }

    // Saves quietly and reads the slot back.
    UCorvaneSpaceSaveGame* SaveAndRead() const
    {
        EXPECT_TRUE(Controller->SaveSpaceToCurrentSlot(false));
        return ReadSlot();
    }

    FString ToastText() const { return Controller->QuickAccessWidget ? Str(Controller->QuickAccessWidget->GetStatusText()) : FString(); }

    ~FPersistenceWorld() { UGameplayStatics::DeleteGameInSlot(Controller->GetCurrentSpaceSlotName(), 0); }
};

// The records of Save.Actors with this name.
inline TArray<FCorvaneSavedActorState> RecordsNamed(const UCorvaneSpaceSaveGame& Save, const char* Name)
{
    return Save.Actors.FilterByPredicate([Name](const FCorvaneSavedActorState& Record) { return Record.ActorName == FString(Name); });
}
} // namespace PersistenceTest
