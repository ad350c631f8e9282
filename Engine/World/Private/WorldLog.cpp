/*
 * Defines the log category that the world code writes to.
 */
#include "WorldLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogWorld);
