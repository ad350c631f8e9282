// FName: an interned, case-insensitive name. The empty name reads "None". Two names that differ only in the
// case of ASCII letters are the same name and show the spelling first seen.
#pragma once

#include "Core/String.h"

class FName
{
public:
    FName() = default;
    FName(const char* Utf8) : FName(FString(Utf8)) {}
    FName(const FString& Text);

    bool IsNone() const { return Index == 0; }
    FString ToString() const;
    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator!=(const FName& Other) const { return Index != Other.Index; }
    // Lexical order, case-insensitive; not the interning order.
    bool LexicalLess(const FName& Other) const;
    uint32 GetIndex() const { return Index; }

private:
    uint32 Index = 0;
};

inline constexpr int32 NAME_None = 0;

template <> struct std::hash<FName>
{
    size_t operator()(const FName& Value) const noexcept { return std::hash<uint32>()(Value.GetIndex()); }
};
