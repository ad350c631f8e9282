// UStruct: a reflected type with a name, an optional super type and a property list. It is the common base of
// UScriptStruct (plain data structs) and UClass. Reflected types are not objects: they live for the whole
// process, are never destroyed and are safe to hold as raw pointers.
//
// Containers: every operation takes the address of the struct value, or of the object (a UObject* passed as
// void*; classes use single inheritance from UObject, so the object and its native type share one address).
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Core/String.h"
#include "Core/Templates.h"

#include <cstddef>

class FBinaryReader;
class FBinaryWriter;
class FProperty;
class FPropertyTextParser;

class UStruct
{
public:
    UStruct(FName Name, UStruct* Super);
    virtual ~UStruct();
    UStruct(const UStruct&) = delete;
    UStruct& operator=(const UStruct&) = delete;

    // --- identity
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    UStruct* GetSuperStruct() const { return Super; }
    // True for this type and every type derived from it.
    bool IsChildOf(const UStruct* Other) const;

    // --- properties
    // Inherited properties first (the root's first), then this type's own, each in declaration order.
    const TArray<const FProperty*>& GetProperties() const;
    // Case-insensitive, inherited properties included; null when absent.
    const FProperty* FindPropertyByName(FName PropertyName) const;
    // Registration only (from VASTREL_PROPERTIES at start-up).
    void AddProperty(TUniquePtr<FProperty> Property);

    // --- values
    // Tagged binary form: Int32 count, then per property its name, type name, Int32 byte length and value.
    // Reading skips unknown names and type mismatches (their length says how far) and keeps the current value
    // of properties the data lacks; transient properties are neither written nor read.
    void WriteTagged(FBinaryWriter& Writer, const void* Container) const;
    bool ReadTagged(FBinaryReader& Reader, void* Container) const;
    // Text form "(Name=Value,Other=(X=1,Y=2,Z=3))"; on import, fields may come in any order, missing ones
    // keep their value and an unknown name fails the import.
    FString ExportText(const void* Container) const;
    bool ImportText(const FString& Text, void* Container) const;
    void ExportTextTo(FString& Out, const void* Container) const;
    bool ImportTextFrom(FPropertyTextParser& Parser, void* Container) const;
    void CopyProperties(void* DestContainer, const void* SourceContainer) const;
    bool IdenticalProperties(const void* ContainerA, const void* ContainerB) const;

private:
    FName Name;
    UStruct* Super = nullptr;
    TArray<TUniquePtr<FProperty>> OwnProperties;
    // Rebuilt when any type registered properties since it was last built (supers may register later).
    mutable TArray<const FProperty*> CachedProperties;
    mutable uint32 CachedEpoch = 0;

    // A property the tagged form writes, with its name and type name already in their written bytes, where its
    // field lies and how its value is read: plain numbers and strings straight into the field, anything else
    // through its type.
    struct FSavedProperty
    {
        enum class ERead : uint8 { ThroughType, Copy, Bool, String };

        const FProperty* Property = nullptr;
        TArray<uint8> Tag;
        // Bytes from the container to the field: the same in every container of the type.
        std::ptrdiff_t Offset = 0;
        ERead Read = ERead::ThroughType;
        // The bytes a Copy takes: the number's size.
        int32 CopySize = 0;

        FSavedProperty(const FProperty* Property, const void* Container);
        // Reads the value at Reader into its field in Container; false unless it takes exactly Length bytes.
        bool ReadValue(FBinaryReader& Reader, int32 Length, void* Container) const;
    };
    // The properties that are not transient, in order; rebuilt as CachedProperties is, from the container at hand
    // (any container of the type gives the same offsets).
    const TArray<FSavedProperty>& GetSavedProperties(const void* Container) const;
    // Reads a tag that is not the expected one; its property when it is saved under that name and type (and the
    // property after it is then expected next), null for a value to skip.
    const FSavedProperty* ReadTagByName(FBinaryReader& Reader, const TArray<FSavedProperty>& Saved, int32& InOutNext) const;
    mutable TArray<FSavedProperty> CachedSaved;
    mutable uint32 CachedSavedEpoch = 0;
};
