// The construction in progress: NewObject pushes what the object is to be, the base UObject constructor
// claims it. A stack, because constructors create their default subobjects.
#pragma once

#include "Object/Object.h"

#include <vector>

struct FConstructionContext
{
    UObject* Outer = nullptr;
    UClass* Class = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    // Set by the UObject constructor that claimed this context.
    UObject* Object = nullptr;
};

std::vector<FConstructionContext>& GetConstructionStack();
