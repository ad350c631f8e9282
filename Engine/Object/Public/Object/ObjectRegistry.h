// FObjectRegistry: the global object table. It hands out the slots that references check, frees objects
// marked destroyed and, at shutdown, everything. Game-thread only.
#pragma once

#include "Core/Array.h"
#include "Core/Templates.h"

class UClass;
class UObject;

class FObjectRegistry
{
public:
    // --- frame end
    // Frees every object marked destroyed, inner objects before their outers. The frame loop calls it at the
    // end of each frame.
    static void CollectGarbage();
    // Marks every object destroyed (class default objects too) and frees them all. New objects may be made
    // afterwards; class default objects are made again on first use.
    static void Shutdown();

    // --- iteration
    // Live objects of Class or a derived class (pending-destroy ones skipped), class default objects excluded,
    // in slot order.
    static void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& OutObjects);
    template <typename T> static TArray<T*> GetObjectsOfClass()
    {
        TArray<UObject*> Objects;
        GetObjectsOfClass(T::StaticClass(), Objects);
        TArray<T*> Result;
        for (UObject* Object : Objects) Result.Add(static_cast<T*>(Object));
        return Result;
    }
};
