// The default background track and the nine packaged playlist tracks, synthesised and encoded as MP3.
#include "Generators.h"
#include "MusicSynth.h"

namespace ContentBuilder
{
namespace
{
constexpr const char* Artist = "Vastrel Garden Ensemble";

struct FTrackAsset
{
    const char* File;
    FTrackRecipe Recipe;
};

FTrackRecipe Recipe(const char* Title, int Root, bool bMinor, double Tempo, std::array<int, 4> Chords, double Seconds,
                    uint32_t Seed, bool bPercussion, int Lead)
{
    return {Title, Root, bMinor, Tempo, Chords, Seconds, Seed, bPercussion, Lead};
}
} // namespace

void BuildMusic(FContentOutput& Output)
{
    // The game shows the default track as "<artist> - <title> (기본 음악)"; it plays once, 40 s.
    const FTrackRecipe Default = Recipe("Morning Garden", 62, false, 92, {0, 4, 5, 3}, 40, 101, true, 0);
    Output.Write("Audio/Morning_Garden.mp3", EncodeMp3(SynthesiseTrack(Default), Default.Title, Artist));

    // The playlist, in its fixed order; every track runs 24 s.
    const FTrackAsset Playlist[] = {
        {"01_Garden_Path.mp3", Recipe("Garden Path", 60, false, 100, {0, 5, 3, 4}, 24, 1, true, 0)},
        {"02_Fennec_Trot.mp3", Recipe("Fennec Trot", 65, false, 118, {0, 3, 4, 0}, 24, 2, true, 1)},
        {"03_Gallery_Light.mp3", Recipe("Gallery Light", 57, true, 76, {0, 5, 2, 6}, 24, 3, false, 2)},
        {"04_Marble_Hall.mp3", Recipe("Marble Hall", 62, true, 84, {0, 3, 4, 4}, 24, 4, false, 0)},
        {"05_Magnolia_Rain.mp3", Recipe("Magnolia Rain", 64, false, 88, {0, 1, 3, 4}, 24, 5, true, 2)},
        {"06_Fountain_Steps.mp3", Recipe("Fountain Steps", 67, false, 108, {0, 4, 5, 3}, 24, 6, true, 1)},
        {"07_Evening_Lanterns.mp3", Recipe("Evening Lanterns", 55, true, 72, {0, 6, 5, 4}, 24, 7, false, 0)},
        {"08_Picnic_Hill.mp3", Recipe("Picnic Hill", 69, false, 112, {0, 3, 0, 4}, 24, 8, true, 1)},
        {"09_Quiet_Terrace.mp3", Recipe("Quiet Terrace", 59, false, 80, {0, 5, 1, 4}, 24, 9, false, 2)},
    };
    for (const FTrackAsset& Track : Playlist)
        Output.Write(std::string("Audio/Playlist/") + Track.File, EncodeMp3(SynthesiseTrack(Track.Recipe), Track.Recipe.Title, Artist));
}
} // namespace ContentBuilder
