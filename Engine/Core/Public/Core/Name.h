// FName: an interned, case-insensitive name. The empty name reads "None", and "None" in any case is the empty
// name. Two names that differ only in the case of ASCII letters are the same name and show the spelling first
// seen. Interning is thread-safe; names live for the whole process.
#pragma once

#include "Core/String.h"

enum EName : uint32 { NAME_None = 0 };

class FName
{
public:
    FName() = default;
    FName(EName) {}
    FName(const char* Utf8) : FName(FString(Utf8)) {}
    FName(const FString& Text);

    bool IsNone() const { return Index == 0; }
    FString ToString() const;
    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator!=(const FName& Other) const { return Index != Other.Index; }
    bool operator==(EName) const { return IsNone(); }
    // Lexical order, case-insensitive; not the interning order.
    bool LexicalLess(const FName& Other) const;
    uint32 GetIndex() const { return Index; }

private:
    uint32 Index = 0;
};

template <> struct std::hash<FName>
{
    size_t operator()(const FName& Value) const noexcept { return std::hash<uint32>()(Value.GetIndex()); }
};
