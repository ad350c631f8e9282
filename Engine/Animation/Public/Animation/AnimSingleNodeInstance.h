// UAnimSingleNodeInstance: plays one sequence directly, the component's single-node mode. A non-looping clip that
// reaches its end holds its last frame, stops playing and reports the end (OnSequenceEnded).
#pragma once

#include "Animation/AnimInstance.h"

class UAnimSequence;
struct FAnimNode_SequencePlayer;

class UAnimSingleNodeInstance : public UAnimInstance
{
    VASTREL_CLASS(UAnimSingleNodeInstance, UAnimInstance)

public:
    UAnimSingleNodeInstance() = default;

    // --- sequence
    // A new sequence starts at 0 with the given looping and rate; playing is left as it was. Setting the playing
    // sequence again only updates looping and rate.
    void SetAnimationAsset(UAnimSequence* NewAsset, bool bIsLooping = true, float InPlayRate = 1.0f);
    UAnimSequence* GetAnimationAsset() const;
    float GetLength() const;

    // --- playback
    void SetPlaying(bool bIsPlaying);
    bool IsPlaying() const;
    void SetLooping(bool bIsLooping);
    bool IsLooping() const;
    void SetPlayRate(float InPlayRate);
    float GetPlayRate() const;
    // Clamped to the clip; takes effect at the next pose refresh.
    void SetPosition(float InPosition);
    float GetPosition() const;

    // --- lifecycle overrides
    FAnimInstanceProxy* CreateAnimInstanceProxy() override;

private:
    // The player of the proxy; misuse before the instance is initialised.
    FAnimNode_SequencePlayer& GetPlayer() const;
};
