// UCorvaneCreationModeComponent: runtime editing of placed objects, a default subobject "CreationMode" of the
// player controller. It selects the object under the cursor and outlines it (stencil 252), places the transform
// gizmo on it, drags the gizmo's handles to move, rotate and scale it (Shift makes a duplicate), deletes without
// destroying, keeps an undo and redo history of 100 edits, and with the save tool hands clicked objects to the
// inventory. The controller turns the mode on and off, forwards its input here, suspends it while the system menu
// has input, and reads bActive, bDragging and CurrentTool to gate its own handling.
//
// Rules:
// - Level objects that are neither created props nor tagged "Corvane.CreationObject" with a Movable mesh are
//   never changed in place: the first movement of a drag hides them and moves an editable copy.
// - Nothing the user deletes is destroyed: it is hidden with its collision off, so undo can bring it back. Only
//   copies that no record can bring back any more are destroyed.
// - The gizmo shows only while the mode is not suspended, something valid is selected and the tool is not
//   SaveToInventory.
//
// Its operations live in six files: this header's .cpp (life cycle, tools, gizmo, hint, panel), _Picking.cpp
// (press, picking, what is selectable, outline), _Drag.cpp (drag and copies), _History.cpp (delete, undo, redo),
// _Verify.cpp and _ScaleCheck.cpp (the verification runs' self-checks).
#pragma once

#include "Creation/CorvaneCreationTool.h"
#include "Creation/CorvaneCreationUndoEntry.h"
#include "World/ActorComponent.h"
#include "World/TimerManager.h"

class ACorvaneRuntimeTransformGizmo;
class AActor;
class APlayerController;
class AStaticMeshActor;
class UCorvaneCreationModeWidget;
class UMeshComponent;
class UStaticMeshComponent;

class UCorvaneCreationModeComponent : public UActorComponent
{
    VASTREL_CLASS(UCorvaneCreationModeComponent, UActorComponent)

public:
    UCorvaneCreationModeComponent();

    static constexpr int32 MaxUndoEntries = 100;
    static constexpr int32 WidgetZOrder = 1700;
    static constexpr int32 SelectionStencil = 252;
    static constexpr float HintSeconds = 9.0f;
    // Cursor rays and picks reach this far (cm).
    static constexpr double TraceLength = 1000000.0;

    // --- mode
    // Enters, or resumes a suspended mode; the first entry in the controller's life shows the hint.
    void EnterCreationMode();
    // Leaves the mode; the undo and redo history stay.
    void ExitCreationMode();
    // While suspended the tick, the press, delete and hover do nothing.
    void SetModeSuspended(bool bSuspend);
    // Cancels a running drag; the value is taken as it comes.
    void SetCreationTool(ECorvaneCreationTool Tool);

    // --- input forwarded by the controller
    void HandlePrimaryPress();
    // Commits a running drag as an undo record; also called before the space is saved.
    void HandlePrimaryRelease();
    // Cancels a running drag (true); else clears the selection (true); false when neither applied.
    bool CancelOrDeselect();
    bool DeleteSelected();
    // Both also work while suspended, as long as the mode is active.
    bool Undo();
    bool Redo();
    // Abandons a running drag: a copy it made is destroyed and the object it replaced comes back, or the edited
    // object goes back to where it started.
    void CancelDrag();

    // --- selection and picking
    // Null clears. Moves the outline, the gizmo and the panel's status line.
    void SetSelectedActor(AActor* Actor);
    AActor* GetSelectedActor() const { return SelectedActor.Get(); }
    // The selectable actor a pick along the ray finds, also meshes without collision; null when none.
    AActor* TraceSelectableActor(const FVector& Origin, const FVector& Direction) const;
    bool IsSelectableActor(const AActor* Actor) const;
    bool IsPictureFrameActor(const AActor* Actor) const;
    // The static mesh's object name for a static mesh actor with a mesh, else the actor's; empty for a null or
    // dying actor.
    FString GetActorDisplayName(const AActor* Actor) const;
    // A static mesh actor's own component (even without a mesh), else the first with a mesh; null when none.
    static UStaticMeshComponent* FindPrimaryMeshComponent(const AActor* Actor);
    // The mouse position as a world ray with a unit direction; false without a player controller or a position.
    bool GetCursorRay(FVector& OutOrigin, FVector& OutDirection) const;
    APlayerController* GetOwningPlayerController() const;

    // --- gizmo and panel
    void UpdateGizmoPlacement();
    void RefreshCreationWidget();

    // --- self-checks (_ScaleCheck.cpp, for the verification runs)
    // The scale tool on a picture frame: its gizmo takes the frame's own axes, and scaling X or Z by 1.25 widens
    // or heightens the frame alone while its axes stay. The frame's transform, the tool and the selection are put
    // back; false without changing anything for an actor that is not a frame with a mesh.
    bool VerifyScaleTool(AActor* Actor);
    // The distance of two points of the actor's local space once its world transform is applied (identity
    // without a root).
    static double MeasureTransformedDistance(const AActor* Actor, const FVector& LocalA, const FVector& LocalB);

    // --- copies
    // An editable copy of Source at its transform (transient, always spawned, shown, tagged); null on failure.
    AActor* SpawnDuplicateActor(AActor* Source);

    // --- component self-check of the verification runs (_Verify.cpp)
    // Tools, a duplicate with undo and redo, delete, a content-class copy and picks of named objects, on the
    // first selectable level mesh; false outside creation mode or without one. The selection and the undo
    // stack end as they were (the redo stack empty); the result line goes to the log.
    bool RunCreationComponentVerify();
    AStaticMeshActor* FindVerificationSubject() const;

    // --- lifecycle overrides
    // Ticking stays off until the mode is entered.
    void BeginPlay() override;
    // Lets go of the outline, the panel and the gizmo.
    void EndPlay(EEndPlayReason Reason) override;
    // Drops a vanished selection, places the gizmo, advances a drag or updates the hover.
    void TickComponent(float DeltaSeconds) override;

    // --- reflected, transient
    TObjectPtr<ACorvaneRuntimeTransformGizmo> TransformGizmo;
    TObjectPtr<UCorvaneCreationModeWidget> CreationWidget;

    // --- state
    bool bActive = false;
    bool bSuspended = false;
    bool bDragging = false;
    // The hint was shown once; never reset.
    bool bHintShown = false;
    bool bHintVisible = false;
    ECorvaneCreationTool CurrentTool = ECorvaneCreationTool::Translate;
    // Gizmo size factor 0.35..5, from the camera's distance; also the scale drag's unit.
    float HandleScale = 1.0f;
    FTimerHandle HintTimer;
    TArray<FCorvaneCreationUndoEntry> UndoStack;
    TArray<FCorvaneCreationUndoEntry> RedoStack;

    // --- drag state (see _Drag.cpp)
    ECorvaneGizmoAxis DragAxis = ECorvaneGizmoAxis::None;
    bool bDuplicateArmed = false;
    bool bTargetResolved = false;
    bool bSourceReplaced = false;
    bool bDuplicated = false;
    bool bSourceWasHidden = false;
    bool bSourceHadCollision = false;
    FTransform DragStartTransform;
    FVector DragPivot = FVector::ZeroVector;
    FVector DragAxisDirection = FVector::ZeroVector;
    FVector DragPlaneNormal = FVector::ZeroVector;
    FVector DragStartDirection = FVector::ZeroVector;
    float DragAxisOffset = 0.0f;
    TWeakObjectPtr<AActor> DragSource;
    TWeakObjectPtr<AActor> DragTarget;
    TWeakObjectPtr<AActor> DragCopy;

private:
    // --- life cycle and gizmo
    void EnsureTransformGizmo();
    void ApplyGizmoVisibility();
    void OnHintTimerElapsed();
    bool HasValidSelection() const;

    // --- picking and outline
    void ApplySelectionOutline(AActor* Actor);
    void ClearSelectionOutline();
    void UpdateHover();

    // --- drag
    // The press on a handle of Axis: true when a drag started.
    bool BeginDrag(ECorvaneGizmoAxis Axis);
    void UpdateDrag();
    bool ComputeDragTransform(FTransform& OutTransform, bool& bOutMoved) const;
    bool BeginDragTarget();
    // True when the edit was recorded.
    bool CommitDragUndo();
    void ResetDragState();

    // --- history
    void PushUndo(const FCorvaneCreationUndoEntry& Entry);
    void ClearRedoStack();
    bool ApplyUndoEntry(const FCorvaneCreationUndoEntry& Entry, bool bForward);
    void DeselectIf(const AActor* Actor);
    void SelectIfSelectable(AActor* Actor);

    // --- selection outline
    TWeakObjectPtr<AActor> SelectedActor;
    TArray<TWeakObjectPtr<UMeshComponent>> OutlinedComponents;
    TArray<bool> SavedCustomDepthFlags;
    TArray<int32> SavedStencilValues;
};
