// GLB animation to UAnimSequence: one track per animated node, keys converted to engine axes and units.
#include "Animation/AnimSequenceLoader.h"

#include "AnimationLog.h"
#include "Animation/AnimSequence.h"
#include "GltfSkinReader.h"
#include "Object/ObjectGlobals.h"

#include <algorithm>
#include <cmath>

namespace
{
const tinygltf::Animation* ChooseAnimation(const tinygltf::Model& Model, FName Name)
{
    for (const tinygltf::Animation& Animation : Model.animations)
        if (!Animation.name.empty() && FName(FString(Animation.name)) == Name) return &Animation;
    // An unmatched name falls back to the first animation, so a null result means the model has
    // none.
    return Model.animations.empty() ? nullptr : &Model.animations[0];
}

// Cubic-spline samplers store (in-tangent, value, out-tangent) per key; only the values are kept.
template <typename T, typename FConvert>
void FillChannel(TAnimChannel<T>& Channel, const std::vector<double>& Times, const std::vector<double>& Values, int Components,
                 const std::string& Interpolation, FConvert Convert)
{
    const bool bCubic = Interpolation == "CUBICSPLINE";
    const size_t PerKey = bCubic ? 3 : 1;
    // Whole keys present in both arrays: 10 times with 27 doubles of linear 3-component values
    // give 9 keys, so the loop can't read past either end.
    const size_t Keys = std::min(Times.size(), Values.size() / (size_t(Components) * PerKey));
    // Emptied first, so a second channel for the same node and path replaces the first instead of
    // adding to it.
    Channel.Times.Reset();
    Channel.Values.Reset();
    Channel.Interpolation = Interpolation == "STEP" ? EAnimInterpolation::Step : EAnimInterpolation::Linear;
    // In a cubic sampler the value is the middle of three entries: key 2 of a rotation starts at
    // (2 * 3 + 1) * 4 = 28, where a linear one starts at 2 * 4 = 8.
    for (size_t Key = 0; Key < Keys; ++Key)
        Channel.AddKey(float(Times[Key]), Convert(&Values[(Key * PerKey + (bCubic ? 1 : 0)) * size_t(Components)]));
}

// False means the channel can't be used, and the caller then drops the whole sequence; a channel
// that is merely skipped returns true.
bool AddChannel(const tinygltf::Model& Model, const tinygltf::Animation& Animation, const tinygltf::AnimationChannel& Channel,
                UAnimSequence& Sequence, float& InOutLength, float& InOutFrameRate)
{
    if (Channel.target_path == "weights") return true; // morph weights are not bone motion
    if (Channel.target_node < 0 || size_t(Channel.target_node) >= Model.nodes.size()) return false;
    if (Channel.sampler < 0 || size_t(Channel.sampler) >= Animation.samplers.size()) return false;
    const tinygltf::AnimationSampler& Sampler = Animation.samplers[size_t(Channel.sampler)];
    const int Components = Channel.target_path == "rotation" ? 4 : 3;
    std::vector<double> Times, Values;
    if (!GltfSkin::ReadAccessor(Model, Sampler.input, 1, Times) || !GltfSkin::ReadAccessor(Model, Sampler.output, Components, Values)) return false;
    // Sampling searches the times for the key before a moment, which needs them in ascending
    // order; equal neighbours pass.
    if (!std::is_sorted(Times.begin(), Times.end())) return false;

    FBoneAnimationTrack& Track = Sequence.FindOrAddTrack(GltfSkin::BoneName(Model, Channel.target_node));
    if (Channel.target_path == "translation") FillChannel(Track.Translation, Times, Values, 3, Sampler.interpolation, GltfSkin::ToEngineLocation);
    else if (Channel.target_path == "rotation") FillChannel(Track.Rotation, Times, Values, 4, Sampler.interpolation, GltfSkin::ToEngineRotation);
    else if (Channel.target_path == "scale") FillChannel(Track.Scale, Times, Values, 3, Sampler.interpolation, GltfSkin::ToEngineScale);
    else return false;

    if (!Times.empty()) InOutLength = std::max(InOutLength, float(Times.back()));
    // 31 keys from 0 to 1 second give (31 - 1) / 1 = 30 frames per second, and the highest rate
    // among the channels wins. A single key, or keys all at one time, would divide by zero.
    if (Times.size() >= 2 && Times.back() > Times.front())
        InOutFrameRate = std::max(InOutFrameRate, float(std::round((Times.size() - 1) / (Times.back() - Times.front()))));
    return true;
}
} // namespace

UAnimSequence* FAnimSequenceLoader::LoadFromFile(const FString& FilePath, UObject* Outer, FName Name)
{
    TArray<uint8> Bytes;
    return GltfSkin::ReadFile(FilePath, Bytes) ? LoadFromMemory(Bytes, FilePath, Outer, Name) : nullptr;
}

UAnimSequence* FAnimSequenceLoader::LoadFromMemory(const TArray<uint8>& Bytes, const FString& SourceName, UObject* Outer, FName Name)
{
    tinygltf::Model Model;
    if (!GltfSkin::ParseGlb(Bytes, SourceName, Model)) return nullptr;
    const tinygltf::Animation* Animation = ChooseAnimation(Model, Name);
    if (!Animation)
    {
        VASTREL_LOG(LogAnimation, Warning, "%s has no animation", SourceName);
        return nullptr;
    }
    // Created after parsing and choosing have succeeded, so those failures leave no object behind.
    UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer, Name);
    float Length = 0.0f, FrameRate = 0.0f;
    for (const tinygltf::AnimationChannel& Channel : Animation->channels)
    {
        if (AddChannel(Model, *Animation, Channel, *Sequence, Length, FrameRate)) continue;
        VASTREL_LOG(LogAnimation, Warning, "%s: animation \"%s\" has a channel with a bad target, sampler or accessor", SourceName, Animation->name.c_str());
        // Channels read before the bad one have already filled the sequence, so it is marked for
        // collection rather than returned half done.
        Sequence->MarkAsGarbage();
        return nullptr;
    }
    Sequence->SetPlayLength(Length);
    // With no channel spanning any time, the sequence keeps the rate it was created with.
    if (FrameRate > 0.0f) Sequence->SetFrameRate(FrameRate);
    return Sequence;
}
