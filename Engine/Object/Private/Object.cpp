/*
 * Implements the life of an object from its base constructor to its destruction mark. The
 * constructor takes its identity from the construction stack and enters the object in the global
 * table, under its name and in its outer's list. MarkAsGarbage takes a whole tree out of use at
 * once, but the memory stays until FObjectRegistry::CollectGarbage frees it. Paths, ownership
 * tests and the default world lookup all follow the chain of outers.
 */
#include "Object/Object.h"

#include "ConstructionContext.h"
#include "Object/Function.h"
#include "Object/ObjectGlobals.h"
#include "ObjectTable.h"

std::vector<FConstructionContext>& GetConstructionStack()
{
    // One stack per thread, so constructions on different threads cannot claim each other's
    // context.
    thread_local std::vector<FConstructionContext> Stack;
    return Stack;
}

UClass* UObject::StaticClass()
{
    static UClass* const Class = Vastrel::Detail::RegisterNativeClass("UObject", nullptr, "", __FILE__, Vastrel::Detail::NativeFactory<UObject>());
    return Class;
}

static const Vastrel::Detail::FAutoRegister GObjectClassAutoRegister{&UObject::StaticClass};

UObject::UObject()
{
    std::vector<FConstructionContext>& Stack = GetConstructionStack();
    // A context can be claimed once. An object made with plain new inside another's constructor
    // finds the top context already taken and stops here.
    checkf(!Stack.empty() && !Stack.back().Object, "UObject: create objects with NewObject or CreateDefaultSubobject");
    FConstructionContext& Context = Stack.back();
    Context.Object = this;
    // Done in the base constructor so that derived constructors can already use the name, outer
    // and class.
    FObjectRegistryAccess::Initialise(*this, Context.Name, Context.Outer, Context.Class, Context.Flags);

    FObjectTable& Table = FObjectTable::Get();
    InternalIndex = Table.AddSlot(this);
    // The name index is keyed by outer and name, so this must follow Initialise.
    Table.AddName(*this);
    if (OuterPrivate) OuterPrivate->Inners.Add(this);
}

UObject::~UObject() = default;

FString UObject::GetPathName() const
{
    if (!OuterPrivate) return GetName();
    // The separator is ':' once the outer itself has an outer, otherwise '.'. A Door in the object
    // Map of package "/Game/Map" is "/Game/Map.Map:Door".
    const TCHAR Separator = OuterPrivate->GetOuter() ? u':' : u'.';
    return OuterPrivate->GetPathName() + FString::Chr(Separator) + GetName();
}

bool UObject::IsAsset() const
{
    const UObject* Package = OuterPrivate;
    // An asset sits directly in a package, meaning an outer that has no outer itself and whose
    // name starts with a slash.
    return HasAnyFlags(RF_Public) && !HasAnyFlags(RF_Transient | RF_ClassDefaultObject) && Package && !Package->OuterPrivate &&
           Package->GetName().StartsWith(FString("/"));
}

void UObject::SetFlags(EObjectFlags Flags)
{
    // Setting the bit alone would leave the name taken and the object off the pending list, so it
    // would never be freed.
    checkf((Flags & RF_PendingDestroy) == RF_NoFlags, "UObject::SetFlags: use MarkAsGarbage to destroy an object");
    FlagsPrivate |= Flags;
}

void UObject::ClearFlags(EObjectFlags Flags)
{
    checkf((Flags & RF_PendingDestroy) == RF_NoFlags, "UObject::ClearFlags: a destroyed object cannot be revived");
    FlagsPrivate &= ~Flags;
}

bool UObject::IsA(const UClass* Class) const
{
    return Class && ClassPrivate->IsChildOf(Class);
}

UObject* UObject::GetTypedOuter(const UClass* Class) const
{
    // The search starts at the outer, so the object itself is never the answer.
    for (UObject* Outer = OuterPrivate; Outer; Outer = Outer->OuterPrivate)
        if (Outer->IsA(Class)) return Outer;
    return nullptr;
}

bool UObject::IsIn(const UObject* Other) const
{
    for (const UObject* Outer = OuterPrivate; Outer; Outer = Outer->OuterPrivate)
        if (Outer == Other) return true;
    return false;
}

UWorld* UObject::GetWorld() const
{
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

static void MarkRecursive(UObject& Object, TArray<UObject*>& OutMarked)
{
    // The flag is set before the descent, and inners that already carry it are skipped, so no
    // object enters the pending list twice.
    FObjectRegistryAccess::Flags(Object) |= RF_PendingDestroy;
    // The name is released at once, so a replacement can use it before the old object is freed.
    FObjectTable::Get().RemoveName(Object);
    FObjectTable::Get().AddPending(&Object);
    OutMarked.Add(&Object);
    for (UObject* Inner : FObjectRegistryAccess::Inners(Object))
        if (!Inner->IsPendingDestroy()) MarkRecursive(*Inner, OutMarked);
}

void UObject::MarkAsGarbage()
{
    if (IsPendingDestroy()) return;
    TArray<UObject*> Marked;
    MarkRecursive(*this, Marked);
    // BeginDestroy runs only after the whole tree is marked, so no object in it sees a relative
    // that still looks alive. Outers come before their inners.
    for (UObject* Object : Marked) Object->BeginDestroy();
}

UObject* UObject::CreateDefaultSubobject(FName Name, UClass* Class, bool bTransient)
{
    const EObjectFlags Flags = RF_DefaultSubObject | (bTransient ? RF_Transient : RF_NoFlags);
    // With this object as outer, the new one is marked for destruction together with it. The
    // nested construction pushes its own context and removes it again.
    return StaticConstructObject(Class, this, Name, Flags);
}

void UObject::GetInnerObjects(TArray<UObject*>& OutInners) const
{
    OutInners.Reset();
    // Destroyed inners stay in the list until they are freed, so they are filtered out here.
    for (UObject* Inner : Inners)
        if (!Inner->IsPendingDestroy()) OutInners.Add(Inner);
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate->FindFunctionByName(Name);
}

void UObject::ProcessEvent(UFunction* Function, void* Params)
{
    checkf(Function, "UObject::ProcessEvent: null function");
    Function->Invoke(this);
}

bool UObject::CallFunctionByName(FName Name)
{
    UFunction* Function = FindFunction(Name);
    if (!Function) return false;
    Function->Invoke(this);
    return true;
}

FObjectHandle FObjectHandle::Of(const UObject* Object)
{
    if (!Object) return {};
    const int32 Index = Object->GetUniqueID();
    // The generation ties the handle to this object and not to a later one that reuses the slot.
    return {Index, FObjectTable::Get().GetGeneration(Index)};
}

UObject* FObjectHandle::Resolve() const
{
    // Null for a stale handle, and also for an object marked for destruction but not yet freed.
    return FObjectTable::Get().Resolve(Index, Generation);
}
