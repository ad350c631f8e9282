// Sounds and a world for the component tests, on a fresh null-device audio engine.
#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/SoundPcm.h"
#include "World/World.h"

#include <gtest/gtest.h>

namespace AudioTest
{
// Stereo PCM of Seconds at Rate; frame N holds N (mod 32768) on both channels, so positions can be read back.
inline FSoundPcm MakeRampPcm(int32 Rate, double Seconds)
{
    FSoundPcm Pcm;
    Pcm.SampleRate = Rate;
    Pcm.NumChannels = 2;
    const int32 Frames = static_cast<int32>(Rate * Seconds);
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Pcm.Samples.Add(static_cast<int16>(Frame % 32768));
        Pcm.Samples.Add(static_cast<int16>(Frame % 32768));
    }
    return Pcm;
}

class FAudioWorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FAudioEngine::Startup(true);
        World = UWorld::CreateWorld("AudioTestMap");
    }
    void TearDown() override
    {
        World->MarkAsGarbage();
        FAudioEngine::Shutdown();
    }
    // One frame as the launcher runs it: the world, then the audio engine.
    void Advance(double Seconds)
    {
        World->Tick(static_cast<float>(Seconds));
        FAudioEngine::Get().Update(Seconds);
    }

    UWorld* World = nullptr;
};
} // namespace AudioTest
