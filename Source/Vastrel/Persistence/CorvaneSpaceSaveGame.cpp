/*
 * Lists the reflected properties of the save object and its record structs, which decide what a
 * slot file holds. UCorvaneSpaceSaveGame is the root, and the records are reached through its
 * arrays and Settings. A new field needs an entry here besides its declaration, and renaming a
 * listed field changes the name under which files hold it.
 */
#include "Persistence/CorvaneSpaceSaveGame.h"

#include "Object/Property.h"

// Actor records and inventory records both hold arrays of this struct, so a change to its list
// affects both. The lighting fields further down stay listed although loads do not apply them,
// which keeps them in the file.
VASTREL_PROPERTIES(FCorvaneInventoryMeshState, ComponentName, ComponentIndex, MeshPath, RelativeTransform, MaterialPaths, CollisionProfile,
                   bVisible, bCastShadow)
VASTREL_PROPERTIES(FCorvaneSavedActorState, ActorName, RuntimeId, Transform, bRuntimeCreated, bDeleted, bHidden, bCollisionEnabled,
                   StaticMeshPath, ActorClassPath, MaterialPaths, MeshStates, SourceGlbFile, bCustomFrame, bPlaque, PlaqueTitle,
                   PlaqueDescription)
VASTREL_PROPERTIES(FCorvaneSavedUnitState, UnitClassPath, Transform, PlacementGroupId, bWanderingEnabled)
VASTREL_PROPERTIES(FCorvaneSavedShortcutState, Action, KeyName)
VASTREL_PROPERTIES(FCorvaneSavedInventoryActor, DisplayName, SourceActorName, ActorClassPath, StaticMeshPath, MaterialPaths, MeshStates,
                   SourceTransform, bCustomFrame, SourceImageFile, bPlaque, PlaqueTitle, PlaqueDescription)
VASTREL_PROPERTIES(FCorvaneSavedSettingsState, SunIntensityPercent, SunElevationDegrees, SunAzimuthDegrees, ShadowSourceAngleDegrees,
                   SkyIntensityPercent, SkyTemperatureKelvin, bPostProcessEnabled, PostSaturationPercent, PostContrastPercent,
                   PostGammaPercent, PostTemperatureAmount, PostTintAmount, MovementSpeedPercent, JumpHeightMeters,
                   FlashJumpDistanceMeters, FlashJumpMaxCharges, FireballArcHeightMeters, FireballLandingDistanceMeters,
                   FireballMovementSpeedMetersPerSecond, FireballImpactHeartCount, FireballImpactSpreadPercent,
                   bBackgroundMusicEnabled, PlaylistMp3Files, ActivePlaylistIndex, PlaylistPositionSeconds, bPlaylistPaused,
                   PlaylistPlaybackMode, PlaylistVolumePercent, TimePreset, SeasonPreset)
VASTREL_PROPERTIES(UCorvaneSpaceSaveGame, FormatVersion, MapName, SavedAtUtc, Actors, PlacedUnits, Shortcuts, InventoryGlbFiles,
                   InventoryMapObjects, FrameImages, Settings, bHasPlayerTransform, PlayerTransform, ControlRotation, CameraDistance)
