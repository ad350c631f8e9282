// FPropertyType: the type-erased operations on one value of a reflected type. Each supported C++ type has
// exactly one (TPropertyTraits<T>::Get()), so types compare by address.
#pragma once

#include "Core/String.h"

class FBinaryReader;
class FBinaryWriter;
class FPropertyTextParser;
class UClass;
class UEnum;
class UScriptStruct;

enum class EPropertyKind : uint8
{
    Bool, Byte, Int32, Int64, Float, Double,
    String, Name, Text,
    Vector, Vector2D, Rotator, Quat, Transform, LinearColor, Color, Guid, DateTime,
    Enum, Struct, Array, Set, Map,
    Object, WeakObject, SoftObject, Class,
};

struct FPropertyType
{
    EPropertyKind Kind = EPropertyKind::Bool;
    // "int32", "FString", "FVector", "ECorvaneGizmoAxis", "FMyStruct", "TArray<FName>", "TMap<FName,int32>",
    // "TObjectPtr<UStaticMesh>", "TSubclassOf<AActor>": what a tagged save records to detect a changed type.
    FString TypeName;
    // Element of arrays and sets, key of maps.
    const FPropertyType* Inner = nullptr;
    // Value of maps.
    const FPropertyType* ValueType = nullptr;
    const UScriptStruct* Struct = nullptr;
    const UEnum* Enum = nullptr;
    // Base class of object, weak, soft and class references.
    UClass* (*MetaClass)() = nullptr;

    void (*Write)(FBinaryWriter& Writer, const void* Value) = nullptr;
    // False on malformed data (the reader's error flag may also be set).
    bool (*Read)(FBinaryReader& Reader, void* Value) = nullptr;
    void (*Export)(FString& Out, const void* Value, bool bNested) = nullptr;
    bool (*Import)(FPropertyTextParser& Parser, void* Value) = nullptr;
    void (*Copy)(void* Dest, const void* Source) = nullptr;
    bool (*Identical)(const void* A, const void* B) = nullptr;
};
