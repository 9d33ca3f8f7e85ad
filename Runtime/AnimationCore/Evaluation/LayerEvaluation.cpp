/*
 * Evaluates a controller in two passes that must run in order. The first advances the state
 * machines and leaves their states and blend factors in the workspace; the second samples the
 * clips those states name into shared slots, blends the slots into one layer result, and mixes the
 * layers by rising index into the animator's output. While a layer is in transition its result is
 * also saved in the controller memory, and an interrupting transition fades from that snapshot.
 * Values no layer wrote receive their defaults at the end. For a human avatar the second pass
 * finally corrects the root motion by the feet pivot and predicts the new avatar transform.
 */
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"

#include <cmath>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateClipEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Values/ValueArrayBlend.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace kinemo
{
namespace
{
const LayerConstant& LayerOf(const ControllerConstant& controller, uint32_t layer)
{
    return *controller.m_LayerArray[layer].Get();
}

// Tests the "no machine" marker and the range, so callers may index the machine arrays after a
// true answer. A layer that fails has weight 0 and is left out of the mix.
bool HasMachine(const ControllerConstant& controller, const LayerConstant& layer)
{
    return layer.m_StateMachineIndex != kNoStateMachine && layer.m_StateMachineIndex < controller.m_StateMachineCount;
}

// Stores stop minus start per clip, so a clip running from 0.5 to 2.5 has length 2, and an entry
// without a clip has 0. It runs before the machines, which are handed this array.
void RefreshClipLengths(const AnimationSet& set, ControllerWorkspace& workspace)
{
    for (uint32_t c = 0; c < workspace.m_ClipLengthCount && c < set.m_ClipCount; ++c)
    {
        const ClipMuscleConstant* constant = set.m_Clips[c].m_Constant;
        workspace.m_ClipLengths[c] = constant ? constant->m_StopTime - constant->m_StartTime : 0.0f;
    }
}
} // namespace

// The weight runs from the left foot (0) to the right foot (1) and leans towards the slower one.
// At left speed 0 and right speed 1.5 it is 0.25 / 2 = 0.125, close to the left foot. With both
// feet at rest it is 0.25 / 0.5 = 0.5; the added constants keep that case from dividing by zero.
float FeetPivotWeight(float leftSpeed, float rightSpeed)
{
    return std::fmin(std::fmax((leftSpeed + 0.25f) / (leftSpeed + rightSpeed + 0.5f), 0.0f), 1.0f);
}

float LayerWeight(const ControllerConstant& controller, const ControllerMemory& memory, uint32_t layer)
{
    if (layer == 0)
        return 1.0f;
    const LayerConstant& constant = LayerOf(controller, layer);
    if (!HasMachine(controller, constant))
        return 0.0f;
    const StateMachineMemory& machine = *memory.m_StateMachineMemory[constant.m_StateMachineIndex].Get();
    const uint32_t m = constant.m_StateMachineMotionSetIndex;
    const float automatic = m < machine.m_MotionSetCount ? machine.m_MotionSetAutoWeightArray[m] : 0.0f;
    return memory.m_LayerWeights[layer] * automatic;
}

// Runs the state machines once for this evaluation. Without a controller or a controller workspace
// it returns at once and leaves the workspace as it was, the feet IK flag included.
void EvaluateStateMachines(const AvatarConstant&, const AvatarInput& input, AvatarOutput&, ControllerMemory& memory,
                           AvatarWorkspace& workspace, const ControllerConstant* controller, const AnimationSet& set)
{
    if (!controller || !workspace.m_ControllerWorkspace)
        return;
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    workspace.m_IKOnFeet = false;
    // The bytes are shared by the machines and collect what this pass consumes, so marks from the
    // last pass must go first or they would reset triggers set since then.
    for (uint32_t t = 0; t < cw.m_ConsumedTriggerCount; ++t)
        cw.m_ConsumedTriggers[t] = 0;
    RefreshClipLengths(set, cw);
    ValueArray* parameters = memory.m_Values.Get();

    for (uint32_t s = 0; s < controller->m_StateMachineCount && s < cw.m_StateMachineCount; ++s)
    {
        StateMachineWorkspace& machineWorkspace = *cw.m_StateMachineWorkspace[s];
        StateMachineInput machineInput;
        // The machine's own goto record is the fallback. The animator's record replaces it when
        // the input has such records and a layer plays this machine's motion set 0; layers on
        // other motion sets do not redirect the machine.
        machineInput.m_GotoStateInfo = &machineWorkspace.m_OwnGotoStateInfo;
        for (uint32_t l = 0; l < controller->m_LayerCount; ++l)
        {
            const LayerConstant& layer = LayerOf(*controller, l);
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t m = layer.m_StateMachineMotionSetIndex;
            // The index is used to write into the shared timing weights, so a motion set beyond
            // the array is skipped.
            if (m >= cw.m_MotionSetTimingWeightCount)
                continue;
            // Motion set 0 drives the timing at full weight. A synced layer joins in with its
            // stored weight if it is marked as affecting timing: a weight of 0.3 counts as 0.3
            // with the mark and as 0 without it.
            if (m == 0)
            {
                cw.m_MotionSetTimingWeights[0] = 1.0f;
                if (input.m_GotoStateInfos)
                    machineInput.m_GotoStateInfo = &input.m_GotoStateInfos[l];
            }
            else
                cw.m_MotionSetTimingWeights[m] = layer.m_SyncedLayerAffectsTiming ? memory.m_LayerWeights[l] : 0.0f;
        }
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = parameters;
        machineInput.m_MotionSetTimingWeights = cw.m_MotionSetTimingWeights;

        machineWorkspace.m_Values = controller->m_Values.Get();
        machineWorkspace.m_ConsumedTriggers = cw.m_ConsumedTriggers;
        machineWorkspace.m_ClipLengths.lengths = cw.m_ClipLengths;
        machineWorkspace.m_ClipLengths.count = cw.m_ClipLengthCount;
        StateMachineOutput& output = *cw.m_StateMachineOutput[s];
        EvaluateStateMachine(*controller->m_StateMachineArray[s].Get(), machineInput, output,
                             *memory.m_StateMachineMemory[s].Get(), machineWorkspace);
        // One state asking for feet IK is enough, in any machine and on either side of a
        // transition, so the flag is gathered with "or" after being cleared above.
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || output.m_Current.m_IKOnFeet || output.m_Next.m_IKOnFeet;
    }

    // The parameters are reset here after the last machine, so this function does not take a
    // trigger away from a later machine because an earlier one used it. The byte index is also the
    // bool value index, and both counts limit the loop.
    for (uint32_t t = 0; parameters && t < cw.m_ConsumedTriggerCount && t < parameters->m_BoolCount; ++t)
        if (cw.m_ConsumedTriggers[t])
            parameters->m_BoolValues[t] = false;
}

// Reduces the filled slots to one value array. The return value tells where the result is: true
// means it already stands in outputValues and layerValues was not written, false means it is in
// layerValues. When outputValues is given, the caller has placed slot 0's data there instead of in
// slotValues[0].
bool BlendSlotValues(const ValueArray& defaults, const ValueArrayMask& layerMask, ValueArray** slotValues,
                     const float* weights, uint32_t count, ValueArray& layerValues, ValueArray* snapshotValues,
                     ValueArrayMask* snapshotMask, ValueArray* outputValues, bool additive)
{
    bool inPlace = false;
    if (count >= 1)
    {
        // A single slot at full weight needs no blend. With an output array the data is already in
        // its final place, so even the copy is saved; otherwise the masked values go to the layer
        // array.
        if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f)
        {
            if (outputValues)
                inPlace = true;
            else
                CopyValueArrayMasked(*slotValues[0], layerValues, layerMask);
        }
        else
        {
            // Slot 0 stands in for the output only for the length of this blend.
            ValueArray* firstSlot = slotValues[0];
            if (outputValues)
                slotValues[0] = outputValues;
            BlendValueArrays(additive ? nullptr : &defaults, layerValues, slotValues, weights, count, layerMask);
            // The slot array owns its first entry. Left pointing at the output, it would make
            // DestroyBlendInputs free the animator's values and lose the slot's own array.
            slotValues[0] = firstSlot;
        }
    }
    else
        CopyValueArrayMasked(defaults, layerValues, layerMask);
    // The snapshot is taken from wherever the result ended up, and the mask goes with it, so that
    // an interrupted transition can later tell which values the snapshot covers.
    if (snapshotValues && snapshotMask)
    {
        CopyValueArrayMasked(inPlace ? *outputValues : layerValues, *snapshotValues, layerMask);
        CopyValueArrayMask(*snapshotMask, layerMask);
    }
    return inPlace;
}

// The motion counterpart of BlendSlotValues, without an in-place case: the result goes to
// layerMotion, and from there to the snapshot when one is passed. Within 1e-6 of weight 1 a single
// slot is copied instead of blended.
void BlendSlotMotions(MotionOutput* const* slotMotions, const float* weights, uint32_t count, MotionOutput& layerMotion,
                      MotionOutput* snapshot, bool rootMotion, bool human, const HumanPoseMask& mask)
{
    if (count >= 1)
    {
        if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f)
            CopyMotionOutput(layerMotion, *slotMotions[0], rootMotion, human, mask);
        else
            BlendMotionOutputs(layerMotion, slotMotions, weights, static_cast<int>(count), rootMotion, human, mask);
    }
    if (snapshot)
        CopyMotionOutput(*snapshot, layerMotion, rootMotion, human, mask);
}

void BlendSlotHumanPoses(HumanPose* const* slotPoses, const float* weights, uint32_t count, HumanPose& layerPose,
                         HumanPose* snapshot)
{
    if (count >= 1)
    {
        if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f)
            CopyHumanPose(layerPose, *slotPoses[0], false);
        else
            BlendHumanPoses(layerPose, slotPoses, weights, static_cast<int>(count));
    }
    if (snapshot)
        CopyHumanPose(*snapshot, layerPose, false);
}

// Layer 0 replaces the whole output and ignores weight, mask and blending mode, so it has to come
// first. For later layers the test is written as "not greater than 0" so that a NaN weight is
// skipped along with zero and negative ones.
void MixLayerMotion(const MotionOutput& layerMotion, uint32_t layer, float weight, bool additive, bool rootMotion,
                    bool human, const HumanPoseMask& mask, MotionOutput& output)
{
    if (layer == 0)
    {
        output = layerMotion;
        return;
    }
    if (!(weight > 0))
        return;
    if (additive)
        AddMotionOutputLayer(output, layerMotion, weight, rootMotion, human, mask);
    else
        BlendMotionOutputLayer(output, layerMotion, weight, rootMotion, human, mask);
}

// Mixes one layer into two poses: the working pose takes the layer whatever its root bit says, the
// root pose takes it only if the mask contains the root. Layer 0 starts both poses, regardless of
// that bit.
void MixLayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& layerMask, uint32_t layer,
                       float weight, bool additive, HumanPose& working, HumanPose& root)
{
    HumanPoseMask mask = layerMask;
    // A hand stays in the mask only if the human has it, so the pose functions are not asked to
    // mix a missing hand. This changes a local copy, not the layer's own mask.
    mask.Set(kMaskLeftHandBit, mask.Test(kMaskLeftHandBit) && human.m_HasLeftHand);
    mask.Set(kMaskRightHandBit, mask.Test(kMaskRightHandBit) && human.m_HasRightHand);
    if (layer == 0)
    {
        CopyHumanPoseMasked(root, layerPose, mask);
        CopyHumanPoseMasked(working, layerPose, mask);
        return;
    }
    if (!(weight > 0))
        return;
    const bool intoRoot = mask.Test(kMaskRootBit);
    if (additive)
    {
        AddHumanPoseLayer(working, layerPose, weight, mask);
        if (intoRoot)
            AddHumanPoseLayer(root, layerPose, weight, mask);
    }
    else
    {
        BlendHumanPoseLayer(working, layerPose, weight, mask);
        if (intoRoot)
            BlendHumanPoseLayer(root, layerPose, weight, mask);
    }
}

namespace
{
// The shortest angle of a rotation, in [0, pi], whichever sign the quaternion has.
float ShortestAngle(const float4& q)
{
    float vector = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Taking the absolute value of w makes q and -q agree: a vector length of 0.7071 with w at
    // 0.7071 or -0.7071 gives pi / 2 both times. With atan2 a quaternion slightly off unit length
    // needs no clamping, as it would with acos.
    return 2.0f * std::atan2(vector, std::fabs(q.w));
}

// x applied to a point: t + q (s * point).
float4 ApplyXform(const xform& x, const float4& point)
{
    float4 scaled(x.s.x * point.x, x.s.y * point.y, x.s.z * point.z, 0);
    float4 r = ops::Add4(x.t, ops::QuatRotate(x.q, scaled));
    // The w lane is cleared because the addition also sums the fourth lanes, and callers go on
    // using the result in whole-vector arithmetic.
    r.w = 0;
    return r;
}

// Raises the feet speeds to those of one slot. Taking the maximum over slots and layers means that
// clip weights play no part and the order does not matter. The time step must not be 0, which
// EvaluateLayer checks.
void AccumulateFeetSpeeds(const MotionOutput& motion, const HumanPose& pose, float deltaTime, float4& speeds)
{
    const xform* previous[2] = {&motion.m_PrevLeftFootX, &motion.m_PrevRightFootX};
    // The four lanes are addressed as an array, so foot 0 writes x and y and foot 1 writes z and
    // w, each pair being speed and angular speed.
    float* lanes = &speeds.x;
    for (int foot = 0; foot < 2; ++foot)
    {
        const xform& goal = pose.m_GoalArray[foot].m_X;
        // The goal is carried through the root motion before it is compared, so a planted foot
        // counts as still: previous z 0.3, goal z now 0.2 and a root step of 0.1 give 0.3 again,
        // speed 0. A difference of 0.05 in 0.02 seconds gives 2.5.
        float4 position = ApplyXform(motion.m_DX, goal.t);
        float dx = position.x - previous[foot]->t.x, dy = position.y - previous[foot]->t.y,
              dz = position.z - previous[foot]->t.z;
        float speed = std::sqrt(dx * dx + dy * dy + dz * dz) / deltaTime;
        float4 rotation = quatMul(motion.m_DX.q, goal.q);
        float angular = ShortestAngle(quatMul(quatConj(previous[foot]->q), rotation)) / deltaTime;
        lanes[2 * foot] = std::fmax(lanes[2 * foot], speed);
        lanes[2 * foot + 1] = std::fmax(lanes[2 * foot + 1], angular);
    }
}
} // namespace

// Samples and blends one layer and returns the number of slots used. The results stay in the
// shared layer records until the next call overwrites them; values may be in outputValues instead,
// as writtenInPlace tells. The controller, avatar and controller workspace must exist, which
// EvaluateLayers checks before calling, and the state machines must have run.
uint32_t EvaluateLayer(const ControllerBindings& bindings, const AvatarInput& input, uint32_t layer,
                       ControllerMemory& controllerMemory, AvatarWorkspace& workspace, ValueArray* outputValues,
                       AnimationSetMemory& setMemory, bool& writtenInPlace)
{
    writtenInPlace = false;
    const ControllerConstant& controller = *bindings.m_Controller;
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const LayerConstant& constant = LayerOf(controller, layer);
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    BlendInputs& slots = *cw.m_BlendInputs;
    // Cleared before the first early return, so a layer that samples nothing leaves a mask that
    // selects nothing and does not pass on the previous layer's.
    SetValueArrayMask(*cw.m_LayerClipMask, 0);
    if (!HasMachine(controller, constant))
        return 0;
    const bool human = AvatarIsHuman(avatar);
    const bool rootNode = AvatarHasRootMotionNode(avatar);
    // Having a root-motion node is a property of the avatar, while animating it is a property of
    // the layer. The first decides whether motion records exist, the second whether this layer's
    // node motion is blended.
    const bool rootMotion = rootNode && bindings.m_RootMotionLayerMask && bindings.m_RootMotionLayerMask[layer];
    const bool additive = constant.m_LayerBlendingMode == kLayerBlendingAdditive;
    const uint32_t machineIndex = constant.m_StateMachineIndex;
    const uint32_t m = constant.m_StateMachineMotionSetIndex;
    const StateMachineMemory& machine = *controllerMemory.m_StateMachineMemory[machineIndex].Get();
    const StateMachineOutput& output = *cw.m_StateMachineOutput[machineIndex];
    BlendingState& snapshot = controllerMemory.m_InteruptedTransitionsBlendingStateArray[layer];
    if (m >= output.m_MotionSetCount)
        return 0;
    const float blend = output.m_BlendFactor;
    const bool currentHas = output.m_Current.m_MotionSets[m].m_Count != 0;
    const bool nextHas = output.m_Next.m_MotionSets[m].m_Count != 0;

    uint32_t count = 0;
    // After an interruption the saved result takes the place of the current state in slot 0, and
    // the next state's clips follow behind it. At a blend factor of 0.25 the snapshot weighs 0.75
    // and the next state 0.25.
    if (machine.m_InInterruptedTransition && slots.m_Count > 0)
    {
        slots.m_Weights[0] = 1 - blend;
        // The snapshot goes where a sampled slot 0 would go, which for the base layer is the
        // output itself. Mind the argument order: value copies take the source first, while mask,
        // motion and pose copies take the destination first.
        CopyValueArray(*snapshot.m_DynamicValuesBlending, outputValues ? *outputValues : *slots.m_Values[0]);
        CopyValueArrayMask(*cw.m_LayerClipMask, *snapshot.m_DynamicValuesBlendingMask);
        if ((human || rootNode) && !snapshot.m_MotionBlending.IsNull())
            CopyMotionOutput(*slots.m_Motions[0], *snapshot.m_MotionBlending, rootNode, human, constant.m_BodyMask);
        if (human && !snapshot.m_HumanPoseBlending.IsNull())
            CopyHumanPose(*slots.m_HumanPoses[0], *snapshot.m_HumanPoseBlending, false);
        count = 1;
    }
    else
        EvaluateStateClips(bindings, input, layer, additive, output.m_Current, m, count, workspace, outputValues,
                           setMemory, slots.m_Weights, nextHas ? 1 - blend : 1.0f);
    // The running count lets the next state fill the slots after those already used. Its share is
    // the blend factor if there is something to fade from; if the current state has no clips in
    // this motion set, it gets the full 1 instead of fading in from nothing. The current state is
    // treated the same way when the next one is empty.
    EvaluateStateClips(bindings, input, layer, additive, output.m_Next, m, count, workspace, outputValues, setMemory,
                       slots.m_Weights, currentHas || machine.m_InInterruptedTransition ? blend : 1.0f);

    // Snapshots are refreshed during a transition only; otherwise null is passed below and the
    // blend functions leave them alone.
    const bool inTransition = machine.m_InTransition;
    writtenInPlace =
        BlendSlotValues(*bindings.m_DynamicValuesDefault, *cw.m_LayerClipMask, slots.m_Values, slots.m_Weights, count,
                        *cw.m_LayerValues, inTransition ? snapshot.m_DynamicValuesBlending.Get() : nullptr,
                        inTransition ? snapshot.m_DynamicValuesBlendingMask.Get() : nullptr, outputValues, additive);
    if ((human || rootNode) && !cw.m_LayerMotion.IsNull())
        BlendSlotMotions(slots.m_Motions, slots.m_Weights, count, *cw.m_LayerMotion,
                         inTransition ? snapshot.m_MotionBlending.Get() : nullptr, rootMotion, human,
                         constant.m_BodyMask);
    if (human && !cw.m_LayerHumanPose.IsNull())
    {
        BlendSlotHumanPoses(slots.m_HumanPoses, slots.m_Weights, count, *cw.m_LayerHumanPose,
                            inTransition ? snapshot.m_HumanPoseBlending.Get() : nullptr);
        // A zero time step would divide by zero in the speeds, so they then stay at 0 and the
        // pivot weight comes out as 0.5.
        if (input.m_DeltaTime != 0)
            for (uint32_t k = 0; k < count; ++k)
                AccumulateFeetSpeeds(*slots.m_Motions[k], *slots.m_HumanPoses[k], input.m_DeltaTime,
                                     workspace.m_FeetSpeeds);
    }
    return count;
}

// Produces the animator's values, motion and human poses from the state machines' results. It also
// works without a controller: the layer loop is skipped and the values become the defaults.
void EvaluateLayers(const ControllerBindings& bindings, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, AnimationSetMemory& setMemory)
{
    ControllerWorkspace* cw = workspace.m_ControllerWorkspace;
    if (!output.m_Values || !bindings.m_Avatar || !bindings.m_DynamicValuesDefault)
        return; // the animator binds these before its first evaluation
    ValueArray& values = *output.m_Values;
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const bool human = AvatarIsHuman(avatar);
    const bool rootNode = AvatarHasRootMotionNode(avatar);
    if (cw)
    {
        // Starts with every value marked as untouched. Layers take marks away as they write, and
        // what is still marked after the loop is filled with defaults.
        SetValueArrayMask(*cw->m_UntouchedMask, 1);
        cw->m_ClipRecordCount = 0;
    }
    if ((human || rootNode) && output.m_MotionOutput)
        InitMotionOutput(*output.m_MotionOutput);
    if (human)
        workspace.m_FeetSpeeds = float4(0, 0, 0, 0);

    const ControllerConstant* controller = bindings.m_Controller;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    const AnimationSet* set = bindings.m_AnimationSet;
    if (controller && controllerMemory && cw && set)
    {
        for (uint32_t i = 0; i < controller->m_LayerCount; ++i)
        {
            const LayerConstant& layer = LayerOf(*controller, i);
            if (!HasMachine(*controller, layer))
                continue;
            const float w = LayerWeight(*controller, *controllerMemory, i);
            const bool additive = layer.m_LayerBlendingMode == kLayerBlendingAdditive;
            bool inPlace = false;
            // Only layer 0 is offered the output array, so only it can finish in place. Later
            // layers must go through the layer array, or they would overwrite what lies below
            // them.
            const uint32_t n = EvaluateLayer(bindings, input, i, *controllerMemory, workspace,
                                             i == 0 ? &values : nullptr, setMemory, inPlace);
            // Applied after EvaluateLayer has saved its snapshot, so the snapshot keeps the full
            // clip mask. The index test covers a set that has masks for fewer layers than the
            // controller.
            if (i < set->m_LayerCount && set->m_LayerMasks && set->m_LayerMasks[i])
                AndValueArrayMask(*cw->m_LayerClipMask, *set->m_LayerMasks[i]);
            if (inPlace)
            {
                // The base layer's values are in the output already, so bookkeeping is all that
                // remains: a clip mask of 1, 1, 0 leaves 0, 0, 1 untouched. A value sampled in
                // place but removed by the layer mask counts as untouched too, and the default
                // fill overwrites it.
                CopyValueArrayMask(*cw->m_UntouchedMask, *cw->m_LayerClipMask);
                InvertValueArrayMask(*cw->m_UntouchedMask);
            }
            else
                BlendValueArrayLayer(*bindings.m_DynamicValuesDefault, *cw->m_LayerValues, *cw->m_LayerClipMask, w,
                                     additive ? 1 : 0, values, *cw->m_UntouchedMask);
            if ((human || rootNode) && output.m_MotionOutput && !cw->m_LayerMotion.IsNull())
            {
                if (i == 0 && n == 0)
                    InitMotionOutput(*output.m_MotionOutput);
                else
                {
                    // The same test as in EvaluateLayer; both have to agree on whether this
                    // layer's node motion counts.
                    const bool rootMotion =
                        rootNode && bindings.m_RootMotionLayerMask && bindings.m_RootMotionLayerMask[i];
                    MixLayerMotion(*cw->m_LayerMotion, i, w, additive, rootMotion, human, layer.m_BodyMask,
                                   *output.m_MotionOutput);
                }
            }
            if (human && output.m_HumanPose && output.m_HumanPoseBase && !cw->m_LayerHumanPose.IsNull())
            {
                // Unlike the motion output, the two poses are not reset before the loop, so a base
                // layer without clips has to clear them or the last evaluation's pose would
                // remain.
                if (i == 0 && n == 0)
                {
                    ClearHumanPose(*output.m_HumanPose);
                    ClearHumanPose(*output.m_HumanPoseBase);
                }
                else
                    MixLayerHumanPose(*avatar.m_Human, *cw->m_LayerHumanPose, layer.m_BodyMask, i, w, additive,
                                      *output.m_HumanPose, *output.m_HumanPoseBase);
            }
        }
    }
    if (cw)
        CopyValueArrayMasked(*bindings.m_DynamicValuesDefault, values, *cw->m_UntouchedMask);
    else
        CopyValueArray(*bindings.m_DynamicValuesDefault, values);
    // Placed after the default fill, so that the mapped copy between generic values and controller
    // parameters works on a complete array.
    if (controller && controllerMemory && !controller->m_Values.IsNull() && !controllerMemory->m_Values.IsNull() &&
        set && set->m_ControllerValueMap)
        CopyValueArrayByDestinationMap(*bindings.m_DynamicValuesConstant, values, *controller->m_Values,
                                       *controllerMemory->m_Values, set->m_ControllerValueMap);

    if (!human || !output.m_MotionOutput || !output.m_HumanPose)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    // On the first evaluation there is no stored pivot to hold on to. Later, the difference
    // between the stored pivot and the same point on this motion's previous feet is added to the
    // root motion, so that the pivot does not drift where clips change.
    if (!memory.m_FirstEval)
    {
        // This has to be the weight the stored pivot was made with, so it is read before the new
        // one replaces it below. With weight 0.5 and feet at x -0.1 and 0.1 the point is 0; a
        // stored pivot at 0.02 moves the root by 0.02 at full activity. At activity 0 the
        // translation stays unchanged.
        const float w = memory.m_PivotWeight;
        float4 p = ops::Add4(motion.m_PrevLeftFootX.t,
                             ops::Scale4(ops::Sub4(motion.m_PrevRightFootX.t, motion.m_PrevLeftFootX.t), w));
        float4 d = ops::Scale4(ops::Sub4(memory.m_Pivot, p), input.m_FeetPivotActive);
        // The height is left out, so the pivot corrects the root on the ground plane only.
        d.y = 0;
        d.w = 0;
        motion.m_DX.t = ApplyXform(motion.m_DX, d);
    }
    memory.m_PivotWeight = FeetPivotWeight(workspace.m_FeetSpeeds.x, workspace.m_FeetSpeeds.z);
    const float4& left = output.m_HumanPose->m_GoalArray[kLeftFootGoal].m_X.t;
    const float4& right = output.m_HumanPose->m_GoalArray[kRightFootGoal].m_X.t;
    // Taken from the final working pose with the new weight, and kept for the next evaluation's
    // correction.
    memory.m_Pivot = ops::Add4(left, ops::Scale4(ops::Sub4(right, left), memory.m_PivotWeight));
    // Works on a copy, as the scale belongs to the prediction and the motion output stays
    // unscaled: a step of 0.5 at human scale 0.9 becomes 0.45. The stored avatar transform is read
    // here, not advanced.
    xform delta = motion.m_DX;
    delta.t = ops::Scale4(delta.t, avatar.m_Human->m_Scale);
    workspace.m_PredictedAvatarX = xformMul(memory.m_AvatarX, delta);
}
} // namespace kinemo
