/*
 * Creates the runtime class objects, both for native C++ types and for content classes layered on
 * them, and enters them in one registry that is searched by name or path. A content class has no
 * C++ type of its own: it borrows its parent's factory and carries a template, which the installed
 * hook applies to new objects after construction. Default objects are built on first request, and
 * function lookups climb the chain of super classes.
 */
#include "Object/Class.h"

#include "Object/Function.h"
#include "Object/ObjectGlobals.h"
#include "ObjectLog.h"
#include "TypeRegistry.h"

namespace
{
using FClassRegistry = TTypeRegistry<UClass>;

// "AActor" -> "Actor"; names without an A/U prefix stay.
FString WithoutPrefix(const FString& Name)
{
    // The second letter must be a capital too, so a name such as "Apple" is not cut to "pple".
    const bool bPrefixed = Name.Len() > 1 && (Name[0] == u'A' || Name[0] == u'U') && Name[1] >= u'A' && Name[1] <= u'Z';
    return bPrefixed ? Name.Mid(1) : Name;
}

// Headers under "Source/<Module>/" belong to that module, everything else to the engine. The later of the two
// markers wins, so a checkout that itself sits in some "Source" or "Engine" folder is still told right.
FString ModuleOfFile(const char* DeclaringFile)
{
    // Backslashes become slashes first, so that one marker fits Windows paths as well.
    const FString File = FString(DeclaringFile).Replace(FString("\\"), FString("/"));
    const FString Marker("/Source/");
    const int32 SourceAt = File.Find(Marker, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    const int32 EngineAt = File.Find(FString("/Engine/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    // In "/Engine/Source/Game/A.h" the markers are at 0 and 7, so the file belongs to "Game". In
    // "/Source/X/Engine/A.h" they are at 9 and 0, so it belongs to the engine.
    if (SourceAt == INDEX_NONE || SourceAt < EngineAt) return FString("Engine");
    const FString Rest = File.Mid(SourceAt + Marker.Len());
    int32 Slash = INDEX_NONE;
    // A file directly under "Source" has no module folder and counts as engine code.
    return Rest.FindChar(u'/', Slash) && Slash > 0 ? Rest.Left(Slash) : FString("Engine");
}

void AddToRegistry(UClass* Class)
{
    FClassRegistry& Registry = FClassRegistry::Get();
    Registry.Add(Class);
    Registry.AddKey(Class->GetPathName(), Class);
    Registry.AddKey(Class->GetName(), Class);
    // Content classes answer only to their exact name and path.
    if (!Class->IsNative()) return;
    // Native classes also answer to their name and path without the A/U prefix ("/Script/Engine.Actor"),
    // the form level files and saved class paths commonly use.
    const FString ShortName = WithoutPrefix(Class->GetName());
    Registry.AddKey(ShortName, Class);
    const FString& Path = Class->GetPathName();
    // "/Script/Engine.AActor" has 21 characters; dropping the 6 of "AActor" leaves
    // "/Script/Engine.", to which "Actor" is added.
    Registry.AddKey(Path.Left(Path.Len() - Class->GetName().Len()) + ShortName, Class);
}

FContentClassHooks::FApplyTemplate& ApplyTemplateHook()
{
    // Created on first use and never freed, so the hook can be reached from static initialisers
    // and destructors in any order.
    static FContentClassHooks::FApplyTemplate* const Hook = new FContentClassHooks::FApplyTemplate();
    return *Hook;
}
} // namespace

UClass::UClass(FName Name, UClass* Super, FString PathName, FFactory Factory)
    : UStruct(Name, Super), PathName(std::move(PathName)), SuperClass(Super), Factory(Factory)
{
}

UClass::~UClass() = default;

UClass* UClass::GetNativeClass() const
{
    // A content class cannot be created without a parent, so the walk ends at a native class.
    const UClass* Class = this;
    while (!Class->IsNative()) Class = Class->SuperClass;
    return const_cast<UClass*>(Class);
}

FString UClass::GetDefaultObjectBaseName() const
{
    return IsNative() ? WithoutPrefix(GetName()) : GetName();
}

UObject* UClass::GetDefaultObject() const
{
    // Without a factory, as for an abstract class, the result is null. Otherwise the object is
    // built once and kept until FObjectRegistry::Shutdown clears the pointer; for a content class
    // it passes through the templates like any other object.
    if (!DefaultObject && Factory)
        DefaultObject = StaticConstructObject(const_cast<UClass*>(this), nullptr, FName(FString("Default__") + GetName()), RF_ClassDefaultObject);
    return DefaultObject;
}

void UClass::AddFunction(TUniquePtr<UFunction> Function)
{
    // The class owns its functions, so the pointers FindFunctionByName returns are not the
    // caller's to delete.
    Functions.Add(std::move(Function));
}

UFunction* UClass::FindFunctionByName(FName FunctionName) const
{
    // The most derived class is searched first, so a function there hides one of the same name in
    // a super class.
    for (const UClass* Class = this; Class; Class = Class->SuperClass)
        for (const TUniquePtr<UFunction>& Function : Class->Functions)
            if (Function->GetFName() == FunctionName) return Function.get();
    return nullptr;
}

UClass* UClass::CreateContentClass(const FString& Path, UClass* Parent, TSharedPtr<const void> Template)
{
    checkf(Parent, "UClass::CreateContentClass: a content class needs a parent class");
    if (UClass* Existing = FClassRegistry::Get().Find(Path))
    {
        // A path may be registered again only for a content class with the same parent, since the
        // super class of an existing UClass is not changed here.
        if (Existing->IsNative() || Existing->SuperClass != Parent)
        {
            VASTREL_LOG(LogObject, Warning, "Content class '%s' clashes with a class of that path", Path);
            return nullptr;
        }
        // The UClass is kept and only its template replaced, so pointers to the class stay valid.
        // Objects already built are not updated here.
        Existing->ContentTemplate = std::move(Template);
        return Existing;
    }
    int32 Dot = INDEX_NONE;
    // "/Game/Door.Door_C" gives the name "Door_C"; a path without a dot is used whole.
    const FString Name = Path.FindLastChar(u'.', Dot) ? Path.Mid(Dot + 1) : Path;
    // Taking the parent's factory makes instances objects of the nearest native C++ type; a null
    // factory is inherited too.
    UClass* Class = new UClass(FName(Name), Parent, Path, Parent->Factory);
    Class->bContentClass = true;
    Class->ContentTemplate = std::move(Template);
    AddToRegistry(Class);
    return Class;
}

UClass* UClass::FindClass(const FString& NameOrPath)
{
    return FClassRegistry::Get().Find(NameOrPath.TrimStartAndEnd());
}

TArray<UClass*> UClass::GetDerivedClasses(const UClass* Base)
{
    return FClassRegistry::Get().GetAll().FilterByPredicate([Base](const UClass* Class) { return Class->IsChildOf(Base); });
}

UObject* UClass::ConstructNative() const
{
    // The factory only runs the C++ constructor. It needs the context StaticConstructObject
    // pushes, so call that instead of this directly.
    checkf(Factory, "UClass::ConstructNative: abstract class");
    return Factory();
}

void FContentClassHooks::SetApplyTemplate(FApplyTemplate Hook) { ApplyTemplateHook() = std::move(Hook); }

const FContentClassHooks::FApplyTemplate& FContentClassHooks::GetApplyTemplate() { return ApplyTemplateHook(); }

UClass* Vastrel::Detail::RegisterNativeClass(const char* Name, UClass* Super, const char* Module, const char* DeclaringFile, UClass::FFactory Factory)
{
    // A module given by the caller wins; the source path is consulted only when that text is
    // empty.
    const FString ModuleName = Module[0] ? FString(Module) : ModuleOfFile(DeclaringFile);
    UClass* Class = new UClass(FName(Name), Super, FString::Printf("/Script/%s.%s", ModuleName, Name), Factory);
    AddToRegistry(Class);
    return Class;
}

void Vastrel::Detail::AddFunction(UClass* Class, const char* Name, UFunction::FInvoker Invoker)
{
    Class->AddFunction(MakeUnique<UFunction>(FName(Name), Invoker));
}
