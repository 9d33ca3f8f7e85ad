#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Tests/Runtime/AnimationCore/Evaluation/GenericRig.h"
#include "Tests/Runtime/AnimationCore/Human/PosedHumanFixture.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

using namespace kinemo;

namespace
{
// The upright humanoid as an avatar (its skeleton is the avatar skeleton), with the avatar records.
struct HumanAvatar : PosedHumanFixture
{
    memory::KinemoAllocator heap{kMemAnimation};
    AvatarConstant* avatar;
    AvatarInput* input;
    AvatarMemory* memory;
    AvatarWorkspace* workspace;
    AvatarOutput* output;

    HumanAvatar()
    {
        for (uint32_t i = 0; i < skeleton->m_Count; ++i)
            skeleton->m_ID[i] = 100 + i; // the index maps pair nodes by id
        avatar = CreateAvatarConstant(skeleton, reference, reference, human, nullptr, -1, xform(), chain);
        input = CreateAvatarInput(heap);
        memory = CreateAvatarMemory(heap);
        workspace = CreateAvatarWorkspace(*avatar, heap);
        output = CreateAvatarOutput(*avatar, true, heap);
        ClearHumanPose(*output->m_HumanPose);
        ClearHumanPose(*output->m_HumanPoseBase);
    }
    ~HumanAvatar()
    {
        DestroyAvatarOutput(output, heap);
        DestroyAvatarWorkspace(workspace, heap);
        DestroyAvatarMemory(memory, heap);
        DestroyAvatarInput(input, heap);
        DestroyAvatarConstant(avatar, chain);
    }
    HumanGoal& Goal(int goal) const { return output->m_HumanPose->m_GoalArray[goal]; }
};

struct StabiliseCase
{
    float footSpeed; // units per second, from the layer pass
    float moved;     // per evaluation of 0.1 s
};

class KinemoFeetStabilisation : public ::testing::TestWithParam<StabiliseCase>
{
};
} // namespace

TEST(KinemoRootMotion, AGenericRootNodeAdvancesUnscaled)
{
    GenericRig rig(RigOptions{true, false});
    rig.output->m_MotionOutput->m_DX.t = float4(1, 0, 0.5f, 0);
    EvaluateRootMotion(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    EvaluateRootMotion(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    ExpectFloat4Near(float4(2, 0, 1, 0), rig.memory->m_AvatarX.t, 1e-6f);

    GenericRig still;
    EvaluateRootMotion(*still.avatar, *still.input, *still.output, *still.memory, *still.workspace);
    ExpectXformNear(xform(), still.memory->m_AvatarX, 0);
}

TEST_P(KinemoFeetStabilisation, AStabilisedFootMovesAtABoundedSpeed)
{
    HumanAvatar rig;
    rig.memory->m_FirstEval = false;
    rig.input->m_StabilizeFeet = true;
    rig.input->m_DeltaTime = 0.1f;
    rig.workspace->m_FeetSpeeds.x = GetParam().footSpeed;
    rig.Goal(kLeftFootGoal).m_X.t = float4(1, 0, 0, 0);
    EvaluateFootIK(kLeftLeg, *rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    EXPECT_NEAR(GetParam().moved, rig.Goal(kLeftFootGoal).m_X.t.x, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, rig.Goal(kLeftFootGoal).m_WeightT);
    EXPECT_FLOAT_EQ(1.0f, rig.Goal(kLeftFootGoal).m_WeightR);
}

INSTANTIATE_TEST_SUITE_P(Speeds, KinemoFeetStabilisation,
                         ::testing::Values(StabiliseCase{2.0f, 0.4f}, StabiliseCase{1.0f, 0.1f},
                                           StabiliseCase{0.05f, 0.0f}));

TEST(KinemoFeetStabilisation, WithoutTimeTheFootStaysWhereItWas)
{
    HumanAvatar rig;
    rig.memory->m_FirstEval = false;
    rig.input->m_StabilizeFeet = true;
    rig.input->m_DeltaTime = 0;
    rig.memory->m_RightFootX.t = float4(0.3f, 0, 0, 0);
    rig.Goal(kRightFootGoal).m_X.t = float4(1, 0, 0, 0);
    EvaluateFootIK(kRightLeg, *rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    ExpectFloat4Near(float4(0.3f, 0, 0, 0), rig.Goal(kRightFootGoal).m_X.t, 0);
}

TEST(KinemoFeetStabilisation, FeetSpacingMovesTheGoalsApart)
{
    HumanAvatar rig;
    rig.human->m_FeetSpacing = 0.2f;
    rig.human->m_Scale = 1;
    EvaluateFootIK(kLeftLeg, *rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    EvaluateFootIK(kRightLeg, *rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    ExpectFloat4Near(float4(0, 0, -0.2f, 0), rig.Goal(kLeftFootGoal).m_X.t, 1e-6f);
    ExpectFloat4Near(float4(0, 0, 0.2f, 0), rig.Goal(kRightFootGoal).m_X.t, 1e-6f);
}

TEST(KinemoAvatarIK, EveryIKWeightIsZeroAfterThePass)
{
    HumanAvatar rig;
    HumanPose& pose = *rig.output->m_HumanPose;
    pose.m_LookAtWeight = float4(1, 1, 1, 1);
    pose.m_LookAtPosition = float4(0, 1.6f, 2, 0);
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        rig.Goal(g).m_X.t = float4(0.1f * static_cast<float>(g), 0.5f, 0.2f, 0);
        rig.Goal(g).m_WeightT = rig.Goal(g).m_WeightR = 1;
    }
    EvaluateAvatarIK(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, true);
    ExpectFloat4Near(float4(0, 0, 0, 0), pose.m_LookAtWeight, 0);
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        EXPECT_EQ(0.0f, rig.Goal(g).m_WeightT);
        EXPECT_EQ(0.0f, rig.Goal(g).m_WeightR);
    }
    ExpectXformNear(rig.Goal(kLeftFootGoal).m_X, rig.memory->m_LeftFootX, 0);
    ExpectXformNear(rig.Goal(kRightFootGoal).m_X, rig.memory->m_RightFootX, 0);
}

TEST(KinemoAvatarEnd, TheSkeletonPoseStandsOnTheAvatarTransform)
{
    HumanAvatar rig;
    GenericRig controller; // any controller with two layers
    rig.memory->m_AvatarX.t = float4(3, 0, 1, 0);
    rig.output->m_HumanPose->m_RootX.t = float4(0, 1, 0, 0);
    rig.output->m_HumanPoseBase->m_RootX.t = float4(0, 1, 0, 0);
    EvaluateHumanPose(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, controller.controller);
    EvaluateAvatarIK(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, true);
    EvaluateAvatarEnd(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
    const SkeletonPose& pose = *rig.output->m_SkeletonPose;
    ExpectXformNear(rig.memory->m_AvatarX, pose.m_X[0], 0);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.chain);
    SkeletonPoseComputeGlobal(*rig.skeleton, pose, *global);
    for (uint32_t i = 0; i < pose.m_Count; ++i)
        ASSERT_TRUE(std::isfinite(global->m_X[i].t.x) && std::isfinite(global->m_X[i].q.w)) << i;
    // The hips sit around the avatar's position, a metre up.
    EXPECT_NEAR(3.0f, global->m_X[1].t.x, 0.2f);
    EXPECT_NEAR(1.0f, global->m_X[1].t.z, 0.2f);
}

TEST(KinemoFeetPivot, TheFirstEvaluationDoesNotShiftTheRootMotion)
{
    HumanAvatar rig;
    ValueArrayConstant* none = CreateValueArrayConstant(kFloatValue, 0, rig.chain);
    ValueArray* defaults = CreateValueArray(*none, rig.chain);
    rig.output->m_Values = CreateValueArray(*none, rig.heap);
    ControllerBindings bindings;
    bindings.m_DynamicValuesConstant = none;
    bindings.m_DynamicValuesDefault = defaults;
    bindings.m_Avatar = rig.avatar;
    AnimationSetMemory noClips; // no layers read it; a null reference would be undefined behaviour
    rig.Goal(kLeftFootGoal).m_X.t = float4(1, 0, 0, 0);
    rig.Goal(kRightFootGoal).m_X.t = float4(3, 0, 0, 0);
    EvaluateLayers(bindings, *rig.input, *rig.output, *rig.memory, *rig.workspace, noClips);
    ExpectFloat4Near(float4(0, 0, 0, 0), rig.output->m_MotionOutput->m_DX.t, 0);
    ExpectFloat4Near(float4(2, 0, 0, 0), rig.memory->m_Pivot, 1e-6f);

    rig.memory->m_FirstEval = false;
    EvaluateLayers(bindings, *rig.input, *rig.output, *rig.memory, *rig.workspace, noClips);
    ExpectFloat4Near(float4(2, 0, 0, 0), rig.output->m_MotionOutput->m_DX.t, 1e-6f);
}

TEST(KinemoSkeletonValues, ValuesFillTheNodesTheHumanDoesNotDrive)
{
    memory::ChainedAllocator chain(4096);
    Skeleton* skeleton = CreateSkeleton(3, 0, chain);
    SkeletonPose* defaults = CreateSkeletonPose(*skeleton, chain);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, chain);
    defaults->m_X[2].t = float4(0, 0, 7, 0);
    ValueArrayConstant* constant = CreateValueArrayConstant(kPositionValue, 2, chain);
    ValueArray* values = CreateValueArray(*constant, chain);
    values->m_PositionValues[0] = float4(1, 0, 0, 0);
    values->m_PositionValues[1] = float4(2, 0, 0, 0);
    const int32_t map[9] = {-1, -1, -1, 0, -1, -1, 1, -1, -1};
    const int32_t reverse[3] = {-1, -1, 4}; // node 2 plays a human bone
    ValuesToSkeletonPose(3, *defaults, *values, map, *pose, reverse, 1);
    ExpectFloat4Near(float4(1, 0, 0, 0), pose->m_X[1].t, 0);
    ExpectFloat4Near(float4(0, 0, 0, 0), pose->m_X[2].t, 0);
    ValuesToSkeletonPose(3, *defaults, *values, map, *pose, nullptr, 1);
    ExpectFloat4Near(float4(2, 0, 0, 0), pose->m_X[2].t, 0);

    AvatarConstant* avatar = CreateAvatarConstant(skeleton, defaults, defaults, nullptr, nullptr, -1, xform(), chain);
    pose->m_X[1].t = float4(5, 0, 0, 0);
    SkeletonPoseToValues(*avatar, *pose, map, *values);
    ExpectFloat4Near(float4(5, 0, 0, 0), values->m_PositionValues[0], 0);
}

TEST(KinemoAvatarEnd, AWholeHumanoidEvaluationAllocatesNothing)
{
    HumanAvatar rig;
    GenericRig clips; // its controller and clips, played on the humanoid
    const StateMachineConstant& machine = *clips.controller->m_StateMachineArray[0].Get();
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        machine.m_StateConstantArray[s].Get()->m_IKOnFeet = true;
    ControllerBindings bindings = clips.bindings;
    bindings.m_Avatar = rig.avatar;
    ControllerMemory* controllerMemory =
        CreateControllerMemory(*clips.controller, *rig.avatar, *clips.set, *clips.generic, rig.heap);
    ControllerWorkspace* controllerWorkspace =
        CreateControllerWorkspace(*clips.controller, *rig.avatar, *clips.set, *clips.generic, rig.heap);
    rig.memory->m_ControllerMemory.Set(controllerMemory);
    rig.workspace->m_ControllerWorkspace = controllerWorkspace;
    rig.output->m_Values = CreateValueArray(*clips.generic, rig.heap);
    rig.input->m_GotoStateInfos = AllocateBlobArray<GotoStateInfo>(rig.heap, 2);
    rig.input->m_StabilizeFeet = true;
    rig.input->m_DeltaTime = 0.05f;
    auto evaluate = [&]
    {
        EvaluateStateMachines(*rig.avatar, *rig.input, *rig.output, *controllerMemory, *rig.workspace, clips.controller,
                              *clips.set);
        EvaluateLayers(bindings, *rig.input, *rig.output, *rig.memory, *rig.workspace, *clips.setMemory);
        EvaluateRootMotion(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
        EvaluateHumanPose(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, clips.controller);
        EvaluateAvatarIK(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, true);
        EvaluateAvatarEnd(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace);
        rig.memory->m_FirstEval = false;
    };
    evaluate();
    EXPECT_TRUE(rig.workspace->m_IKOnFeet);
    AllocationScope scope;
    for (int i = 0; i < 30; ++i)
    {
        controllerMemory->m_Values->m_BoolValues[0] = i % 11 == 0;
        evaluate();
    }
    EXPECT_EQ(0u, scope.Count());
    for (uint32_t i = 0; i < rig.output->m_SkeletonPose->m_Count; ++i)
        ASSERT_TRUE(std::isfinite(rig.output->m_SkeletonPose->m_X[i].t.x)) << i;
    DestroyControllerWorkspace(controllerWorkspace, rig.heap);
    DestroyControllerMemory(controllerMemory, rig.heap);
}
