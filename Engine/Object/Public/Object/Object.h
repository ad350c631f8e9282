// UObject: the base of every engine object. An object has a name unique among the live objects of its outer,
// an outer (the object it lives in and dies with), a class and flags. Create objects only with NewObject (or
// CreateDefaultSubobject inside a constructor): constructors take no arguments and the base constructor picks
// up name, outer, class and flags from the construction in progress.
//
// Ownership: there is no reachability collection. An object lives until it is marked destroyed (MarkAsGarbage),
// its outer is, or the registry shuts down; it is freed at the next FObjectRegistry::CollectGarbage. Hold
// objects across calls only through TObjectPtr / TWeakObjectPtr.
#pragma once

#include "Core/Name.h"
#include "Core/String.h"
#include "Object/Class.h"
#include "Object/ObjectFlags.h"
#include "Object/ObjectPtr.h"

class UFunction;
class UWorld;

class UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();
    // The native class of the dynamic type (for a content-class object, its native parent).
    virtual UClass* GetNativeClass() const { return StaticClass(); }

    UObject();
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // --- identity
    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    // Outer names joined: "." after a top-level object, ":" below that ("/Game/A/Chair.Chair",
    // "Map.Actor_0:Mesh"). An object without outer is its own name.
    FString GetPathName() const;
    // A public, saved object directly inside a top-level package named by a content path ("/Game/Dir/Name"):
    // what the asset loader makes. Objects made at run time are not assets.
    bool IsAsset() const;
    // Slot in the object table; reused after the object is freed.
    int32 GetUniqueID() const { return InternalIndex; }

    // --- flags
    EObjectFlags GetFlags() const { return FlagsPrivate; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (FlagsPrivate & Flags) != RF_NoFlags; }
    void SetFlags(EObjectFlags Flags);
    void ClearFlags(EObjectFlags Flags);
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject); }

    // --- class queries
    bool IsA(const UClass* Class) const;
    template <typename T> bool IsA() const { return IsA(T::StaticClass()); }
    // The nearest outer (not this) that is a T, or null.
    template <typename T> T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }
    UObject* GetTypedOuter(const UClass* Class) const;
    // Whether Other is this object's outer, its outer's outer, ...
    bool IsIn(const UObject* Other) const;
    // Null here; the world returns itself and every object inside a world finds it through its outers.
    virtual UWorld* GetWorld() const;

    // --- liveness
    bool IsPendingDestroy() const { return HasAnyFlags(RF_PendingDestroy); }
    // Marks this object and every object inside it destroyed, then calls BeginDestroy once on each (outer
    // first). References read null from here on; memory goes at the next CollectGarbage. Repeat calls do nothing.
    void MarkAsGarbage();

    // --- subobjects
    // Creates a T named Name with this object as outer, flagged RF_DefaultSubObject (and RF_Transient when
    // asked). Meant for constructors; a taken name gets the usual "_N" suffix.
    template <typename T> T* CreateDefaultSubobject(FName Name, bool bTransient = false)
    {
        return static_cast<T*>(CreateDefaultSubobject(Name, T::StaticClass(), bTransient));
    }
    UObject* CreateDefaultSubobject(FName Name, UClass* Class, bool bTransient = false);
    // Objects whose outer is this one, in creation order (pending-destroy ones excluded).
    void GetInnerObjects(TArray<UObject*>& OutInners) const;

    // --- reflected functions
    // The no-argument function registered under Name on this class or a super class; null when absent.
    UFunction* FindFunction(FName Name) const;
    // Calls the function; Params is unused (reflected functions take no arguments).
    void ProcessEvent(UFunction* Function, void* Params);
    // True when a function of that name exists and ran; false, without a warning, when absent.
    bool CallFunctionByName(FName Name);

    // --- lifecycle hooks
    // After the constructor and after a content class applied its template.
    virtual void PostInitProperties() {}
    // Once, right after the object was marked destroyed; references to it already read null.
    virtual void BeginDestroy() {}

private:
    friend class FObjectRegistry;
    friend struct FObjectRegistryAccess;

    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
    UClass* ClassPrivate = nullptr;
    EObjectFlags FlagsPrivate = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    TArray<UObject*> Inners;
};

// Non-null and not marked destroyed.
inline bool IsValid(const UObject* Object) { return Object && !Object->IsPendingDestroy(); }
template <typename T> bool IsValid(const TObjectPtr<T>& Object) { return IsValid(Object.Get()); }

// --- casts (null-safe; a content-class object casts as its native parent)
template <typename T> T* Cast(UObject* Object) { return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr; }
template <typename T> const T* Cast(const UObject* Object) { return Object && Object->IsA(T::StaticClass()) ? static_cast<const T*>(Object) : nullptr; }
template <typename T, typename U> T* Cast(const TObjectPtr<U>& Object) { return Cast<T>(static_cast<UObject*>(Object.Get())); }
// Misuse when Object is null or not a T.
template <typename T> T* CastChecked(UObject* Object)
{
    checkf(Object && Object->IsA(T::StaticClass()), "CastChecked: object is null or of another class");
    return static_cast<T*>(Object);
}
template <typename T> const T* CastChecked(const UObject* Object)
{
    checkf(Object && Object->IsA(T::StaticClass()), "CastChecked: object is null or of another class");
    return static_cast<const T*>(Object);
}
template <typename T, typename U> T* CastChecked(const TObjectPtr<U>& Object) { return CastChecked<T>(static_cast<UObject*>(Object.Get())); }
