/*
 * Evaluates the linked node, or outputs the reference pose when nothing is linked.
 */
#include "Animation/AnimNodeBase.h"

void FPoseLink::Evaluate(FPoseContext& Output)
{
    if (LinkedNode) LinkedNode->Evaluate_AnyThread(Output);
    else Output.ResetToRefPose();
}
