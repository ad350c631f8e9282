// The creation-mode component's delete, undo and redo.
//
// An edit pushes a record onto the undo stack (at most 100, oldest dropped) and empties the redo stack; undo
// moves the newest record to the redo stack, redo moves it back. A record that can no longer be applied (its
// object is gone) stays on top of its stack and stops further steps there.
//
// Sections: delete; undo and redo; applying a record; the stacks.
#include "Creation/CorvaneCreationModeComponent.h"

#include "World/Actor.h"

// --- delete

bool UCorvaneCreationModeComponent::DeleteSelected()
{
    if (!bActive || bSuspended || !HasValidSelection()) return false;
    CancelDrag();
    if (!HasValidSelection()) return false;
    AActor* Target = SelectedActor.Get();
    FCorvaneCreationUndoEntry Entry;
    Entry.Kind = FCorvaneCreationUndoEntry::KindDelete;
    Entry.Target = Target;
    Entry.Before = Target->GetActorTransform();
    Entry.After = Entry.Before;
    Entry.TargetHidden = Target->IsHidden();
    Entry.TargetCollision = Target->GetActorEnableCollision();
    Entry.Label = GetActorDisplayName(Target);
    ClearRedoStack();
    SetSelectedActor(nullptr);
    // Hidden, never destroyed: undo brings it back.
    Target->SetActorEnableCollision(false);
    Target->SetActorHiddenInGame(true);
    PushUndo(Entry);
    return true;
}

// --- undo and redo

bool UCorvaneCreationModeComponent::Undo()
{
    if (!bActive || UndoStack.IsEmpty()) return false;
    CancelDrag();
    const FCorvaneCreationUndoEntry Entry = UndoStack.Pop();
    if (!ApplyUndoEntry(Entry, false))
    {
        UndoStack.Add(Entry);
        return false;
    }
    RedoStack.Add(Entry);
    return true;
}

bool UCorvaneCreationModeComponent::Redo()
{
    if (!bActive || RedoStack.IsEmpty()) return false;
    CancelDrag();
    const FCorvaneCreationUndoEntry Entry = RedoStack.Pop();
    if (!ApplyUndoEntry(Entry, true))
    {
        RedoStack.Add(Entry);
        return false;
    }
    UndoStack.Add(Entry);
    return true;
}

// --- applying a record

void UCorvaneCreationModeComponent::DeselectIf(const AActor* Actor)
{
    if (SelectedActor == Actor) SetSelectedActor(nullptr);
}

void UCorvaneCreationModeComponent::SelectIfSelectable(AActor* Actor)
{
    if (IsSelectableActor(Actor)) SetSelectedActor(Actor);
}

bool UCorvaneCreationModeComponent::ApplyUndoEntry(const FCorvaneCreationUndoEntry& Entry, bool bForward)
{
    AActor* Target = Entry.Target.Get();
    if (!IsValid(Target) || Target->IsActorBeingDestroyed()) return false;
    AActor* Source = Entry.Source.Get();
    const bool bSourceAlive = IsValid(Source) && !Source->IsActorBeingDestroyed();
    constexpr ETeleportType Teleport = ETeleportType::TeleportPhysics;

    if (Entry.Kind == FCorvaneCreationUndoEntry::KindTransform)
    {
        if (!Target->SetActorTransform(bForward ? Entry.After : Entry.Before, false, nullptr, Teleport)) return false;
        SetSelectedActor(Target);
    }
    else if (Entry.Kind == FCorvaneCreationUndoEntry::KindDuplicate || Entry.Kind == FCorvaneCreationUndoEntry::KindReplacement)
    {
        const bool bReplacement = Entry.Kind == FCorvaneCreationUndoEntry::KindReplacement;
        if (bReplacement && !bSourceAlive) return false;
        if (bForward)
        {
            if (bReplacement)
            {
                Source->SetActorHiddenInGame(true);
                Source->SetActorEnableCollision(false);
            }
            Target->SetActorTransform(Entry.After, false, nullptr, Teleport);
            Target->SetActorHiddenInGame(false);
            Target->SetActorEnableCollision(Entry.TargetCollision);
            SetSelectedActor(Target);
        }
        else
        {
            DeselectIf(Target);
            Target->SetActorEnableCollision(false);
            Target->SetActorHiddenInGame(true);
            if (bReplacement)
            {
                Source->SetActorHiddenInGame(Entry.SourceHidden);
                Source->SetActorEnableCollision(Entry.SourceCollision);
            }
            if (bSourceAlive) SelectIfSelectable(Source);
        }
    }
    else if (bForward)
    {
        DeselectIf(Target);
        Target->SetActorEnableCollision(false);
        Target->SetActorHiddenInGame(true);
    }
    else
    {
        Target->SetActorTransform(Entry.Before, false, nullptr, Teleport);
        Target->SetActorHiddenInGame(Entry.TargetHidden);
        Target->SetActorEnableCollision(Entry.TargetCollision);
        SelectIfSelectable(Target);
    }
    UpdateGizmoPlacement();
    RefreshCreationWidget();
    return true;
}

// --- the stacks

void UCorvaneCreationModeComponent::PushUndo(const FCorvaneCreationUndoEntry& Entry)
{
    UndoStack.Add(Entry);
    while (UndoStack.Num() > MaxUndoEntries) UndoStack.RemoveAt(0);
}

void UCorvaneCreationModeComponent::ClearRedoStack()
{
    // A copy whose creation was undone can never come back once its record goes: destroy it.
    for (const FCorvaneCreationUndoEntry& Entry : RedoStack)
    {
        if (Entry.Kind != FCorvaneCreationUndoEntry::KindDuplicate && Entry.Kind != FCorvaneCreationUndoEntry::KindReplacement) continue;
        AActor* Copy = Entry.Target.Get();
        if (!IsValid(Copy) || !Copy->IsHidden()) continue;
        DeselectIf(Copy);
        Copy->Destroy();
    }
    RedoStack.Reset();
}
