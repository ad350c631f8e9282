// The component self-check that the creation and feature runs call: tools, duplicate, undo, redo, delete,
// content-class copies and picks of named objects on the first selectable level mesh; its result line goes to
// the log.

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationMath.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
const FName CreationObjectTag("Corvane.CreationObject");
constexpr double CopyOffsetX = 125.0;
constexpr double MatchTolerance = 0.01;
constexpr double LargeExtent = 500.0;
constexpr int32 MinSelectableMeshes = 100;
const char* const NamedWords[] = {"flower", "magnolia", "water", "basket"};

// The class test needs a valid actor, but the tag test runs on any non-null pointer.
bool IsMadeAtRunTime(const AActor* Actor)
{
    return (IsValid(Actor) && ACorvaneCreatedProp::IsCreatedProp(Actor)) || (Actor && Actor->ActorHasTag(CreationObjectTag));
}

// Deleting or undoing a copy is expected to hide it and switch its collision off, not destroy it,
// so that a later step can show it again.
bool IsHiddenWithoutCollision(const AActor* Actor) { return Actor && Actor->IsHidden() && !Actor->GetActorEnableCollision(); }
bool IsShownWithCollision(const AActor* Actor, bool bCollision) { return Actor && !Actor->IsHidden() && Actor->GetActorEnableCollision() == bCollision; }

// The checks of one component check, named as in its result line.
struct FComponentChecks
{
    int32 SelectableMeshes = 0;
    int32 BlueprintActors = 0;
    int32 NamedFound = 0;
    bool bLargeArchitecture = false;
    bool bW = false;
    bool bE = false;
    bool bR = false;
    bool bDuplicate = false;
    bool bOffset = false;
    bool bMovable = false;
    bool bOriginalUnchanged = false;
    bool bUndo = false;
    bool bRedo = false;
    bool bDelete = false;
    // These last three start as true because a level without a matching actor never touches them,
    // and that alone must not fail the run.
    bool bBlueprintSelected = true;
    bool bBlueprintCopy = true;
    bool bNamed = true;
};
} // namespace

// Takes the first match in iteration order and skips actors made at run time, so the checks work
// on an object that belongs to the level.
AStaticMeshActor* UCorvaneCreationModeComponent::FindVerificationSubject() const
{
    UWorld* World = GetWorld();
    if (!World) return nullptr;
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        if (IsSelectableActor(Actor) && !IsMadeAtRunTime(Actor)) return Actor;
    }
    return nullptr;
}

bool UCorvaneCreationModeComponent::RunCreationComponentVerify()
{
    UWorld* World = GetWorld();
    // With the mode inactive there is no subject, and the run returns false before it changes
    // anything or writes a result line.
    AStaticMeshActor* Subject = bActive ? FindVerificationSubject() : nullptr;
    if (!World || !Subject) return false;
    FComponentChecks Checks;
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        if (!IsSelectableActor(Actor)) continue;
        ++Checks.SelectableMeshes;
        FVector Origin;
        FVector Extent;
        Actor->GetActorBounds(false, Origin, Extent);
        // One mesh is enough, on any axis. The extent is a half size, so this asks for something
        // more than 1000 units across.
        Checks.bLargeArchitecture |= Extent.X > LargeExtent || Extent.Y > LargeExtent || Extent.Z > LargeExtent;
    }
    // Held weakly because the checks below spawn and destroy actors; it is resolved again before
    // the selection is restored.
    const TWeakObjectPtr<AActor> RememberedSelection = SelectedActor;
    const FTransform SubjectTransform = Subject->GetActorTransform();

    const struct
    {
        ECorvaneCreationTool Tool;
        bool* Flag;
    } ToolChecks[] = {{ECorvaneCreationTool::Translate, &Checks.bW}, {ECorvaneCreationTool::Rotate, &Checks.bE}, {ECorvaneCreationTool::Scale, &Checks.bR}};
    // A flag is set only if the component really took the tool, read back from CurrentTool.
    for (const auto& Check : ToolChecks)
    {
        SetCreationTool(Check.Tool);
        *Check.Flag = CurrentTool == Check.Tool;
    }
    SetCreationTool(ECorvaneCreationTool::Translate);

    // If the spawn fails or gives another class, the block below is skipped and its flags stay
    // false, which fails the whole run.
    ACorvaneCreatedProp* Copy = Cast<ACorvaneCreatedProp>(SpawnDuplicateActor(Subject));
    Checks.bDuplicate = Copy != nullptr;
    if (Copy)
    {
        const FVector Target = Subject->GetActorLocation() + FVector(CopyOffsetX, 0.0, 0.0);
        Copy->SetActorLocation(Target, false, nullptr, ETeleportType::TeleportPhysics);
        Checks.bOffset = Copy->GetActorLocation().Equals(Target, 0.1);
        Checks.bMovable = Copy->GetStaticMeshComponent()->IsMovable() && Copy->ActorHasTag(CreationObjectTag);
        // Compared after the copy has moved, to show that the copy does not drag its source along.
        Checks.bOriginalUnchanged = !CorvaneCreationMath::TransformsDiffer(Subject->GetActorTransform(), SubjectTransform, MatchTolerance);

        // The undo entry is filled in by hand. It is built after the move, so After holds the
        // shifted place that Redo must bring back.
        FCorvaneCreationUndoEntry Record;
        Record.Kind = FCorvaneCreationUndoEntry::KindDuplicate;
        Record.Source = Subject;
        Record.Target = Copy;
        Record.Before = SubjectTransform;
        Record.After = Copy->GetActorTransform();
        Record.TargetCollision = Copy->GetActorEnableCollision();
        Record.Label = GetActorDisplayName(Copy);
        PushUndo(Record);
        // Undo has to run first in the condition, since the second half inspects the state it
        // leaves behind.
        Checks.bUndo = Undo() && IsHiddenWithoutCollision(Copy);
        // Redo must bring back the recorded collision flag as well as the place, so a copy that
        // had no collision must not gain it.
        Checks.bRedo = Redo() && IsShownWithCollision(Copy, Record.TargetCollision) &&
                       !CorvaneCreationMath::TransformsDiffer(Copy->GetActorTransform(), Record.After, MatchTolerance);

        // Delete, undo and redo form a chain in which each step starts from the state the one
        // before it left. The selection is checked too: it is empty after a delete and back on the
        // copy after the undo.
        SetSelectedActor(Copy);
        const bool bDeleted = DeleteSelected() && IsHiddenWithoutCollision(Copy) && !GetSelectedActor();
        const bool bRestored = Undo() && IsShownWithCollision(Copy, Record.TargetCollision) && GetSelectedActor() == Copy;
        const bool bDeletedAgain = Redo() && IsHiddenWithoutCollision(Copy) && !GetSelectedActor();
        Checks.bDelete = bDeleted && bRestored && bDeletedAgain;

        // The stack now ends with the duplicate entry and the delete entry above it, so the delete
        // goes first. Both are removed before the copy is destroyed, so they do not stay behind
        // pointing at a dead actor. The Target tests leave entries for other actors alone.
        if (!UndoStack.IsEmpty() && UndoStack.Last().Kind >= FCorvaneCreationUndoEntry::KindDelete && UndoStack.Last().Target == Copy) UndoStack.Pop();
        if (!UndoStack.IsEmpty() && UndoStack.Last().Target == Copy) UndoStack.Pop();
        DeselectIf(Copy);
        Copy->Destroy();
    }
    AActor* Remembered = RememberedSelection.Get();
    // Falls back to the subject when the remembered actor is gone or can no longer be selected.
    SetSelectedActor(IsSelectableActor(Remembered) ? Remembered : Subject);
    SetCreationTool(ECorvaneCreationTool::Translate);
    UpdateGizmoPlacement();
    RefreshCreationWidget();

    AActor* Blueprint = nullptr;
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        // Static mesh actors were counted in the first loop, so only other selectable classes
        // count here.
        if (Cast<AStaticMeshActor>(Actor) || !IsSelectableActor(Actor)) continue;
        if (!Actor->IsActorBeingDestroyed() && IsMadeAtRunTime(Actor)) continue;
        ++Checks.BlueprintActors;
        // Keeps the first one found, while the loop runs on to finish the count.
        if (!Blueprint) Blueprint = Actor;
    }
    if (Blueprint)
    {
        SetSelectedActor(Blueprint);
        Checks.bBlueprintSelected = GetSelectedActor() == Blueprint && TransformGizmo && !Blueprint->IsHidden();
        AActor* BlueprintCopy = SpawnDuplicateActor(Blueprint);
        TArray<UStaticMeshComponent*> SourceMeshes;
        TArray<UStaticMeshComponent*> CopyMeshes;
        Blueprint->GetComponents(SourceMeshes);
        if (BlueprintCopy) BlueprintCopy->GetComponents(CopyMeshes);
        // A copy counts as complete when it has as many static mesh components as its source and
        // carries the creation tag.
        Checks.bBlueprintCopy = BlueprintCopy && CopyMeshes.Num() == SourceMeshes.Num() && BlueprintCopy->ActorHasTag(CreationObjectTag);
        if (BlueprintCopy) BlueprintCopy->Destroy();
        SetSelectedActor(Subject);
    }

    for (int32 Index = 0; Index < static_cast<int32>(std::size(NamedWords)); ++Index)
    {
        AActor* Named = nullptr;
        for (AActor* Actor : TActorRange<AActor>(World))
        {
            // The word is looked for in the class name, not in the actor's own name, and the first
            // match is used.
            if (IsSelectableActor(Actor) && !IsMadeAtRunTime(Actor) && Actor->GetClass()->GetName().Contains(FString(NamedWords[Index])))
            {
                Named = Actor;
                break;
            }
        }
        // A missing word is no failure at this point; the outdoor map's count of names is tested
        // in bPass.
        if (!Named) continue;
        ++Checks.NamedFound;
        AActor* NamedCopy = SpawnDuplicateActor(Named);
        bool bPicked = false;
        if (NamedCopy)
        {
            // Each copy gets its own far-off spot, 10000 apart, so index 2 lands at X 1020000.
            // That keeps level geometry and the other words' spots out of the ray's way.
            NamedCopy->SetActorLocation(FVector(1000000.0 + 10000.0 * Index, 0.0, 10000.0), false, nullptr, ETeleportType::TeleportPhysics);
            // With collision off on the actor and on its meshes, the pick below passes only if
            // TraceSelectableActor can find an object without collision.
            NamedCopy->SetActorEnableCollision(false);
            TArray<UStaticMeshComponent*> Meshes;
            NamedCopy->GetComponents(Meshes);
            for (UStaticMeshComponent* Mesh : Meshes) Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
            FVector Origin;
            FVector Extent;
            NamedCopy->GetActorBounds(false, Origin, Extent);
            // The ray starts at least 2000 above the top of the bounds: an extent of 400 gives a
            // height of 3000 over the centre, and 1500 gives 3500.
            const FVector Start(Origin.X, Origin.Y, Origin.Z + FMath::Max(Extent.Z + 2000.0, 3000.0));
            bPicked = TraceSelectableActor(Start, FVector(0.0, 0.0, -1.0)) == NamedCopy;
            NamedCopy->Destroy();
        }
        // One failed copy or missed pick turns the flag false for good, whatever the later words
        // give.
        Checks.bNamed &= bPicked;
    }

    const bool bOutdoor = World->GetMapName().Contains(FString("Modular_Pellory_Map"));
    // The mesh count must exceed 100, so 101 is the least that passes. Only the outdoor map has to
    // contain all the named words.
    const bool bPass = Checks.bW && Checks.bE && Checks.bR && Checks.SelectableMeshes > MinSelectableMeshes && Checks.bLargeArchitecture && Checks.bDuplicate &&
                       Checks.bOffset && Checks.bMovable && Checks.bOriginalUnchanged && Checks.bUndo && Checks.bRedo && Checks.bDelete &&
                       Checks.bBlueprintSelected && Checks.bBlueprintCopy && Checks.bNamed &&
                       (!bOutdoor || Checks.NamedFound == static_cast<int32>(std::size(NamedWords)));
    const UStaticMesh* SubjectMesh = Subject->GetStaticMeshComponent()->GetStaticMesh();
    // OffsetX prints the constant, not a measured distance. bOffset and bNamed count towards bPass
    // but have no field, so a failed line whose fields all look right points to them or to the
    // named count.
    const FString Fields = FString::Printf(
        "Source=%s SelectableMeshes=%d BlueprintActors=%d BlueprintSelected=%s BlueprintCopy=%s LargeArchitecture=%s W=%s E=%s R=%s Duplicate=%s "
        "Delete=%s Undo=%s Redo=%s Movable=%s OffsetX=%.0f OriginalUnchanged=%s",
        SubjectMesh ? SubjectMesh->GetName() : Subject->GetName(), Checks.SelectableMeshes, Checks.BlueprintActors, CorvaneVerifyFlag(Checks.bBlueprintSelected),
        CorvaneVerifyFlag(Checks.bBlueprintCopy), CorvaneVerifyFlag(Checks.bLargeArchitecture), CorvaneVerifyFlag(Checks.bW), CorvaneVerifyFlag(Checks.bE),
        CorvaneVerifyFlag(Checks.bR), CorvaneVerifyFlag(Checks.bDuplicate), CorvaneVerifyFlag(Checks.bDelete), CorvaneVerifyFlag(Checks.bUndo),
        CorvaneVerifyFlag(Checks.bRedo), CorvaneVerifyFlag(Checks.bMovable), CopyOffsetX, CorvaneVerifyFlag(Checks.bOriginalUnchanged));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("CREATION_COMPONENT_VERIFY", bPass, Fields));
    return bPass;
}
