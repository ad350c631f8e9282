// ACorvanePlayerController: the player controller of every level and the hub of the running game. Every panel,
// mode and piece of running state hangs off it; panels call its operations and keep no state of their own.
//
// Its operations live in several source files, one per group: CorvanePlayerController.cpp (construction,
// start-up, tick, character mode), _Input.cpp (bindings, camera, flash jump), _FlashBurst.cpp, _Modes.cpp
// (modes, panels, hints, toasts), _KeyHook.cpp (key hook, screenshots), _StartupRuns.cpp (the verification
// switch table), _Identity.cpp (loading overlay, fall rescue, display name), _Reflection.cpp (the reflected
// members of every group); the other subsystems' groups sit in their own folders.
//
// Members are grouped by the subsystem that owns them (1 frame, 2 creation, 3 import and frames, 4 units,
// 5 light and music, 6 menus and skills, 7 persistence, 8 verification).
#pragma once

#include "Assets/GltfImporter.h"
#include "Core/Map.h"
#include "Core/Math/BoxSphereBounds.h"
#include "Core/Math/LinearColor.h"
#include "Core/Math/Vector2D.h"
#include "Core/Templates.h"
#include "Core/Text.h"
#include "Creation/CorvaneInventoryFileEntry.h"
#include "Frames/CorvaneFramePhotoStamp.h"
#include "Framework/PlayerController.h"
#include "Input/Key.h"
#include "Import/CorvaneGlbMaterialInfo.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Persistence/CorvaneUnrestoredSpace.h"
#include "Units/CorvaneUnitCatalogEntry.h"
#include "Units/CorvaneUnitPlacementTypes.h"
#include "Verification/CorvaneCharacterRunState.h"
#include "World/TimerManager.h"

class ABrannockPlayerCharacter;
class ACorvaneCreatedProp;
class ACorvaneGameMode;
class ACorvaneMoveDestinationMarker;
class ACorvaneWanderingAvatar;
class ADirectionalLight;
class APostProcessVolume;
class ASkyAtmosphere;
class ASkyLight;
class AStaticMeshActor;
class SWidget;
class UCorvaneCreationModeComponent;
class UCorvaneFrameMakerWidget;
class UCorvaneLightingPanelWidget;
class UCorvaneObjectPlacementWidget;
class UCorvanePlaylistWidget;
class UCorvaneQuickAccessWidget;
class UCorvaneSystemMenuWidget;
class UCorvaneUnitPlacementWidget;
class UInterchangeGenericAssetsPipeline;
class UInterchangeSourceData;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMeshComponent;
class UPointLightComponent;
class UPrimitiveComponent;
class UProceduralMeshComponent;
class USpringArmComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UTavinneSkillPanelWidget;
class UTexture;
class UTexture2D;
class UUserWidget;
enum class ECorvaneShortcutAction : uint8;
struct FCollisionQueryParams;
struct FCorvaneFrameCanvasLayout;
struct FHitResult;
struct FIntPoint;
struct FPostProcessSettings;
struct FVector4;

class ACorvanePlayerController : public APlayerController
{
    VASTREL_CLASS(ACorvanePlayerController, APlayerController)

public:
    ACorvanePlayerController();

    // --- 1: character mode (also called by subsystems 5 to 8)
    // Leaves creation mode, binds and possesses the user's character, frames it, shows the quick-access bar and
    // sets the input mode; every call also puts the camera back to its defaults.
    void EnterCharacterMode();
    // Leaves ControlledCharacter null when the world holds no ABrannockPlayerCharacter; on the outdoor map the
    // entry placement is applied at the first bind only.
    void BindControlledCharacter();
    void ReturnCharacterToPelloryEntry();
    // The world's map name contains "Modular_Pellory_Map" in any case; false without a world.
    bool IsPelloryMap() const;
    void LeaveCreationModeForCharacter();
    void EnsureQuickAccessWidget();
    // Timer targets.
    void HideToast();
    void StartInCreationModeTimer();

    // --- 1: input, camera and flash jump (bound in SetupInputComponent)
    void OnRightMousePressed();
    void OnRightMouseReleased();
    void OnMouseWheelUp();
    void OnMouseWheelDown();
    void OnCameraResetKey();
    void OnMiddleMousePressed();
    void ResolveMiddleClickZoom();
    void OnRunPressed();
    void OnRunReleased();
    void OnJumpPressed();
    void OnLeftMousePressed();
    void OnLeftMouseReleased();
    void OnDeletePressed();
    void OnUndoKeyPressed();
    void OnRedoKeyPressed();
    void OnTranslateToolKey();
    void OnRotateToolKey();
    void OnScaleToolKey();
    void OnLoveShotKeyPressed();
    void SpawnFlashJumpBurst(const FVector& Direction);
    void UpdateFlashJumpBurst(float DeltaSeconds);

    // --- 1: modes, panels, hints and toasts
    // Game-and-UI input with the cursor, click and mouse-over events; resumes a suspended creation mode.
    void RefreshInputModeForPanels();
    bool IsCreationModeActive() const;
    void ToggleCreationMode();
    // The algorithm holds: SaveToInventory goes back to Translate, any other tool goes to SaveToInventory.
    void ToggleSaveToInventoryTool();
    void ToggleLightingPanel();
    void ToggleSkillPanel();
    void ToggleInventoryPanel();
    void ToggleUnitPlacementPanel();
    void CloseLightingPanel();
    void CloseSkillPanel();
    void CloseInventoryPanel();
    void CloseUnitPlacementPanel();
    // Null widgets are ignored.
    void ShowPanelWidget(UUserWidget* Widget, int32 ZOrder);
    void ToggleBackgroundMusic();
    // Seconds <= 0 keeps the hint until it is replaced or cleared.
    void SetInventoryHint(const FText& Hint, float Seconds);
    void ClearInventoryHint();
    // 2.8 s on the quick-access bar; every toast shares ToastTimerHandle, so the last one decides the hide.
    void ShowToast(const FText& Text, bool bSuccess);

    // --- 1: key hook and screenshots
    void HandleEscape();
    // Scroll Lock: a PNG on the user's Desktop; the toast follows the written file.
    void TakeScreenshot();
    // The engine's report on one screenshot file (each pending request is reported on its own).
    void OnScreenshotProcessed(const FString& Path, bool bWritten);

    // --- 1: loading overlay, fall rescue, display name
    // Trims, then refuses an empty name, more than 10 UTF-16 units or a character below U+0020 (OutError gets
    // the user text); on success stores, shows and writes the name to the user settings.
    bool SetCharacterDisplayName(const FString& NewName, FString& OutError);
    void ShowLoadingOverlay();
    void UpdateLoadingOverlay();
    // The loading overlay also lifts when no floor tile was seen rendered this long after it appeared.
    static constexpr float LoadingOverlayGiveUpSeconds = 20.0f;
    // Viewport z-orders of the frame's own layers (the panels pass theirs to ShowPanelWidget).
    static constexpr int32 QuickAccessZOrder = 100;
    static constexpr int32 LoadingOverlayZOrder = 10000;

    // --- 2: creation mode and inventory (filled by the creation subsystem)
    void CancelInventoryDrag();
    // Stores a map object as an inventory entry (the object stays in the level); true when the object is in the
    // list afterwards, also when it already was or when the quiet save after storing failed. Toasts report it.
    bool AddActorToInventory(AActor* Actor);
    // --- 2: inventory entries (Creation/CorvanePlayerController_Inventory.cpp). Screen positions are viewport
    // pixels. A map-object entry spawns at its stored transform: its class (only under "/Game/"), else a created
    // prop with its mesh; a preview is inert (no collision, tick or shadow, the ghost material, hidden).
    AActor* SpawnInventoryMapObject(const FCorvaneInventoryFileEntry& Entry, bool bPreview);
    void BeginInventoryDrag(int32 SlotIndex);
    void UpdateInventoryDragPreview(const FVector2D& ScreenPosition);
    // True when something was placed (or an import for it started); a refused drop cancels the drag.
    bool DropInventoryItem(int32 SlotIndex, const FVector2D& ScreenPosition);
    // Appends the saved map objects (no duplicate check) and refreshes the panel.
    void RestoreInventoryMapObjects(const TArray<FCorvaneSavedInventoryActor>& Records);
    // A spawned created prop gets the stored photo (or the blank canvas) and plaque texts back.
    void RestoreStoredFrameAndPlaque(AActor* Spawned, const FCorvaneInventoryFileEntry& Entry);
    static constexpr int32 InventoryPanelZOrder = 901;

    // --- 3: model import (Import/CorvanePlayerController_GlbImport.cpp). One import at a time: through the engine's
    // importer on its worker threads, or (bParseGlbWithFallbackReader) through the game's own parser on the next
    // frame. Paths are made full with forward slashes; a file is listed once (the same path or the same file).
    // The inventory's add button: the open-file dialog, then the registration with hints.
    void PickGlbFile();
    // True when the file is listed afterwards (new or already there); requests its preload.
    bool RegisterGlbInInventory(const FString& Path, bool bShowHints);
    // Empties the inventory (map objects too) and the preload queue, then registers every path quietly.
    void RestoreInventoryGlbFiles(const TArray<FString>& Paths);
    // The entry of a model file by the file-identity rule; null when the file is not listed.
    FCorvaneInventoryFileEntry* FindGlbInventoryEntry(const FString& Path);
    // Queues a listed file whose model is not loaded yet and runs the queue.
    void RequestGlbPreload(const FString& Path);
    // Starts the next queued import unless an import, a drop, a restore, a load, a drag or a placement is busy.
    void ProcessGlbPreloadQueue();
    // False while another import runs or when the file fails its checks (with the hint); true when it runs.
    bool StartGlbImport(const FString& Path);
    // Delivers finished imports on the game thread; from Tick.
    void PumpGlbImports(float DeltaSeconds);
    void RunRuntimeGlbParse();
    void OnRuntimeGlbParsed(const TSharedPtr<FCorvaneGlbMeshData>& Data, const FString& Error);
    void OnGlbImportDone(const FGltfImportResult& Result);
    void CacheGlbInInventoryEntry(UStaticMesh* Mesh);
    // Places a dropped slot's model at PendingGlbDropPoint; true when it stands.
    bool CompletePendingGlbDrop(UStaticMesh* Mesh);
    // Alive, with vertices, sections and finite bounds of some size.
    static bool IsUsableStaticMesh(const UStaticMesh* Mesh);
    // A usable UploadedGlbMesh or ready UploadedGlbParsedData.
    bool HasLoadedGlbModel() const;
    // What the inventory card of a GLB file says while it loads or after it failed; empty when it is ready.
    FText GetGlbImportStatus(const FString& SourceFile) const;
    // The GLB half of an inventory drag of slot Index: the ghost of a ready model, or a preload and a hint.
    bool BeginGlbInventoryDrag(int32 Index);
    // The ghost under a viewport position during the drag.
    void UpdateGlbDragGhost(const FVector2D& ScreenPosition);
    // The drop of slot Index at a viewport position: placed at once, or after its import.
    bool DropGlbInventoryItem(int32 Index, const FVector2D& ScreenPosition);
    // Ends a drag's ghost (nothing when the drag showed none).
    void CancelGlbDragGhost();
    static constexpr double GlbImportTimeoutSeconds = 120.0;
    // --- 3: model placement (Import/CorvanePlayerController_GlbPlacement.cpp, _GlbDrag.cpp). Screen positions are viewport
    // pixels everywhere: clicks, drags, the per-frame cursor and the traces.
    bool CreateUploadedGlbPreview();
    void UpdateGlbPreviewUnderCursor();
    // The nearest acceptable surface under a viewport position, ignoring the pawn, the previews and the units.
    bool TraceGlbPlacementSurface(const FVector2D& ScreenPosition, FVector& OutPoint, FHitResult* OutHit = nullptr) const;
    static bool IsAcceptablePlacementHit(const FHitResult& Hit);
    static bool IsNamedFloorHit(const FHitResult& Hit);
    // Stands the preview on Point: scaled, turned, the bottom of its bounds 1 cm above the point.
    bool PlaceGlbPreviewAt(const FVector& Point);
    bool ChooseGlbPlacementPoint(const FVector2D& ScreenPosition);
    void RotateGlbPreviewByDrag(const FVector2D& ScreenPosition);
    bool ConfirmGlbPlacement(const FVector2D& ScreenPosition);
    // Wheel notches, fractional ones too.
    void ScaleGlbPreview(float Steps);
    void ClearGlbPlacementPreview(const FString& Reason);
    // The model's bounds, unscaled; zero without a loaded model.
    FBoxSphereBounds GetGlbPreviewBounds() const;
    float GetDefaultGlbPreviewScale() const;
    // --- 3: commit (Import/CorvanePlayerController_GlbCommit.cpp)
    // The preview becomes a placed prop with glTF materials, collision and a fill light of its own.
    bool CommitGlbPlacement();
    static FString GetGlbParentMaterialPath(const FCorvaneGlbMaterialInfo& Material);
    UMaterialInstanceDynamic* CreateGlbPbrMaterial(UPrimitiveComponent* Component, const FCorvaneGlbMaterialInfo& Material,
                                                   const TArray<TObjectPtr<UTexture>>& Textures, int32& OutTextureCount);
    static int32 ApplyGlbMaterialTextures(UMaterialInstanceDynamic* Material, const FCorvaneGlbMaterialInfo& Info, const TArray<TObjectPtr<UTexture>>& Textures);
    // --- 3: frame maker panel (Import/): created on first open and kept; without a character it stays closed
    // with a failure toast.
    void ToggleFrameMakerPanel();
    void CloseFrameMakerPanel();
    // --- 3: frame photos (Frames/). A frame is a live static mesh actor that is a created prop marked as a
    // user-made frame, or whose mesh has a canvas slot and a name with "SM_Frame" and a digit after it (never
    // "Spotlight"). Every canvas shows its own dynamic instance of the photo material.
    bool IsFrameActor(const AActor* Actor) const;
    // The slot named "M_Canvas", else the first whose name contains "Canvas" (any case); INDEX_NONE otherwise.
    static int32 FindCanvasMaterialIndex(const UStaticMeshComponent* Component);
    static FCorvaneFrameCanvasLayout GetFrameCanvasLayout(const UStaticMeshComponent* Component);
    // Loaded on first use; a failed load is tried again by the next call.
    UMaterialInterface* GetFramePhotoLitMaterial();
    static FIntPoint ComputeFrameTextureSize(int32 SourceWidth, int32 SourceHeight, const FCorvaneFrameCanvasLayout& Layout);
    // Decodes the image and builds its canvas texture for the frame's mesh; false with the outputs cleared (the
    // layout is always given) when the file does not decode.
    static bool LoadFrameImageTexture(const FString& Path, const UStaticMeshComponent* Component, UObject* Outer, UTexture2D*& OutTexture,
                                      FIntPoint& OutSourceSize, FIntPoint& OutTextureSize, FCorvaneFrameCanvasLayout& OutLayout);
    // The shared blank canvas; bMarkCustom makes a created prop a user-made frame (never cleared here).
    bool ResetFrameImage(AActor* Frame, bool bMarkCustom);
    bool ResetFrameToBlankImage(AActor* Frame);
    // Puts the image on the frame's canvas and records its full path; false, the canvas unchanged, otherwise.
    bool SetFrameImageFromFile(AActor* Frame, const FString& ImagePath, bool bShowToasts);
    // Puts the instance on the canvas slot; the photo material it replaces, and then its texture, are destroyed
    // at once when no other canvas shows them (a photo canvas can be 64 MiB), or, after DeferFrameMaterialRelease,
    // by the next ReleaseReplacedFrameMaterials: a load that redoes every canvas looks over the world once.
    void ReplaceCanvasMaterial(UStaticMeshComponent& Component, int32 Slot, UMaterialInstanceDynamic& Instance);
    void DeferFrameMaterialRelease();
    void ReleaseReplacedFrameMaterials();
    void ReleaseUnusedFrameTexture(UTexture2D* Texture);
    void ApplySceneLightingToFrameMaterial(UMaterialInstanceDynamic* Material) const;
    // Photo materials follow SunIntensityPercent and SkyIntensityPercent; the lighting setters call it.
    void UpdateFrameMaterialLighting();
    // The modal photo dialog for one frame; true when a picked photo was applied.
    bool PickFramePhoto(AActor* Frame);
    // Double-click detection on frames: the second click within 0.45 s and 12 pixels opens the photo dialog and
    // returns true; a first click on a frame returns bFirstClickResult.
    bool HandleFrameClick(const FHitResult& Hit, const FVector2D& MousePosition, double WorldTime, bool bFirstClickResult);
    // Blank canvases on every frame of the world but the excepted ones.
    void InitializeAllFrames(const TSet<const AActor*>& Except = {});
    // Forgets every photo, material and source, then blank canvases everywhere but on the kept frames, which go
    // on showing their photos.
    void ResetFrameImages(const TArray<FCorvaneKeptFramePhoto>& Kept = {});
    // The image path the space save records for the actor; empty for a blank canvas.
    FString GetFrameImageSource(const AActor* Actor) const;
    // A saved path whose file is gone (or every path under -CorvaneForceBundledFrameImages) is looked up among the
    // packaged frame images; the saved path itself when no packaged image fits.
    static FString ResolveFrameImagePath(const FString& SavedPath);
    // The frames a load of these records can leave as they are: a level frame that shows the photo its last
    // record names, from a file unchanged since (same full path, size and modification time).
    TArray<FCorvaneKeptFramePhoto> FindUnchangedFramePhotos(const TArray<FCorvaneSavedFrameImageState>& Records) const;
    void RestoreFrameImages(const TArray<FCorvaneSavedFrameImageState>& Records);
    // --- 3: frame creation (Frames/)
    // A frame of the size (metres, 0.3 to 5) three metres in front of the character with a blank canvas, and
    // with bWithPlaque a plaque beside it; true when all asked for stands. A failure leaves nothing behind.
    bool CreateFrame(float WidthMeters, float HeightMeters, bool bWithPlaque, const FString& Title, const FString& Description);
    ACorvaneCreatedProp* CreatePlaque(ACorvaneCreatedProp* Frame, float FrameWidthCm, float FrameHeightCm, const FString& Title, const FString& Description);

    // --- 4: units (filled by the unit subsystem)
    // Selection input and orders (CorvanePlayerController_Units.cpp). Per frame while the left button is down
    // for a selection: the marquee is on from 7 px off the press, and off again when the pointer comes back.
    void UpdateLeftMouseDrag();
    // The left release: a rectangle selection after a marquee, else a click on what is under the cursor.
    void FinishLeftClickSelection();
    // A second click on the same grouped unit within 0.42 s and 10 px selects its whole placement group.
    void ClickSelectUnit(ACorvaneWanderingAvatar* Unit, bool bAdditive, const FVector2D& MousePosition, double WorldTime);
    // The number of units passed to the selection; falls back to a world scan when the group entry is gone.
    int32 SelectUnitGroup(ACorvaneWanderingAvatar* Unit, bool bAdditive);
    // Corners in viewport pixels, inclusive; a unit counts by the point 80 cm over its root.
    void SelectUnitsInScreenRect(const FVector2D& CornerA, const FVector2D& CornerB, bool bAdditive);
    // The press and current corners while a marquee drag may be drawn.
    bool GetSelectionMarquee(FVector2D& OutCornerA, FVector2D& OutCornerB) const;
    void IssueMoveCommandAtCursor();
    // The selection, sorted by name, fills a grid of 180 cm cells centred on Target, first row farthest away.
    void IssueGroupMoveCommand(const FVector& Target);
    // Every selected unit throws a heart along one common direction toward the cursor.
    void CommandLoveShotAtCursor();
    // The selection: no duplicates; dead units are pruned every frame.
    void AddUnitToSelection(ACorvaneWanderingAvatar* Unit, bool bToggle);
    void ClearUnitSelection();
    void PruneSelectedNpcs();
    // Unit placement (CorvanePlayerController_UnitPlacement.cpp). An entry is usable when its index is in the
    // catalogue and its class is a wandering avatar; every operation checks that itself.
    bool IsUsableUnitCatalogEntry(int32 Index) const;
    // A preview (ghost) is inert: no collision, tick or movement, the ghost material, no shadow or outline.
    ACorvaneWanderingAvatar* SpawnUnitFromCatalog(int32 Index, const FVector& Location, bool bPreview);
    // The viewport mouse position when known, else PointerPosition; ground needs normal Z >= 0.45. The spawn
    // point stands the entry's capsule 2 cm over the ground.
    bool TraceUnitPlacementPoint(const FVector2D& PointerPosition, FVector& OutGroundPoint, FVector& OutSpawnPoint);
    FVector ProjectFormationPointToGround(int32 Index, const FVector& Point) const;
    // Grid: ceil(sqrt(n)) columns, rows centred, row 0 furthest back; Line: one row; Circle: neighbours one
    // spacing apart from +Right toward +Forward (a circle of one is the grid rule).
    void ComputeFormationPositions(int32 Index, int32 Count, const FVector& Centre, TArray<FVector>& OutPoints, int32& OutRows, int32& OutColumns) const;
    // Whether the whole formation stands.
    bool UpdateFormationPreview(const FVector& GroundPoint);
    // Every frame from Tick; does nothing while bHoldUnitPreview.
    void UpdateUnitPlacementPreview();
    void BeginUnitPlacement();
    bool BeginUnitPlacementPress(const FVector2D& PointerPosition);
    // A drag of 8 px or more sets the facing (up on the screen faces away from the camera).
    void UpdateUnitPlacementDragFacing(const FVector2D& PointerPosition);
    bool EndUnitPlacementDrag(const FVector2D& PointerPosition, bool bKeepPlacing);
    // True when all units spawned; a partly spawned formation still stands, grouped, undoable and selected.
    bool CommitUnitPlacement(const FVector& Centre, bool bKeepPlacing);
    void CancelUnitPlacement(const FString& Reason);
    void SetUnitPlacementBatchCount(int32 Count);
    void SetUnitPlacementBehavior(int32 Behavior);
    void SetFormationShape(int32 Shape);
    void SetUnitPlacementSpacing(float Spacing);
    void SetUnitPlacementPreviewEnabled(bool bEnabled);
    void AdjustUnitPlacementSpacing(float Delta);
    // 20 cm a notch; a fractional turn counts as its rounded notches, at least one.
    void AdjustUnitPlacementSpacingByWheel(float WheelDelta);
    void SelectUnitCatalogEntry(int32 Index);
    void BeginCatalogDrag(int32 Index);
    void UpdateCatalogDragPreview(const FVector2D& PointerPosition, int32 Index);
    bool DropCatalogUnit(const FVector2D& PointerPosition, int32 Index);
    void CancelCatalogDrag();
    void RegisterUnitGroup(int32 GroupId, const TArray<ACorvaneWanderingAvatar*>& Units);
    // Keeps the newest ten.
    void PushUnitPlacementUndo(const TArray<ACorvaneWanderingAvatar*>& Units);
    // Skips entries whose units are all gone; false when nothing was left to undo.
    bool UndoLastUnitPlacement();
    void DeleteSelectedUnits();
    void PruneUnitGroups();
    // Seconds <= 0 keeps the hint until it is replaced or cleared.
    void SetUnitPlacementHint(const FText& Hint, float Seconds);
    void ClearUnitPlacementHint();
    static constexpr int32 MaxUnitsPerPlacement = 50;
    static constexpr int32 MaxUnitPlacementUndo = 10;

    // --- 5: light and music (filled by the light and music subsystem)
    // Finds the sun, sky light, atmosphere and post-process volume by class, preferring names containing
    // "DirectionalLight_0" and so on; spawns a fallback sun, atmosphere and volume (never a sky light) when the
    // level has none; takes the base values once. Nothing without a world.
    void EnsureRuntimeEnvironment();
    // The start look of the post-process volume and the lighting values; right after EnsureRuntimeEnvironment.
    void ApplyStartupLook();
    // Lighting setters: outside a preset application they make the presets custom; each rounds and clamps into
    // its member even when the target actor is missing, writes the actor when there is one and refreshes the
    // lighting panel.
    void SetSunIntensityPercent(float Percent);
    void SetSunElevationDegrees(float Degrees);
    void SetSunAzimuthDegrees(float Degrees);
    void SetShadowSourceAngleDegrees(float Degrees);
    void SetSkyIntensityPercent(float Percent);
    // Tints the sky light's base colour and the atmosphere's base luminance by the temperature's colour.
    void SetSkyTemperatureKelvin(float Kelvin);
    void SetPostProcessEnabled(bool bEnabled);
    void SetPostSaturationPercent(float Percent);
    void SetPostContrastPercent(float Percent);
    void SetPostGammaPercent(float Percent);
    void SetPostTemperatureAmount(float Amount);
    void SetPostTintAmount(float Amount);
    // An index outside 0..3 is ignored; a custom other preset becomes Day (Summer); then the table applies.
    void SetTimePreset(int32 Index);
    void SetSeasonPreset(int32 Index);
    // The preset table for the current pair; nothing while either preset is custom.
    void ApplyTimeAndSeasonPresets();
    // Calls "UpdateSunDirection" and "RefreshMaterial" by name on actors whose class name has "Sky_Sphere".
    void RefreshSkySphere();
    // Test-only, right after ApplyStartupLook: the presets named by the console variables
    // "Corvane.StartTimePreset" and "Corvane.StartSeasonPreset" (-1 or out of range: none), which return to -1.
    void ApplyStartPresetOverride();
    // --- 5: playlist. Track 0 is the game mode's default asset, then the packaged tracks, then the user's
    // files in the order added. Every operation tolerates a missing game mode; status texts go to
    // PlaylistStatusText, which the panel shows.
    // The nine packaged files under Content/Audio/Playlist that exist with 1 byte to 256 MiB, in fixed order.
    void ScanBundledPlaylistTracks();
    // Never less than 1.
    int32 GetPlaylistTrackCount() const;
    // "알 수 없는 음악" outside the list.
    FText GetPlaylistTrackDisplayName(int32 Index) const;
    // A failed play keeps the active index; after a decode error the old music goes on. An MP3 decodes on a
    // worker: meanwhile the old music goes on and the status says the track loads; the tick that starts it sets
    // the active index and the status. True when the track plays or loads.
    bool PlayPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused);
    // An MP3 chosen for playing is still decoding.
    bool IsPlaylistTrackLoading() const;
    // Automatic: RepeatOne repeats. Shuffle never picks track 0 and never the active track when it has a choice.
    void PlayNextTrack(bool bAutomatic);
    // Once per frame: one advance per track end, never for a track of 0.1 s or less, nor while a track loads.
    void TickPlaylist();
    // The modal open-file dialog; every picked file goes through AddMp3ToPlaylist, and the first new one plays.
    void OpenPlaylistFileDialog();
    // Checks the name and size only (decoding waits for the play); a file already listed (the same path, or
    // another name of the same file) also returns true.
    bool AddMp3ToPlaylist(const FString& Path, bool bShowMessage);
    // Replaces the user files, then opens the saved track (a saved user file is found again by its path, so files
    // that dropped out do not shift it); a track that is gone or cannot open falls back to track 0 once.
    void RestorePlaylistState(const TArray<FString>& Files, int32 ActiveIndex, float PositionSeconds, bool bPaused, int32 Mode,
                              float VolumePercent);
    void SeekPlaylist(float Seconds);
    void SeekPlaylistRelative(float DeltaSeconds);
    void SetPlaylistPaused(bool bPaused);
    void TogglePlaylistPaused();
    // Clamped to 0..2.
    void SetPlaylistPlaybackMode(int32 Mode);
    void SetPlaylistVolume(float Percent);
    float GetTrackDuration() const;
    float GetPlaybackPosition() const;
    float GetPlaylistVolumePercent() const;
    // True without a game mode.
    bool IsPlaylistPaused() const;
    void TogglePlaylistPanel();
    void ClosePlaylistPanel();
    static constexpr int32 PlaylistPanelZOrder = 1002;

    // --- 6: menus and skills (filled by the menu subsystem)
    // Shortcut bindings: keys are compared by name only; an action without an entry has its default key.
    FKey GetShortcutKey(ECorvaneShortcutAction Action) const;
    // The bound key's short display name, or "-" when the action has no valid key.
    FText GetShortcutKeyText(ECorvaneShortcutAction Action) const;
    // An action of 8 or more is ignored; the menu's key button of a row calls it.
    void BeginShortcutCapture(ECorvaneShortcutAction Action);
    // True when the capture ended (cancelled by Escape or applied); false without a capture or for a
    // reserved key, which leaves the capture waiting. An applied key is saved quietly.
    bool ApplyCapturedShortcut(const FKey& Key);
    // Invalid keys, mouse and gamepad keys, and the keys of moving, editing and saving.
    static bool IsReservedShortcutKey(const FKey& Key);
    // All eight defaults, no capture; no message, no save.
    void ResetShortcutsToDefault();
    // The menu's restore-defaults button: the defaults, the message line and the quiet save.
    void ResetShortcutsAndSave();
    // System menu: the pause-style overlay; the world keeps running while it is open.
    void ToggleSystemMenu();
    void CloseSystemMenu();
    // A save asked for from the menu (or after a rebinding); when the save reports failure without having said
    // so, the message line says it.
    bool SaveSpaceFromSystemMenu(bool bShowToast);
    // The menu's quit: a save to the current slot without toast, then the quit; a failed or refused save keeps
    // the program open with the failure on the message line and a failure toast.
    void SaveSpaceAndQuit();
    // Skill setters: each quantises and clamps, stores, pushes the value to where it acts and refreshes the
    // skill panel (also while it is closed).
    void SetMovementSpeedPercent(float Percent);
    void SetJumpHeightMeters(float Meters);
    void SetFlashJumpDistanceMeters(float Meters);
    void SetFlashJumpMaxCharges(int32 Charges);
    void SetLoveShotArcHeightMeters(float Meters);
    void SetLoveShotLandingDistanceMeters(float Meters);
    void SetLoveShotSpeedMetersPerSecond(float MetersPerSecond);
    void SetLoveShotImpactHeartCount(int32 Count);
    void SetLoveShotImpactSpreadPercent(float Percent);
    // Every heart projectile in flight gets the heart count and the burst scale.
    void ApplyLoveShotSettingsToLiveProjectiles();

    // --- 7: space persistence (Persistence/)
    // CurrentSpaceSlotName when set, else "CorvaneSpace_<level>_v2" with every space of the level name as '_'.
    FString GetCurrentSpaceSlotName() const;
    // The save gate: no save may overwrite the slot with a space not yet restored. Saves are refused while the
    // start-up load is armed and not finished (bStartupSpaceLoadPending: set when BeginPlay arms it, cleared by
    // FinishSpaceLoad and by a LoadSpace that returns false) and while a load runs (bSpaceLoadRunning, from
    // LoadSpace accepting a file to FinishSpaceLoad, its last model included).
    bool IsSpaceSaveBlocked() const;
    // Saving (CorvanePlayerController_Save.cpp): the level's plain mesh actors and savable content-class actors
    // as loaded, then the whole space as its difference against them.
    void CaptureBaselineActorStates();
    void CaptureActorMeshState(const AActor* Actor, FCorvaneSavedActorState& Record) const;
    bool SaveSpace(const FString& SlotName, bool bShowToast);
    bool SaveSpaceToCurrentSlot(bool bShowToast);
    // Loading (CorvanePlayerController_Load.cpp): true when the slot was read and applied; saved models may still
    // be arriving one after another.
    bool LoadSpace(const FString& SlotName);
    void RestoreBaselineActorStates();
    // A plain prop of the record's name and mesh among ReusableProps is set up in place (and taken out), any other
    // of that name destroyed, else a new one is spawned.
    void RestoreCreatedProp(const FCorvaneSavedActorState& Record, TMap<FName, ACorvaneCreatedProp*>& ReusableProps);
    void RestorePlacedUnits(const TArray<FCorvaneSavedUnitState>& Records);
    // Saved models (CorvanePlayerController_SavedGlb.cpp), one import after another: each next one starts on the
    // tick after the last ended, and a model import the user started before the load ends first.
    void RestoreNextSavedGlb();
    void ScheduleNextSavedGlb();
    // Places the model of CurrentSavedGlbState (Mesh, or the parsed data when Mesh is null) at its saved
    // transform with its runtime id; a model that cannot be placed counts as failed.
    void OnSavedGlbRestored(UStaticMesh* Mesh);
    bool PlaceSavedGlb(UStaticMesh* Mesh);
    void FinishSpaceLoad();
    // Steps of a load; what a step cannot bring back goes to UnrestoredSpace.
    void RestoreSavedInventory(const UCorvaneSpaceSaveGame& Save);
    // A load also ends the creation mode's selection and its undo and redo history.
    void ClearCreationHistory();
    // The saved keys after the version's migrations; a key that is invalid, reserved or taken keeps the default.
    void RestoreSavedShortcuts(const UCorvaneSpaceSaveGame& Save);
    // Presets, skills and the playlist; never the lighting fields.
    void RestoreSavedSettings(const UCorvaneSpaceSaveGame& Save);
    void RestoreSavedFrameImages(const TArray<FCorvaneSavedFrameImageState>& Records, const TArray<FCorvaneKeptFramePhoto>& Kept);
    // The character's place, control rotation and camera distance (300 to 25000 cm).
    void RestoreSavedPlayer(const UCorvaneSpaceSaveGame& Save);
    // One saved model that did not come back: counted, and kept for the next save.
    void FailCurrentSavedGlb();
    // A space of a newer format version (CorvanePlayerController_NewerSpaces.cpp): copied beside the slot, the
    // message line names the copy or, when no copy could be made, says that saves to the slot are refused.
    void KeepNewerVersionSpace(const FString& SlotName, int32 FormatVersion);
    // True while a slot holds a newer space that could not be copied (the copy is tried again first).
    bool IsNewerVersionSpaceUnkept(const FString& SlotName);
    // Start-up (CorvanePlayerController_StartupLoad.cpp): default space, the level's slot, the default track and
    // the first-run placement.
    void StartupLoadSpace();
    // The character at "PlayerStart_0" (else the first player start) with its control rotation; the first-run
    // marker is written only when that worked and the default track started.
    void PlaceCharacterForFirstRun(const FString& MarkerPath, bool bTrackStarted);
    // CorvanePlayerController_DefaultSpace.cpp: true only when the museum's package was written into the slot
    // (missing, unreadable, or an early space before the first installation); the old file is copied away first.
    bool InstallDefaultSpaceIfNeeded(const FString& SlotName);

    // --- 8: verification runs (filled by the verification subsystem)
    // Asks for <Saved>/TrimbalVerify/Corvane_<Name>.png with the UI, replacing an earlier file of that name; the
    // folder is made first. Reads nothing of the controller; the engine writes the file after the next frame.
    void CaptureVerificationScreenshot(const FString& Name);
    void BrandingDialogVerify();
    void MovementVerify();
    void StartupCaptureLambda();
    void RtsVerify();
    void UnitPlacementVerify();
    void UnitPreviewVerify();
    void UnitInteractionVerify();
    void BgmVerify();
    void PlaylistVerify();
    void VisualCaptureVerify();
    void SkillPanelVerify();
    void CreationVerify();
    void PelloryFeatureVerifyLambda();
    void TraversalVerify();
    void ControlsVerify();
    void ScreenshotVerify();
    void CameraVerify();
    void GlbVerify();
    // The GLB run's steps after the import: the ghost checks (and the drop of the full form), and its end, once.
    void GlbVerifyInventoryDragGhost();
    void GlbVerifyFinish(bool bPass, const FString& Detail);
    // The GLB persistence run's check, run by FinishSpaceLoad once the last saved model has come back or failed.
    void GlbPersistenceLoadCheck();
    void FrameImageVerify();
    void FrameMakerVerify();
    void PersistenceSeed();
    void PersistenceLoadVerify();
    void SystemMenuVerify();
    void GlbPersistenceLoadVerify();
    void DefaultSpacePackageVerify();
    void PelloryRescueVerifyLambda();
    // Per-frame steps; each returns at once unless its run is active.
    void MovementVerifyTick(float DeltaSeconds);
    void TraversalVerifyTick(float DeltaSeconds);
    void CameraVerifyTick(float DeltaSeconds);
    void RtsVerifyTick(float DeltaSeconds);
    // Later steps of the unit runs, armed by their first steps.
    void RtsVerifyEvaluate();
    void UnitPlacementVerifyScreenshot();
    void UnitPlacementVerifyCleanup();
    void UnitPreviewVerifyCleanup();
    void ViewUnitPreviewFromCourtyardEdge();
    void UnitInteractionVerifyCleanup();
    // Steps of the character runs (Verification/): movement, camera, traversal, the captures and the rescue.
    void SampleMovementVerifyPose();
    void EvaluateMovementVerify();
    // Only while the patrol is active; bAllWaypointsReached says how the patrol ended.
    void EvaluateTraversalVerify(bool bAllWaypointsReached);
    void VisualCaptureVerifyNear();
    void VisualCaptureVerifyFarSetup();
    void VisualCaptureVerifyFar();
    void StartupCaptureLateLambda();
    // The start-up state files: the full record and the floor line alone.
    FString BuildStartupStateText() const;
    FString BuildStartupFloorLine() const;

    // --- lifecycle overrides
    // The start-up sequence, once.
    void BeginPlay() override;
    // The per-frame update.
    void Tick(float DeltaSeconds) override;
    // Orbit only while the right button is held; the engine's look rotation is not used.
    void AddPitchInput(float Value) override;
    void AddYawInput(float Value) override;
    // The key hook: sees every key before the bindings.
    bool InputKey(const FInputKeyEventArgs& Params) override;
    void SetupInputComponent() override;

    // ===== 1: game frame and player =====
    // --- reflected
    TObjectPtr<ABrannockPlayerCharacter> ControlledCharacter;
    TObjectPtr<USpringArmComponent> CharacterCameraBoom;
    TObjectPtr<UCorvaneQuickAccessWidget> QuickAccessWidget;
    TObjectPtr<UStaticMesh> FlashBurstMesh;
    TObjectPtr<UMaterialInterface> FlashBurstBaseMaterial;
    TObjectPtr<UMaterialInstanceDynamic> FlashBurstMaterial;
    TArray<TObjectPtr<UStaticMeshComponent>> FlashBurstComponents;
    TObjectPtr<UPointLightComponent> FlashBurstLight;
    // --- state
    FString CharacterDisplayName = FString("Tavinne");
    bool bWelcomeShown = false;
    bool bPelloryEntryApplied = false;
    TSharedPtr<SWidget> LoadingOverlay;
    // World time when the overlay went up, for its give-up rule.
    float LoadingOverlayShownTime = -1.0f;
    float FirstFloorRenderTime = -1.0f;
    FTimerHandle ToastTimerHandle;
    float DesiredArmLength = 300.0f;
    float ArmLengthVelocity = 0.0f;
    float ArmSmoothTime = 0.24f;
    float ArmMaxSpeed = 12000.0f;
    FRotator CameraOrbitRotation = FRotator::ZeroRotator;
    bool bOrbitingCamera = false;
    FVector2D RightPressScreenPosition = FVector2D::ZeroVector;
    float RightDragAmount = 0.0f;
    int32 FlashJumpChargesUsed = 0;
    bool bFlashJumpActive = false;
    float FlashJumpElapsed = 0.0f;
    FVector FlashJumpRestoreVelocity = FVector::ZeroVector;
    FVector FlashJumpLaunchVelocity = FVector::ZeroVector;
    int32 MiddleClickCount = 0;
    FTimerHandle MiddleClickTimerHandle;
    TArray<FVector> FlashBurstVelocities;
    TArray<float> FlashBurstAges;
    TArray<float> FlashBurstLifetimes;
    float FlashBurstLightAge = 0.0f;
    bool bSkillPanelOpen = false;
    bool bLightingPanelOpen = false;
    bool bInventoryPanelOpen = false;
    bool bUnitPlacementPanelOpen = false;
    FText InventoryHint;
    FTimerHandle InventoryHintTimerHandle;
    // The last requested screenshot not yet reported; empty otherwise.
    FString ScreenshotPath;
    // Every request not yet reported, so two in flight never share a file name.
    TArray<FString> PendingScreenshotPaths;

    // ===== 2: creation mode and inventory =====
    TObjectPtr<UCorvaneObjectPlacementWidget> ObjectPlacementWidget;
    TArray<FCorvaneInventoryFileEntry> InventoryFiles;
    TObjectPtr<AActor> InventoryMapPreviewActor;
    TObjectPtr<UCorvaneCreationModeComponent> CreationMode;
    bool bInventoryDragActive = false;
    int32 DraggedInventorySlot = -1;

    // ===== 3: model import and picture frames =====
    TObjectPtr<UCorvaneFrameMakerWidget> FrameMakerPanel;
    bool bFrameMakerPanelOpen = false;
    TObjectPtr<UInterchangeSourceData> ActiveGlbSourceData;
    TObjectPtr<UInterchangeGenericAssetsPipeline> ActiveGlbImportPipeline;
    TObjectPtr<UStaticMesh> UploadedGlbMesh;
    TObjectPtr<ACorvaneCreatedProp> UploadedGlbPreviewActor;
    TObjectPtr<UProceduralMeshComponent> UploadedGlbGhostProceduralMesh;
    TObjectPtr<ACorvaneCreatedProp> LastPlacedUploadedGlbActor;
    TObjectPtr<ACorvaneCreatedProp> LastCreatedFrameActor;
    TObjectPtr<ACorvaneCreatedProp> LastCreatedPlaqueActor;
    TArray<TObjectPtr<UObject>> RuntimeGlbImportedObjects;
    TArray<TObjectPtr<UMaterialInstanceDynamic>> RuntimeGlbMaterials;
    TArray<TObjectPtr<UTexture>> UploadedGlbImportedTextures;
    TArray<TObjectPtr<UTexture2D>> RuntimeFrameTextures;
    TArray<TObjectPtr<UMaterialInstanceDynamic>> RuntimeFrameMaterials;
    // Replaced photo materials waiting for ReleaseReplacedFrameMaterials.
    TArray<TObjectPtr<UMaterialInstanceDynamic>> ReplacedFrameMaterials;
    bool bFrameMaterialReleaseDeferred = false;
    TObjectPtr<UMaterialInterface> FramePhotoLitMaterial;
    TObjectPtr<UTexture2D> BlankFrameTexture;
    TMap<TObjectPtr<UTexture2D>, FString> FrameImageSourceByTexture;
    TMap<TObjectPtr<UTexture2D>, FCorvaneFramePhotoStamp> FramePhotoStampByTexture;
    TObjectPtr<UMaterialInterface> UploadedGlbDragPreviewMaterial;
    // Model import and placement state.
    TSharedPtr<FCorvaneGlbMeshData> UploadedGlbParsedData;
    int32 UploadedGlbTextureCount = 0;
    TArray<FString> GlbPreloadQueue;
    FString CurrentGlbPath;
    FString PendingGlbDropPath;
    FVector PendingGlbDropPoint = FVector::ZeroVector;
    FString LastGlbFolder;
    bool bGlbImportInProgress = false;
    bool bGlbPreloadInProgress = false;
    bool bGlbDropPending = false;
    bool bGlbVerificationActive = false;
    // The engine has no play-in-editor world: the game imports through the engine's importer, and this picks the
    // fallback parser instead.
    bool bParseGlbWithFallbackReader = false;
    bool bGlbPlacing = false;
    bool bGlbPointChosen = false;
    bool bGlbRotating = false;
    bool bGlbGhostShown = false;
    FVector GlbChosenPoint = FVector::ZeroVector;
    float GlbPreviewScale = 1.0f;
    float GlbPreviewYaw = 0.0f;
    FVector2D GlbRotateStartPosition = FVector2D::ZeroVector;
    float GlbRotateStartYaw = 0.0f;
    // Per file (full path): why its last import failed; cleared when an import of it starts.
    TMap<FString, FText> GlbImportFailures;
    TUniquePtr<FGltfImporter> GlbImporter;
    // Frame photos: object name of a frame to the full path of the image last put on it.
    TMap<FString, FString> FrameImageSourceByActorName;
    FString LastFramePhotoFolder;
    TWeakObjectPtr<AActor> LastClickedFrame;
    float LastFrameClickTime = -1000.0f;
    FVector2D LastFrameClickPosition = FVector2D::ZeroVector;
    // Numbers of the next frame and plaque names; never saved.
    int32 CreatedFrameCounter = 900001;
    int32 CreatedPlaqueCounter = 910001;

    // ===== 4: units and NPCs =====
    TObjectPtr<UCorvaneUnitPlacementWidget> UnitPlacementWidget;
    TArray<FCorvaneUnitCatalogEntry> UnitPlacementCatalog;
    TObjectPtr<UMaterialInterface> UnitPlacementPreviewMaterial;
    TArray<TObjectPtr<ACorvaneWanderingAvatar>> SelectedNpcs;
    TObjectPtr<ACorvaneMoveDestinationMarker> ActiveMoveDestinationMarker;
    TObjectPtr<ACorvaneWanderingAvatar> UnitPlacementPreview;
    TArray<TObjectPtr<ACorvaneWanderingAvatar>> UnitPlacementFormationPreviews;
    bool bUnitPlacementArmed = false;
    bool bUnitCatalogDragActive = false;
    int32 UnitPlacementIndex = -1;
    bool bLeftMouseSelecting = false;
    bool bSelectionMarqueeActive = false;
    FVector2D SelectionPressPosition = FVector2D::ZeroVector;
    FVector2D SelectionCurrentPosition = FVector2D::ZeroVector;
    // The last click on a unit, which a second click turns into a group selection.
    FVector2D LastUnitClickPosition = FVector2D::ZeroVector;
    TWeakObjectPtr<ACorvaneWanderingAvatar> LastClickedUnit;
    double LastUnitClickTime = -1000.0;
    bool bUnitPlacementPointValid = false;
    bool bUnitPlacementDragging = false;
    bool bUnitPlacementFacingSet = false;
    bool bUnitPlacementPreviewEnabled = true;
    int32 SelectedUnitCatalogIndex = 0;
    int32 UnitPlacementBatchCount = 12;
    int32 UnitPlacementFormation = ECorvaneFormationShape::Grid;
    int32 UnitPlacementBehavior = ECorvaneUnitBehavior::Idle;
    int32 NextUnitGroupId = 1;
    FVector UnitPlacementHitPoint = FVector::ZeroVector;
    FVector UnitPlacementSpawnPoint = FVector::ZeroVector;
    FVector UnitPlacementPressPoint = FVector::ZeroVector;
    FVector UnitPlacementFacing = FVector(1.0, 0.0, 0.0);
    FVector2D UnitPlacementPressScreenPosition = FVector2D::ZeroVector;
    float UnitPlacementSpacing = 1000.0f;
    // Newest last.
    TArray<FCorvaneUnitPlacementUndoEntry> UnitPlacementUndoStack;
    TMap<int32, FCorvaneUnitGroup> UnitGroups;
    FText UnitPlacementHint;
    FTimerHandle UnitPlacementHintTimer;
    // Read and reset by the verification runs: a complete ghost formation has stood.
    bool bUnitPreviewShownOnce = false;
    // Set by the verification runs to freeze the per-frame preview.
    bool bHoldUnitPreview = false;

    // ===== 5: light and music =====
    TObjectPtr<UCorvaneLightingPanelWidget> LightingPanel;
    TObjectPtr<UCorvanePlaylistWidget> PlaylistPanel;
    TObjectPtr<ADirectionalLight> MainDirectionalLight;
    TObjectPtr<ASkyLight> MainSkyLight;
    TObjectPtr<ASkyAtmosphere> MainSkyAtmosphere;
    TObjectPtr<APostProcessVolume> MainPostProcessVolume;
    // Set once by the first EnsureRuntimeEnvironment with a world; base values are never taken again.
    bool bEnvironmentBaseCaptured = false;
    // The level's own values that stand for 100 % and for the untinted sky.
    float BaseSunIntensity = 1.0f;
    float BaseSkyLightIntensity = 1.0f;
    FLinearColor BaseSkyLightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    FLinearColor BaseAtmosphereLuminance = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Defaults match the fallback sun (pitch -48, yaw 42) and the engine's default light source angle.
    float SunIntensityPercent = 100.0f;
    float SunElevationDegrees = 48.0f;
    float SunAzimuthDegrees = 42.0f;
    float ShadowSourceAngleDegrees = 0.5357f;
    float SkyIntensityPercent = 100.0f;
    float SkyTemperatureKelvin = 6500.0f;
    bool bPostProcessEnabled = true;
    float PostSaturationPercent = 130.0f;
    float PostContrastPercent = 96.0f;
    float PostGammaPercent = 105.0f;
    float PostTemperatureAmount = 0.0f;
    float PostTintAmount = 0.0f;
    // ECorvaneTimePreset / ECorvaneSeasonPreset indices: both -1 (custom) or both 0..3.
    int32 TimePreset = -1;
    int32 SeasonPreset = -1;
    // Set only while ApplyTimeAndSeasonPresets runs the setters, so that they keep the presets.
    bool bApplyingLightingPreset = false;
    // Playlist: full paths with forward slashes.
    bool bPlaylistPanelOpen = false;
    TArray<FString> PackagedPlaylistFiles;
    TArray<FString> PlaylistMp3Files;
    int32 ActivePlaylistIndex = 0;
    // ECorvanePlaylistPlaybackMode: 0 Sequential, 1 RepeatOne, 2 Shuffle.
    int32 PlaylistPlaybackMode = 2;
    // Set while a track plays before its end; one automatic advance consumes it.
    bool bPlaylistAutoAdvanceArmed = true;
    FString LastPlaylistDialogFolder;
    FText PlaylistStatusText;
    // The track whose MP3 is decoding; INDEX_NONE when none.
    int32 LoadingPlaylistIndex = INDEX_NONE;

    // ===== 6: menus and skills =====
    TObjectPtr<UTavinneSkillPanelWidget> SkillPanel;
    TObjectPtr<UCorvaneSystemMenuWidget> SystemMenuWidget;
    // Action index (0..7) to bound key; an action without an entry uses its default key.
    TMap<uint8, FKey> ShortcutBindings;
    // The action whose new key the system menu waits for; unset whenever the menu is closed.
    TOptional<ECorvaneShortcutAction> PendingShortcutCapture;
    // The system menu's message line.
    FText SystemMenuMessage;
    bool bSystemMenuOpen = false;
    // The ignore requests the opening added (none where another one was already active).
    bool bSystemMenuIgnoresMoveInput = false;
    bool bSystemMenuIgnoresLookInput = false;
    // The nine skill values; only their setters change them. Their names are the saved settings' field names.
    float MovementSpeedPercent = 100.0f;
    float JumpHeightMeters = 3.0f;
    float FlashJumpDistanceMeters = 5.0f;
    int32 FlashJumpMaxCharges = 1;
    float FireballArcHeightMeters = 4.0f;
    float FireballLandingDistanceMeters = 20.0f;
    float FireballMovementSpeedMetersPerSecond = 18.0f;
    int32 FireballImpactHeartCount = 20;
    float FireballImpactSpreadPercent = 50.0f;

    // ===== 7: space persistence =====
    TMap<FName, FCorvaneSavedActorState> BaselineStaticMeshActorStates;
    TMap<FName, FCorvaneSavedActorState> BaselineBlueprintActorStates;
    bool bBaselineCaptured = false;
    FString CurrentSpaceSlotName;
    bool bRestoringSpace = false;
    TArray<FCorvaneSavedActorState> PendingSavedGlbStates;
    int32 NextSavedGlbIndex = 0;
    FCorvaneSavedActorState CurrentSavedGlbState;
    bool bWaitingForSavedGlb = false;
    int32 FailedSavedGlbCount = 0;
    bool bStartupSpaceLoadPending = false;
    bool bSpaceLoadRunning = false;
    // Records of the last load that could not be restored; every save writes them again.
    FCorvaneUnrestoredSpace UnrestoredSpace;
    // Records of the last load refused by its range checks, named in its final message.
    int32 SkippedSavedRecordCount = 0;
    // Slots holding a newer version's space that no copy keeps yet; no save may replace them.
    TArray<FString> UnkeptNewerVersionSlots;

    // ===== 8: verification runs =====
    TArray<TObjectPtr<ACorvaneWanderingAvatar>> UnitPlacementVerificationSpawnedUnits;
    TObjectPtr<AStaticMeshActor> RtsVerificationObstacle;
    TObjectPtr<AStaticMeshActor> RtsVerificationHighPlatform;
    TObjectPtr<ACorvaneWanderingAvatar> RtsVerificationModel2;
    // Values of the three file switches; set (also empty) whenever the switch is given.
    FString GlbVerifyFilePath;
    FString FrameImageVerifyFilePath;
    FString PlaylistVerifyFilePath;
    // Frame runs (Verification/CorvanePlayerController_FrameRuns.cpp): the frame maker run's verdict of its panel
    // step, narrowed by the reload, and what it made before the reload.
    bool bFrameMakerVerificationPassed = false;
    FString FrameMakerVerificationActorName;
    FGuid FrameMakerVerificationFrameId;
    FGuid FrameMakerVerificationPlaqueId;
    bool bMovementVerifyActive = false;
    bool bMovementVerifySawFlash = false;
    float MovementVerifyFlashSpeed = 0.0f;
    // Unit runs (Verification/CorvanePlayerController_UnitRuns.cpp): the RTS run's measurement, alive from its
    // move order until its evaluation 8 s later, and the placement run's count of units before it placed.
    bool bRtsVerificationActive = false;
    float RtsVerificationElapsed = 0.0f;
    int32 RtsVerificationUnitCount = 0;
    TArray<FVector> RtsVerificationStartLocations;
    bool bRtsVerificationMarkerSpawned = false;
    bool bRtsVerificationModelOk = false;
    bool bRtsVerificationHasPoseSample = false;
    FTransform RtsVerificationFootSample = FTransform::Identity;
    FTransform RtsVerificationHandSample = FTransform::Identity;
    int32 RtsVerificationPoseFrames = 0;
    int32 UnitPlacementVerificationUnitsBefore = 0;
    // The creation run (Verification/CorvanePlayerController_CreationRuns.cpp): its verdict, its flags and what
    // the camera showed before the entry and before the look; they stay after the run.
    bool bCreationVerificationPassed = false;
    bool bCreationVerificationEntered = false;
    bool bCreationVerificationStopped = false;
    bool bCreationVerificationViewKept = false;
    bool bCreationVerificationDistanceKept = false;
    bool bCreationVerificationOrbitStarted = false;
    bool bCreationVerificationLookMoved = false;
    FRotator CreationVerificationEntryRotation = FRotator::ZeroRotator;
    float CreationVerificationEntryArmLength = 0.0f;
    FRotator CreationVerificationLookStartRotation = FRotator::ZeroRotator;
    void CreationVerifyAfterC();
    void CreationVerifySimulateLook();
    void CreationVerifyCheckLook();
    void CreationVerifyMovementAndExit();
    void CreationVerifyWriteResult();
    // The feature run: the live tagged actors of exactly the subject's class.
    int32 CountPlacedFeatureCopies(const AActor* Subject) const;
    // The character runs' records.
    FCorvaneMovementRunState MovementRun;
    FCorvaneCameraRunState CameraRun;
    FCorvaneTraversalRunState TraversalRun;
    // Interface runs (Verification/CorvanePlayerController_InterfaceRuns*.cpp): what the slide steps caught, the
    // lighting the lighting step found (put back at the end), and the system-menu and playlist verdicts.
    bool bQuickAccessSlideSlidingOutSeen = false;
    bool bQuickAccessSlideCollapsedSeen = false;
    // Only its lighting fields are used (Verification/CorvaneLightingSnapshot.h).
    FCorvaneSavedSettingsState InterfaceVerifyLightingSnapshot;
    bool bSystemMenuVerifyPassed = false;
    bool bPlaylistVerifyPassed = false;
    float PlaylistVerifyPausedPosition = 0.0f;
    void QuickAccessSlideVerifyStart();
    void QuickAccessSlideVerifyExpanded();
    void LightingPanelVerify();
    void SkillPanelVerifyRestoreAndQuit();
    void SystemMenuVerifyFinish();

private:
    // Start-up steps and per-frame steps of this subsystem.
    void ReadStoredDisplayName();
    void ArmBrandingRun();
    void ArmStartupTimers(bool bStartInCreationMode, bool bStartWithUnitPlacement);
    void ArmVerificationRuns();
    void UpdateFallRescue();
    void UpdateCameraArmSpring(float DeltaSeconds);
    void UpdateFlashJumpAirPhase(float DeltaSeconds);
    void UpdateOrbitDragAmount();
    void ResetFlashJumpState();
    void RemoveLoadingOverlay();
    // The bar's status box (when the bar exists) and the shared hide timer.
    void ShowStatusOnBar(const FText& Text, bool bSuccess);
    void ArmToastHide(float Seconds);
    bool OpenPanelPreamble();
    // Game-and-UI input with the cursor, click and mouse-over events on (no creation-mode step).
    void ApplyCharacterInputMode();
    void SetBoomArmLength(float Length);
    void SetBoomCollisionTest(bool bOn);
    bool IsControlDown(const FInputKeyEventArgs& Params) const;
    void RunShortcutAction(ECorvaneShortcutAction Action);
    // System menu and skill steps (subsystem 6).
    void OpenSystemMenu();
    void RefreshSkillPanel();
    bool IsShiftDown() const;
    // Selection and order steps (subsystem 4). Selection runs with the character, no menu, no creation mode and
    // no placement of units or models under way; orders also need selected units.
    bool CanRunUnitSelection() const;
    bool CanIssueUnitOrders() const;
    // A visibility trace that passes through the character and the live selected units; true on a blocking hit.
    bool TracePastSelection(const char* Tag, const FVector& Start, const FVector& End, FHitResult& OutHit) const;
    void LaunchLoveShot(ACorvaneWanderingAvatar* Unit, const FVector& Direction);
    // Model import and placement steps (subsystem 3).
    // The part of a completion both import paths share; false when nobody waits for the result any more.
    bool BeginGlbImportCompletion();
    void FailGlbImport(const FText& Text, float Seconds, const FString& VerifyLabel);
    // A loaded model (Mesh, or the parsed data when Mesh is null) to whoever asked for the import.
    void ContinueGlbImport(UStaticMesh* Mesh);
    // The live preview shows Mesh (with a null Mesh: a runtime mesh).
    bool IsGlbPreviewShowing(const UStaticMesh* Mesh) const;
    UMaterialInterface* GetGlbGhostMaterial() const;
    void HideGlbPreview();
    // Destroys the preview and resets every placement member.
    void ForgetGlbPreview();
    // ProcessGlbPreloadQueue on the next frame.
    void ResumeGlbPreloadQueue();
    void ApplyGlbCommitMaterials(UMeshComponent& Target, bool bRuntimeMesh);
    void AddGlbFillLight(ACorvaneCreatedProp& Prop, UMeshComponent& Target);
    // Unit placement steps (subsystem 4).
    void ClearFormationPreviews();
    // The formation setters' refresh; bNeedPreview also asks for the ghosts to be switched on.
    void RefreshFormationPreview(bool bNeedPreview);
    int32 TakeNextUnitGroupId();
    // The view direction on the ground plane, +X when it has none.
    FVector GetPlacementViewForward() const;
    double GetCatalogSpawnHalfHeight(int32 Index) const;
    FCollisionQueryParams MakeUnitPlacementQueryParams(const char* Tag) const;
    FVector ProjectFormationPointToGround(int32 Index, const FVector& Point, const FCollisionQueryParams& Params) const;
    void SelectPlacedUnits(const TArray<ACorvaneWanderingAvatar*>& Units);
    // Environment control steps (subsystem 5).
    void BeginLightingChange();
    void EndLightingChange(bool bFrameLightingFollows);
    void CaptureEnvironmentBase();
    void ApplySunRotation();
    // Saturation, contrast and gamma: clamp into Member, then the uniform grade with its override on.
    void SetColorGradePercent(float& Member, float Percent, float Low, float High, bool FPostProcessSettings::*Override,
                              FVector4 FPostProcessSettings::*Grade);
    void RefreshLightingPanel();
    // Playlist steps (subsystem 5).
    ACorvaneGameMode* GetMusicGameMode() const;
    int32 ChooseNextPlaylistIndex(bool bAutomatic) const;
    // INDEX_NONE when the saved track was a user file that did not come back.
    int32 FindRestoredPlaylistIndex(const TArray<FString>& SavedFiles, int32 ActiveIndex) const;
    FString GetPlaylistTrackPath(int32 Index) const;
    void SetPlaylistStatus(const FText& Text);
    void RefreshPlaylistPanel();
    bool OpenPlaylistPanel();
    // What a play leads to once the track has started or failed.
    enum class EPlaylistFollowUp : uint8
    {
        None,
        ManualNext,
        AutomaticNext,
        // A failure opens track 0 instead.
        Restore
    };
    bool StartPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused, EPlaylistFollowUp FollowUp);
    void FinishPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused, EPlaylistFollowUp FollowUp, bool bStarted, const FString& Error);
    void OpenDefaultTrackForRestore(bool bPaused);
};
