// ACorvaneEditableCollision: a labelled box a level designer places and sizes to mark collision that can be
// edited. In game it is hidden and collides with nothing; the demo level's preparation destroys every one.
#pragma once

#include "Core/Text.h"
#include "World/Actor.h"

class UBoxComponent;
class UTextRenderComponent;

class ACorvaneEditableCollision : public AActor
{
    VASTREL_CLASS(ACorvaneEditableCollision, AActor)

public:
    ACorvaneEditableCollision();

    // Applies CollisionExtent (each component at least 1 cm) to the box and EditorLabel to the label, which lies
    // flat 28 cm above the box's top.
    void UpdateCollisionVisuals();

    // --- lifecycle overrides
    // After the level's settings are in: the box and label follow them.
    void OnConstruction(const FTransform& Transform) override;

    // --- reflected
    TObjectPtr<UBoxComponent> CollisionBox;
    // Half extent in centimetres.
    FVector CollisionExtent = FVector(150.0, 130.0, 8.0);
    FText EditorLabel;
    TObjectPtr<UTextRenderComponent> EditorText;
};
