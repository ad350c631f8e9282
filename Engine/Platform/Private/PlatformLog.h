// The platform module's log category.
#pragma once

#include "Core/Log.h"

VASTREL_DECLARE_LOG_CATEGORY(LogPlatform);
