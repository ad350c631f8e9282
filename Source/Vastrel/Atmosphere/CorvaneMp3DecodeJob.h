// FCorvaneMp3DecodeJob: one MP3 file decoded on a thread of its own for the music player, so that the game thread
// never waits for a decode. The game thread starts it, asks IsDone once a frame and then takes the result.
// Dropping the job cancels it: the decoder stops at its next frame and the thread is joined, so a track change or
// a shutdown never waits for a whole decode.
#pragma once

#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Core/String.h"
#include "Core/Templates.h"

#include <atomic>
#include <stop_token>
#include <thread>

class FCorvaneMp3DecodeJob
{
public:
    // What decodes the file on the worker: DecodeMp3File, unless a test holds the decode back. It must return
    // soon once Stop is requested.
    using FDecodeFunction = TFunction<bool(const FString& Path, FCorvaneDecodedMp3& Out, FString& OutError, std::stop_token Stop)>;
    static bool DecodeFile(const FString& Path, FCorvaneDecodedMp3& Out, FString& OutError, std::stop_token Stop);

    FCorvaneMp3DecodeJob(const FString& InPath, FDecodeFunction Decode);
    FCorvaneMp3DecodeJob(const FCorvaneMp3DecodeJob&) = delete;
    FCorvaneMp3DecodeJob& operator=(const FCorvaneMp3DecodeJob&) = delete;

    const FString& GetPath() const { return Path; }
    bool IsDone() const { return bDone.load(std::memory_order_acquire); }

    // Only once IsDone: whether the file decoded, its PCM (moved out) and otherwise the user text.
    bool Succeeded() const { return bSucceeded; }
    FCorvaneDecodedMp3 TakeDecoded() { return MoveTemp(Decoded); }
    const FString& GetError() const { return Error; }

private:
    FString Path;
    FCorvaneDecodedMp3 Decoded;
    FString Error;
    bool bSucceeded = false;
    std::atomic<bool> bDone{false};
    // Last, so that it starts after the members it writes and stops (requested and joined) before they go.
    std::jthread Worker;
};
