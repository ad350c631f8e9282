/*
 * Holds the one definition of the physics log category.
 */
#include "PhysicsLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogPhysics);
