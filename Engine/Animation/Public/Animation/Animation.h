// The animation module for other modules: skeletons, skeletal meshes, sequences, anim instances and their
// nodes, the skeletal mesh component and the GLB loaders.
#pragma once

#include "Animation/AnimInstance.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNode_Root.h"
#include "Animation/AnimNode_SequencePlayer.h"
#include "Animation/AnimNode_TwoWayBlend.h"
#include "Animation/AnimSequence.h"
#include "Animation/AnimSequenceLoader.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Animation/SkeletalMeshLoader.h"
