// The rules inventory entries are made of: what counts as an asset (the only things a stored object may name by
// path), the capture and apply of an actor's static-mesh components, the kinds of entries and the duplicate rule.
#pragma once

#include "Core/Array.h"
#include "Creation/CorvaneInventoryFileEntry.h"

class AActor;
class UObject;

// A public object, neither a class default nor transient, directly inside a package (a top-level object that is
// not transient): what a path can load again. Run-time meshes and materials fail this.
bool IsCorvaneAssetObject(const UObject* Object);
// The object's path when it is alive and an asset, else an empty path.
FSoftObjectPath MakeCorvaneAssetPath(const UObject* Object);

// Every static-mesh component of Actor with a live asset mesh, in component order; ComponentIndex counts the
// components that were skipped too. OutStates is emptied first; a null or dying actor leaves it empty.
void CaptureInventoryMeshStates(const AActor* Actor, TArray<FCorvaneInventoryMeshState>& OutStates);
// Each record finds its component by name, else by index; meshes and materials that do not load, and records
// without a component, are skipped.
void ApplyInventoryMeshStates(AActor* Actor, const TArray<FCorvaneInventoryMeshState>& States);

// A path counts as set when its package name is not none.
bool IsMapObjectInventoryEntry(const FCorvaneInventoryFileEntry& Entry);
// The first map-object entry whose source actor name equals the probe's, ASCII case ignored; null when none.
const FCorvaneInventoryFileEntry* FindMapInventoryEntryBySourceActor(const TArray<FCorvaneInventoryFileEntry>& Entries,
                                                                     const FCorvaneInventoryFileEntry& Probe);
