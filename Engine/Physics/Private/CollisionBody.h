// FCollisionBody: the Bullet mirror of one primitive component. Its shapes are built in component space with the
// component's scale baked in; the collision object carries location and rotation only.
#pragma once

#include "Core/Math/Math.h"
#include "Object/ObjectPtr.h"

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

class UPrimitiveComponent;

// Everything one body's shapes need kept alive (child shapes, mesh data shared between bodies).
struct FBodyShapes
{
    // Simple collision: shape primitives, a mesh's collision primitives or its bounds box.
    std::shared_ptr<btCollisionShape> Simple;
    // Complex collision: a mesh's triangles; null when it is the simple shape.
    std::shared_ptr<btCollisionShape> Complex;
    std::vector<std::shared_ptr<void>> Owned;

    bool IsEmpty() const { return !Simple; }
};

struct FCollisionBody
{
    TWeakObjectPtr<UPrimitiveComponent> Component;
    FBodyShapes Shapes;
    btCollisionObject Object;
    // The values the shapes were built from, to tell a move from a change of shape.
    FVector BuiltScale = FVector::OneVector;
    uint64 BuiltGeometryKey = 0;
    // The box queries find the body by (around both shapes, padded).
    btVector3 BoundsMin{0, 0, 0};
    btVector3 BoundsMax{0, 0, 0};
    // A body is found either in the settled tree (its slot) or in the moving grid (its place there).
    int32 SettledSlot = INDEX_NONE;
    int32 MovingIndex = INDEX_NONE;
    bool bMovedRecently = true;

    const btCollisionShape* GetShape(bool bComplex) const
    {
        return bComplex && Shapes.Complex ? Shapes.Complex.get() : Shapes.Simple.get();
    }
    bool HasComplex() const { return Shapes.Complex != nullptr; }
};
