// Object flags: what an object is (class default, default subobject) and how it is kept (transient, public).
#pragma once

#include "Core/CoreTypes.h"

enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    // Visible to lookups by path from outside its outer (assets, level actors).
    RF_Public = 1u << 0,
    // Never saved.
    RF_Transient = 1u << 1,
    // The one default instance of a class, made on first use.
    RF_ClassDefaultObject = 1u << 2,
    // Made by CreateDefaultSubobject inside its outer's constructor.
    RF_DefaultSubObject = 1u << 3,
    // Marked destroyed; freed at the next CollectGarbage.
    RF_PendingDestroy = 1u << 4,
};

constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return static_cast<EObjectFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
constexpr EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return static_cast<EObjectFlags>(static_cast<uint32>(A) & static_cast<uint32>(B)); }
constexpr EObjectFlags operator~(EObjectFlags A) { return static_cast<EObjectFlags>(~static_cast<uint32>(A)); }
constexpr EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B) { return A = A | B; }
constexpr EObjectFlags& operator&=(EObjectFlags& A, EObjectFlags B) { return A = A & B; }
