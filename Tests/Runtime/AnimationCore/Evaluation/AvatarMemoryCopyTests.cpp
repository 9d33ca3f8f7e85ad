#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

using namespace kinemo;

namespace
{
// An avatar memory tree in separate records: one state machine of two motion sets, one layer whose
// interrupted-transition snapshot has a motion target or none, one float parameter.
struct MemoryTree
{
    AvatarMemory avatar;
    ControllerMemory controller;
    OffsetPtr<StateMachineMemory> stateMachinePointer;
    StateMachineMemory stateMachine;
    float autoWeights[2] = {0.25f, 0.75f};
    BlendingState blending;
    MotionOutput motion;
    float layerWeight = 0.5f;
    ValueArray values;
    float parameter = 3.0f;

    explicit MemoryTree(bool withMotion)
    {
        avatar.m_ControllerMemory.Set(&controller);
        avatar.m_AvatarX.t = float4(1, 2, 3, 0);
        avatar.m_PivotWeight = 0.125f;
        avatar.m_FirstEval = false;
        controller.m_StateMachineCount = 1;
        controller.m_StateMachineMemory.Set(&stateMachinePointer);
        stateMachinePointer.Set(&stateMachine);
        stateMachine.m_MotionSetCount = 2;
        stateMachine.m_MotionSetAutoWeightArray.Set(autoWeights);
        stateMachine.m_CurrentStateIndex = 4;
        stateMachine.m_TransitionOffset = 0.375f;
        stateMachine.m_ActiveGotoState = true;
        controller.m_LayerCount = 1;
        controller.m_InteruptedTransitionsBlendingStateArray.Set(&blending);
        blending.m_BlendFactor = 0.625f;
        if (withMotion)
        {
            motion.m_GravityWeight = 0.875f;
            blending.m_MotionBlending.Set(&motion);
        }
        controller.m_LayerWeights.Set(&layerWeight);
        values.m_FloatCount = 1;
        values.m_FloatValues.Set(&parameter);
        controller.m_Values.Set(&values);
    }
};

ptrdiff_t OffsetIn(const void* block, const void* target)
{
    return static_cast<const char*>(target) - static_cast<const char*>(block);
}
} // namespace

// Every target follows the record pointing at it, depth first in field order, at its alignment; a null
// pointer stays null and takes no room, so the motion target alone moves what follows it.
TEST(KinemoAvatarMemoryCopy, TargetsFollowDepthFirstAndANullPointerTakesNoRoom)
{
    struct Case
    {
        bool withMotion;
        ptrdiff_t motion, layerWeights, values, floats;
        size_t size;
    } cases[] = {
        // root 0-192, controller 192-240, pointer array 240-248, state machine 248-312, auto weights
        // 312-320, blending state 320-360; then the 400-byte motion output at 16 or nothing.
        {false, -1, 360, 368, 464, 480},
        {true, 368, 768, 776, 872, 880},
    };
    memory::KinemoAllocator heap(kMemAnimation);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.withMotion);
        MemoryTree tree(c.withMotion);
        size_t size = 0;
        AvatarMemory* copy = CopyBlob(tree.avatar, heap, size);
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(c.size, size);
        const ControllerMemory& controller = *copy->m_ControllerMemory;
        EXPECT_EQ(192, OffsetIn(copy, &controller));
        EXPECT_EQ(240, OffsetIn(copy, controller.m_StateMachineMemory.Get()));
        EXPECT_EQ(248, OffsetIn(copy, controller.m_StateMachineMemory[0].Get()));
        EXPECT_EQ(312, OffsetIn(copy, controller.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray.Get()));
        const BlendingState& blending = controller.m_InteruptedTransitionsBlendingStateArray[0];
        EXPECT_EQ(320, OffsetIn(copy, &blending));
        EXPECT_TRUE(blending.m_HumanPoseBlending.IsNull());
        EXPECT_TRUE(blending.m_DynamicValuesBlending.IsNull());
        if (c.motion < 0)
            EXPECT_TRUE(blending.m_MotionBlending.IsNull());
        else
        {
            ASSERT_FALSE(blending.m_MotionBlending.IsNull());
            EXPECT_EQ(c.motion, OffsetIn(copy, blending.m_MotionBlending.Get()));
            EXPECT_EQ(0.875f, blending.m_MotionBlending->m_GravityWeight);
        }
        EXPECT_EQ(c.layerWeights, OffsetIn(copy, controller.m_LayerWeights.Get()));
        EXPECT_EQ(c.values, OffsetIn(copy, controller.m_Values.Get()));
        EXPECT_EQ(c.floats, OffsetIn(copy, controller.m_Values->m_FloatValues.Get()));
        EXPECT_TRUE(controller.m_Values->m_BoolValues.IsNull());
        heap.Deallocate(copy);
    }
}

// The copy is the memory itself: every value reads back, also after the block is moved with memcpy.
TEST(KinemoAvatarMemoryCopy, AMovedCopyReadsEveryValueOfTheTree)
{
    MemoryTree tree(true);
    memory::KinemoAllocator heap(kMemAnimation);
    size_t size = 0;
    AvatarMemory* copy = CopyBlob(tree.avatar, heap, size);
    ASSERT_NE(nullptr, copy);
    std::vector<float4> moved(size / sizeof(float4));
    std::memcpy(static_cast<void*>(moved.data()), copy, size);
    std::memset(static_cast<void*>(copy), 0, size);
    heap.Deallocate(copy);

    const AvatarMemory& memory = *reinterpret_cast<const AvatarMemory*>(moved.data());
    EXPECT_EQ(2.0f, memory.m_AvatarX.t.y);
    EXPECT_EQ(0.125f, memory.m_PivotWeight);
    EXPECT_FALSE(memory.m_FirstEval);
    const ControllerMemory& controller = *memory.m_ControllerMemory;
    const StateMachineMemory& stateMachine = *controller.m_StateMachineMemory[0];
    EXPECT_EQ(4u, stateMachine.m_CurrentStateIndex);
    EXPECT_EQ(0.375f, stateMachine.m_TransitionOffset);
    EXPECT_TRUE(stateMachine.m_ActiveGotoState);
    EXPECT_EQ(0.75f, stateMachine.m_MotionSetAutoWeightArray[1]);
    EXPECT_EQ(0.625f, controller.m_InteruptedTransitionsBlendingStateArray[0].m_BlendFactor);
    EXPECT_EQ(0.5f, controller.m_LayerWeights[0]);
    EXPECT_EQ(3.0f, controller.m_Values->m_FloatValues[0]);
}
