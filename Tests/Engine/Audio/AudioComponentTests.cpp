/*
 * Plays sounds through audio components and checks position, finish callbacks and the samples that
 * come out of the mixer. Waves are built in memory, spawned through FAudioStatics and then driven
 * in one of two ways: Advance lets game time pass, while a direct Render on the mixer of
 * FAudioEngine pulls an exact number of frames for comparison. Callbacks must be set after the
 * spawn returns the component and before the time in which the sound ends. Procedural waves follow
 * the same path, but take their samples from a byte queue.
 */
#include "Audio/AudioComponent.h"
#include "Audio/AudioStatics.h"
#include "Audio/SoundWave.h"
#include "Audio/SoundWaveProcedural.h"
#include "Object/ObjectGlobals.h"
#include "SoundFixture.h"

#include <cmath>

using namespace AudioTest;

namespace
{
class AudioComponentTest : public FAudioWorldTest
{
protected:
    // The last two arguments are false so that the component outlives the end of its sound; one
    // spawned with the defaults is gone by then, and its position could no longer be read.
    UAudioComponent* SpawnTwoSecondSound(float StartTime = 0.0f)
    {
        USoundWave* Wave = USoundWave::CreateFromPcm(MakeRampPcm(48000, 2.0), World, "Ramp");
        return FAudioStatics::SpawnSound2D(World, Wave, 1.0f, 1.0f, StartTime, nullptr, false, false);
    }
};

TEST_F(AudioComponentTest, PositionFollowsGameTimePauseAndRestart)
{
    UAudioComponent* Component = SpawnTwoSecondSound();
    ASSERT_NE(Component, nullptr);
    int32 Finished = 0;
    // Adds 1 only when the callback is handed this very component, so a wrong argument shows up as
    // a missing count.
    Component->OnAudioFinished = [&](UAudioComponent* Which) { Finished += Which == Component; };

    enum class EAction { Advance, Pause, Resume, PlayFrom };
    struct FStep
    {
        EAction Action;
        // Time to let pass for Advance, start position for PlayFrom, and unused by Pause and
        // Resume.
        double Seconds;
        float ExpectedPosition;
        bool bExpectPlaying;
        int32 ExpectedFinished;
    };
    // The steps build on each other, so their order matters. Three seconds pass while paused and
    // the position stays at 0.5; after resuming, 0.25 more gives 0.75. From 1.5 the sound reaches
    // 1.99, and a further 0.02 stops at the duration, 2.0, not at 2.01. A paused sound still
    // counts as playing, and restarting a sound that is still running does not count as finishing.
    const FStep Steps[] = {
        {EAction::Advance, 0.5, 0.5f, true, 0},
        {EAction::Pause, 0.0, 0.5f, true, 0},
        {EAction::Advance, 3.0, 0.5f, true, 0},
        {EAction::Resume, 0.0, 0.5f, true, 0},
        {EAction::Advance, 0.25, 0.75f, true, 0},
        {EAction::PlayFrom, 1.5, 1.5f, true, 0},
        {EAction::Advance, 0.25, 1.75f, true, 0},
        {EAction::Advance, 0.24, 1.99f, true, 0},
        {EAction::Advance, 0.02, 2.0f, false, 1},
        {EAction::Advance, 1.0, 2.0f, false, 1},
        // Past the end clamps to the duration: nothing is left to play, and it finishes at once.
        {EAction::PlayFrom, 10000.0, 2.0f, true, 1},
        {EAction::Advance, 0.01, 2.0f, false, 2},
        // A start that is not a number plays from the beginning.
        {EAction::PlayFrom, std::nan(""), 0.0f, true, 2},
        {EAction::Advance, 0.5, 0.5f, true, 2},
    };
    for (int32 Index = 0; Index < static_cast<int32>(std::size(Steps)); ++Index)
    {
        const FStep& Step = Steps[Index];
        switch (Step.Action)
        {
        case EAction::Advance: Advance(Step.Seconds); break;
        case EAction::Pause: Component->SetPaused(true); break;
        case EAction::Resume: Component->SetPaused(false); break;
        case EAction::PlayFrom: Component->Play(static_cast<float>(Step.Seconds)); break;
        }
        // One frame at 48 kHz, about 0.02 ms, is the allowed difference.
        EXPECT_NEAR(Component->GetPlaybackPosition(), Step.ExpectedPosition, 1.0f / 48000) << "step " << Index;
        EXPECT_EQ(Component->IsPlaying(), Step.bExpectPlaying) << "step " << Index;
        EXPECT_EQ(Finished, Step.ExpectedFinished) << "step " << Index;
    }
}

TEST_F(AudioComponentTest, StopEndsWithoutFinishedAndAutoDestroyDestroys)
{
    UAudioComponent* Stopped = SpawnTwoSecondSound();
    bool bStoppedFinished = false;
    Stopped->OnAudioFinished = [&](UAudioComponent*) { bStoppedFinished = true; };
    Advance(0.5);
    Stopped->Stop();
    // Only 1.5 seconds of the sound were left, so a finish that Stop had failed to cancel would
    // have arrived within these three.
    Advance(3.0);
    EXPECT_FALSE(bStoppedFinished);
    EXPECT_FALSE(Stopped->IsPlaying());
    // Stop rewinds to 0, whereas a sound that ends by itself keeps its position at the duration.
    EXPECT_EQ(Stopped->GetPlaybackPosition(), 0.0f);

    USoundWave* Wave = USoundWave::CreateFromPcm(MakeRampPcm(44100, 0.1), World, "Blip");
    // Held weakly because the component is destroyed during the test; the weak pointer then turns
    // invalid instead of dangling.
    TWeakObjectPtr<UAudioComponent> AutoDestroyed = FAudioStatics::SpawnSound2D(World, Wave);
    ASSERT_TRUE(AutoDestroyed.IsValid());
    Advance(0.05);
    EXPECT_TRUE(AutoDestroyed.IsValid());
    // 0.05 + 0.06 = 0.11 seconds, just past the 0.1 second wave.
    Advance(0.06);
    EXPECT_FALSE(AutoDestroyed.IsValid());
    // Covers both sounds of this test: neither the stopped nor the destroyed component may leave a
    // voice behind.
    EXPECT_EQ(FAudioEngine::Get().GetMixer().GetNumVoices(), 0);
}

TEST_F(AudioComponentTest, LoopingWaveNeverFinishes)
{
    USoundWave* Wave = USoundWave::CreateFromPcm(MakeRampPcm(48000, 0.5), World, "Loop");
    Wave->bLooping = true;
    UAudioComponent* Component = FAudioStatics::SpawnSound2D(World, Wave, 1.0f, 1.0f, 0.0f, nullptr, false, false);
    bool bFinished = false;
    Component->OnAudioFinished = [&](UAudioComponent*) { bFinished = true; };
    // Two seconds are four passes through the half-second wave, so the end is met several times.
    Advance(2.0);
    EXPECT_TRUE(Component->IsPlaying());
    EXPECT_FALSE(bFinished);
}

TEST_F(AudioComponentTest, VolumeAndPauseReachTheMixer)
{
    UAudioComponent* Component = SpawnTwoSecondSound(1.0f);
    Component->SetVolumeMultiplier(0.5f);
    // Room for two interleaved stereo frames: indices 0 and 2 are the left side of the first and
    // second.
    float Out[4];
    FAudioEngine::Get().GetMixer().Render(Out, 2);
    // The ramp holds the frame index: one second in is frame 48,000 = 15,232 after wrapping at 32,768.
    EXPECT_FLOAT_EQ(Out[0], 15232 / 32768.0f * 0.5f);
    EXPECT_FLOAT_EQ(Out[2], 15233 / 32768.0f * 0.5f);
    Component->SetPaused(true);
    FAudioEngine::Get().GetMixer().Render(Out, 2);
    EXPECT_FLOAT_EQ(Out[0], 0.0f);
}

TEST_F(AudioComponentTest, SpawnRefusesMissingSoundOrWorld)
{
    USoundWave* Wave = USoundWave::CreateFromPcm(MakeRampPcm(48000, 0.1), nullptr, "Orphan");
    EXPECT_EQ(FAudioStatics::SpawnSound2D(World, nullptr), nullptr);
    EXPECT_EQ(FAudioStatics::SpawnSound2D(nullptr, Wave), nullptr);
    // A sound outside any world is no world context.
    EXPECT_EQ(FAudioStatics::SpawnSound2D(Wave, Wave), nullptr);
    // CreateSound2D takes the same wave but does not start it; playback begins with the Play call.
    UAudioComponent* Created = FAudioStatics::CreateSound2D(World, Wave);
    ASSERT_NE(Created, nullptr);
    EXPECT_FALSE(Created->IsPlaying());
    Created->Play();
    EXPECT_TRUE(Created->IsPlaying());
}

TEST_F(AudioComponentTest, DestroyingTheComponentSilencesIt)
{
    UAudioComponent* Component = SpawnTwoSecondSound();
    Component->DestroyComponent();
    // Checked without advancing time: the voice has to go within DestroyComponent, not on a later
    // update.
    EXPECT_EQ(FAudioEngine::Get().GetMixer().GetNumVoices(), 0);
}

// Adds nothing to its base; it gives the tests of the byte queue a group of their own.
class ProceduralWaveTest : public FAudioWorldTest
{
};

TEST_F(ProceduralWaveTest, PlaysWhatWasQueuedThenSilence)
{
    USoundWaveProcedural* Wave = NewObject<USoundWaveProcedural>(World, "Stream");
    Wave->SetSampleRate(48000);
    Wave->NumChannels = 1;
    // Little-endian PCM16: 1000, -2000, 3000.
    const uint8 Bytes[] = {0xE8, 0x03, 0x30, 0xF8, 0xB8, 0x0B};
    Wave->QueueAudio(Bytes, sizeof(Bytes));
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), 6);

    UAudioComponent* Component = FAudioStatics::SpawnSound2D(World, Wave, 1.0f, 1.0f, 0.0f, nullptr, false, false);
    ASSERT_NE(Component, nullptr);
    float Out[5 * 2];
    FAudioEngine::Get().GetMixer().Render(Out, 5);
    // Three queued samples, then two frames for which the queue has nothing and silence is filled
    // in.
    const float Expected[] = {1000, -2000, 3000, 0, 0};
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        EXPECT_FLOAT_EQ(Out[Frame * 2], Expected[Frame] / 32768.0f) << Frame;
        EXPECT_FLOAT_EQ(Out[Frame * 2 + 1], Expected[Frame] / 32768.0f) << Frame;
    }
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), 0);
    // An empty queue does not end the sound, since more audio may be queued later.
    EXPECT_TRUE(Component->IsPlaying());

    // Queued later, it plays once the silence already taken has gone out.
    Wave->QueueAudio(Bytes, 2);
    // Two bytes are one mono sample, and a second of playback is ample to take it from the queue.
    Advance(1.0);
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), 0);
    EXPECT_TRUE(Component->IsPlaying());
}

TEST_F(ProceduralWaveTest, ResetDropsTheQueueAndOddBytesWait)
{
    USoundWaveProcedural* Wave = NewObject<USoundWaveProcedural>(World, "Stream");
    const uint8 Bytes[] = {1, 2, 3, 4, 5};
    Wave->QueueAudio(Bytes, sizeof(Bytes));
    // The reset drops all five bytes, including the odd one that does not complete a sample.
    Wave->ResetAudio();
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), 0);

    // Without a rate and channels there is nothing to play yet.
    EXPECT_EQ(FAudioStatics::SpawnSound2D(World, Wave)->IsPlaying(), false);

    Wave->SetSampleRate(48000);
    Wave->NumChannels = 2;
    // Five bytes are one stereo frame and a half sample: the frame plays, the stray byte waits.
    Wave->QueueAudio(Bytes, sizeof(Bytes));
    FAudioStatics::SpawnSound2D(World, Wave, 1.0f, 1.0f, 0.0f, nullptr, false, false);
    float Out[2 * 2];
    FAudioEngine::Get().GetMixer().Render(Out, 2);
    // The low byte comes first: 1, 2 is 0x0201 on the left and 3, 4 is 0x0403 on the right.
    EXPECT_FLOAT_EQ(Out[0], 0x0201 / 32768.0f);
    EXPECT_FLOAT_EQ(Out[1], 0x0403 / 32768.0f);
    EXPECT_FLOAT_EQ(Out[2], 0.0f);
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), 1);
}
} // namespace
