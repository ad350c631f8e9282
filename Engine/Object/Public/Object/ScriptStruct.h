// UScriptStruct: the reflected type of a plain data struct. Declare one with VASTREL_STRUCT(FMyStruct) inside
// the struct and list its properties once in a .cpp with VASTREL_PROPERTIES(FMyStruct, A, B, C). The struct
// needs a default constructor, copy assignment and must not be nested in a class or namespace.
#pragma once

#include "Object/Struct.h"

#include <new>

class UScriptStruct : public UStruct
{
public:
    struct FOps
    {
        int32 Size = 0;
        void (*Construct)(void* Memory) = nullptr;
        void (*Destruct)(void* Value) = nullptr;
        void (*Copy)(void* Dest, const void* Source) = nullptr;
    };

    UScriptStruct(FName Name, const FOps& Ops);

    // --- lookup
    // By name as declared ("FMyStruct"), case-insensitive; null when unknown.
    static UScriptStruct* FindStruct(FName Name);

    // --- values
    int32 GetStructureSize() const { return Ops.Size; }
    void InitializeStruct(void* Memory) const { Ops.Construct(Memory); }
    void DestroyStruct(void* Value) const { Ops.Destruct(Value); }
    void CopyStruct(void* Dest, const void* Source) const { Ops.Copy(Dest, Source); }

private:
    FOps Ops;
};

namespace Vastrel::Detail
{
template <typename T> struct TPropertyList;
template <typename T> struct TFunctionList;

UScriptStruct* RegisterStruct(const char* Name, const UScriptStruct::FOps& Ops);

template <typename T> UScriptStruct::FOps MakeStructOps()
{
    return {static_cast<int32>(sizeof(T)),
            [](void* Memory) { new (Memory) T(); },
            [](void* Value) { static_cast<T*>(Value)->~T(); },
            [](void* Dest, const void* Source) { *static_cast<T*>(Dest) = *static_cast<const T*>(Source); }};
}

struct FAutoRegister
{
    template <typename F> explicit FAutoRegister(F Function) { Function(); }
};
} // namespace Vastrel::Detail

#define VASTREL_STRUCT(StructName) \
public: \
    static UScriptStruct* StaticStruct() \
    { \
        static UScriptStruct* const Struct = ::Vastrel::Detail::RegisterStruct(#StructName, ::Vastrel::Detail::MakeStructOps<StructName>()); \
        return Struct; \
    } \
private: \
    template <typename> friend struct ::Vastrel::Detail::TPropertyList; \
    inline static const ::Vastrel::Detail::FAutoRegister VastrelStructAutoRegister{&StructName::StaticStruct}; \
public:
