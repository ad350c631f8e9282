// UClass: the reflected type of an object class. Native classes declare themselves with one macro inside the
// class body, VASTREL_CLASS(AMyActor, AActor), and register at start-up with no line in any .cpp. Content
// classes ("/Game/Dir/BP_X.BP_X_C") are data-defined subclasses of a native class: their objects are built as
// their native parent and then get the content template applied through FContentClassHooks.
//
// Class paths: "/Script/<Module>.<ClassName>", e.g. "/Script/Engine.AActor". The module is the optional third
// macro argument; without it, a class declared in a header under "Source/<Module>/" belongs to <Module>
// ("/Script/Vastrel.ACorvaneGameMode") and every other class to "Engine".
//
// Classes are not objects: they live for the whole process and may be held as raw pointers.
#pragma once

#include "Object/ScriptStruct.h"
#include "Object/Struct.h"

#include <type_traits>

class UFunction;
class UObject;

class UClass : public UStruct
{
public:
    using FFactory = UObject* (*)();

    // Factory is null for abstract classes, which have no instances and no default object.
    UClass(FName Name, UClass* Super, FString PathName, FFactory Factory);
    ~UClass() override;

    // --- identity
    // "/Script/Engine.AActor", or the content path "/Game/Dir/BP_X.BP_X_C".
    const FString& GetPathName() const { return PathName; }
    UClass* GetSuperClass() const { return SuperClass; }
    bool IsChildOf(const UClass* Other) const { return UStruct::IsChildOf(Other); }
    template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }
    bool IsNative() const { return !bContentClass; }
    bool IsAbstract() const { return Factory == nullptr; }
    // This class when native, else the nearest native ancestor: the C++ type its objects have.
    UClass* GetNativeClass() const;
    // The name objects of this class get when none was asked for: native names lose their A/U prefix
    // ("AStaticMeshActor" -> "StaticMeshActor"); content class names stay as they are.
    FString GetDefaultObjectBaseName() const;

    // --- default object
    // Constructed once per process on first use, flagged RF_ClassDefaultObject, named "Default__<Class>".
    // Null for abstract classes.
    UObject* GetDefaultObject() const;
    template <typename T> T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject()); }

    // --- functions
    void AddFunction(TUniquePtr<UFunction> Function);
    // This class's function or the nearest super class's; null when absent.
    UFunction* FindFunctionByName(FName FunctionName) const;

    // --- content classes
    // Creates (or, for a path already known, updates the template of) a content class. Name is the part after
    // the last '.' of Path. Template is opaque here; the Assets module reads it in its hook.
    static UClass* CreateContentClass(const FString& Path, UClass* Parent, TSharedPtr<const void> Template);
    const TSharedPtr<const void>& GetContentTemplate() const { return ContentTemplate; }

    // --- lookup
    // By class name ("AActor"), by name without its A/U prefix ("Actor"), or by path; case-insensitive.
    static UClass* FindClass(const FString& NameOrPath);
    // Every class derived from Base (Base included), in registration order.
    static TArray<UClass*> GetDerivedClasses(const UClass* Base);

    // --- construction (NewObject's part; calls the native factory)
    UObject* ConstructNative() const;

private:
    friend class FObjectRegistry;

    FString PathName;
    UClass* SuperClass = nullptr;
    FFactory Factory = nullptr;
    bool bContentClass = false;
    TSharedPtr<const void> ContentTemplate;
    TArray<TUniquePtr<UFunction>> Functions;
    mutable UObject* DefaultObject = nullptr;
};

// The Assets module installs ApplyTemplate at start. NewObject calls it once per content class in the chain
// of an object's class, the one nearest the native class first, before PostInitProperties.
struct FContentClassHooks
{
    using FApplyTemplate = TFunction<void(UObject& Object, const UClass& ContentClass)>;
    static void SetApplyTemplate(FApplyTemplate Hook);
    static const FApplyTemplate& GetApplyTemplate();
};

template <typename T> const T* GetDefault() { return T::StaticClass()->template GetDefaultObject<T>(); }
template <typename T> T* GetMutableDefault() { return T::StaticClass()->template GetDefaultObject<T>(); }

namespace Vastrel::Detail
{
UClass* RegisterNativeClass(const char* Name, UClass* Super, const char* Module, const char* DeclaringFile, UClass::FFactory Factory);

template <typename T> UClass::FFactory NativeFactory()
{
    if constexpr (std::is_abstract_v<T>) return nullptr;
    else return []() -> UObject* { return new T(); };
}
} // namespace Vastrel::Detail

#define VASTREL_CLASS(ClassName, SuperName, ...) \
public: \
    using Super = SuperName; \
    using ThisClass = ClassName; \
    static UClass* StaticClass() \
    { \
        static UClass* const Class = ::Vastrel::Detail::RegisterNativeClass(#ClassName, SuperName::StaticClass(), "" #__VA_ARGS__, __FILE__, ::Vastrel::Detail::NativeFactory<ClassName>()); \
        return Class; \
    } \
    UClass* GetNativeClass() const override { return StaticClass(); } \
private: \
    template <typename> friend struct ::Vastrel::Detail::TPropertyList; \
    template <typename> friend struct ::Vastrel::Detail::TFunctionList; \
    inline static const ::Vastrel::Detail::FAutoRegister VastrelClassAutoRegister{&ClassName::StaticClass}; \
public:
