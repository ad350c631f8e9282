/*
 * Checks the mixer sample by sample, with scripted streams in place of real sounds, and then the
 * null device and the engine's fallback to it. A voice is added with a stream, its parameters and
 * an optional finish callback; rendering pulls frames from the streams, resamples them to 48 kHz
 * and sums them into interleaved stereo. Rendering only notes that a voice has ended, and the
 * callback waits for DispatchFinished, so tests of finishing call the two in that order.
 */
#include "Audio/AudioEngine.h"
#include "Audio/AudioMixer.h"
#include "Audio/NullAudioDevice.h"
#include "Audio/SoundStream.h"
#include "Core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A finite stream of the samples given, or an endless one that repeats them.
class FFakeStream final : public ISoundStream
{
public:
    FFakeStream(int32 InRate, int32 InChannels, TArray<int16> InSamples, bool bInEndless = false)
        : Rate(InRate), Channels(InChannels), Samples(MoveTemp(InSamples)), bEndless(bInEndless) {}

    int32 GetSampleRate() const override { return Rate; }
    int32 GetNumChannels() const override { return Channels; }
    // Counts in frames, not samples, and returns fewer than asked once a finite stream runs out.
    // The modulo matters only for an endless stream, which must hold at least one whole frame; a
    // finite one stops before Cursor reaches Frames.
    int32 Read(int16* Out, int32 MaxFrames) override
    {
        const int32 Frames = Samples.Num() / Channels;
        int32 Done = 0;
        for (; Done < MaxFrames && (bEndless || Cursor < Frames); ++Done, ++Cursor)
            for (int32 Channel = 0; Channel < Channels; ++Channel)
                Out[Done * Channels + Channel] = Samples[(Cursor % Frames) * Channels + Channel];
        return Done;
    }

private:
    int32 Rate;
    int32 Channels;
    TArray<int16> Samples;
    bool bEndless;
    // Next frame to hand out; it persists between reads, so successive renders continue the
    // stream.
    int32 Cursor = 0;
};

// The output has two floats per frame whatever the channel count of the voices, so frame N starts
// at index N * 2.
TArray<float> Render(FAudioMixer& Mixer, int32 Frames)
{
    TArray<float> Out;
    Out.SetNum(Frames * 2);
    Mixer.Render(Out.GetData(), Frames);
    return Out;
}

TEST(AudioMixerTest, MixesVoicesWithTheirVolume)
{
    struct FCase
    {
        const char* Name;
        int32 Channels;
        TArray<int16> Samples;
        float Volume;
        TArray<float> Expected; // interleaved stereo output, then silence
    };
    // Samples are scaled by 1/32768, so 16384 becomes 0.5. In the clamping case 32767 / 32768 * 3
    // is nearly 3 and is cut to 1.
    const FCase Cases[] = {
        {"stereo passes through", 2, {16384, -8192, 8192, 0}, 1.0f, {0.5f, -0.25f, 0.25f, 0.0f, 0.0f, 0.0f}},
        {"mono plays on both sides", 1, {16384, -16384}, 1.0f, {0.5f, 0.5f, -0.5f, -0.5f, 0.0f, 0.0f}},
        {"volume scales", 2, {16384, 16384}, 0.5f, {0.25f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"output clamps", 1, {32767}, 3.0f, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"negative volume is silence", 1, {32767}, -1.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        // A new mixer for each case keeps the voice of the previous one out of the sum.
        FAudioMixer Mixer;
        Mixer.AddVoice(MakeShared<FFakeStream>(48000, Case.Channels, Case.Samples), {Case.Volume});
        // Three frames are at least one more than any case supplies, so the silence after the end
        // is checked too.
        const TArray<float> Out = Render(Mixer, 3);
        for (int32 Index = 0; Index < Out.Num(); ++Index)
            EXPECT_FLOAT_EQ(Out[Index], Case.Expected[Index]) << Case.Name << " at " << Index;
    }
}

TEST(AudioMixerTest, SumsVoicesAndPausesOne)
{
    FAudioMixer Mixer;
    const FAudioVoiceId A = Mixer.AddVoice(MakeShared<FFakeStream>(48000, 1, TArray<int16>{8192}, true), {});
    const FAudioVoiceId B = Mixer.AddVoice(MakeShared<FFakeStream>(48000, 1, TArray<int16>{4096}, true), {});
    // 8192 / 32768 + 4096 / 32768 = 0.25 + 0.125. Pausing A leaves 0.125, and doubling B makes
    // that 0.25.
    EXPECT_FLOAT_EQ(Render(Mixer, 1)[0], 0.375f);
    Mixer.SetVoicePaused(A, true);
    EXPECT_FLOAT_EQ(Render(Mixer, 1)[0], 0.125f);
    Mixer.SetVoiceVolume(B, 2.0f);
    EXPECT_FLOAT_EQ(Render(Mixer, 1)[0], 0.25f);
    Mixer.RemoveVoice(B);
    EXPECT_FLOAT_EQ(Render(Mixer, 1)[0], 0.0f);
    // A is silent but still counted: pausing keeps a voice, and only B was removed.
    EXPECT_EQ(Mixer.GetNumVoices(), 1);
}

TEST(AudioMixerTest, ResamplesAndReportsSourcePosition)
{
    // 24 kHz ramp: every source frame spans two output frames, the second halfway to the next frame.
    FAudioMixer Mixer;
    // The third parameter, 2.0, is where the reported position starts, in seconds. It does not
    // move the stream, whose first sample is still the first one heard.
    const FAudioVoiceId Voice =
        Mixer.AddVoice(MakeShared<FFakeStream>(24000, 1, TArray<int16>{0, 8192, 16384}), {1.0f, false, 2.0});
    const TArray<float> Out = Render(Mixer, 4);
    const float Expected[] = {0.0f, 0.125f, 0.25f, 0.375f};
    for (int32 Frame = 0; Frame < 4; ++Frame)
        EXPECT_FLOAT_EQ(Out[Frame * 2], Expected[Frame]) << Frame;
    // Four output frames at 48 kHz use up two source frames at 24 kHz, which are added to the
    // starting 2.0 seconds.
    EXPECT_DOUBLE_EQ(Mixer.GetVoicePosition(Voice), 2.0 + 2.0 / 24000);
    EXPECT_TRUE(Mixer.IsVoicePlaying(Voice));
}

TEST(AudioMixerTest, FinishedRunsOnDispatchAfterTheLastFrame)
{
    FAudioMixer Mixer;
    int32 Finished = 0;
    const FAudioVoiceId Voice =
        Mixer.AddVoice(MakeShared<FFakeStream>(48000, 2, TArray<int16>(100 * 2, 0)), {}, [&] { ++Finished; });
    // Steps: frames rendered, then whether it still plays and how often finished ran after a dispatch.
    const std::tuple<int32, bool, int32> Steps[] = {{99, true, 0}, {1, false, 1}, {50, false, 1}};
    for (const auto& [Frames, bPlaying, ExpectedFinished] : Steps)
    {
        Render(Mixer, Frames);
        // Read before the dispatch: a voice stops counting as playing once its last frame is
        // rendered, not when its callback runs.
        EXPECT_EQ(Mixer.IsVoicePlaying(Voice), bPlaying);
        Mixer.DispatchFinished();
        EXPECT_EQ(Finished, ExpectedFinished);
    }
    // 150 frames were rendered, but the position stays at the 100 the stream had.
    EXPECT_DOUBLE_EQ(Mixer.GetVoicePosition(Voice), 100.0 / 48000);
}

TEST(AudioMixerTest, RemovedVoiceDropsItsPendingFinish)
{
    FAudioMixer Mixer;
    bool bFinished = false;
    const FAudioVoiceId Voice =
        Mixer.AddVoice(MakeShared<FFakeStream>(48000, 1, TArray<int16>{1}), {}, [&] { bFinished = true; });
    Render(Mixer, 4);
    // Removal has to come between the two calls: the render has run past the single sample and
    // left a finish pending, which the dispatch must no longer find.
    Mixer.RemoveVoice(Voice);
    Mixer.DispatchFinished();
    EXPECT_FALSE(bFinished);
    EXPECT_FALSE(Mixer.IsVoicePlaying(Voice));
}

TEST(NullAudioDeviceTest, ConsumesAtThePaceOfTheTimeGiven)
{
    FAudioMixer Mixer;
    FNullAudioDevice Device(Mixer);
    const FAudioVoiceId Voice = Mixer.AddVoice(MakeShared<FFakeStream>(44100, 2, TArray<int16>{0, 0}, true), {});
    // A sixtieth of a second is 800 frames; sixty of them make exactly one second, without drift.
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Device.Update(1.0 / 60.0);
    EXPECT_EQ(Device.GetFramesRendered(), 48000);
    // The 44.1 kHz stream is resampled, so its position may be off by one source frame.
    EXPECT_NEAR(Mixer.GetVoicePosition(Voice), 1.0, 1.0 / 44100);
    // Zero and negative times must render nothing and must not take back frames already counted.
    Device.Update(0.0);
    Device.Update(-1.0);
    EXPECT_EQ(Device.GetFramesRendered(), 48000);
    Device.Update(2.5);
    // The earlier 48000 frames plus 2.5 * 48000 = 120000 make 168000.
    EXPECT_EQ(Device.GetFramesRendered(), 48000 * 7 / 2);
}

TEST(AudioEngineTest, FallsBackToTheNullDevice)
{
    // -nosound, and a machine where SDL finds no usable driver, both end on the null device, and say so.
    FScopedLogCapture Log;
    FAudioEngine::Startup(true);
    EXPECT_TRUE(FAudioEngine::Get().GetDevice().IsNull());
    EXPECT_TRUE(Log.Contains("null device (-nosound)"));

    const char* Previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned. After
    // that, Previous only tells whether the variable was set.
    const std::string Saved = Previous ? Previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    FAudioEngine::Startup(false);
    EXPECT_TRUE(FAudioEngine::Get().GetDevice().IsNull());
    EXPECT_TRUE(Log.Contains("no-such-driver"));
    // Puts the environment back for later tests; a variable that was not set is removed rather
    // than left empty.
    Previous ? setenv("SDL_AUDIODRIVER", Saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    FAudioEngine::Shutdown();
}
} // namespace
