/*
 * Checks how one clip's sampled curves become the values of a blend slot: additive and loop
 * offsets, gravity weight, missing clips and integer remapping. Tests on the rig edit the constant
 * or set entry of clip 1 and step with layer 1 at weight 0 or without a state machine, so the
 * result comes from layer 0 alone. The others call the helper functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/StateClipEvaluation.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Tests/Runtime/AnimationCore/Evaluation/GenericRig.h"

using namespace kinemo;

namespace
{
// Layer 1 silenced, so generic float 0 shows what layer 0's one slot made of clip 1 (value 10).
GenericRig& Silence(GenericRig& rig)
{
    rig.controllerMemory->m_LayerWeights[1] = 0;
    return rig;
}
} // namespace

TEST(KinemoStateClips, AdditiveSlotsAreTheValuesMinusTheFirstValues)
{
    GenericRig rig;
    Silence(rig);
    rig.controller->m_LayerArray[0].Get()->m_LayerBlendingMode = kLayerBlendingAdditive;
    rig.clips[0]->constant->m_ValueArrayDelta[0].m_Start = 4;
    rig.Evaluate(0.1f);
    // The clip's 10 minus its first value 4. The default -1 is not added in, or this would be 5.
    EXPECT_FLOAT_EQ(6.0f, rig.Value(0));
}

TEST(KinemoStateClips, ALoopBlendPullsTheEndOntoTheStartByNormalizedTime)
{
    GenericRig rig;
    Silence(rig);
    ClipMuscleConstant& clip = *rig.clips[0]->constant;
    clip.m_LoopTime = clip.m_LoopBlend = true;
    clip.m_ValueArrayDelta[0].m_Start = 4;
    clip.m_ValueArrayDelta[0].m_Stop = 8;
    // A zero step samples time 0, where the loop offset is still zero.
    rig.Evaluate(0);
    EXPECT_FLOAT_EQ(10.0f, rig.Value(0));
    rig.Evaluate(0.5f);
    // Halfway through the clip, half the gap between start and stop is applied: 10 + 0.5 * (4 - 8)
    // = 8.
    EXPECT_FLOAT_EQ(10.0f + 0.5f * (4 - 8), rig.Value(0));
}

TEST(KinemoStateClips, GravityWeightComesFromItsCurveOrFromTheBakedHeight)
{
    GenericRig rig(RigOptions{true, false});
    rig.controller->m_LayerArray[1].Get()->m_StateMachineIndex = kNoStateMachine; // slot 0 stays layer 0's
    // The reference stays good across the steps below, each of which rewrites this slot.
    const MotionOutput& slot = *rig.controllerWorkspace->m_BlendInputs->m_Motions[0];
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(0.0f, slot.m_GravityWeight);
    rig.clips[0]->constant->m_LoopBlendPositionY = true;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(1.0f, slot.m_GravityWeight);
    rig.set->m_GravityWeightIndex = 3;
    rig.Evaluate(0.1f); // float 3 is not bound by the clip: still the baked-height rule
    EXPECT_FLOAT_EQ(1.0f, slot.m_GravityWeight);
    // Binds float 3 to the clip's curve 0, which holds 10. The curve now wins over the
    // baked-height rule, and its value is passed on without being limited to 1.
    rig.set->m_Clips[0].m_FloatIndex[3] = 0;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(10.0f, slot.m_GravityWeight);
}

TEST(KinemoStateClips, AnEntryWithoutClipTakesNoSlot)
{
    GenericRig rig;
    Silence(rig);
    // Only the set's entry is cleared; the fixture in rig.clips still owns the constant.
    rig.set->m_Clips[0].m_Constant = nullptr;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(-1.0f, rig.Value(0));
    ASSERT_EQ(1u, rig.controllerWorkspace->m_ClipRecordCount); // layer 1's clip only
    EXPECT_EQ(1u, rig.controllerWorkspace->m_ClipRecords[0].m_Layer);
}

TEST(KinemoStateClips, TheTargetIndexIsClampedToTheSixTargets)
{
    const int32_t cases[][2] = {{-1, 0}, {0, 0}, {3, 3}, {5, 5}, {7, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], ClipTargetIndex(c[0])) << c[0];
}

TEST(KinemoStateClips, AnIntCurveIndexesItsRemapTableClamped)
{
    memory::ChainedAllocator chain(4096);
    ValueArrayConstant* constant = CreateValueArrayConstant(kIntValue, 1, chain);
    ValueArray* defaults = CreateValueArray(*constant, chain);
    defaults->m_IntValues[0] = -99;
    ValueArray* target = CreateValueArray(*constant, chain);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, chain);
    int16_t index[1] = {0};
    const int32_t remap[3] = {7, 8, 9};
    AnimationSetClip clip;
    clip.m_IntIndex = index;
    clip.m_IntRemap = remap;
    clip.m_IntRemapCount = 3;
    // Fractions are cut off, so 1.7 picks entry 1. Values below the table, and NaN, pick the first
    // entry; values beyond it, infinity included, pick the last.
    const float cases[][2] = {{std::numeric_limits<float>::quiet_NaN(), 7}, {-2, 7}, {1.7f, 8}, {2, 9}, {10, 9},
                              {std::numeric_limits<float>::infinity(), 9}};
    for (const auto& c : cases)
    {
        BindClipValues(*defaults, clip, &c[0], 4, *target, *mask);
        EXPECT_EQ(static_cast<int32_t>(c[1]), target->m_IntValues[0]) << c[0];
        EXPECT_EQ(1, mask->m_IntValues[0]);
    }
    // Target and mask still hold 9 and 1 from the last case, so this also shows that both are
    // overwritten.
    clip.m_IntRemapCount = 0; // no table: the default, unbound
    BindClipValues(*defaults, clip, &cases[0][0], 4, *target, *mask);
    EXPECT_EQ(-99, target->m_IntValues[0]);
    EXPECT_EQ(0, mask->m_IntValues[0]);
}
