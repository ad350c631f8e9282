// UCorvaneCreationModeComponent: runtime editing of placed objects (selection, gizmo, duplicate, delete, undo and
// redo, save to inventory), a default subobject "CreationMode" of the player controller. The controller turns
// the mode on and off, forwards its input here, and reads bActive, bDragging and CurrentTool to gate its own.
#pragma once

#include "World/ActorComponent.h"

enum class ECorvaneCreationTool : uint8
{
    Translate,
    Rotate,
    Scale,
    SaveToInventory
};

class UCorvaneCreationModeComponent : public UActorComponent
{
    VASTREL_CLASS(UCorvaneCreationModeComponent, UActorComponent)

public:
    UCorvaneCreationModeComponent() = default;

    // --- mode
    void EnterCreationMode();
    void ExitCreationMode();
    void SetModeSuspended(bool bSuspend);
    void SetCreationTool(ECorvaneCreationTool Tool);

    // --- input forwarded by the controller
    void HandlePrimaryPress();
    void HandlePrimaryRelease();
    void DeleteSelected();
    void Undo();
    void Redo();
    // Cancels a running drag, else clears the selection; false when neither applied.
    bool CancelOrDeselect();

    // --- state read by the controller
    bool bActive = false;
    bool bSuspended = false;
    bool bDragging = false;
    ECorvaneCreationTool CurrentTool = ECorvaneCreationTool::Translate;
};
