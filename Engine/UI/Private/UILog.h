/*
 * Declares the LogUI category that UI code logs under.
 */
#pragma once

#include "Core/Log.h"

VASTREL_DECLARE_LOG_CATEGORY(LogUI);
