// UEnum: names of a reflected enum. After the enum, at namespace scope:
//     enum class ECorvaneGizmoAxis : uint8 { None, X, Y, Z };
//     VASTREL_ENUM(ECorvaneGizmoAxis, None, X, Y, Z)
// List the enumerators by name only; explicit values in the enum are fine, the macro reads them.
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Core/String.h"

#include "Object/Preprocessor.h"

#include <initializer_list>

class UEnum
{
public:
    struct FEntry
    {
        FName Name;
        int64 Value = 0;
    };

    UEnum(FName Name, TArray<FEntry> Entries);

    // --- identity
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    // By name as declared ("ECorvaneGizmoAxis"), case-insensitive; null when unknown.
    static const UEnum* FindEnum(FName Name);

    // --- entries
    int32 NumEnums() const { return Entries.Num(); }
    const TArray<FEntry>& GetEntries() const { return Entries; }
    bool IsValidValue(int64 Value) const;
    // The enumerator's name; the number as text when no enumerator has that value.
    FString GetNameStringByValue(int64 Value) const;
    // Case-insensitive; INDEX_NONE when absent.
    int64 GetValueByName(const FString& EntryName) const;
    // A name or a number (a number must be one of the values); false otherwise.
    bool ParseValue(const FString& Text, int64& OutValue) const;

private:
    FName Name;
    TArray<FEntry> Entries;
};

namespace Vastrel::Detail
{
// Names come as the stringised list "None, X, Y, Z".
const UEnum* RegisterEnum(const char* Name, const char* NameList, std::initializer_list<int64> Values);
} // namespace Vastrel::Detail

// The reflected enum of E (declared with VASTREL_ENUM).
template <typename E> const UEnum* StaticEnum() { return VastrelStaticEnum(static_cast<E*>(nullptr)); }

#define VASTREL_ENUM_VALUE(EnumName, Entry) static_cast<int64>(EnumName::Entry),

#define VASTREL_ENUM(EnumName, ...) \
    inline const UEnum* VastrelStaticEnum(EnumName*) \
    { \
        static const UEnum* const Enum = ::Vastrel::Detail::RegisterEnum(#EnumName, #__VA_ARGS__, {VASTREL_PP_FOR_EACH(VASTREL_ENUM_VALUE, EnumName, __VA_ARGS__)}); \
        return Enum; \
    } \
    inline const UEnum* const VASTREL_PP_CONCAT(VastrelEnumAutoRegister_, EnumName) = VastrelStaticEnum(static_cast<EnumName*>(nullptr));
