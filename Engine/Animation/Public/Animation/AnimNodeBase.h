// The node graph an anim instance's proxy builds: nodes, the links between them and the contexts each pass hands
// down. Four passes, each from the root: Initialize (on setup and when a branch is reset), CacheBones (after the
// skeleton changed), Update (once a frame, with the frame's time and the branch's blend weight) and Evaluate
// (writes the branch's pose).
#pragma once

#include "Animation/CompactPose.h"
#include "Object/ScriptStruct.h"

struct FAnimInstanceProxy;

// Below this weight a branch counts as not playing: it is neither updated nor evaluated.
inline constexpr float ZERO_ANIMWEIGHT_THRESH = 0.00001f;

struct FAnimationBaseContext
{
    explicit FAnimationBaseContext(FAnimInstanceProxy* InProxy) : Proxy(InProxy) {}
    FAnimInstanceProxy* GetAnimInstanceProxy() const { return Proxy; }

protected:
    FAnimInstanceProxy* Proxy = nullptr;
};

struct FAnimationInitializeContext : FAnimationBaseContext
{
    using FAnimationBaseContext::FAnimationBaseContext;
};

struct FAnimationCacheBonesContext : FAnimationBaseContext
{
    using FAnimationBaseContext::FAnimationBaseContext;
};

struct FAnimationUpdateContext : FAnimationBaseContext
{
    FAnimationUpdateContext(FAnimInstanceProxy* InProxy, float InDeltaTime, float InBlendWeight = 1.0f)
        : FAnimationBaseContext(InProxy), DeltaTime(InDeltaTime), BlendWeight(InBlendWeight) {}

    float GetDeltaTime() const { return DeltaTime; }
    // The product of the blend weights from the root down to here.
    float GetFinalBlendWeight() const { return BlendWeight; }
    // The context for a child that receives Weight of this branch.
    FAnimationUpdateContext FractionalWeight(float Weight) const { return FAnimationUpdateContext(Proxy, DeltaTime, BlendWeight * Weight); }

private:
    float DeltaTime = 0.0f;
    float BlendWeight = 1.0f;
};

struct FPoseContext : FAnimationBaseContext
{
    FPoseContext(FAnimInstanceProxy* InProxy, FCompactPose& InPose) : FAnimationBaseContext(InProxy), Pose(InPose) {}
    void ResetToRefPose() { Pose.ResetToRefPose(); }

    FCompactPose& Pose;
};

struct FAnimNode_Base
{
    VASTREL_STRUCT(FAnimNode_Base)

public:
    virtual ~FAnimNode_Base() = default;

    // --- passes (a node forwards each pass to the links it uses)
    virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) {}
    virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) {}
    virtual void Update_AnyThread(const FAnimationUpdateContext& Context) {}
    // Output arrives holding the skeleton's reference pose; a node writes the bones it drives. The base leaves it.
    virtual void Evaluate_AnyThread(FPoseContext& Output) {}
};

// A link to the node that feeds this one; an empty link leaves the reference pose.
struct FPoseLink
{
    VASTREL_STRUCT(FPoseLink)

public:
    // --- linking
    void SetLinkNode(FAnimNode_Base* Node) { LinkedNode = Node; }
    FAnimNode_Base* GetLinkNode() const { return LinkedNode; }

    // --- passes
    void Initialize(const FAnimationInitializeContext& Context) { if (LinkedNode) LinkedNode->Initialize_AnyThread(Context); }
    void CacheBones(const FAnimationCacheBonesContext& Context) { if (LinkedNode) LinkedNode->CacheBones_AnyThread(Context); }
    void Update(const FAnimationUpdateContext& Context) { if (LinkedNode) LinkedNode->Update_AnyThread(Context); }
    void Evaluate(FPoseContext& Output) { if (LinkedNode) LinkedNode->Evaluate_AnyThread(Output); }

private:
    FAnimNode_Base* LinkedNode = nullptr;
};
