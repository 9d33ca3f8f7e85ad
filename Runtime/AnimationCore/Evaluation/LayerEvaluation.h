#pragma once
// One controller evaluation in two steps: the controller step runs every state machine once and resets
// consumed triggers; the clip step samples each layer's clips into blend slots, blends them, and stacks
// the layers by weight (override or additive) into the avatar output's generic values, root motion and
// human pose, then writes curve-driven parameters back and moves the feet pivot. Every record is created
// beforehand (ControllerRecords.h, AvatarRecords.h); nothing here allocates, and one animator's records
// are touched by one thread at a time while the constants are shared read-only.
#include <cstdint>

namespace kinemo
{
struct AnimationSet;
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerBindings;
struct ControllerConstant;
struct ControllerMemory;
struct Human;
struct HumanPose;
struct HumanPoseMask;
struct MotionOutput;
struct ValueArray;
struct ValueArrayMask;

void EvaluateStateMachines(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                           ControllerMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller,
                           const AnimationSet& set);
void EvaluateLayers(const ControllerBindings& bindings, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, AnimationSetMemory& setMemory);
// The slot count; writtenInPlace tells that the layer's values are the output values themselves.
uint32_t EvaluateLayer(const ControllerBindings& bindings, const AvatarInput& input, uint32_t layer,
                       ControllerMemory& controllerMemory, AvatarWorkspace& workspace, ValueArray* outputValues,
                       AnimationSetMemory& setMemory, bool& writtenInPlace);

// The faster foot hands the pivot to the other one: 0.5 when both are still, towards 1 (the right foot)
// as the left one speeds up.
float FeetPivotWeight(float leftSpeed, float rightSpeed);
// Layer weight: 1 for layer 0, else its weight times its motion set's automatic weight.
float LayerWeight(const ControllerConstant& controller, const ControllerMemory& memory, uint32_t layer);

// slotValues[0] is swapped for outputValues during the blend and restored.
bool BlendSlotValues(const ValueArray& defaults, const ValueArrayMask& layerMask, ValueArray** slotValues,
                     const float* weights, uint32_t count, ValueArray& layerValues, ValueArray* snapshotValues,
                     ValueArrayMask* snapshotMask, ValueArray* outputValues, bool additive);
void BlendSlotMotions(MotionOutput* const* slotMotions, const float* weights, uint32_t count, MotionOutput& layerMotion,
                      MotionOutput* snapshot, bool rootMotion, bool human, const HumanPoseMask& mask);
void BlendSlotHumanPoses(HumanPose* const* slotPoses, const float* weights, uint32_t count, HumanPose& layerPose,
                         HumanPose* snapshot);
void MixLayerMotion(const MotionOutput& layerMotion, uint32_t layer, float weight, bool additive, bool rootMotion,
                    bool human, const HumanPoseMask& mask, MotionOutput& output);
void MixLayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& mask, uint32_t layer,
                       float weight, bool additive, HumanPose& working, HumanPose& root);
} // namespace kinemo
