// Iteration over a world's actors of a class, in actor order, skipping actors being destroyed. The set is taken
// when the iteration starts, so the loop body may spawn and destroy (actors destroyed later are still skipped).
//
//   for (TActorIterator<ADirectionalLight> It(World); It; ++It) { ADirectionalLight* Sun = *It; ... }
//   for (ADirectionalLight* Sun : TActorRange<ADirectionalLight>(World)) { ... }
#pragma once

#include "World/World.h"

template <typename T> class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* World, UClass* Class = T::StaticClass())
    {
        if (World) World->GetAllActorsOfClass(Class, Actors);
        SkipDead();
    }

    explicit operator bool() const { return Index < Actors.Num(); }
    T* operator*() const { return static_cast<T*>(Actors[Index]); }
    T* operator->() const { return **this; }
    TActorIterator& operator++()
    {
        ++Index;
        SkipDead();
        return *this;
    }

private:
    void SkipDead()
    {
        while (Index < Actors.Num() && (!IsValid(Actors[Index]) || Actors[Index]->IsActorBeingDestroyed())) ++Index;
    }

    TArray<AActor*> Actors;
    int32 Index = 0;
};

template <typename T> class TActorRange
{
public:
    explicit TActorRange(const UWorld* World, UClass* Class = T::StaticClass()) : World(World), Class(Class) {}

    struct FSentinel {};
    struct FIterator
    {
        TActorIterator<T> It;
        T* operator*() const { return *It; }
        FIterator& operator++() { ++It; return *this; }
        bool operator!=(FSentinel) const { return static_cast<bool>(It); }
    };
    FIterator begin() const { return FIterator{TActorIterator<T>(World, Class)}; }
    FSentinel end() const { return {}; }

private:
    const UWorld* World;
    UClass* Class;
};
