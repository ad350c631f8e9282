/*
 * Creates, finds and loads objects and classes. Creation picks a free name, pushes a context for
 * the UObject constructor to claim, runs the class factory, applies content templates and then
 * lets the object finish its setup. Loading cleans the path, tries what is already in memory and
 * only then asks the installed asset loader. Both load functions return null on failure and warn
 * once per path.
 */
#include "Object/ObjectGlobals.h"

#include "ConstructionContext.h"
#include "Object/ConstructorHelpers.h"
#include "ObjectLog.h"
#include "ObjectTable.h"

#include <unordered_set>

VASTREL_DEFINE_LOG_CATEGORY(LogObject);

namespace
{
// Not owned: replacing the loader does not delete the previous one.
IAssetLoader* GAssetLoader = nullptr;

// Each missing path is reported once, so a constructor that runs per object does not flood the log.
void WarnMissingOnce(const char* What, const FString& Path)
{
    static std::unordered_set<FString> Reported;
    // The second member is true only for a newly inserted path. Objects and classes share the set,
    // and letter case is ignored.
    if (Reported.insert(Path.ToLower()).second) VASTREL_LOG(LogObject, Warning, "Cannot load %s '%s'", What, Path);
}

// "StaticMesh'/Game/A.A'" -> "/Game/A.A"; surrounding whitespace goes.
FString NormalizeLoadPath(const FString& Path)
{
    FString Clean = Path.TrimStartAndEnd();
    int32 First = INDEX_NONE;
    int32 Last = INDEX_NONE;
    // Needs two different quotes; a text with a single quote stays as it is.
    if (Clean.FindChar(u'\'', First) && Clean.FindLastChar(u'\'', Last) && Last > First) Clean = Clean.Mid(First + 1, Last - First - 1);
    return Clean;
}

// An empty path or "None" means that no object is wanted, so the load functions return null for it
// without a warning.
bool IsNullPath(const FString& Path) { return Path.IsEmpty() || Path.Equals(FString("None"), ESearchCase::IgnoreCase); }

void ApplyContentTemplates(UObject& Object, const UClass* Class)
{
    if (Class->IsNative()) return;
    // Parents go first, so the template of a derived content class has the last word. The
    // recursion stops at the native class, whose values come from its constructor.
    ApplyContentTemplates(Object, Class->GetSuperClass());
    if (const FContentClassHooks::FApplyTemplate& Hook = FContentClassHooks::GetApplyTemplate()) Hook(Object, *Class);
}
} // namespace

void SetAssetLoader(IAssetLoader* Loader)
{
    GAssetLoader = Loader;
    // Remembered results, failures included, came from the old loader and must be looked up again.
    ConstructorHelpers::ClearCache();
}

IAssetLoader* GetAssetLoader() { return GAssetLoader; }

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
    FObjectTable& Table = FObjectTable::Get();
    // An unnamed object is always numbered, from 0: "Actor_0". A requested name is kept if free,
    // while a taken "Door" becomes "Door_1" or the next free number.
    if (BaseName.IsNone()) return Table.MakeSuffixedName(Outer, Class->GetDefaultObjectBaseName(), 0);
    if (!Table.FindByName(Outer, BaseName)) return BaseName;
    return Table.MakeSuffixedName(Outer, BaseName.ToString(), 1);
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    checkf(Class, "NewObject: null class");
    checkf(!Class->IsAbstract(), "NewObject: the class is abstract");
    // A new inner of a destroyed outer would miss the marking that already passed over its tree.
    checkf(!Outer || !Outer->IsPendingDestroy(), "NewObject: the outer is already destroyed");

    std::vector<FConstructionContext>& Stack = GetConstructionStack();
    // The name is chosen before the push. RF_PendingDestroy is masked out because only
    // MarkAsGarbage may set it.
    Stack.push_back(FConstructionContext{Outer, Class, MakeUniqueObjectName(Outer, Class, Name), Flags & ~RF_PendingDestroy, nullptr});
    UObject* const Object = Class->ConstructNative();
    // Subobjects built by the constructor have pushed and popped their own contexts, so the top is
    // this one again. It is copied because the pop destroys it.
    const FConstructionContext Context = Stack.back();
    Stack.pop_back();
    checkf(Context.Object == Object, "NewObject: the class factory did not construct the object it returned");

    // Templates come after the constructor so that they override its defaults, and before
    // PostInitProperties so that it sees the final values.
    ApplyContentTemplates(*Object, Class);
    Object->PostInitProperties();
    return Object;
}

static UObject* FindByPath(const FString& Path)
{
    FObjectTable& Table = FObjectTable::Get();
    UObject* Current = nullptr;
    int32 Start = 0;
    // Runs one step past the end, so the last segment is closed like the others. "/Game/A.A:B" is
    // looked up as "/Game/A" with no outer, then "A" inside it, then "B" inside that.
    for (int32 Index = 0; Index <= Path.Len(); ++Index)
    {
        const TCHAR Unit = Path.GetCharAt(Index);
        if (Index < Path.Len() && Unit != u'.' && Unit != u':') continue;
        // An empty segment, as in "A..B" or after a trailing dot, makes the path invalid.
        if (Index == Start) return nullptr;
        Current = Table.FindByName(Current, FName(Path.Mid(Start, Index - Start)));
        if (!Current) return nullptr;
        Start = Index + 1;
    }
    return Current;
}

UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name)
{
    if (IsNullPath(Name)) return nullptr;
    // With an outer, Name is a single name directly inside it and is not split at dots or colons.
    UObject* Found = Outer ? FObjectTable::Get().FindByName(Outer, FName(Name)) : FindByPath(Name);
    return Found && (!Class || Found->IsA(Class)) ? Found : nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* Outer, const FString& Path)
{
    const FString Clean = NormalizeLoadPath(Path);
    if (IsNullPath(Clean)) return nullptr;
    if (UObject* Found = StaticFindObject(Class, Outer, Clean)) return Found;
    UObject* Loaded = GAssetLoader ? GAssetLoader->LoadAsset(Clean, Class) : nullptr;
    // An object of the wrong class is treated like a missing one.
    if (Loaded && (!Class || Loaded->IsA(Class))) return Loaded;
    WarnMissingOnce("object", Clean);
    return nullptr;
}

UClass* StaticLoadClass(UClass* Base, UObject* Outer, const FString& Path)
{
    const FString Clean = NormalizeLoadPath(Path);
    if (IsNullPath(Clean)) return nullptr;
    UClass* Class = UClass::FindClass(Clean);
    // Native classes and known content classes are found in the registry, so the loader is asked
    // only for the rest.
    if (!Class && GAssetLoader) Class = GAssetLoader->LoadClass(Clean);
    if (Class && (!Base || Class->IsChildOf(Base))) return Class;
    WarnMissingOnce("class", Clean);
    return nullptr;
}
