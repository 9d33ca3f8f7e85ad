#pragma once
// The run-time records of one animator's avatar: the input the animator writes before each evaluation,
// the memory kept between evaluations, the workspace and the output. The animator creates them, in this
// order, when it binds an avatar, and destroys them in reverse; "destroy" accepts null. The avatar
// constant decides which parts exist (see AvatarIsHuman and AvatarHasRootMotionNode).
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Xform.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Objects/Serialize/OffsetPtr.h"

namespace kinemo
{
struct AvatarConstant;
struct ControllerMemory;
struct ControllerWorkspace;
struct GotoStateInfo;
struct HumanPose;
struct MotionOutput;
struct SkeletonPose;
struct ValueArray;

struct AvatarInput
{
    GotoStateInfo* m_GotoStateInfos = nullptr; // one per controller layer; freed with the input
    float m_DeltaTime = 0;                     // seconds
    int32_t m_TargetIndex = -1;                // clamped to 0..5 by the clip step
    float m_TargetTime = 1.0f;
    float m_FeetPivotActive = 1.0f;
    bool m_StabilizeFeet = false;
    bool m_Reserved0 = false;
    uint32_t m_Reserved1 = 0;
    bool m_LayersAffectMassCenter = false;
};

struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory; // set by the animator
    xform m_AvatarX;
    xform m_LeftFootX; // feet goals of the last IK pass
    xform m_RightFootX;
    float4 m_Pivot{0, 0, 0, 0};
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;

    static const char* GetTypeString() { return "AvatarMemory"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_ControllerMemory, "m_ControllerMemory");
        TRANSFER(m_AvatarX);
        TRANSFER(m_LeftFootX);
        TRANSFER(m_RightFootX);
        TRANSFER(m_Pivot);
        TRANSFER(m_PivotWeight);
        TRANSFER(m_FirstEval);
        TRANSFER(m_SkeletonPoseOutputReady);
    }
};

struct alignas(16) AvatarWorkspace
{
    SkeletonPose* m_BodySkeletonPoseLocal = nullptr; // human skeleton
    SkeletonPose* m_BodySkeletonPoseGlobal = nullptr;
    SkeletonPose* m_BodySkeletonPoseWork = nullptr;
    SkeletonPose* m_RootMotionSkeletonPoseLocal = nullptr; // root-motion skeleton
    SkeletonPose* m_RootMotionSkeletonPoseGlobal = nullptr;
    HumanPose* m_HumanPose = nullptr;                     // scratch: additive reference pose
    ControllerWorkspace* m_ControllerWorkspace = nullptr; // set by the animator
    xform m_PredictedAvatarX;
    float4 m_FeetSpeeds{0, 0, 0, 0}; // left speed, left angular speed, right speed, right angular speed
    bool m_IKOnFeet = false;
};

struct AvatarOutput
{
    ValueArray* m_Values = nullptr;         // generic values, set by the animator, freed with the output
    SkeletonPose* m_SkeletonPose = nullptr; // avatar skeleton
    MotionOutput* m_MotionOutput = nullptr; // human or root-motion node
    HumanPose* m_HumanPoseBase = nullptr;   // root pose: layer 0 and layers masking the root
    HumanPose* m_HumanPose = nullptr;       // working pose: all layers
};

AvatarInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
// hasTransformHierarchy: false when the animator's transforms were optimised away (the skeleton pose is
// then always made).
AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                 memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);
} // namespace kinemo
