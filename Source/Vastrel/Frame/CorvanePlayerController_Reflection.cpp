// The controller's reflected members, in the order of its member table. A class has one property list, so the
// members of every subsystem are listed here; a member joins the list once its type exists (the panels of
// subsystems 2 to 4, the import objects, the created props and the move marker are not built yet). Every
// reflected member is transient except the constructor's asset references, the unit catalogue and the
// creation-mode component.
#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Atmosphere/CorvanePlaylistWidget.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneFrameMakerWidget.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneSystemMenuWidget.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "Object/Property.h"
#include "Units/CorvaneMoveDestinationMarker.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/Light.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/PointLightComponent.h"
#include "World/PostProcessVolume.h"
#include "World/ProceduralMeshComponent.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyLight.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture2D.h"

// Registers the controller's members in two steps: the list makes each one a property, and the
// macro lines below then mark most of them transient, one by one. A member meant to live only for
// the session needs an entry in both places, because the list alone sets no such flag. Six entries
// have no line below: UnitPlacementCatalog, CreationMode, FlashBurstMesh, FlashBurstBaseMaterial,
// UnitPlacementPreviewMaterial and UploadedGlbDragPreviewMaterial. Mind the similar names:
// FlashBurstMaterial is transient, FlashBurstBaseMaterial is not. The helper macro is undefined at
// the end, so it stays local to this list.
VASTREL_PROPERTIES(ACorvanePlayerController, ControlledCharacter, CharacterCameraBoom, LightingPanel, QuickAccessWidget, UploadedGlbMesh, UploadedGlbGhostProceduralMesh,
                   UnitPlacementCatalog, InventoryFiles, InventoryMapPreviewActor, RuntimeGlbImportedObjects, RuntimeGlbMaterials,
                   UploadedGlbImportedTextures, RuntimeFrameTextures, RuntimeFrameMaterials, FramePhotoLitMaterial, BlankFrameTexture,
                   FrameImageSourceByTexture, CreationMode, MainDirectionalLight, MainSkyLight, MainSkyAtmosphere, MainPostProcessVolume, FlashBurstMesh,
                   FlashBurstBaseMaterial, UnitPlacementPreviewMaterial, UploadedGlbDragPreviewMaterial, FlashBurstMaterial, FlashBurstComponents,
                   SelectedNpcs, UnitPlacementPreview, UnitPlacementFormationPreviews, UnitPlacementVerificationSpawnedUnits, RtsVerificationObstacle,
                   RtsVerificationHighPlatform, RtsVerificationModel2, FlashBurstLight, PlaylistPanel, SkillPanel, SystemMenuWidget, ActiveMoveDestinationMarker, UnitPlacementWidget,
                   FrameMakerPanel)

#define CORVANE_TRANSIENT(Field) VASTREL_PROPERTY_FLAGS(ACorvanePlayerController, Field, EPropertyFlags::Transient)
CORVANE_TRANSIENT(ControlledCharacter)
CORVANE_TRANSIENT(CharacterCameraBoom)
CORVANE_TRANSIENT(LightingPanel)
CORVANE_TRANSIENT(UnitPlacementWidget)
CORVANE_TRANSIENT(QuickAccessWidget)
CORVANE_TRANSIENT(UploadedGlbMesh)
CORVANE_TRANSIENT(UploadedGlbGhostProceduralMesh)
CORVANE_TRANSIENT(InventoryFiles)
CORVANE_TRANSIENT(InventoryMapPreviewActor)
CORVANE_TRANSIENT(RuntimeGlbImportedObjects)
CORVANE_TRANSIENT(RuntimeGlbMaterials)
CORVANE_TRANSIENT(UploadedGlbImportedTextures)
CORVANE_TRANSIENT(RuntimeFrameTextures)
CORVANE_TRANSIENT(RuntimeFrameMaterials)
CORVANE_TRANSIENT(FramePhotoLitMaterial)
CORVANE_TRANSIENT(BlankFrameTexture)
CORVANE_TRANSIENT(FrameImageSourceByTexture)
CORVANE_TRANSIENT(MainDirectionalLight)
CORVANE_TRANSIENT(MainSkyLight)
CORVANE_TRANSIENT(MainSkyAtmosphere)
CORVANE_TRANSIENT(MainPostProcessVolume)
CORVANE_TRANSIENT(FlashBurstMaterial)
CORVANE_TRANSIENT(FlashBurstComponents)
CORVANE_TRANSIENT(SelectedNpcs)
CORVANE_TRANSIENT(UnitPlacementPreview)
CORVANE_TRANSIENT(UnitPlacementFormationPreviews)
CORVANE_TRANSIENT(UnitPlacementVerificationSpawnedUnits)
CORVANE_TRANSIENT(RtsVerificationObstacle)
CORVANE_TRANSIENT(RtsVerificationHighPlatform)
CORVANE_TRANSIENT(RtsVerificationModel2)
CORVANE_TRANSIENT(FlashBurstLight)
CORVANE_TRANSIENT(PlaylistPanel)
CORVANE_TRANSIENT(SkillPanel)
CORVANE_TRANSIENT(SystemMenuWidget)
CORVANE_TRANSIENT(ActiveMoveDestinationMarker)
CORVANE_TRANSIENT(FrameMakerPanel)
#undef CORVANE_TRANSIENT
