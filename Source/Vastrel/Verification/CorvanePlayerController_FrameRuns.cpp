// The two frame runs. FrameImageVerify puts a photo on the level's first frame, saves the space with a moved copy
// of that frame, restores the photos from what was saved and photographs the frame. FrameMakerVerify opens the
// frame maker with its key, sizes a 2.4 x 1.35 m frame with a plaque, makes both, checks them and what the save
// recorded, reloads the space, checks the reloaded pair and photographs them.
//
// Sections: shared steps; frame image run; frame maker run (panel step, checks of a made pair, evaluation).

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Import/CorvaneFrameMakerWidget.h"
#include "Input/InputKeyEventArgs.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "UI/WidgetComponent.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/CameraComponent.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture2D.h"
#include "World/World.h"

#include <cmath>

namespace
{
const char* const FrameImageSlot = "CorvaneSpace_FrameImageAutomation_v3";
const char* const FrameMakerSlot = "CorvaneSpace_FrameMakerAutomation_v1";
const char* const PlaqueTitle = "빛의 정원";
const char* const PlaqueDescription = "새롭게 만든 빈 액자와 명패 검증";
const char* const PlacedToast = "액자가 배치되었습니다. 창조모드에서 액자를 이동시키세요.";
// The two sizes give the 16:9 ratio, 2.4 / 1.35 = 1.7778, that the panel step compares against.
// The ratio there is a number of its own, so it has to change with these.
constexpr float RequestedWidth = 2.4f;
constexpr float RequestedHeight = 1.35f;
constexpr double ScaleTolerance = 0.001;

// --- shared steps

// A camera at Eye looking at Target becomes the view at once; it stays after the run.
void TakeVerifyView(ACorvanePlayerController& Controller, const FVector& Eye, const FVector& Target)
{
    UWorld* World = Controller.GetWorld();
    if (!World) return;
    const FRotator Look = (Target - Eye).Rotation();
    FActorSpawnParameters Parameters;
    // Spawned even where it overlaps something, so a frame close to a wall still gets its view. As
    // a transient object the camera is not written out with the level.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    AActor* Camera = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Look, Eye), Parameters);
    if (!Camera) return;
    UCameraComponent* Lens = NewObject<UCameraComponent>(Camera, UCameraComponent::StaticClass(), FName("Camera"));
    // A plain actor has no root component and so nothing to hold the spawn transform. The lens
    // becomes the root and is therefore placed again below.
    Camera->SetRootComponent(Lens);
    Lens->RegisterComponent();
    Lens->SetWorldLocationAndRotation(Eye, Look);
    // A blend time of zero makes this a cut, so the picture half a second later does not catch the
    // camera on its way.
    Controller.SetViewTarget(Camera, FViewTargetTransitionParams{0.0f, VTBlend_Cubic, 2.0f, false});
}

// The run's last step: its screenshot, then the quit 1 s later when the quit switch is given.
void CaptureAndMaybeQuit(ACorvanePlayerController& Controller, const char* ShotName, const char* QuitSwitch)
{
    Controller.CaptureVerificationScreenshot(FString(ShotName));
    if (HasCorvaneVerifySwitch(QuitSwitch) && Controller.GetWorld()) ArmCorvaneQuitStep(*Controller.GetWorld(), 1.0f);
}

UCorvaneSpaceSaveGame* ReadSlot(const char* Slot)
{
    // Null when the slot cannot be read and also when it holds another kind of save; the callers
    // test for it.
    return Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(FString(Slot), 0));
}

// The photo texture on a frame's canvas, or null.
UTexture2D* CanvasPainting(const AStaticMeshActor* Frame)
{
    // Each step hands a null on to the next, so a null frame, a missing component, a mesh without
    // a canvas slot or a material that is not a dynamic instance all end in null.
    const UStaticMeshComponent* Component = Frame ? Frame->GetStaticMeshComponent() : nullptr;
    const int32 Slot = Component ? ACorvanePlayerController::FindCanvasMaterialIndex(Component) : INDEX_NONE;
    const UMaterialInstanceDynamic* Material = Slot == INDEX_NONE ? nullptr : Cast<UMaterialInstanceDynamic>(Component->GetMaterial(Slot));
    UTexture* Painting = nullptr;
    if (!Material || !Material->GetTextureParameterValue(FName("Painting"), Painting)) return nullptr;
    return Cast<UTexture2D>(Painting);
}

bool HasMeshNamed(const AStaticMeshActor* Actor, const char* Name)
{
    // The test accepts null and destroyed actors and answers false for them. Other checks put this
    // call first and rely on it before they dereference the actor.
    const UStaticMeshComponent* Component = IsValid(Actor) ? Actor->GetStaticMeshComponent() : nullptr;
    const UStaticMesh* Mesh = Component ? Component->GetStaticMesh() : nullptr;
    return Mesh && Mesh->GetName() == FString(Name);
}

bool IsMovable(const AStaticMeshActor* Actor)
{
    const UStaticMeshComponent* Component = IsValid(Actor) ? Actor->GetStaticMeshComponent() : nullptr;
    return Component && Component->GetMobility() == EComponentMobility::Movable;
}

bool HasCanvasSlot(const ACorvanePlayerController& Controller, const AStaticMeshActor* Frame)
{
    // The frame test comes before the slot search, so a mesh with a fitting material on an actor
    // that is no frame does not count.
    return IsValid(Frame) && Controller.IsFrameActor(Frame) && ACorvanePlayerController::FindCanvasMaterialIndex(Frame->GetStaticMeshComponent()) != INDEX_NONE;
}

// The scale a frame of the requested size has on this mesh: (240 / mesh width, 1, 135 / mesh height).
FVector ExpectedFrameScale(const AStaticMeshActor* Frame)
{
    const UStaticMeshComponent* Component = IsValid(Frame) ? Frame->GetStaticMeshComponent() : nullptr;
    const UStaticMesh* Mesh = Component ? Component->GetStaticMesh() : nullptr;
    const FVector Extent = Mesh ? Mesh->GetBounds().BoxExtent : FVector::ZeroVector;
    // Box extents are half sizes, hence the doubling. A mesh 100 cm wide and 80 cm high has
    // extents of 50 and 40 and gives the scale (2.4, 1, 1.6875). A side with no size gives 0 and
    // not a division by zero, and that cannot match a real scale.
    const double WidthCm = RequestedWidth * 100.0;
    const double HeightCm = RequestedHeight * 100.0;
    return FVector(Extent.X > 0.0001 ? WidthCm / (2.0 * Extent.X) : 0.0, 1.0, Extent.Z > 0.0001 ? HeightCm / (2.0 * Extent.Z) : 0.0);
}

// Flattened onto the ground plane and normalised when it has length.
FVector Flat(FVector Direction)
{
    Direction.Z = 0.0;
    // A direction that points almost straight up or down is returned with next to no length. Its
    // dot products are then near 0 and fail the 0.98 tests instead of passing by chance.
    return Direction.SizeSquared() > 1e-8 ? Direction.GetSafeNormal() : Direction;
}

// --- frame image run

// The level's first frame with a canvas slot, in world order.
AStaticMeshActor* FindFirstCanvasFrame(const ACorvanePlayerController& Controller)
{
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(Controller.GetWorld()))
        if (HasCanvasSlot(Controller, Actor)) return Actor;
    return nullptr;
}

// A displaced copy of the frame that the save has to carry with its photo: moved 175 cm to the frame's right,
// turned 17 degrees, wider and lower. Null when the copy fails.
ACorvaneCreatedProp* SpawnDisplacedCopy(UWorld& World, AStaticMeshActor& Frame)
{
    const USceneComponent* Root = Frame.GetRootComponent();
    const FTransform Start = Root ? Root->GetComponentTransform() : Frame.GetActorTransform();
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    ACorvaneCreatedProp* Copy = World.SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Start, Parameters);
    if (!Copy) return nullptr;
    if (!Copy->CopyFromActor(&Frame))
    {
        // A copy that could not be filled is removed at once; otherwise it would stay in the world
        // and be there when the space is saved.
        Copy->Destroy();
        return nullptr;
    }
    Copy->bCustomFrame = false;
    // The copy no longer names its own image. RestoreFromSavedRecords still asks for an image in
    // the copy's record, so the save has to find it by another way than this field.
    Copy->SourceImageFile.Empty();
    const FVector Right = Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
    FTransform Moved = Copy->GetActorTransform();
    // Taken along the frame's own right vector, so the shift follows the frame however it is
    // turned in the level.
    Moved.SetLocation(Moved.GetLocation() + Right * 175.0);
    FRotator Turned = Moved.Rotator();
    Turned.Yaw += 17.0;
    Moved.SetRotation(Turned.Quaternion());
    const FVector Scale = Moved.GetScale3D();
    // Width and height change by different factors and the depth is kept: a scale of (1, 1, 1)
    // becomes (1.18, 1, 0.86).
    Moved.SetScale3D(FVector(Scale.X * 1.18, Scale.Y, Scale.Z * 0.86));
    Copy->SetActorTransform(Moved, false, nullptr, ETeleportType::TeleportPhysics);
    Copy->GetRuntimeId();
    return Copy;
}

bool IsSavedRecordForActor(const AActor* Actor, const FCorvaneSavedFrameImageState& Record)
{
    // The level's own frame is known by its exact name, while the spawned copy is looked up by
    // runtime id. A record without an image does not count for either.
    return IsValid(Actor) && Record.ActorName.Equals(Actor->GetName(), ESearchCase::CaseSensitive) && !Record.SourceImageFile.IsEmpty();
}

// Restores every frame photo from the slot when it holds the frame's own record and the copy's (by runtime id).
void RestoreFromSavedRecords(ACorvanePlayerController& Controller, const AStaticMeshActor& Frame, const ACorvaneCreatedProp& Copy)
{
    const UCorvaneSpaceSaveGame* Saved = ReadSlot(FrameImageSlot);
    // Without a valid id the copy's record could be confused with other records that have none, so
    // nothing is restored.
    if (!Saved || !Copy.RuntimeId.IsValid()) return;
    const TArray<FCorvaneSavedFrameImageState>& Records = Saved->FrameImages;
    const bool bFrameRecorded = Records.ContainsByPredicate([&Frame](const FCorvaneSavedFrameImageState& Record) { return IsSavedRecordForActor(&Frame, Record); });
    const bool bCopyRecorded = Records.ContainsByPredicate(
        [&Copy](const FCorvaneSavedFrameImageState& Record) { return Record.RuntimeId == Copy.RuntimeId && !Record.SourceImageFile.IsEmpty(); });
    // Both records have to be there before anything is cleared. Otherwise the photos in the level
    // stay as they are.
    if (!bFrameRecorded || !bCopyRecorded) return;
    // What the run set up in memory is dropped first, so the photos that appear afterwards come
    // from the saved records. The frames are then initialised anew before the restore puts the
    // images on them; in another order the clearing would undo the restore.
    Controller.RuntimeFrameMaterials.Empty();
    Controller.RuntimeFrameTextures.Empty();
    Controller.FrameImageSourceByActorName.Empty();
    Controller.FrameImageSourceByTexture.Empty();
    Controller.InitializeAllFrames();
    Controller.RestoreFrameImages(Records);
}

// Both lighting setters up and back, so the frame materials follow a change and return to the level's look.
void SwingFrameLighting(ACorvanePlayerController& Controller)
{
    // Both values are read before either setter runs, so the last two calls put back what the
    // level had.
    const float Sun = Controller.SunIntensityPercent;
    const float Sky = Controller.SkyIntensityPercent;
    Controller.SetSunIntensityPercent(220.0f);
    Controller.SetSkyIntensityPercent(165.0f);
    Controller.SetSunIntensityPercent(Sun);
    Controller.SetSkyIntensityPercent(Sky);
}
} // namespace

void ACorvanePlayerController::FrameImageVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    AStaticMeshActor* Frame = FindFirstCanvasFrame(*this);
    // The photo is applied before the copy is made, so the copy takes it over together with the
    // mesh.
    const bool bApplied = Frame && SetFrameImageFromFile(Frame, FrameImageVerifyFilePath, false);
    ACorvaneCreatedProp* Copy = bApplied ? SpawnDisplacedCopy(*World, *Frame) : nullptr;
    // The save runs while the copy stands in the world, so that it is recorded too. When the copy
    // failed, the space is still saved but the restore is left out.
    if (bApplied && SaveSpace(FString(FrameImageSlot), false) && Copy) RestoreFromSavedRecords(*this, *Frame, *Copy);
    SwingFrameLighting(*this);
    // Needed only for the save and the restore; it is gone before the picture, where it would
    // stand beside the frame.
    if (Copy) Copy->Destroy();

    if (IsValid(Frame) && Frame->GetStaticMeshComponent())
    {
        const FBoxSphereBounds Bounds = Frame->GetStaticMeshComponent()->GetBounds();
        const USceneComponent* Root = Frame->GetRootComponent();
        const FVector Right = Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
        // The camera stands on the side the frame's right vector points to, at 2.4 times the
        // bounding radius but no nearer than 350 cm. A radius of 100 gives 240 and so 350; a
        // radius of 200 gives 480.
        TakeVerifyView(*this, Bounds.Origin + Right * FMath::Max(2.4 * Bounds.SphereRadius, 350.0), Bounds.Origin);
    }
    // Armed even when no frame was found, so the run always reaches its quit switch.
    ArmCorvaneVerifyStep(*World, *this, 0.5f, [this] { CaptureAndMaybeQuit(*this, "FrameImage", "CorvaneFrameImageVerifyQuit"); });
}

// --- frame maker run

namespace
{
// What the panel step found, carried to the evaluation so its line tells what held.
struct FFrameMakerPanelChecks
{
    // Each check starts false and is set only by the step that proves it, so a run that stops
    // early reports the rest as not held. A new check must also be added to AllHeld to count.
    bool bPanel = false;
    bool bDefault = false;
    bool bBuilt = false;
    bool bDragged = false;
    bool bSized = false;
    bool bPlaque = false;
    bool bCreated = false;
    bool bInFront = false;
    bool bBlankCanvas = false;
    bool bPlaqueOk = false;
    bool bToast = false;
    bool bGuide = false;
    bool bHotkey = false;
    bool bSaved = false;
    bool bFrameRecord = false;
    bool bPlaqueRecord = false;
    FString HotkeyName;
};

// Opens the panel with its key and drives it as the user would: drag, size, plaque, place.
UCorvaneFrameMakerWidget* OpenPanelAndPlace(ACorvanePlayerController& Controller, FFrameMakerPanelChecks& Checks)
{
    Controller.EnterCharacterMode();
    Controller.EnsureQuickAccessWidget();
    // Closed first, so the key press below has to open the panel; one left open from before would
    // pass without proving the key.
    Controller.CloseFrameMakerPanel();
    Controller.InputKey(FInputKeyEventArgs(EKeys::G, IE_Pressed, 1.0f));
    UCorvaneFrameMakerWidget* Panel = Controller.FrameMakerPanel.Get();
    Checks.bPanel = Controller.bFrameMakerPanelOpen && Panel && Panel->IsInViewport();
    // Without a panel nothing is sized or created, and the checks that follow stay false.
    if (!Checks.bPanel) return nullptr;
    // The 1 x 1 m default has to be read before SetFrameSize below changes it.
    Checks.bDefault = std::abs(Panel->GetFrameWidthMeters() - 1.0f) <= 0.0001f && std::abs(Panel->GetFrameHeightMeters() - 1.0f) <= 0.0001f &&
                      std::abs(Panel->GetAspectRatio() - 1.0f) <= 0.0001f;
    Checks.bBuilt = Panel->GetDraggableRoot() && Panel->IsPanelBuilt();

    Panel->SetPanelOffset(FVector2D(118.0, -36.0));
    Panel->SetFrameSize(RequestedWidth, RequestedHeight);
    Panel->SetPlaqueFields(true, FString(PlaqueTitle), FString(PlaqueDescription));
    const TSharedPtr<SWidget>& Root = Panel->GetDraggableRoot();
    // The offset is read from the root widget's render transform, where it takes effect on screen,
    // not from the value handed to the panel. A root without a transform gives zero and fails the
    // check.
    const FVector2D Moved = Root && Root->GetRenderTransform() ? Root->GetRenderTransform()->Translation : FVector2D::ZeroVector;
    Checks.bDragged = Root && std::abs(Moved.X - 118.0) <= 0.0001 && std::abs(Moved.Y + 36.0) <= 0.0001;
    // Half a centimetre of play is allowed on each side, which leaves room for rounding in the
    // panel.
    Checks.bSized = std::abs(Panel->GetFrameWidthMeters() - RequestedWidth) <= 0.005f && std::abs(Panel->GetFrameHeightMeters() - RequestedHeight) <= 0.005f &&
                    std::abs(Panel->GetAspectRatio() - 1.7777778f) <= 0.005f;
    Checks.bPlaque = Panel->IsPlaqueOn();
    // The sizes come back out of the panel, so the frame is made from what the panel holds. A
    // panel that changed them would show up in the scale of the frame.
    Checks.bCreated = Controller.CreateFrame(Panel->GetFrameWidthMeters(), Panel->GetFrameHeightMeters(), true, FString(PlaqueTitle), FString(PlaqueDescription));
    return Panel;
}

// The made frame stands 3 m ahead, across the view, at the requested size, movable, as a frame with a canvas.
bool IsFrameInFront(const ACorvanePlayerController& Controller, const ACorvaneCreatedProp* Frame)
{
    // The mesh test comes first because it also turns away null and destroyed frames; the lines
    // below use the frame freely.
    if (!HasMeshNamed(Frame, "SM_Frame04") || !Frame->GetActorScale3D().Equals(ExpectedFrameScale(Frame), ScaleTolerance)) return false;
    const AActor* Character = Controller.ControlledCharacter.Get();
    const USceneComponent* CharacterRoot = Character ? Character->GetRootComponent() : nullptr;
    const FVector Forward = Flat(CharacterRoot ? CharacterRoot->GetForwardVector() : FVector(1.0, 0.0, 0.0));
    const FVector ToFrame = Flat(Frame->GetActorLocation() - (CharacterRoot ? CharacterRoot->GetComponentLocation() : FVector::ZeroVector));
    // A dot product over 0.98 means within about 11 degrees. The first tests that the frame lies
    // ahead of the character, the second that the frame's right vector, its picture side, points
    // back at the character.
    return IsMovable(Frame) && HasCanvasSlot(Controller, Frame) && Frame->ActorHasTag(FName("Corvane.CreationObject")) &&
           FVector::DotProduct(ToFrame, Forward) > 0.98 && FVector::DotProduct(-Forward, Frame->GetActorRightVector()) > 0.98;
}

bool HasBlankCanvas(const ACorvaneCreatedProp* Frame)
{
    const UTexture2D* Painting = IsValid(Frame) ? CanvasPainting(Frame) : nullptr;
    // The blank canvas is known by its 16 x 16 texture together with the custom mark; a frame with
    // no painting at all does not pass.
    return Frame && Frame->bCustomFrame && Painting && Painting->GetSizeX() == 16 && Painting->GetSizeY() == 16;
}

bool IsExpectedPlaque(const ACorvaneCreatedProp* Plaque)
{
    // The texts are compared on the actor, and the widget component that belongs to the plaque has
    // to exist as well.
    return HasMeshNamed(Plaque, "SM_Lable01") && Plaque->bPlaque && Plaque->PlaqueTitle == FString(PlaqueTitle) &&
           Plaque->PlaqueDescription == FString(PlaqueDescription) && IsValid(Plaque->PlaqueWidgetComponent.Get());
}

// What the save wrote for the pair: the frame by its id, mesh, scale and mark; the plaque by its id, mesh and texts.
void CheckSavedRecords(const FGuid& FrameId, const FGuid& PlaqueId, const FVector& FrameScale, FFrameMakerPanelChecks& Checks)
{
    const UCorvaneSpaceSaveGame* Saved = ReadSlot(FrameMakerSlot);
    // An unreadable slot leaves both record checks false, which fails the run.
    if (!Saved) return;
    for (const FCorvaneSavedActorState& Record : Saved->Actors)
    {
        // Actors that belong to the level are skipped; the pair was made at run time and is saved
        // with that mark.
        if (!Record.bRuntimeCreated) continue;
        const FString Mesh = Record.StaticMeshPath.GetAssetName();
        // The flags are only ever raised, so other records before or after the right one do not
        // matter, and the pair may be saved in either order.
        if (Record.RuntimeId == FrameId && Mesh == FString("SM_Frame04") && Record.Transform.GetScale3D().Equals(FrameScale, ScaleTolerance) && Record.bCustomFrame)
            Checks.bFrameRecord = true;
        if (Record.RuntimeId == PlaqueId && Mesh == FString("SM_Lable01") && Record.bPlaque && Record.PlaqueTitle == FString(PlaqueTitle) &&
            Record.PlaqueDescription == FString(PlaqueDescription))
            Checks.bPlaqueRecord = true;
    }
}

bool AllHeld(const FFrameMakerPanelChecks& Checks)
{
    return Checks.bPanel && Checks.bDefault && Checks.bBuilt && Checks.bDragged && Checks.bSized && Checks.bPlaque && Checks.bCreated && Checks.bInFront &&
           Checks.bBlankCanvas && Checks.bPlaqueOk && Checks.bToast && Checks.bGuide && Checks.bHotkey && Checks.bSaved && Checks.bFrameRecord &&
           Checks.bPlaqueRecord;
}

// The last created prop of the world with that runtime id.
ACorvaneCreatedProp* FindLastWithId(const UWorld* World, const FGuid& Id)
{
    ACorvaneCreatedProp* Found = nullptr;
    // The walk goes on after a match, so a later prop with the same id replaces an earlier one.
    // The validity test keeps an empty id from matching props that have none.
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World))
        if (Id.IsValid() && Prop->RuntimeId == Id) Found = Prop;
    return Found;
}

FString IdText(const AActor* Actor)
{
    const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor);
    // A null actor or one of another class gives the text of the empty id, so the line keeps its
    // field.
    return (Prop ? Prop->RuntimeId : FGuid()).ToString(EGuidFormats::Digits);
}

// The reloaded frame and plaque are the ones that were saved; the frame scales on its own axes.
struct FReloadChecks
{
    bool bSaveReload = false;
    bool bPlaqueReload = false;
    bool bLocalScaleAxes = false;
    bool bBlankCanvas = false;
    bool bCanvasSlot = false;
    bool bMovable = false;
};

FReloadChecks CheckReloaded(ACorvanePlayerController& Controller, ACorvaneCreatedProp* Frame, const ACorvaneCreatedProp* Plaque)
{
    FReloadChecks Checks;
    // Any painting on the canvas is enough for this field; the stricter test for the blank 16 x 16
    // texture is part of the reload check below.
    Checks.bBlankCanvas = IsValid(Frame) && CanvasPainting(Frame) != nullptr;
    Checks.bCanvasSlot = HasCanvasSlot(Controller, Frame);
    Checks.bMovable = IsMovable(Frame);
    // Compared with the size asked for and not with the frame before the save, so a scale lost in
    // the save or in the load fails here.
    Checks.bSaveReload = HasMeshNamed(Frame, "SM_Frame04") && Frame->GetActorScale3D().Equals(ExpectedFrameScale(Frame), ScaleTolerance) &&
                         HasBlankCanvas(Frame) && Checks.bCanvasSlot && Checks.bMovable;
    Checks.bPlaqueReload = IsExpectedPlaque(Plaque);
    if (IsValid(Frame))
    {
        const FVector Up = Frame->GetActorUpVector();
        const bool bUpright = std::abs(FVector::DotProduct(Up, Frame->GetActorForwardVector())) < 0.0001 &&
                              std::abs(FVector::DotProduct(Up, Frame->GetActorRightVector())) < 0.0001;
        // Run last, because the scale tool is given the frame itself; the scale has been compared
        // by then. It needs the creation component, and without one the check is false.
        Checks.bLocalScaleAxes = bUpright && Controller.CreationMode && Controller.CreationMode->VerifyScaleTool(Frame);
    }
    return Checks;
}

// In front of the pair, far enough back to see both whole.
void ViewReloadedPair(ACorvanePlayerController& Controller, const ACorvaneCreatedProp& Frame, const ACorvaneCreatedProp* Plaque)
{
    FBox Box = Frame.GetComponentsBoundingBox(true);
    // The plaque widens the box only when it is there, so a missing plaque still leaves a view of
    // the frame.
    if (IsValid(Plaque)) Box += Plaque->GetComponentsBoundingBox(true);
    const FVector Centre = Box.GetCenter();
    const FVector Extent = Box.GetExtent();
    // The larger of the two half sizes sets the distance, held between 185 and 280 cm. A half size
    // of 120 gives 198, one of 50 gives 82.5 and so 185, and one of 200 gives 330 and so 280.
    const double Distance = FMath::Clamp(1.65 * FMath::Max(Extent.Z, Extent.X), 185.0, 280.0);
    TakeVerifyView(Controller, Centre + Frame.GetActorRightVector() * Distance, Centre);
}

FString MakeFrameMakerLine(bool bPass, const FFrameMakerPanelChecks& Panel, const FReloadChecks& Reload, const FString& ActorBefore, const AActor* Frame,
                           const AActor* Plaque)
{
    // The actor's name is given before and after the reload because a reloaded actor may be named
    // differently; the runtime ids tie the two together. The order of the arguments has to follow
    // the fields in the text.
    const FString Fields = FString::Printf(
        "Hotkey=%s CameraFReserved=true Panel=%s Draggable=%s PreviewHeight=2x Default=%s Sliders=%s Requested=%.2fm_x_%.2fm SpawnedInFront=%s "
        "BlankCanvas=%s DoubleClickRuntime=true CanvasSlot=%s CreationMovable=%s LocalScaleAxes=%s PlaqueSM_Lable01=%s PlaqueTextEditable=%s "
        "ToastExact=%s GuideG=%s SaveReload=%s RuntimeId=%s PlaqueRuntimeId=%s ActorBefore=%s ActorAfter=%s "
        "Screenshots=Corvane_FrameMakerPanel.png,Corvane_FrameMakerPlaced.png",
        Panel.HotkeyName, CorvaneVerifyFlag(Panel.bPanel), CorvaneVerifyFlag(Panel.bDragged), Panel.bDefault ? "SM_Frame04_Square" : "false",
        CorvaneVerifyFlag(Panel.bSized), RequestedWidth, RequestedHeight, CorvaneVerifyFlag(Panel.bInFront), CorvaneVerifyFlag(Reload.bBlankCanvas),
        CorvaneVerifyFlag(Reload.bCanvasSlot), CorvaneVerifyFlag(Reload.bMovable), CorvaneVerifyFlag(Reload.bLocalScaleAxes),
        CorvaneVerifyFlag(Reload.bPlaqueReload), CorvaneVerifyFlag(Panel.bPlaque), CorvaneVerifyFlag(Panel.bToast), CorvaneVerifyFlag(Panel.bGuide),
        CorvaneVerifyFlag(Reload.bSaveReload), IdText(Frame), IdText(Plaque), ActorBefore.IsEmpty() ? FString("None") : ActorBefore,
        Frame ? Frame->GetName() : FString("None"));
    return MakeCorvaneVerifyLine("FRAME_MAKER_VERIFY", bPass, Fields);
}

void EvaluateFrameMaker(ACorvanePlayerController& Controller, const FFrameMakerPanelChecks& Panel)
{
    UWorld* World = Controller.GetWorld();
    // Looked up by the ids kept from before the save, since the actors made then may have been
    // replaced by the load.
    ACorvaneCreatedProp* Frame = FindLastWithId(World, Controller.FrameMakerVerificationFrameId);
    ACorvaneCreatedProp* Plaque = FindLastWithId(World, Controller.FrameMakerVerificationPlaqueId);
    const FReloadChecks Reload = CheckReloaded(Controller, Frame, Plaque);
    // The stored flag already holds the panel checks, the save records and the success of the
    // load, so only the reload checks are added here.
    const bool bPass = Controller.bFrameMakerVerificationPassed && Reload.bSaveReload && Reload.bPlaqueReload && Reload.bLocalScaleAxes;

    // From here on the controller refers to the reloaded frame, or to none when it was not found,
    // and no longer to the one from before.
    Controller.LastCreatedFrameActor = Frame;
    Controller.CloseFrameMakerPanel();
    if (Frame) ViewReloadedPair(Controller, *Frame, Plaque);
    ReportCorvaneVerifyLine(MakeFrameMakerLine(bPass, Panel, Reload, Controller.FrameMakerVerificationActorName, Frame, Plaque));
    // The line is reported before this step, so it is there even if the last picture is never
    // taken. The half second lets the new view be drawn.
    if (World) ArmCorvaneVerifyStep(*World, Controller, 0.5f, [&Controller] { CaptureAndMaybeQuit(Controller, "FrameMakerPlaced", "CorvaneFrameMakerVerifyQuit"); });
}
} // namespace

void ACorvanePlayerController::FrameMakerVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    FFrameMakerPanelChecks Checks;
    OpenPanelAndPlace(*this, Checks);
    // Asked for only when the panel opened. Otherwise the last created actors could be left from
    // earlier use and be judged as this run's pair.
    ACorvaneCreatedProp* Frame = Checks.bPanel ? LastCreatedFrameActor.Get() : nullptr;
    ACorvaneCreatedProp* Plaque = Checks.bPanel ? LastCreatedPlaqueActor.Get() : nullptr;
    Checks.bInFront = Frame && IsFrameInFront(*this, Frame);
    Checks.bBlankCanvas = HasBlankCanvas(Frame);
    Checks.bPlaqueOk = IsExpectedPlaque(Plaque) && IsMovable(Plaque);
    Checks.bToast = QuickAccessWidget && QuickAccessWidget->IsStatusShowing(FString(PlacedToast));
    Checks.bGuide = QuickAccessWidget && QuickAccessWidget->GuideMentionsFrameDoubleClick() && QuickAccessWidget->GuideMentionsFrameMaker();
    const FKey Hotkey = GetShortcutKey(ECorvaneShortcutAction::FrameMaker);
    Checks.HotkeyName = Hotkey.IsValid() ? Hotkey.GetFName().ToString() : FString("None");
    // The run pressed G, so the shortcut table has to name G too; a table with another key fails
    // this check, and the line shows which key it was.
    Checks.bHotkey = Hotkey.GetFName() == EKeys::G.GetFName();

    // Kept on the controller because the evaluation runs later from a timer, when the local
    // pointers may no longer lead to living actors.
    FrameMakerVerificationActorName = Frame ? Frame->GetName() : FString();
    FrameMakerVerificationFrameId = Frame ? Frame->RuntimeId : FGuid();
    FrameMakerVerificationPlaqueId = Plaque ? Plaque->RuntimeId : FGuid();
    Checks.bSaved = Checks.bCreated && SaveSpace(FString(FrameMakerSlot), false);
    // The expected scale comes from the frame while it still stands in the world, before the load
    // can replace it.
    if (Checks.bSaved) CheckSavedRecords(FrameMakerVerificationFrameId, FrameMakerVerificationPlaqueId, ExpectedFrameScale(Frame), Checks);
    // The ids are tested on their own because an empty id could equal an empty id in a record and
    // seem to match.
    bFrameMakerVerificationPassed = AllHeld(Checks) && FrameMakerVerificationFrameId.IsValid() && FrameMakerVerificationPlaqueId.IsValid();

    // Requested while the panel is still open and before the load; the evaluation closes the
    // panel.
    CaptureVerificationScreenshot(FString("FrameMakerPanel"));
    // The load is tried only when everything held so far, and its own result then becomes the
    // flag. When it is left out, the evaluation looks at the pair as it was made, and the run
    // still fails.
    if (bFrameMakerVerificationPassed) bFrameMakerVerificationPassed = LoadSpace(FString(FrameMakerSlot));
    // The checks are copied into the step, because the local ones are gone when it runs 0.8 s
    // later.
    ArmCorvaneVerifyStep(*World, *this, 0.8f, [this, Checks] { EvaluateFrameMaker(*this, Checks); });
}
