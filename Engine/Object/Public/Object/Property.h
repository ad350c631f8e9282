// FProperty: one reflected field of a struct or class: a name, a type and where the value lives. Saved
// fields are declared once and drive save, load and setting properties by name from levels and content.
//
// Declaring: VASTREL_STRUCT(FMyStruct) or VASTREL_CLASS(AMyActor, AActor) in the type, then once in a .cpp
// that sees the field types:
//     VASTREL_PROPERTIES(FMyStruct, Field1, Field2, Field3)
//     VASTREL_PROPERTY_FLAGS(FMyStruct, Field2, EPropertyFlags::Transient)   // optional, after the list
// Inherited properties come before a type's own. Supported field types: see PropertyTraits.h.
#pragma once

#include "Core/Name.h"
#include "Core/Templates.h"
#include "Object/Preprocessor.h"
#include "Object/PropertyTraits.h"
#include "Object/PropertyType.h"
#include "Object/Struct.h"

enum class EPropertyFlags : uint32
{
    None = 0,
    // Neither saved nor loaded by the tagged form.
    Transient = 1u << 0,
    // Meant for save games (informational; tagged saves write every non-transient property).
    SaveGame = 1u << 1,
};
constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B) { return static_cast<EPropertyFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
constexpr bool HasFlag(EPropertyFlags Flags, EPropertyFlags Flag) { return (static_cast<uint32>(Flags) & static_cast<uint32>(Flag)) != 0; }

class FProperty
{
public:
    // Maps the container's address to the field's address.
    using FAccessor = void* (*)(void* Container);

    FProperty(FName Name, const FPropertyType& Type, FAccessor Accessor) : Name(Name), Type(&Type), Accessor(Accessor) {}

    // --- identity
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    const FPropertyType& GetType() const { return *Type; }
    EPropertyKind GetKind() const { return Type->Kind; }
    const FString& GetTypeName() const { return Type->TypeName; }
    EPropertyFlags GetFlags() const { return Flags; }
    bool HasAnyFlags(EPropertyFlags Mask) const { return HasFlag(Flags, Mask); }
    void SetFlags(EPropertyFlags NewFlags) { Flags = NewFlags; }

    // --- value access
    void* ContainerPtrToValuePtr(void* Container) const { return Accessor(Container); }
    const void* ContainerPtrToValuePtr(const void* Container) const { return Accessor(const_cast<void*>(Container)); }
    // Typed access; misuse when T is not the property's type.
    template <typename T> T* GetValuePtr(void* Container) const
    {
        checkf(Type == &TPropertyTraits<T>::Get(), "FProperty::GetValuePtr: wrong value type");
        return static_cast<T*>(ContainerPtrToValuePtr(Container));
    }

    // --- operations on the value inside Container
    void Write(FBinaryWriter& Writer, const void* Container) const { Type->Write(Writer, ContainerPtrToValuePtr(Container)); }
    bool Read(FBinaryReader& Reader, void* Container) const { return Type->Read(Reader, ContainerPtrToValuePtr(Container)); }
    FString ExportText(const void* Container) const;
    // The whole text must be one value (surrounding whitespace aside); on failure the value may be partly set.
    bool ImportText(const FString& Text, void* Container) const;
    void CopyValue(void* DestContainer, const void* SourceContainer) const
    {
        Type->Copy(ContainerPtrToValuePtr(DestContainer), ContainerPtrToValuePtr(SourceContainer));
    }
    bool Identical(const void* ContainerA, const void* ContainerB) const
    {
        return Type->Identical(ContainerPtrToValuePtr(ContainerA), ContainerPtrToValuePtr(ContainerB));
    }

private:
    FName Name;
    const FPropertyType* Type;
    FAccessor Accessor;
    EPropertyFlags Flags = EPropertyFlags::None;
};

namespace Vastrel::Detail
{
template <typename T> UStruct* StaticStructOf()
{
    if constexpr (requires { T::StaticStruct(); }) return T::StaticStruct();
    else return T::StaticClass();
}

template <typename TOwner, auto Member> void* AccessMember(void* Container)
{
    return &(static_cast<TOwner*>(Container)->*Member);
}

template <typename TOwner, auto Member> void AddMemberProperty(const char* Name)
{
    using FValue = std::remove_cvref_t<decltype(static_cast<TOwner*>(nullptr)->*Member)>;
    StaticStructOf<TOwner>()->AddProperty(MakeUnique<FProperty>(FName(Name), TPropertyTraits<FValue>::Get(), &AccessMember<TOwner, Member>));
}

// Misuse when the type has no property of that name.
void SetPropertyFlags(UStruct* Struct, const char* Name, EPropertyFlags Flags);
} // namespace Vastrel::Detail

#define VASTREL_PROPERTY_ENTRY(TypeName, Field) ::Vastrel::Detail::AddMemberProperty<TypeName, &TypeName::Field>(#Field);

#define VASTREL_PROPERTIES(TypeName, ...) \
    template <> struct Vastrel::Detail::TPropertyList<TypeName> \
    { \
        static void Register() { VASTREL_PP_FOR_EACH(VASTREL_PROPERTY_ENTRY, TypeName, __VA_ARGS__) } \
    }; \
    static const ::Vastrel::Detail::FAutoRegister VASTREL_PP_CONCAT(VastrelProperties_, TypeName){&::Vastrel::Detail::TPropertyList<TypeName>::Register};

#define VASTREL_PROPERTY_FLAGS(TypeName, Field, Flags) \
    static const ::Vastrel::Detail::FAutoRegister VASTREL_PP_CONCAT(VASTREL_PP_CONCAT(VastrelPropertyFlags_, TypeName), Field){ \
        [] { ::Vastrel::Detail::SetPropertyFlags(::Vastrel::Detail::StaticStructOf<TypeName>(), #Field, Flags); }};
