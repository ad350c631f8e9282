/*
 * Builds an actor from a box and a text label above it, both hidden in game and without collision.
 * The constructor sets up the components and ends with UpdateCollisionVisuals, which
 * OnConstruction calls again so that changed properties take effect. The extent and label
 * properties are the source; the components are only written from them.
 */
#include "Creation/CorvaneEditableCollision.h"

#include "Object/Property.h"
#include "World/BoxComponent.h"
#include "World/TextRenderComponent.h"

VASTREL_PROPERTIES(ACorvaneEditableCollision, CollisionBox, CollisionExtent, EditorLabel, EditorText)

namespace
{
const FColor MarkerColor(20, 225, 255, 255);
constexpr double LabelHeightAboveTop = 28.0;
} // namespace

ACorvaneEditableCollision::ACorvaneEditableCollision()
{
    PrimaryActorTick.bCanEverTick = false;
    EditorLabel = FText::FromString(FString("EDITABLE COLLISION / 편집 가능한 충돌"));

    CollisionBox = CreateDefaultSubobject<UBoxComponent>(FName("EditableCollisionBox"));
    // The box is the root, so the label attached to it below moves with it.
    SetRootComponent(CollisionBox.Get());
    CollisionBox->SetMobility(EComponentMobility::Static);
    CollisionBox->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    CollisionBox->SetCollisionObjectType(ECC_WorldStatic);
    CollisionBox->SetCollisionResponseToAllChannels(ECR_Ignore);
    CollisionBox->SetGenerateOverlapEvents(false);
    CollisionBox->SetHiddenInGame(true);
    CollisionBox->ShapeColor = MarkerColor;

    EditorText = CreateDefaultSubobject<UTextRenderComponent>(FName("EditorCollisionLabel"));
    EditorText->SetupAttachment(CollisionBox.Get());
    EditorText->SetHorizontalAlignment(EHTA_Center);
    EditorText->SetVerticalAlignment(EVRTA_TextCenter);
    EditorText->SetWorldSize(22.0f);
    EditorText->SetTextRenderColor(MarkerColor);
    EditorText->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EditorText->SetGenerateOverlapEvents(false);
    EditorText->SetHiddenInGame(true);

    UpdateCollisionVisuals();
}

void ACorvaneEditableCollision::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    UpdateCollisionVisuals();
}

void ACorvaneEditableCollision::UpdateCollisionVisuals()
{
    // Each half size is raised to at least 1 and stored back, so (0, 50, -3) becomes (1, 50, 1).
    CollisionExtent = FVector(FMath::Max(CollisionExtent.X, 1.0), FMath::Max(CollisionExtent.Y, 1.0), FMath::Max(CollisionExtent.Z, 1.0));
    if (CollisionBox) CollisionBox->SetBoxExtent(CollisionExtent);
    if (!EditorText) return;
    EditorText->SetText(EditorLabel);
    // Uses the corrected extent: a Z of 100 puts the label 128 above the centre, turned to lie
    // flat.
    EditorText->SetRelativeLocationAndRotation(FVector(0.0, 0.0, CollisionExtent.Z + LabelHeightAboveTop), FRotator(90.0, 0.0, 90.0));
}
