#pragma once
// Sampling the clips of one state's clip list (one layer's motion set) into the blend slots of the
// controller workspace: generic values through each clip's bindings, root motion, a human pose for a
// humanoid, the additive reference and the loop pose, the gravity weight; each sampled clip is recorded
// for animation events. Allocates nothing.
#include <cstdint>

namespace kinemo
{
struct AnimationSetClip;
struct AnimationSetMemory;
struct AvatarInput;
struct AvatarWorkspace;
struct ClipMuscleConstant;
struct ControllerBindings;
struct MotionOutput;
struct MotionSetOutput;
struct StateOutput;
struct ValueArray;
struct ValueArrayMask;

// `slot` advances by one per sampled clip; `outputValues` (layer 0 only) stands in for slot 0's values.
void EvaluateStateClips(const ControllerBindings& bindings, const AvatarInput& input, uint32_t layer, bool additive,
                        const StateOutput& role, uint32_t motionSet, uint32_t& slot, AvatarWorkspace& workspace,
                        ValueArray* outputValues, AnimationSetMemory& setMemory, float* slotWeights, float stateWeight);
// The avatar input's target index as a clip reads it: 0 (motion) to 5 (right hand).
int32_t ClipTargetIndex(int32_t targetIndex);
// curves: the sampled clip in clip curve order. Bound values take their curves, the others the defaults;
// the mask flags exactly the bound ones.
void BindClipValues(const ValueArray& defaults, const AnimationSetClip& clip, const float* curves,
                    int32_t integerRemapStride, ValueArray& target, ValueArrayMask& clipMask);
void GetClipStartStopValues(const ClipMuscleConstant& constant, const AnimationSetClip& clip,
                            const ValueArrayMask& clipMask, ValueArray& start, ValueArray& stop);
// A generic avatar's root-motion node re-expressed relative to the motion transforms.
void EvaluateRootMotionBone(const ControllerBindings& bindings, const MotionOutput& motion, ValueArray& slotValues,
                            ValueArray& startValues, ValueArray& stopValues, AvatarWorkspace& workspace);
} // namespace kinemo
