/*
 * Runs one decode on a worker thread and publishes the outcome through a release store on bDone.
 */
#include "Atmosphere/CorvaneMp3DecodeJob.h"

bool FCorvaneMp3DecodeJob::DecodeFile(const FString& Path, FCorvaneDecodedMp3& Out, FString& OutError, std::stop_token Stop)
{
    return DecodeMp3File(Path, Out.Pcm, Out.SampleRate, Out.NumChannels, Out.DurationSeconds, OutError, Stop);
}

FCorvaneMp3DecodeJob::FCorvaneMp3DecodeJob(const FString& InPath, FDecodeFunction Decode) : Path(InPath)
{
    Worker = std::jthread([this, Decode = MoveTemp(Decode)](std::stop_token Stop) {
        bSucceeded = Decode(Path, Decoded, Error, Stop);
        // Stored last, so a reader that sees true in IsDone also sees the finished result.
        bDone.store(true, std::memory_order_release);
    });
}

