/*
 * Turns a state's weighted clip list into filled blend slots, one clip at a time.
 * EvaluateStateClips drives the other functions: it samples a clip's curves into a shared buffer,
 * spreads them over the avatar's values through the clip's index tables, then derives motion,
 * gravity weight, additive difference and loop correction for that slot. The mask written by
 * BindClipValues steers the later steps, which are all handed it to tell curve-driven values from
 * defaults. Curve buffer, clip mask, start and stop values and scratch poses hold a single clip,
 * so one clip must be finished before the next is sampled.
 */
#include "Runtime/AnimationCore/Evaluation/StateClipEvaluation.h"

#include <cmath>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/HumanClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Values/ValueArrayBlend.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace kinemo
{
namespace
{
// A clip without an index table for a value type reads as all unbound, so the binding loops need
// no null check of their own.
int16_t IndexOf(const int16_t* indexes, uint32_t i)
{
    return indexes ? indexes[i] : static_cast<int16_t>(-1);
}

// An int curve's sampled value picks a remap entry; NaN, negative and too large values are clamped in.
bool RemapInt(const AnimationSetClip& clip, float sampled, int32_t stride, int32_t& out)
{
    // out stays untouched on failure; BindClipValues relies on this to keep the default it has
    // already put there.
    if (!clip.m_IntRemap || clip.m_IntRemapCount == 0)
        return false;
    // The stride is in bytes and the table in 32-bit words; a stride below 4 counts as one word
    // per entry. The entry count rounds up, which still keeps the last entry's first word inside
    // the table: 7 words at stride 8 give 4 entries, the last at word 6.
    const uint32_t wordsPerEntry = stride >= 4 ? static_cast<uint32_t>(stride) / 4 : 1;
    const uint32_t entries = (clip.m_IntRemapCount + wordsPerEntry - 1) / wordsPerEntry;
    uint32_t entry = 0;
    // A NaN fails this comparison and stays at entry 0. The upper bound is tested as a float
    // before the cast, because casting a float too large for uint32_t is undefined. With stride 8
    // and 6 words (3 entries), 1.7 picks entry 1 at word 2, and 9.0 picks entry 2 at word 4.
    if (sampled > 0)
        entry = sampled >= static_cast<float>(entries - 1) ? entries - 1 : static_cast<uint32_t>(sampled);
    out = clip.m_IntRemap[entry * wordsPerEntry];
    return true;
}
} // namespace

int32_t ClipTargetIndex(int32_t targetIndex)
{
    return targetIndex < 0 ? 0 : (targetIndex > 5 ? 5 : targetIndex);
}

// Each index names the first of a value's consecutive curves: a position at x = 7 reads curves 7,
// 8 and 9. Every target value and mask flag is rewritten, so nothing is left over from the clip
// bound before. The loops run to the target's counts, so defaults, mask and any index table
// present must be at least that long.
void BindClipValues(const ValueArray& defaults, const AnimationSetClip& clip, const float* f, int32_t stride,
                    ValueArray& target, ValueArrayMask& mask)
{
    for (uint32_t i = 0; i < target.m_PositionCount; ++i)
    {
        int16_t x = IndexOf(clip.m_PositionIndex, i);
        mask.m_PositionValues[i] = x >= 0;
        target.m_PositionValues[i] = x >= 0 ? float4(f[x], f[x + 1], f[x + 2], 0) : defaults.m_PositionValues[i];
    }
    for (uint32_t i = 0; i < target.m_QuaternionCount; ++i)
    {
        int16_t x = IndexOf(clip.m_QuaternionIndex, i);
        mask.m_QuaternionValues[i] = x >= 0;
        target.m_QuaternionValues[i] =
            x >= 0 ? float4(f[x], f[x + 1], f[x + 2], f[x + 3]) : defaults.m_QuaternionValues[i];
    }
    for (uint32_t i = 0; i < target.m_ScaleCount; ++i)
    {
        int16_t x = IndexOf(clip.m_ScaleIndex, i);
        mask.m_ScaleValues[i] = x >= 0;
        target.m_ScaleValues[i] = x >= 0 ? float4(f[x], f[x + 1], f[x + 2], 1) : defaults.m_ScaleValues[i];
    }
    for (uint32_t i = 0; i < target.m_FloatCount; ++i)
    {
        int16_t x = IndexOf(clip.m_FloatIndex, i);
        mask.m_FloatValues[i] = x >= 0;
        target.m_FloatValues[i] = x >= 0 ? f[x] : defaults.m_FloatValues[i];
    }
    for (uint32_t i = 0; i < target.m_IntCount; ++i)
    {
        int16_t x = IndexOf(clip.m_IntIndex, i);
        int32_t value = defaults.m_IntValues[i];
        // An int counts as bound only if the remap succeeded too. A clip with an int curve but no
        // remap table yields the default and a cleared flag.
        bool bound = x >= 0 && RemapInt(clip, f[x], stride, value);
        mask.m_IntValues[i] = bound;
        target.m_IntValues[i] = value;
    }
}

// The deltas lie in the same curve order as the sampled values, so the same index tables apply.
// The mask must come from BindClipValues for this same clip: a set flag is what guarantees that
// the table exists and the index is not negative, and neither is tested again here.
void GetClipStartStopValues(const ClipMuscleConstant& constant, const AnimationSetClip& clip,
                            const ValueArrayMask& mask, ValueArray& start, ValueArray& stop)
{
    const ValueDelta* d = constant.m_ValueArrayDelta.Get();
    if (!d)
        return;
    for (uint32_t i = 0; i < start.m_PositionCount; ++i)
        if (mask.m_PositionValues[i])
        {
            int16_t x = clip.m_PositionIndex[i];
            start.m_PositionValues[i] = float4(d[x].m_Start, d[x + 1].m_Start, d[x + 2].m_Start, 0);
            stop.m_PositionValues[i] = float4(d[x].m_Stop, d[x + 1].m_Stop, d[x + 2].m_Stop, 0);
        }
    for (uint32_t i = 0; i < start.m_QuaternionCount; ++i)
        if (mask.m_QuaternionValues[i])
        {
            int16_t x = clip.m_QuaternionIndex[i];
            start.m_QuaternionValues[i] = float4(d[x].m_Start, d[x + 1].m_Start, d[x + 2].m_Start, d[x + 3].m_Start);
            stop.m_QuaternionValues[i] = float4(d[x].m_Stop, d[x + 1].m_Stop, d[x + 2].m_Stop, d[x + 3].m_Stop);
        }
    for (uint32_t i = 0; i < start.m_ScaleCount; ++i)
        if (mask.m_ScaleValues[i])
        {
            int16_t x = clip.m_ScaleIndex[i];
            start.m_ScaleValues[i] = float4(d[x].m_Start, d[x + 1].m_Start, d[x + 2].m_Start, 1);
            stop.m_ScaleValues[i] = float4(d[x].m_Stop, d[x + 1].m_Stop, d[x + 2].m_Stop, 1);
        }
    for (uint32_t i = 0; i < start.m_FloatCount; ++i)
        if (mask.m_FloatValues[i])
        {
            int16_t x = clip.m_FloatIndex[i];
            start.m_FloatValues[i] = d[x].m_Start;
            stop.m_FloatValues[i] = d[x].m_Stop;
        }
}

namespace
{
// Each avatar node owns three consecutive map entries, the value indexes of its position, rotation
// and scale: node 4 uses entries 12, 13 and 14. An entry may itself be negative, which callers
// check separately.
const int32_t* NodeMapOf(const ControllerBindings& bindings, int32_t avatarNode)
{
    return bindings.m_SkeletonTQSMap && avatarNode >= 0 ? bindings.m_SkeletonTQSMap + 3 * avatarNode : nullptr;
}

// Moves motion out of the chain's last node: its local transform is rewritten so that, with
// motionX placed at the chain's root, the node ends up where it was with a default root. With
// translations only, a node directly below the root at (0, 1, 2.5) and a motion of (0, 0, 2) leave
// (0, 1, 0.5) in the values.
void RebaseRootMotionNodeValues(const ControllerBindings& bindings, const xform& motionX, ValueArray& values,
                                AvatarWorkspace& workspace)
{
    const AvatarConstant& avatar = *bindings.m_Avatar;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton;
    const SkeletonPose* defaults = avatar.m_AvatarSkeletonPose.Get();
    const int32_t* toAvatar = avatar.m_RootMotionSkeletonIndexArray.Get();
    SkeletonPose& local = *workspace.m_RootMotionSkeletonPoseLocal;
    SkeletonPose& global = *workspace.m_RootMotionSkeletonPoseGlobal;
    // The last chain entry is the root-motion node and entry 0 stands for the root. An empty chain
    // gives -1 and a lone root gives 0; neither has a node to rebase.
    const int32_t n = static_cast<int32_t>(chain.m_Count) - 1;
    if (n < 1 || !toAvatar)
        return;
    for (int32_t i = 1; i <= n; ++i)
    {
        int32_t node = toAvatar[i];
        const int32_t* map = NodeMapOf(bindings, node);
        // The default pose comes first and mapped values overwrite it part by part, so a node with
        // only a rotation curve slot still gets its position and scale from the avatar.
        xform x =
            defaults && node >= 0 && static_cast<uint32_t>(node) < defaults->m_Count ? defaults->m_X[node] : xform();
        if (map && map[0] >= 0 && static_cast<uint32_t>(map[0]) < values.m_PositionCount)
            x.t = values.m_PositionValues[map[0]];
        if (map && map[1] >= 0 && static_cast<uint32_t>(map[1]) < values.m_QuaternionCount)
            x.q = values.m_QuaternionValues[map[1]];
        if (map && map[2] >= 0 && static_cast<uint32_t>(map[2]) < values.m_ScaleCount)
            x.s = values.m_ScaleValues[map[2]];
        local.m_X[i] = x;
    }
    local.m_X[0] = xform();
    SkeletonPoseComputeGlobal(chain, local, global);
    // Copied by value because the second global pass below overwrites the same workspace pose.
    const xform nodeGlobal = global.m_X[n];
    local.m_X[0] = motionX;
    SkeletonPoseComputeGlobal(chain, local, global);
    const int32_t parent = chain.m_Node[n].m_ParentId;
    local.m_X[n] = parent >= 0 ? xformInvMul(global.m_X[parent], nodeGlobal) : nodeGlobal;
    local.m_X[0] = xform();
    // Only the last local transform was changed, so the nodes between get back what was read from
    // them. Parts without a value index have nowhere to go and are left out.
    for (int32_t i = 1; i <= n; ++i)
    {
        const int32_t* map = NodeMapOf(bindings, toAvatar[i]);
        if (!map)
            continue;
        if (map[0] >= 0 && static_cast<uint32_t>(map[0]) < values.m_PositionCount)
            values.m_PositionValues[map[0]] = local.m_X[i].t;
        if (map[1] >= 0 && static_cast<uint32_t>(map[1]) < values.m_QuaternionCount)
            values.m_QuaternionValues[map[1]] = local.m_X[i].q;
        if (map[2] >= 0 && static_cast<uint32_t>(map[2]) < values.m_ScaleCount)
            values.m_ScaleValues[map[2]] = local.m_X[i].s;
    }
}
} // namespace

void EvaluateRootMotionBone(const ControllerBindings& bindings, const MotionOutput& motion, ValueArray& slotValues,
                            ValueArray& startValues, ValueArray& stopValues, AvatarWorkspace& workspace)
{
    const AvatarConstant& avatar = *bindings.m_Avatar;
    if (avatar.m_RootMotionSkeleton.IsNull() || !workspace.m_RootMotionSkeletonPoseLocal)
        return;
    // Each array is rebased by the motion at its own moment: start, stop, and current time. That
    // puts all three in the same terms, which the later loop correction needs when it applies the
    // start and stop difference to the slot's values.
    RebaseRootMotionNodeValues(bindings, motion.m_MotionStartX, startValues, workspace);
    RebaseRootMotionNodeValues(bindings, motion.m_MotionStopX, stopValues, workspace);
    RebaseRootMotionNodeValues(bindings, motion.m_MotionX, slotValues, workspace);
}

void EvaluateStateClips(const ControllerBindings& bindings, const AvatarInput& input, uint32_t layer, bool additive,
                        const StateOutput& role, uint32_t motionSet, uint32_t& slot, AvatarWorkspace& workspace,
                        ValueArray* outputValues, AnimationSetMemory& setMemory, float* slotWeights, float stateWeight)
{
    const MotionSetOutput& list = role.m_MotionSets[motionSet];
    const AnimationSet& set = *bindings.m_AnimationSet;
    const AvatarConstant& avatar = *bindings.m_Avatar;
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    BlendInputs& slots = *controller.m_BlendInputs;
    const bool human = AvatarIsHuman(avatar);
    const bool motionWanted = human || AvatarHasRootMotionNode(avatar);
    const float* curves = setMemory.m_ClipOutput ? setMemory.m_ClipOutput->m_Values : nullptr;

    // Clips beyond the last slot are dropped. Clips skipped below do not advance slot, so filled
    // slots stay contiguous and slotWeights lines up with them.
    for (uint32_t k = 0; k < list.m_Count && slot < slots.m_Count; ++k)
    {
        const uint32_t clipPosition = list.m_ClipIndices[k];
        if (clipPosition >= set.m_ClipCount || clipPosition >= setMemory.m_ClipCount)
            continue;
        const AnimationSetClip& entry = set.m_Clips[clipPosition];
        const ClipMuscleConstant* constant = entry.m_Constant;
        ClipMemory* clipMemory = setMemory.m_ClipMemory[clipPosition];
        if (!constant || constant->m_Clip.IsNull() || !clipMemory || !curves)
            continue;
        const ClipMuscleConstant& c = *constant;
        const uint32_t s = slot;

        ClipMuscleInput clipInput;
        clipInput.m_Time = role.m_Time;
        clipInput.m_PreviousTime = role.m_PreviousTime;
        clipInput.m_Reverse = list.m_Reverse[k] != 0;
        clipInput.m_Mirror = list.m_Mirror[k] != 0;
        clipInput.m_CycleOffset = list.m_CycleOffsets[k];
        MotionOutput* motion = motionWanted ? slots.m_Motions[s] : nullptr;
        if (motion)
        {
            // For a humanoid this is only the first half; the second takes the sampled curves and
            // therefore has to wait until after SampleClip.
            if (human)
                EvaluateClipPreviousRootAndFeet(c, clipInput, *motion, *clipMemory);
            else
                EvaluateClipRootMotion(c, clipInput, *motion, *clipMemory);
        }

        // The test is on the slot, not on k: a call that starts at slot 2 also begins with k == 0
        // and must not write over slot 0's values.
        ValueArray& target = outputValues && s == 0 ? *outputValues : *slots.m_Values[s];
        const float cycleOffset = c.m_CycleOffset + list.m_CycleOffsets[k];
        float u = 0;
        const float t = ComputeClipTime(role.m_Time, c.m_StartTime, c.m_StopTime, cycleOffset, c.m_LoopTime,
                                        clipInput.m_Reverse, &u, nullptr);
        ClipInput sampleInput;
        sampleInput.m_Time = t;
        ClipOutput& buffer = *setMemory.m_ClipOutput;
        SampleClip(*c.m_Clip, sampleInput, *clipMemory, buffer);
        BindClipValues(*bindings.m_DynamicValuesDefault, entry, curves, set.m_IntegerRemapStride, target,
                       *controller.m_ClipMask);
        // The clip mask is overwritten by the next clip, so its flags are gathered here for the
        // layer. This function only adds flags and never clears the layer mask.
        OrValueArrayMask(*controller.m_LayerClipMask, *controller.m_ClipMask);
        const bool loopBlend = c.m_LoopTime && c.m_LoopBlend;
        // The start values serve both as the additive reference and as one end of the loop
        // correction, hence the shared condition.
        if (additive || loopBlend)
            GetClipStartStopValues(c, entry, *controller.m_ClipMask, *controller.m_ClipStartValues,
                                   *controller.m_ClipStopValues);

        if (motion)
        {
            if (human)
            {
                clipInput.m_TargetIndex = ClipTargetIndex(input.m_TargetIndex);
                clipInput.m_TargetTime = input.m_TargetTime;
                HumanPose& pose = *slots.m_HumanPoses[s];
                EvaluateHumanClipRootMotion(c, clipInput, curves, *motion, pose, *clipMemory);
                if (additive && workspace.m_HumanPose && !c.m_ValueArrayDelta.IsNull())
                {
                    HumanPose& reference = *workspace.m_HumanPose;
                    HumanPoseFromClipStart(c, c.m_ValueArrayDelta.Get(), reference);
                    if (c.m_Mirror)
                        MirrorHumanPose(reference);
                    // The root motion is folded into the pose before the subtraction because the
                    // motion output is reset right after; in the other order the clip's movement
                    // would be lost from the additive pose.
                    pose.m_RootX = xformMul(motion->m_MotionX, pose.m_RootX);
                    SubtractHumanPose(pose, pose, reference);
                    for (HumanGoal& goal : pose.m_GoalArray)
                        goal.m_X = xform();
                    InitMotionOutput(*motion);
                }
                else if (additive)
                    InitMotionOutput(*motion);
            }
            else if (additive)
                InitMotionOutput(*motion);
            else
                EvaluateRootMotionBone(bindings, *motion, target, *controller.m_ClipStartValues,
                                       *controller.m_ClipStopValues, workspace);

            // Runs after the motion resets above, so the weight survives for additive clips too,
            // and before the subtraction below, so it reads the sampled value and not a
            // difference. If the clip has no curve for it, the clip's vertical loop-blend setting
            // decides between 1 and 0.
            const int32_t gravity = set.m_GravityWeightIndex;
            if (gravity < 0 || static_cast<uint32_t>(gravity) >= target.m_FloatCount ||
                !controller.m_ClipMask->m_FloatValues[gravity])
                motion->m_GravityWeight = c.m_LoopBlendPositionY ? 1.0f : 0.0f;
            else
                motion->m_GravityWeight = target.m_FloatValues[gravity];
        }

        if (additive)
            SubtractValueArray(*controller.m_ClipStartValues, target, *controller.m_ClipMask);
        // Must follow EvaluateRootMotionBone, which rewrites the start and stop values this reads,
        // and uses the u that ComputeClipTime returned for the current time.
        if (loopBlend)
            AddValueArrayDifference(*controller.m_ClipStartValues, *controller.m_ClipStopValues, target, u,
                                    *controller.m_ClipMask);

        // The clip's share within the state times the state's own share: 0.25 of a state at 0.4
        // gives 0.1. Nothing is normalized here.
        const float weight = list.m_Weights[k] * stateWeight;
        slotWeights[s] = weight;
        // A full record list loses only the record; the clip still keeps its slot and weight. The
        // count is shared and not reset here, so records from successive calls follow one another.
        if (controller.m_ClipRecordCount < controller.m_ClipRecordCapacity)
        {
            ClipEvaluationRecord& record = controller.m_ClipRecords[controller.m_ClipRecordCount++];
            record.m_ClipIndex = static_cast<uint32_t>(entry.m_ClipIndex);
            record.m_Layer = layer;
            record.m_Weight = weight;
            record.m_PreviousTime = ComputeClipTime(role.m_PreviousTime, c.m_StartTime, c.m_StopTime, cycleOffset,
                                                    c.m_LoopTime, clipInput.m_Reverse, nullptr, nullptr);
            record.m_Time = t;
            record.m_Reverse = clipInput.m_Reverse;
        }
        ++slot;
    }
}
} // namespace kinemo
