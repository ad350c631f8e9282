// USoundBase: anything an audio component can play. A sound hands out a fresh stream for every playback, so
// one asset can play on many components at once.
#pragma once

#include "Core/Templates.h"
#include "Object/Object.h"

class ISoundStream;

class USoundBase : public UObject
{
    VASTREL_CLASS(USoundBase, UObject)

public:
    // --- playback data
    // Seconds of one pass; 0 when unknown.
    virtual float GetDuration() const { return 0.0f; }
    // A stream from StartSeconds (clamped to the sound), or null when there is nothing to play, with a warning.
    virtual TSharedPtr<ISoundStream> CreateStream(float StartSeconds) const;
};
