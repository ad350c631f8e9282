/*
 * Turns a stream's 16-bit frames into floats at the mixer's rate. MixInto moves a fractional read
 * point between the frames Current and Next, and PullFrame supplies new ones from a block that it
 * refills from the stream. The length is unknown until a read comes back short; from then on the
 * voice finishes when CurrentIndex reaches it.
 */
#include "AudioMixerVoice.h"

#include "Audio/SoundStream.h"

#include <algorithm>

FAudioMixerVoice::FAudioMixerVoice(FAudioVoiceId InId, TSharedPtr<ISoundStream> InStream,
                                   const FAudioVoiceSettings& Settings, TFunction<void()> InOnFinished)
    : Id(InId), Stream(MoveTemp(InStream)), OnFinished(MoveTemp(InOnFinished)), bPaused(Settings.bPaused),
      StartSeconds(Settings.StartSeconds)
{
    checkf(Stream && Stream->GetSampleRate() > 0 && (Stream->GetNumChannels() == 1 || Stream->GetNumChannels() == 2),
           "a mixer voice needs a mono or stereo stream with a positive sample rate");
    SetVolume(Settings.Volume);
    // Source frames per output frame: a stream at half the mixer's rate gives 0.5, so each source
    // frame spans two output frames.
    Step = static_cast<double>(Stream->GetSampleRate()) / FAudioMixer::SampleRate;
}

double FAudioMixerVoice::GetPosition() const
{
    // The read point can step past the last frame, so it is held to the length once that is known.
    // A looping stream has no known length, and its position keeps growing over the passes.
    double Frames = static_cast<double>(CurrentIndex) + Fraction;
    if (TotalFrames >= 0)
        Frames = std::min(Frames, static_cast<double>(TotalFrames));
    return StartSeconds + Frames / Stream->GetSampleRate();
}

bool FAudioMixerVoice::PullFrame(float OutFrame[2])
{
    if (BlockCursor == BlockCount)
    {
        BlockCursor = 0;
        BlockCount = TotalFrames < 0 ? Stream->Read(Block, BlockFrames) : 0;
        FramesPulled += BlockCount;
        // A short read means the end: 700 frames arrive as 512 and 188, which sets the length to
        // 700. Streams must therefore fill every request until they run out.
        if (BlockCount < BlockFrames && TotalFrames < 0)
            TotalFrames = FramesPulled;
        if (BlockCount == 0)
        {
            OutFrame[0] = OutFrame[1] = 0.0f;
            return false;
        }
    }
    const int32 Channels = Stream->GetNumChannels();
    const int16* Frame = Block + BlockCursor * Channels;
    OutFrame[0] = Frame[0] / 32768.0f;
    // For mono, Channels - 1 is 0 and both sides get the same sample.
    OutFrame[1] = Frame[Channels - 1] / 32768.0f;
    ++BlockCursor;
    return true;
}

// Runs at the first unpaused mix, so the constructor reads no samples. An empty stream gets length
// 0 here and finishes before it adds anything.
void FAudioMixerVoice::Prime()
{
    bPrimed = true;
    PullFrame(Current);
    PullFrame(Next);
}

bool FAudioMixerVoice::MixInto(float* OutSamples, int32 NumFrames)
{
    if (bPaused || bFinished)
        return false;
    if (!bPrimed)
        Prime();
    for (int32 Frame = 0; Frame < NumFrames; ++Frame)
    {
        if (TotalFrames >= 0 && CurrentIndex >= TotalFrames)
        {
            bFinished = true;
            return true;
        }
        const float Blend = static_cast<float>(Fraction);
        OutSamples[Frame * 2] += (Current[0] + (Next[0] - Current[0]) * Blend) * Volume;
        OutSamples[Frame * 2 + 1] += (Current[1] + (Next[1] - Current[1]) * Blend) * Volume;
        Fraction += Step;
        // A step above 1 may pass several source frames: with 1.5, Fraction goes from 0 to 1.5 and
        // pulls one frame, then from 0.5 to 2.0 and pulls two.
        while (Fraction >= 1.0)
        {
            Fraction -= 1.0;
            Current[0] = Next[0];
            Current[1] = Next[1];
            ++CurrentIndex;
            PullFrame(Next);
        }
    }
    // A stream that ends exactly on this call's last frame finishes now, not one render later.
    if (TotalFrames >= 0 && CurrentIndex >= TotalFrames)
    {
        bFinished = true;
        return true;
    }
    return false;
}
