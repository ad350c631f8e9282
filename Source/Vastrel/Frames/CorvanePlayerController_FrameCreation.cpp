// Frames and plaques the user makes: a frame of a chosen size in front of the character with a blank canvas, and
// an optional plaque beside it whose face shows a title and a description. Both are ordinary created props from
// then on. Sections: placement; props; frame; plaque.
#include "Core/Log.h"
#include "Core/Text.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Object/ObjectGlobals.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <cmath>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneFrameCreation);

namespace
{
const char* const FrameMeshPath = "/Game/ModernArtMuseum/Meshes/SM_Frame04.SM_Frame04";
const char* const PlaqueMeshPath = "/Game/ModernArtMuseum/Meshes/SM_Lable01.SM_Lable01";
const FName CreationObjectTag("Corvane.CreationObject");
// The limits apply to each side by itself, so a request of 0.1 x 9 m becomes 0.3 x 5 m.
constexpr float MinFrameMeters = 0.3f;
constexpr float MaxFrameMeters = 5.0f;
// Mesh sides are divisors in the frame's scale; one this small or smaller is treated as
// unreadable.
constexpr float MinMeshSide = 0.0001f;
// Both offsets start at the character's root component, not at its feet or its camera.
constexpr double FrameDistanceCm = 300.0;
constexpr double FrameLiftCm = 55.0;
constexpr float PlaqueGapCm = 20.0f;

void ShowCreationToast(ACorvanePlayerController& Controller, const char* Text, bool bSuccess)
{
    Controller.ShowToast(FText::FromString(FString(Text)), bSuccess);
}

// Width (X) and height (Z) of the mesh's bounds; depth is Y.
void MeshFaceSize(const UStaticMesh& Mesh, float& OutWidth, float& OutHeight)
{
    // BoxExtent is half the box, hence the doubling.
    const FVector Extent = Mesh.GetBounds().BoxExtent;
    OutWidth = static_cast<float>(Extent.X * 2.0);
    OutHeight = static_cast<float>(Extent.Z * 2.0);
}

// The character's view on the ground plane; +X when it has none.
FVector FlatForward(const USceneComponent* Root)
{
    FVector Direction = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    Direction.Z = 0.0;
    const FVector Flat = Direction.GetSafeNormal(1e-8);
    // A view straight up or down has no length left once Z is dropped; +X then stands in, so the
    // frame still gets a direction and a yaw.
    return Flat.IsZero() ? FVector(1.0, 0.0, 0.0) : Flat;
}

ACorvaneCreatedProp* SpawnCreatedProp(UWorld& World, const FString& Name, const FTransform& Transform)
{
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(Name);
    // The prop is spawned even where it overlaps something, since the user can move it afterwards.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    return World.SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Transform, Parameters);
}

// The mesh, collision and render settings of a frame or plaque, then the transform once more now that the mesh
// is in.
void ConfigureCreatedMesh(ACorvaneCreatedProp& Prop, UStaticMesh* Mesh, const FTransform& Transform)
{
    UStaticMeshComponent* Component = Prop.GetStaticMeshComponent();
    // Movable, because the user is told to move the new frame in creation mode.
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetStaticMesh(Mesh);
    Component->SetCollisionProfileName(FName("BlockAllDynamic"));
    Component->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Component->SetGenerateOverlapEvents(false);
    Component->SetCastShadow(true);
    Prop.SetActorTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
    Prop.SetActorEnableCollision(true);
}

void DestroyIfAlive(AActor* Actor)
{
    // Takes the result of a failed spawn as well: null is not valid, and an actor already being
    // destroyed is left alone.
    if (IsValid(Actor) && !Actor->IsActorBeingDestroyed()) Actor->Destroy();
}
} // namespace

// --- frame

bool ACorvanePlayerController::CreateFrame(float WidthMeters, float HeightMeters, bool bWithPlaque, const FString& Title, const FString& Description)
{
    // The character may not be bound yet; if binding finds none, the check below ends the call
    // with a toast.
    if (!ControlledCharacter) BindControlledCharacter();
    UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, FString(FrameMeshPath));
    UWorld* World = GetWorld();
    if (!World || !ControlledCharacter || !Mesh)
    {
        ShowCreationToast(*this, "액자를 만들지 못했습니다. SM_Frame04를 확인해 주세요.", false);
        return false;
    }
    // Tested before the clamp, which would turn an infinite side into a 5 m one and has no
    // meaningful answer for NaN.
    if (!std::isfinite(WidthMeters) || !std::isfinite(HeightMeters))
    {
        VASTREL_LOG(LogCorvaneFrameCreation, Warning, "A frame of %f x %f m cannot be made", WidthMeters, HeightMeters);
        ShowCreationToast(*this, "액자를 배치하지 못했습니다.", false);
        return false;
    }
    const float Width = FMath::Clamp(WidthMeters, MinFrameMeters, MaxFrameMeters);
    const float Height = FMath::Clamp(HeightMeters, MinFrameMeters, MaxFrameMeters);
    float MeshWidth = 0.0f;
    float MeshHeight = 0.0f;
    MeshFaceSize(*Mesh, MeshWidth, MeshHeight);
    if (MeshWidth <= MinMeshSide || MeshHeight <= MinMeshSide)
    {
        ShowCreationToast(*this, "SM_Frame04 크기를 읽지 못했습니다.", false);
        return false;
    }

    const USceneComponent* Root = ControlledCharacter->GetRootComponent();
    const FVector Direction = FlatForward(Root);
    // Without a root component the frame is placed from the world origin along +X, at (300, 0,
    // 55).
    const FVector Origin = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    const FVector Location = Origin + Direction * FrameDistanceCm + FVector(0.0, 0.0, FrameLiftCm);
    // The frame's local X, its width, runs across the character's view.
    const FRotator Rotation(0.0, Direction.Rotation().Yaw + 90.0, 0.0);
    const float WidthCm = Width * 100.0f;
    const float HeightCm = Height * 100.0f;
    // The scale turns the mesh's own size into the requested one: 2 m on a mesh 100 cm wide gives
    // 200 / 100 = 2. Depth keeps scale 1, so a large frame does not become thicker.
    const FTransform Transform(Rotation, Location, FVector(WidthCm / MeshWidth, 1.0, HeightCm / MeshHeight));

    // The counter moves on even when the spawn fails, so a number is not tried twice.
    ACorvaneCreatedProp* Frame = SpawnCreatedProp(*World, FString::Printf("SM_Frame%d_User", CreatedFrameCounter++), Transform);
    if (!Frame)
    {
        ShowCreationToast(*this, "액자를 배치하지 못했습니다.", false);
        return false;
    }
    // ConfigureCreatedMesh uses the component without a check, so a prop lacking one is removed
    // first.
    if (!IsValid(Frame->GetStaticMeshComponent()))
    {
        VASTREL_LOG(LogCorvaneFrameCreation, Warning, "The new frame %s has no mesh component", Frame->GetName());
        Frame->Destroy();
        return false;
    }
    ConfigureCreatedMesh(*Frame, Mesh, Transform);
    Frame->Tags.AddUnique(CreationObjectTag);
    Frame->GetRuntimeId();
    // RestoreFrameImages reads this flag to ask for the same kind of reset when a saved photo
    // cannot be shown on the frame.
    Frame->bCustomFrame = true;
    // A new frame starts with a blank canvas; if that cannot be prepared, the frame is removed
    // instead of being left with the mesh's own picture slot unset.
    if (!ResetFrameImage(Frame, true))
    {
        Frame->Destroy();
        ShowCreationToast(*this, "빈 액자 재질을 준비하지 못했습니다.", false);
        return false;
    }
    LastCreatedFrameActor = Frame;
    // Cleared so that a frame made without a plaque is not paired with the plaque of an earlier
    // one.
    LastCreatedPlaqueActor = nullptr;

    if (bWithPlaque)
    {
        // The plaque gets the clamped size in centimetres, which is what the frame really
        // measures, not the size the user asked for.
        ACorvaneCreatedProp* Plaque = CreatePlaque(Frame, WidthCm, HeightCm, Title, Description);
        LastCreatedPlaqueActor = Plaque;
        if (!Plaque)
        {
            // Frame and plaque succeed or fail together: without its plaque the frame goes too,
            // and both last-created members end up null.
            Frame->Destroy();
            LastCreatedFrameActor = nullptr;
            ShowCreationToast(*this, "SM_Lable01 명패를 배치하지 못했습니다.", false);
            return false;
        }
    }
    ShowCreationToast(*this, "액자가 배치되었습니다. 창조모드에서 액자를 이동시키세요.", true);
    return true;
}

// --- plaque

ACorvaneCreatedProp* ACorvanePlayerController::CreatePlaque(ACorvaneCreatedProp* Frame, float FrameWidthCm, float FrameHeightCm, const FString& Title,
                                                             const FString& Description)
{
    UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, FString(PlaqueMeshPath));
    UWorld* World = GetWorld();
    // Failures here only return null; CreateFrame shows the toast and removes the frame.
    if (!World || !IsValid(Frame) || !Mesh) return nullptr;
    float PlaqueWidth = 0.0f;
    float PlaqueHeight = 0.0f;
    MeshFaceSize(*Mesh, PlaqueWidth, PlaqueHeight);

    const USceneComponent* FrameRoot = Frame->GetRootComponent();
    const FVector FrameLocation = FrameRoot ? FrameRoot->GetComponentLocation() : FVector::ZeroVector;
    // The forward vector is the frame's local X, the axis its width runs along, so the plaque
    // moves sideways and not towards the viewer.
    const FVector Across = FrameRoot ? FrameRoot->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector Up = FrameRoot ? FrameRoot->GetUpVector() : FVector(0.0, 0.0, 1.0);
    // Beside the frame's edge with a gap, its bottom level with the frame's (both meshes are centred).
    const float Along = (PlaqueWidth + FrameWidthCm) * 0.5f + PlaqueGapCm;
    // With a frame 200 x 100 cm and a plaque 30 x 20 cm, Along is 115 + 20 = 135 and Lift is 10 -
    // 50 = -40: the plaque starts 20 cm past the frame's edge at 100, and both bottoms lie 50 cm
    // below the frame's centre.
    const float Lift = PlaqueHeight * 0.5f - FrameHeightCm * 0.5f;
    const FRotator Rotation = FrameRoot ? FrameRoot->GetComponentRotation() : FRotator::ZeroRotator;
    // No scale is given, so the plaque keeps the mesh's own size, which the offsets above assume.
    const FTransform Transform(Rotation, FrameLocation + Across * Along + Up * Lift);

    ACorvaneCreatedProp* Plaque = SpawnCreatedProp(*World, FString::Printf("SM_Lable%d_User", CreatedPlaqueCounter++), Transform);
    // Covers a failed spawn, an actor already on its way out and one without a mesh component;
    // whatever still exists is destroyed before returning.
    if (!IsValid(Plaque) || Plaque->IsActorBeingDestroyed() || !IsValid(Plaque->GetStaticMeshComponent()))
    {
        DestroyIfAlive(Plaque);
        return nullptr;
    }
    ConfigureCreatedMesh(*Plaque, Mesh, Transform);
    Plaque->GetRuntimeId();
    Plaque->ConfigurePlaque(Title, Description);
    return Plaque;
}
