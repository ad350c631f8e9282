// The key hook: every key press passes here before the input bindings. It swallows all input while the loading
// overlay is up, takes Scroll Lock screenshots to the Desktop, saves on Ctrl+S, walks the Esc chain, feeds the
// system menu's shortcut capture, and turns the eight rebindable shortcut keys into their actions.
//
// Sections: key hook; Esc chain; screenshots.

#include "Core/CommandLine.h"
#include "Core/DateTime.h"
#include "Core/ExitRequest.h"
#include "Core/FileManager.h"
#include "Core/Parse.h"
#include "Core/Paths.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/CorvaneDesktopFolder.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/SlateApplication.h"

namespace
{
const char* const SavedToastText = "스크린샷이 바탕화면에 저장되었습니다";
const char* const FailedToastText = "스크린샷 저장에 실패했습니다";
const char* const NoDesktopToastText = "스크린샷을 저장할 바탕화면 폴더를 찾지 못했습니다";

bool HasQuitSwitch()
{
    return FParse::Param(FCommandLine::Get(), FString("CorvaneScreenshotVerifyQuit"));
}
} // namespace

// --- key hook

bool ACorvanePlayerController::InputKey(const FInputKeyEventArgs& Params)
{
    if (LoadingOverlay) return true;
    if (Params.Event != IE_Pressed) return Super::InputKey(Params);
    if (Params.Key == EKeys::ScrollLock)
    {
        TakeScreenshot();
        return true;
    }
    const bool bCtrl = IsControlDown(Params);
    if (Params.Key == EKeys::S && bCtrl)
    {
        SaveSpaceToCurrentSlot(true);
        return true;
    }
    if (Params.Key == EKeys::Escape)
    {
        HandleEscape();
        return true;
    }
    if (bSystemMenuOpen)
    {
        if (!PendingShortcutCapture) return Super::InputKey(Params);
        ApplyCapturedShortcut(Params.Key);
        return true;
    }
    // Ctrl+C, Ctrl+I and the like never trigger a shortcut, and the bindings get Ctrl+Z and Ctrl+Y.
    if (bCtrl) return Super::InputKey(Params);
    for (uint8 Index = 0; Index < CorvaneShortcutActionCount; ++Index)
    {
        const ECorvaneShortcutAction Action = static_cast<ECorvaneShortcutAction>(Index);
        // The lower index wins should two actions hold the same key.
        if (!(GetShortcutKey(Action) == Params.Key)) continue;
        RunShortcutAction(Action);
        return true;
    }
    return Super::InputKey(Params);
}

void ACorvanePlayerController::RunShortcutAction(ECorvaneShortcutAction Action)
{
    switch (Action)
    {
    case ECorvaneShortcutAction::CharacterMode: return EnterCharacterMode();
    case ECorvaneShortcutAction::CreationMode: return ToggleCreationMode();
    case ECorvaneShortcutAction::UnitPlacement: return ToggleUnitPlacementPanel();
    case ECorvaneShortcutAction::Inventory: return ToggleInventoryPanel();
    case ECorvaneShortcutAction::Skill: return ToggleSkillPanel();
    case ECorvaneShortcutAction::Lighting: return ToggleLightingPanel();
    case ECorvaneShortcutAction::Playlist: return TogglePlaylistPanel();
    case ECorvaneShortcutAction::FrameMaker: return ToggleFrameMakerPanel();
    }
}

bool ACorvanePlayerController::IsControlDown(const FInputKeyEventArgs& Params) const
{
    return Params.Modifiers.IsControlDown() || IsInputKeyDown(EKeys::LeftControl) || IsInputKeyDown(EKeys::RightControl);
}

// --- Esc chain

void ACorvanePlayerController::HandleEscape()
{
    if (bSystemMenuOpen) return CloseSystemMenu();
    if (bGlbPlacing) return ClearGlbPlacementPreview(FString("Esc"));
    // An inventory slot drag ends with nothing placed.
    if (bInventoryDragActive)
    {
        if (FSlateApplication::Get().IsDragDropping()) FSlateApplication::Get().CancelDragDrop();
        return CancelInventoryDrag();
    }
    if (bUnitCatalogDragActive) return CancelCatalogDrag();
    if (bUnitPlacementArmed) return CancelUnitPlacement(FString("Esc"));
    // With only a selection (no drag) Esc opens the system menu.
    if (IsCreationModeActive() && CreationMode->bDragging)
    {
        CreationMode->CancelOrDeselect();
        return;
    }
    ToggleSystemMenu();
}

// --- screenshots

void ACorvanePlayerController::TakeScreenshot()
{
    const FString Folder = FPaths::NormalizeFilename(FindCorvaneDesktopFolder());
    const FFileManager& Files = FFileManager::Get();
    if (Folder.IsEmpty() || (!Files.DirectoryExists(Folder) && !Files.MakeDirectory(Folder, true)))
    {
        ShowToast(FText::FromString(FString(NoDesktopToastText)), false);
        if (HasQuitSwitch()) FExitRequest::Request(0);
        return;
    }
    const FDateTime Now = FDateTime::Now();
    const FString Name = FString::Printf("ModernArtMuseum_Screenshot_%s_%03d", Now.ToString("%Y%m%d_%H%M%S"), Now.GetMillisecond());
    FString Path = FPaths::Combine(Folder, Name + FString(".png"));
    for (int32 Counter = 1; FPaths::FileExists(Path) || PendingScreenshotPaths.Contains(Path); ++Counter)
    {
        Path = FPaths::Combine(Folder, FString::Printf("%s_%02d.png", Name, Counter));
    }
    ScreenshotPath = Path;
    PendingScreenshotPaths.Add(Path);
    // Each request is reported on its own file; the success toast waits for the written file.
    TWeakObjectPtr<ACorvanePlayerController> WeakThis(this);
    FCorvaneScreenshotService::Request(Path, true, [WeakThis](const FString& WrittenPath, bool bWritten) {
        if (ACorvanePlayerController* Controller = WeakThis.Get()) Controller->OnScreenshotProcessed(WrittenPath, bWritten);
    });
}

void ACorvanePlayerController::OnScreenshotProcessed(const FString& Path, bool bWritten)
{
    PendingScreenshotPaths.Remove(Path);
    if (ScreenshotPath.Equals(Path)) ScreenshotPath = FString();
    const bool bSaved = bWritten && FFileManager::Get().FileSize(Path) >= 1;
    ShowToast(FText::FromString(FString(bSaved ? SavedToastText : FailedToastText)), bSaved);
    if (HasQuitSwitch()) FExitRequest::Request(0);
}
