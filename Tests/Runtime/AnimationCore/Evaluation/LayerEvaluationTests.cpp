/*
 * Steps the two-layer rig and checks what the layers leave in the output values, the root motion
 * and the controller memory. A typical test changes weights, parameters or constants, calls
 * Evaluate and compares the result with the rig's clip values, such as 10 for clip 1 and 1100 for
 * clip 11. Changes to constants stay inside the test, as each one builds its own rig.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Tests/Runtime/AnimationCore/Evaluation/GenericRig.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

using namespace kinemo;

TEST(KinemoLayers, OneClipAtFullWeightWritesInPlaceAndUntouchedValuesTakeTheirDefaults)
{
    GenericRig rig;
    rig.controllerMemory->m_LayerWeights[1] = 0;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(10.0f, rig.Value(0)); // clip 1
    EXPECT_FLOAT_EQ(-2.0f, rig.Value(1)); // layer 1 at weight 0 changes nothing
    EXPECT_FLOAT_EQ(-3.0f, rig.Value(2));
    EXPECT_FLOAT_EQ(-4.0f, rig.Value(3));
    const ValueArrayMask& untouched = *rig.controllerWorkspace->m_UntouchedMask;
    EXPECT_EQ(0, untouched.m_FloatValues[0]);
    EXPECT_EQ(0, untouched.m_FloatValues[1]); // marked by layer 1's blend, at weight 0
    EXPECT_NE(0, untouched.m_FloatValues[2]);

    // Both layers leave a record, so a layer at weight 0 is still evaluated.
    ASSERT_EQ(2u, rig.controllerWorkspace->m_ClipRecordCount);
    const ClipEvaluationRecord& record = rig.controllerWorkspace->m_ClipRecords[0];
    EXPECT_EQ(0u, record.m_ClipIndex);
    EXPECT_EQ(0u, record.m_Layer);
    EXPECT_FLOAT_EQ(1.0f, record.m_Weight);
    EXPECT_NEAR(0.1f, record.m_Time, 1e-6f);
}

TEST(KinemoLayers, AnUpperLayerWeighsItsWeightTimesItsAutoWeight)
{
    GenericRig rig;
    rig.controllerMemory->m_LayerWeights[0] = 0.3f;
    rig.controllerMemory->m_LayerWeights[1] = 0.5f;
    rig.Machine().m_MotionSetAutoWeightArray[1] = 0.5f;
    // Layer 0 counts as 1 whatever weight is stored, here 0.3. Layer 1 gets 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(1.0f, LayerWeight(*rig.controller, *rig.controllerMemory, 0));
    EXPECT_FLOAT_EQ(0.25f, LayerWeight(*rig.controller, *rig.controllerMemory, 1));

    rig.Evaluate(0.1f); // the state's clip list sets the auto weight to 1
    // Layer 1 pulls float 1 from its default -2 towards 1100 by half: -2 + 551 = 549.
    EXPECT_FLOAT_EQ(-2.0f + 0.5f * (1100.0f + 2.0f), rig.Value(1));
    EXPECT_FLOAT_EQ(10.0f, rig.Value(0));
}

TEST(KinemoLayers, AnAdditiveLayerAtWeightZeroChangesNothing)
{
    GenericRig rig(RigOptions{true, false});
    rig.controller->m_LayerArray[1].Get()->m_LayerBlendingMode = kLayerBlendingAdditive;
    rig.controllerMemory->m_LayerWeights[1] = 0;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(-2.0f, rig.Value(1));
    ExpectXformNear(xform(), rig.output->m_MotionOutput->m_DX, 1e-6f);
}

TEST(KinemoLayers, ATriggerStaysSetUntilItsTransitionCompletes)
{
    GenericRig rig;
    rig.SetJump(true);
    // The step that starts the transition adds no progress. Each later one adds 0.1 / 0.5 = 0.2,
    // so five more are needed.
    rig.Evaluate(0.1f);
    ASSERT_TRUE(rig.Machine().m_InTransition);
    int steps = 0;
    // The bound of 20 ends the loop even if the transition never completes.
    while (rig.Machine().m_InTransition && steps < 20)
    {
        EXPECT_TRUE(rig.Jump());
        rig.Evaluate(0.1f);
        ++steps;
    }
    EXPECT_EQ(5, steps); // 0.5 of a one-second state at 0.1 s a step
    EXPECT_FALSE(rig.Jump());
    EXPECT_EQ(1u, rig.Machine().m_CurrentStateIndex);
}

TEST(KinemoLayers, TheRunStateBlendsItsTreeAndReturnsOnItsExitTime)
{
    GenericRig rig;
    rig.SetSpeed(1.5f); // clips 3 and 4 half each
    rig.SetJump(true);
    rig.Evaluate(0.1f);
    // Progress is 0.25 / 0.5 = 0.5, so idle's 10 and the tree's 35 meet at 22.5.
    rig.Evaluate(0.25f);
    EXPECT_NEAR(0.5f * 10.0f + 0.5f * (0.5f * 30 + 0.5f * 40), rig.Value(0), 1e-4f); // halfway
    for (int i = 0; i < 10 && rig.Machine().m_CurrentStateIndex != 1; ++i)
        rig.Evaluate(0.1f);
    ASSERT_EQ(1u, rig.Machine().m_CurrentStateIndex);
    EXPECT_NEAR(35.0f, rig.Value(0), 1e-4f);
    // The way back needs no trigger: the exit time of 0.9 falls well within these two seconds, and
    // with duration 0 the change takes no further steps.
    for (int i = 0; i < 20 && rig.Machine().m_CurrentStateIndex == 1; ++i)
        rig.Evaluate(0.1f);
    EXPECT_EQ(0u, rig.Machine().m_CurrentStateIndex);
}

// While an interrupting transition runs, a value only the interrupted blend animated fades from its
// snapshot towards its default, and the new snapshot holds the blend.
TEST(KinemoLayers, AnInterruptedSnapshotFadesToTheDefaults)
{
    GenericRig rig;
    rig.controllerMemory->m_LayerWeights[1] = 0;
    // The memory is written by hand to begin inside an interrupted transition, at progress 0.4 on
    // the way from idle to run.
    StateMachineMemory& machine = rig.Machine();
    machine.m_InTransition = true;
    machine.m_InInterruptedTransition = true;
    machine.m_TransitionId = 0;
    machine.m_NextStateIndex = 1;
    machine.m_TransitionDuration = 0.5f;
    machine.m_TransitionTime = 0.4f;
    BlendingState& snapshot = rig.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    // No clip animates float 2, so its value can come only from this snapshot, which the mask
    // marks as present, and the default -3. At progress 0.6 that gives 20 - 1.8 = 18.2.
    snapshot.m_DynamicValuesBlending->m_FloatValues[2] = 50;
    snapshot.m_DynamicValuesBlendingMask->m_FloatValues[2] = 1;
    rig.Evaluate(0.1f); // progress 0.4 + 0.1 / 0.5 = 0.6
    const float expected = 0.4f * 50 + 0.6f * -3.0f;
    EXPECT_NEAR(expected, rig.Value(2), 1e-4f);
    EXPECT_NEAR(expected, snapshot.m_DynamicValuesBlending->m_FloatValues[2], 1e-4f);
}

TEST(KinemoLayers, AControllerWithoutLayersLeavesDefaultsAndIdentityMotion)
{
    GenericRig rig(RigOptions{true, true});
    // A leftover offset, so that identity afterwards proves the motion is written even when no
    // layer runs.
    rig.output->m_MotionOutput->m_DX.t = float4(5, 0, 0, 0);
    rig.Evaluate(0.1f);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(-1.0f - static_cast<float>(i), rig.Value(i));
    ExpectXformNear(xform(), rig.output->m_MotionOutput->m_DX, 0);
}

TEST(KinemoLayers, CurveDrivenParametersTakeTheCurveValue)
{
    GenericRig rig;
    rig.set->m_ControllerValueMap[0] = 0; // the speed parameter follows generic float 0
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(10.0f, rig.controllerMemory->m_Values->m_FloatValues[0]);
}

TEST(KinemoFeetPivot, TheFasterFootHandsThePivotToTheOther)
{
    // Equal arguments share the pivot evenly, and swapping the arguments gives the complement:
    // 0.8333 becomes 0.1667.
    EXPECT_FLOAT_EQ(0.5f, FeetPivotWeight(0, 0));
    EXPECT_NEAR(0.8333333f, FeetPivotWeight(1, 0), 1e-6f);
    EXPECT_NEAR(1.0f - 0.8333333f, FeetPivotWeight(0, 1), 1e-6f);
}

TEST(KinemoEvaluation, AllocatesNothing)
{
    GenericRig rig(RigOptions{true, false});
    // The first step runs before the scope opens, so only the steps after it are counted.
    rig.Evaluate(0.1f);
    AllocationScope scope;
    for (int i = 0; i < 40; ++i)
    {
        rig.SetJump(i % 7 == 0);
        rig.SetSpeed(0.1f * static_cast<float>(i % 20));
        rig.Evaluate(0.05f);
    }
    EXPECT_EQ(0u, scope.Count());
}

TEST(KinemoEvaluation, TwoAnimatorsOverSharedConstantsEvaluateInParallel)
{
    GenericRig rig;
    // Declared after the rig and so destroyed before it, which its destructor needs because it
    // frees through the rig's heap.
    GenericRig::Animator second(rig);
    auto run = [](GenericRig::Animator& animator)
    {
        for (int i = 0; i < 200; ++i)
        {
            // Written directly because SetJump and SetSpeed reach only the rig's own animator.
            animator.controllerMemory->m_Values->m_BoolValues[0] = i % 9 == 0;
            animator.controllerMemory->m_Values->m_FloatValues[0] = 0.01f * static_cast<float>(i % 200);
            animator.Evaluate(0.05f);
        }
    };
    // std::thread copies its arguments; std::ref hands over the animator itself, so the results
    // can be read after the joins.
    std::thread a(run, std::ref(*rig.animator));
    std::thread b(run, std::ref(second));
    a.join();
    b.join();
    // Both animators took the same steps from the same start, so the values must match exactly,
    // without a tolerance.
    EXPECT_EQ(rig.Value(0), second.output->m_Values->m_FloatValues[0]);
}

TEST(KinemoLayers, ASynchronisedLayerThatAffectsTimingSetsTheSharedDuration)
{
    GenericRig rig;
    rig.clips[4]->constant->m_StopTime = 2; // clip 11, layer 1's list in the idle state
    rig.Evaluate(0.1f);
    // While the flag below is off, layer 1's two-second clip has no say in the duration.
    EXPECT_FLOAT_EQ(1.0f, rig.Machine().m_CurrentStateDuration);
    rig.controller->m_LayerArray[1].Get()->m_SyncedLayerAffectsTiming = true;
    // At full weight layer 1's duration replaces layer 0's, so the result is 2 and not a value in
    // between.
    rig.controllerMemory->m_LayerWeights[1] = 1;
    rig.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(2.0f, rig.Machine().m_CurrentStateDuration);
}
