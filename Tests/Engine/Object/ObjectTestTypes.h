// Classes, structs and enums the Object tests reflect.
#pragma once

#include "Core/DateTime.h"
#include "Core/Guid.h"
#include "Core/Math/Color.h"
#include "Core/Math/LinearColor.h"
#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Transform.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"
#include "Core/Text.h"
#include "Object/ObjectModule.h"

// The values are 0, 5 and 6. The gap lets a test check that the number 5 reads as Busy while 4,
// which lies between two entries, is refused.
enum class EObjTestMood : uint8 { Calm, Busy = 5, Lost };
VASTREL_ENUM(EObjTestMood, Calm, Busy, Lost)

struct FObjTestInner
{
    VASTREL_STRUCT(FObjTestInner)

    int32 Count = 0;
    FString Label;
    // Compares Count and Label, so tests can check a whole struct with one EXPECT_EQ.
    bool operator==(const FObjTestInner&) const = default;
};

struct FObjTestOuter
{
    VASTREL_STRUCT(FObjTestOuter)

    FObjTestInner Inner;
    TArray<FObjTestInner> Items;
    FVector Offset;
};

class UObjTestBase : public UObject
{
    VASTREL_CLASS(UObjTestBase, UObject)

public:
    // The counter is one static shared with derived classes, so constructing a UObjTestDerived
    // raises it too.
    UObjTestBase() { ++ConstructorRuns; }

    void Ping() { ++Pings; }
    void BeginDestroy() override { ++BeginDestroyCalls; }

    static inline int32 ConstructorRuns = 0;
    int32 Pings = 0;
    int32 BeginDestroyCalls = 0;
    // A default other than zero tells a field left alone from one that was cleared.
    int32 BaseValue = 7;
};

class UObjTestDerived : public UObjTestBase
{
    VASTREL_CLASS(UObjTestDerived, UObjTestBase)

public:
    // Adds to the inherited counter in steps of 100, so one number shows which function ran: two
    // Pings and one Pong leave 102.
    void Pong() { Pings += 100; }

    FString DerivedText;
};

// A sibling of UObjTestBase rather than a child, so a TSubclassOf<UObjTestBase> field has a real
// class to turn away.
class UObjTestOther : public UObject
{
    VASTREL_CLASS(UObjTestOther, UObject)
};

// Creates two default subobjects in its constructor.
class UObjTestOwner : public UObject
{
    VASTREL_CLASS(UObjTestOwner, UObject)

public:
    UObjTestOwner()
    {
        // Both subobjects ask for the same name, so constructing one owner already exercises a
        // name clash under a single outer.
        First = CreateDefaultSubobject<UObjTestBase>("Part");
        Second = CreateDefaultSubobject<UObjTestBase>("Part");
    }

    TObjectPtr<UObjTestBase> First;
    TObjectPtr<UObjTestBase> Second;
};

// One field of every supported kind.
class UObjTestAllTypes : public UObject
{
    VASTREL_CLASS(UObjTestAllTypes, UObject)

public:
    bool bFlag = false;
    uint8 Byte = 0;
    int32 Int = 0;
    int64 Long = 0;
    float Single = 0.0f;
    double Precise = 0.0;
    FString Text;
    FName Name;
    FText Display;
    FVector Location;
    FVector2D Pixel;
    FRotator Rotation;
    FQuat Quat;
    FTransform Transform;
    FLinearColor Linear;
    FColor Color;
    FGuid Guid;
    FDateTime Stamp;
    EObjTestMood Mood = EObjTestMood::Calm;
    FObjTestOuter Nested;
    TArray<int32> Numbers;
    TArray<FString> Words;
    TSet<FName> Tags;
    TMap<FName, int32> Scores;
    TMap<FString, FObjTestInner> Records;
    TObjectPtr<UObjTestBase> Ref;
    TWeakObjectPtr<UObjTestBase> WeakRef;
    TSubclassOf<UObjTestBase> ClassRef;
    FSoftObjectPath SoftPath;
    TSoftObjectPtr<UObjTestBase> SoftRef;
    int32 Scratch = 0;
};

// Counts its constructor runs; used only by the class-default-object test.
class UObjTestCounted : public UObject
{
    VASTREL_CLASS(UObjTestCounted, UObject)

public:
    UObjTestCounted() { ++ConstructorRuns; }

    static inline int32 ConstructorRuns = 0;
};

// Records the order objects of it are destroyed in.
class UObjTestTracked : public UObject
{
    VASTREL_CLASS(UObjTestTracked, UObject)

public:
    // Reads the name during destruction, so the name must still be there when the destructor body
    // runs. Entries stay in the static array from one test to the next until something empties it.
    ~UObjTestTracked() override { DestructionOrder.Add(GetName()); }

    static inline TArray<FString> DestructionOrder;
};

// Declared for another module by the third macro argument.
class UObjTestGameThing : public UObject
{
    VASTREL_CLASS(UObjTestGameThing, UObject, Vastrel)
};
