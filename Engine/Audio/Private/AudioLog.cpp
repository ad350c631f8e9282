/*
 * Defines the LogAudio category that the audio code logs to.
 */
#include "AudioLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogAudio);
