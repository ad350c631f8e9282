/*
 * Frees objects that were marked for destruction, empties the table at shutdown and lists the live
 * objects of a class. Marking and freeing are separate steps: MarkAsGarbage fills the pending
 * list, and CollectGarbage later takes that list and deletes its objects. Pointers to marked
 * objects therefore stay readable until the next collection.
 */
#include "Object/ObjectRegistry.h"

#include "Object/Object.h"
#include "ObjectTable.h"

#include <algorithm>

namespace
{
int32 OuterDepth(const UObject* Object)
{
    int32 Depth = 0;
    for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter()) ++Depth;
    return Depth;
}

void FreeObject(UObject* Object)
{
    FObjectTable& Table = FObjectTable::Get();
    // Writes into the outer, which must still exist; the depth order in CollectGarbage sees to
    // that.
    if (UObject* Outer = Object->GetOuter()) FObjectRegistryAccess::Inners(*Outer).RemoveSingle(Object);
    Table.ForgetOuter(Object);
    // The slot is released before the delete, so handles to the object no longer resolve while its
    // destructor runs.
    Table.FreeSlot(FObjectRegistryAccess::Index(*Object));
    delete Object;
}
} // namespace

void FObjectRegistry::CollectGarbage()
{
    // The list is taken out first, so objects marked by destructors during this pass wait for the
    // next one.
    std::vector<UObject*> Pending = FObjectTable::Get().TakePending();
    // Deepest first, so an outer always outlives its inners' destructors.
    std::stable_sort(Pending.begin(), Pending.end(), [](const UObject* A, const UObject* B) { return OuterDepth(A) > OuterDepth(B); });
    for (UObject* Object : Pending) FreeObject(Object);
}

void FObjectRegistry::Shutdown()
{
    FObjectTable& Table = FObjectTable::Get();
    // Destructors and BeginDestroy may create or destroy more; repeat until the table is empty.
    for (;;)
    {
        TArray<UObject*> TopLevel;
        Table.ForEachObject([&TopLevel](UObject* Object) {
            if (!Object->GetOuter() && !Object->IsPendingDestroy()) TopLevel.Add(Object);
        });
        // The objects were gathered first because BeginDestroy may create objects and so grow the
        // slots being iterated. Inners need no call of their own, since marking reaches them
        // through their outers.
        for (UObject* Object : TopLevel) Object->MarkAsGarbage();
        if (!Table.HasPending()) break;
        CollectGarbage();
    }
    // The default objects were freed above, so the cached pointers must not survive;
    // GetDefaultObject would return them.
    for (UClass* Class : UClass::GetDerivedClasses(UObject::StaticClass())) Class->DefaultObject = nullptr;
}

void FObjectRegistry::GetObjectsOfClass(const UClass* Class, TArray<UObject*>& OutObjects)
{
    OutObjects.Reset();
    FObjectTable::Get().ForEachObject([Class, &OutObjects](UObject* Object) {
        if (Object->IsA(Class) && !Object->IsPendingDestroy() && !Object->HasAnyFlags(RF_ClassDefaultObject)) OutObjects.Add(Object);
    });
}
