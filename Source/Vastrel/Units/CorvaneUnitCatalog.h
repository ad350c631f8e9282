// The three placeable units the controller's catalogue starts with.
#pragma once

#include "Core/Array.h"
#include "Units/CorvaneUnitCatalogEntry.h"

TArray<FCorvaneUnitCatalogEntry> MakeDefaultUnitCatalog();
