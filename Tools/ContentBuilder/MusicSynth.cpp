/*
 * Renders a recipe into stereo samples by adding every note and drum hit into one pair of buffers,
 * bar by bar, then limiting and fading the sum. Scale degrees become MIDI notes, then frequencies,
 * then sine-based voices. The melody and the hi-hat noise draw from the same seeded generator, so
 * adding, removing or reordering a draw changes everything random after it.
 */
#include "MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ContentBuilder
{
namespace
{
// Semitones above the root for each scale degree, major and natural minor.
constexpr int MajorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int MinorSteps[7] = {0, 2, 3, 5, 7, 8, 10};

// A small linear congruential generator, so the music never depends on the C library.
struct FSeededRandom
{
    uint32_t State;
    double Next()
    {
        // Unsigned arithmetic wraps at 32 bits by definition. Dropping the low 8 bits, the least
        // random in such a generator, leaves 24, so the result is at least 0 and always below 1.
        State = State * 1664525u + 1013904223u;
        return double(State >> 8) / double(1u << 24);
    }
};

double NoteFrequency(int Midi) { return 440.0 * std::pow(2.0, (Midi - 69) / 12.0); }

class FSynth
{
public:
    FSynth(const FTrackRecipe& InRecipe) : Recipe(InRecipe), Random{InRecipe.Seed * 2654435761u + 12345u}
    {
        const size_t Count = size_t(Recipe.Seconds * MusicSampleRate);
        Pcm.Left.assign(Count, 0.f);
        Pcm.Right.assign(Count, 0.f);
    }

    FStereoPcm Render()
    {
        // At tempo 92 a beat is 0.652 s and a bar 2.609 s, so 40 s needs 15.33 bars, rounded up to
        // 16. The Add methods drop whatever runs past the buffer.
        const double Beat = 60.0 / Recipe.Tempo;
        const int Bars = int(std::ceil(Recipe.Seconds / (4 * Beat)));
        int MelodyDegree = 7;
        for (int Bar = 0; Bar < Bars; ++Bar)
        {
            const double BarStart = Bar * 4 * Beat;
            const int Chord = Recipe.Progression[Bar % 4];
            // Every second scale degree builds a triad: in major, chord 4 takes degrees 4, 6 and
            // 8, which are 7, 11 and 14 semitones above the root. The voices are spread left,
            // centre and right.
            for (int Voice = 0; Voice < 3; ++Voice)
                AddNote(BarStart, 4 * Beat, Degree(Chord + 2 * Voice, 0), 0.05, 4, (Voice - 1) * 0.4);
            for (const int BeatIndex : {0, 2})
                AddNote(BarStart + BeatIndex * Beat, 1.6 * Beat, Degree(Chord, -2), 0.16, 3, 0);
            for (int Eighth = 0; Eighth < 8; ++Eighth)
            {
                // A rest skips the remaining draws of this eighth as well.
                if (Random.Next() < 0.3) continue;
                // A gentle random walk that leans toward chord tones.
                MelodyDegree += int(std::lround((Random.Next() - 0.5) * 4));
                MelodyDegree = std::clamp(MelodyDegree, 4, 13);
                // On the beat, half the notes jump to the chord's root, third or fifth an octave
                // up. This may pass 13 (chord 6 reaches 17); the clamp pulls the next walk step
                // back.
                if (Eighth % 2 == 0 && Random.Next() < 0.5) MelodyDegree = Chord + 7 + 2 * int(Random.Next() * 3);
                AddNote(BarStart + Eighth * Beat / 2, Beat * (Recipe.LeadVoice == 2 ? 0.9 : 0.7), Degree(MelodyDegree, 0),
                        0.09, Recipe.LeadVoice, Eighth % 2 ? 0.35 : -0.35);
            }
            if (Recipe.bPercussion)
            {
                for (const int BeatIndex : {0, 2}) AddKick(BarStart + BeatIndex * Beat);
                for (int Eighth = 0; Eighth < 8; ++Eighth) AddHat(BarStart + Eighth * Beat / 2, Eighth % 2 ? 0.02 : 0.035);
            }
        }
        Finish();
        // Moves the buffers out, so an FSynth can render only once.
        return std::move(Pcm);
    }

private:
    int Degree(int Steps, int Octave) const
    {
        const int* Scale = Recipe.bMinor ? MinorSteps : MajorSteps;
        // The remainder of a negative number is negative in C++, hence the extra + 7. Step -1
        // wraps to 6 with octave -1, which in major is one semitone below the root.
        const int Wrapped = ((Steps % 7) + 7) % 7;
        const int Octaves = (Steps - Wrapped) / 7 + Octave;
        return Recipe.RootNote + Scale[Wrapped] + 12 * Octaves;
    }

    // Voice 0 bell, 1 pluck, 2 flute, 3 bass, 4 pad.
    void AddNote(double Start, double Length, int Midi, double Gain, int Voice, double Pan)
    {
        const double Frequency = NoteFrequency(Midi);
        const double Release = Voice == 3 ? 0.1 : 0.6;
        const size_t First = size_t(Start * MusicSampleRate);
        const size_t Count = size_t((Length + Release) * MusicSampleRate);
        const bool bPad = Voice == 4;
        // Adds to what is already there, so notes overlap freely; the second condition cuts a tail
        // at the end of the track.
        for (size_t I = 0; I < Count && First + I < Pcm.Left.size(); ++I)
        {
            const double T = double(I) / MusicSampleRate;
            const double Phase = 2 * std::numbers::pi * Frequency * T;
            double Envelope, Sample;
            if (bPad)
            {
                // The release falls to about 5% over the 0.6 s tail, overlapping the slow rise of
                // the next chord.
                Envelope = std::min(T / 0.8, 1.0) * (T > Length ? std::exp(-(T - Length) * 5) : 1.0);
                Sample = std::sin(Phase) + 0.3 * std::sin(2 * Phase + 0.5) + 0.15 * std::sin(Phase * 1.003);
            }
            else if (Voice == 0)
            {
                // Bell and pluck decay from the start; Length only limits how long they are
                // computed.
                Envelope = std::min(T / 0.004, 1.0) * std::exp(-T * 3.2);
                // Partials slightly off whole multiples give the metallic tone, and the higher
                // ones die sooner.
                Sample = std::sin(Phase) + 0.4 * std::sin(2.01 * Phase) * std::exp(-T * 6) + 0.2 * std::sin(3.98 * Phase) * std::exp(-T * 9);
            }
            else if (Voice == 1)
            {
                Envelope = std::min(T / 0.003, 1.0) * std::exp(-T * 5.5);
                Sample = std::sin(Phase + 1.2 * std::sin(Phase) * std::exp(-T * 8));
            }
            else if (Voice == 2)
            {
                Envelope = std::min(T / 0.06, 1.0) * (T > Length ? std::exp(-(T - Length) * 8) : 1.0);
                Sample = std::sin(Phase + 0.08 * std::sin(2 * std::numbers::pi * 5 * T)) + 0.12 * std::sin(2 * Phase);
            }
            else
            {
                Envelope = std::min(T / 0.005, 1.0) * std::exp(-T * 2.5) * (T > Length ? std::exp(-(T - Length) * 30) : 1.0);
                Sample = std::sin(Phase) + 0.35 * std::sin(2 * Phase) * std::exp(-T * 4);
            }
            const double Value = Sample * Envelope * Gain;
            // Pan runs from -1 to 1: at 0.35 left gets 0.65 of the value and right 1.35.
            Pcm.Left[First + I] += float(Value * (1 - Pan) * 0.5 * 2);
            Pcm.Right[First + I] += float(Value * (1 + Pan) * 0.5 * 2);
        }
    }

    void AddKick(double Start)
    {
        const size_t First = size_t(Start * MusicSampleRate);
        double Phase = 0;
        for (size_t I = 0; I < size_t(0.25 * MusicSampleRate) && First + I < Pcm.Left.size(); ++I)
        {
            const double T = double(I) / MusicSampleRate;
            // The pitch slides from 135 Hz towards 45 Hz, so phase is accumulated step by step;
            // frequency times T would be wrong for a changing pitch.
            Phase += 2 * std::numbers::pi * (45 + 90 * std::exp(-T * 30)) / MusicSampleRate;
            const float Value = float(std::sin(Phase) * std::exp(-T * 14) * 0.22);
            Pcm.Left[First + I] += Value;
            Pcm.Right[First + I] += Value;
        }
    }

    void AddHat(double Start, double Gain)
    {
        const size_t First = size_t(Start * MusicSampleRate);
        double Previous = 0;
        for (size_t I = 0; I < size_t(0.05 * MusicSampleRate) && First + I < Pcm.Left.size(); ++I)
        {
            const double T = double(I) / MusicSampleRate;
            const double Noise = Random.Next() * 2 - 1;
            // A first difference keeps only the bright part of the noise.
            const double Value = (Noise - Previous) * 0.5 * std::exp(-T * 90) * Gain;
            Previous = Noise;
            Pcm.Left[First + I] += float(Value * 0.8);
            Pcm.Right[First + I] += float(Value);
        }
    }

    void Finish()
    {
        const size_t Count = Pcm.Left.size();
        for (size_t I = 0; I < Count; ++I)
        {
            const double T = double(I) / MusicSampleRate;
            // The smallest term wins: full level in the middle, and 0.5 when 1.25 s remain.
            const double Fade = std::min({1.0, T / 0.4, (Recipe.Seconds - T) / 2.5});
            // tanh keeps the summed voices within -1 to 1, the range the float encoder input
            // expects. It runs before the fade, so the fade scales the finished level evenly.
            Pcm.Left[I] = float(std::tanh(Pcm.Left[I] * 1.2) * std::max(Fade, 0.0));
            Pcm.Right[I] = float(std::tanh(Pcm.Right[I] * 1.2) * std::max(Fade, 0.0));
        }
    }

    // A reference, not a copy: the recipe must outlive the synth, as it does in SynthesiseTrack,
    // where the synth is a temporary.
    const FTrackRecipe& Recipe;
    FSeededRandom Random;
    FStereoPcm Pcm;
};
} // namespace

FStereoPcm SynthesiseTrack(const FTrackRecipe& Recipe) { return FSynth(Recipe).Render(); }
} // namespace ContentBuilder
