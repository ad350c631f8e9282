// Conversions between Vastrel's math types and Bullet's (both double precision here).
#pragma once

#include "Core/Math/Math.h"

#include <LinearMath/btTransform.h>

inline btVector3 ToBullet(const FVector& V) { return btVector3(V.X, V.Y, V.Z); }
inline FVector ToVastrel(const btVector3& V) { return FVector(V.x(), V.y(), V.z()); }
inline btQuaternion ToBullet(const FQuat& Q) { return btQuaternion(Q.X, Q.Y, Q.Z, Q.W); }
inline btTransform ToBullet(const FQuat& Rotation, const FVector& Location) { return btTransform(ToBullet(Rotation), ToBullet(Location)); }
