// Short original pieces of music, synthesised from a recipe: a four-chord progression under a soft pad, a
// plucked bass, a seeded melody and optional light percussion. The same recipe always gives the same samples.
#pragma once

#include "Mp3Encoder.h"

#include <array>
#include <cstdint>
#include <string>

namespace ContentBuilder
{
struct FTrackRecipe
{
    std::string Title;
    // MIDI note of the key's root (60 is middle C).
    int RootNote = 60;
    bool bMinor = false;
    double Tempo = 96;
    // Scale degrees (0..6) of the four chords, one bar each, repeated.
    std::array<int, 4> Progression{0, 5, 3, 4};
    double Seconds = 24;
    uint32_t Seed = 1;
    bool bPercussion = true;
    // 0 = round bell, 1 = bright pluck, 2 = soft flute.
    int LeadVoice = 0;
};

// Fades in and out; the last 2.5 s fade to silence so a track ends cleanly.
FStereoPcm SynthesiseTrack(const FTrackRecipe& Recipe);
} // namespace ContentBuilder
