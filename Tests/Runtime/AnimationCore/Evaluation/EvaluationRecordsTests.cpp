#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Tests/Runtime/AnimationCore/Evaluation/GenericRig.h"

using namespace kinemo;

TEST(KinemoEvaluationRecords, BlendSlotsPerLayerFollowTheAnimationSet)
{
    GenericRig rig;
    ASSERT_EQ(4u, rig.set->m_ClipSlotsPerLayer); // twice the two leaves a 1D tree weighs at once
    EXPECT_EQ(4u, rig.controllerWorkspace->m_BlendInputs->m_Count);
    EXPECT_EQ(8u, rig.controllerWorkspace->m_ClipRecordCapacity);
    EXPECT_EQ(4u, rig.controllerWorkspace->m_StateMachineOutput[0]->m_Current.m_MotionSets[1].m_Capacity);
    EXPECT_EQ(2u, rig.controllerWorkspace->m_MotionSetTimingWeightCount);
    EXPECT_EQ(1u, rig.controllerWorkspace->m_ConsumedTriggerCount);
}

TEST(KinemoEvaluationRecords, AGenericAvatarWithoutRootNodeHasNoMotionOutputs)
{
    GenericRig rig;
    EXPECT_EQ(nullptr, rig.output->m_MotionOutput);
    EXPECT_EQ(nullptr, rig.controllerWorkspace->m_BlendInputs->m_Motions);
    EXPECT_TRUE(rig.controllerWorkspace->m_LayerMotion.IsNull());
    EXPECT_TRUE(rig.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_MotionBlending.IsNull());
    EXPECT_FALSE(rig.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlending.IsNull());

    GenericRig withRoot(RigOptions{true, false});
    EXPECT_NE(nullptr, withRoot.output->m_MotionOutput);
    EXPECT_NE(nullptr, withRoot.controllerWorkspace->m_BlendInputs->m_Motions);
    EXPECT_FALSE(withRoot.controllerMemory->m_InteruptedTransitionsBlendingStateArray[1].m_MotionBlending.IsNull());
    EXPECT_TRUE(withRoot.controllerMemory->m_InteruptedTransitionsBlendingStateArray[1].m_HumanPoseBlending.IsNull());
}

TEST(KinemoEvaluationRecords, NewMemoryHoldsTheDefaults)
{
    GenericRig rig;
    rig.controller->m_DefaultValues->m_FloatValues[0] = 1.5f;
    ControllerMemory* memory = CreateControllerMemory(*rig.controller, *rig.avatar, *rig.set, *rig.generic, rig.heap);
    EXPECT_FLOAT_EQ(1.5f, memory->m_Values->m_FloatValues[0]);
    EXPECT_FLOAT_EQ(1.0f, memory->m_LayerWeights[0]);
    EXPECT_FLOAT_EQ(0.5f, memory->m_LayerWeights[1]);
    const StateMachineMemory& machine = *memory->m_StateMachineMemory[0].Get();
    EXPECT_EQ(0u, machine.m_CurrentStateIndex);
    EXPECT_EQ(2u, machine.m_MotionSetCount);
    EXPECT_FLOAT_EQ(0.0f, machine.m_MotionSetAutoWeightArray[0]);
    EXPECT_FLOAT_EQ(0.0f, machine.m_MotionSetAutoWeightArray[1]);
    EXPECT_FALSE(machine.m_InTransition);
    DestroyControllerMemory(memory, rig.heap);

    const ClipEvaluationRecord& record =
        rig.controllerWorkspace->m_ClipRecords[rig.controllerWorkspace->m_ClipRecordCapacity - 1];
    EXPECT_EQ(0xFFFFFFFFu, record.m_ClipIndex);
    EXPECT_EQ(0xFFFFFFFFu, record.m_Layer);
    EXPECT_TRUE(rig.memory->m_FirstEval);
    EXPECT_FLOAT_EQ(0.5f, rig.memory->m_PivotWeight);
    EXPECT_EQ(-1, rig.input->m_TargetIndex);
}

TEST(KinemoEvaluationRecords, DestroyAcceptsNull)
{
    memory::KinemoAllocator heap(kMemAnimation);
    DestroyControllerMemory(nullptr, heap);
    DestroyControllerWorkspace(nullptr, heap);
    DestroyStateMachineMemory(nullptr, heap);
    DestroyStateMachineWorkspace(nullptr, heap);
    DestroyStateMachineOutput(nullptr, heap);
    DestroyBlendInputs(nullptr, heap);
    DestroyAvatarInput(nullptr, heap);
    DestroyAvatarMemory(nullptr, heap);
    DestroyAvatarWorkspace(nullptr, heap);
    DestroyAvatarOutput(nullptr, heap);
}
