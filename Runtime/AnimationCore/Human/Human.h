#pragma once
// A humanoid mapped onto an avatar skeleton: which node plays each of the 24 human bones, the body's
// reference frame and scale, normalised bone masses, handles and body colliders. Lives in the avatar
// blob; the avatar builder creates it with BuildHuman and sets it up once, in this order:
//     BuildHuman, fill m_HumanBoneIndex, FoldMissingBoneMasses, InitHumanFromPose, BuildHumanColliders.
// Evaluation only reads it.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/AnimationCore/Skeleton/Axes.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Objects/Serialize/OffsetPtr.h"

namespace kinemo
{
struct alignas(16) Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Handle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_ParentHumanIndex);
        TRANSFER(m_ID);
    }
};

// The physics description of one body part (unrelated to the physics component of the same name).
struct alignas(16) Collider
{
    xform m_X; // placement in the bone's frame; its scale is the size
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0; // degrees
    float m_MaxLimitX = 0;
    float m_MaxLimitY = 0;
    float m_MaxLimitZ = 0;

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Collider"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_Type);
        TRANSFER(m_XMotionType);
        TRANSFER(m_YMotionType);
        TRANSFER(m_ZMotionType);
        TRANSFER(m_MinLimitX);
        TRANSFER(m_MaxLimitX);
        TRANSFER(m_MaxLimitY);
        TRANSFER(m_MaxLimitZ);
    }
};

struct alignas(16) Human
{
    xform m_RootX; // centre of mass and body rotation of the reference pose
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose; // reference pose, local
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale = 1; // height of the centre of mass in the reference pose
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human();
    Human(const Human&) = delete;
    Human& operator=(const Human&) = delete;

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Human"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_RootX);
        TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
        TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
        TransferOffsetPtr(transfer, m_LeftHand, "m_LeftHand");
        TransferOffsetPtr(transfer, m_RightHand, "m_RightHand");
        TransferBlobCount(transfer, m_HandlesCount, "m_HandlesCount");
        TransferBlobArray(transfer, m_Handles, m_HandlesCount, "m_Handles");
        TransferBlobCount(transfer, m_ColliderCount, "m_ColliderCount");
        TransferBlobArray(transfer, m_ColliderArray, m_ColliderCount, "m_ColliderArray");
        TransferBlobFixedArray(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
        TransferBlobFixedArray(transfer, m_HumanBoneMass, "m_HumanBoneMass");
        TransferBlobFixedArray(transfer, m_ColliderIndex, "m_ColliderIndex");
        TRANSFER(m_Scale);
        TRANSFER(m_ArmTwist);
        TRANSFER(m_ForeArmTwist);
        TRANSFER(m_UpperLegTwist);
        TRANSFER(m_LegTwist);
        TRANSFER(m_ArmStretch);
        TRANSFER(m_LegStretch);
        TRANSFER(m_FeetSpacing);
        TRANSFER(m_HasLeftHand);
        TRANSFER(m_HasRightHand);
        transfer.Align();
    }
};

// Points at the given skeleton and pose (both must outlive the human); handles and colliders from the
// same allocator. Null when the allocator fails.
Human* BuildHuman(Skeleton* skeleton, SkeletonPose* skeletonPose, uint32_t handleCount, uint32_t colliderCount,
                  memory::Allocator& allocator);
void DestroyHuman(Human* human, memory::Allocator& allocator);

void FoldMissingBoneMasses(Human& human);
// Root frame, scale, the reference skeleton pose and every mapped bone's axes, from a global pose.
void InitHumanFromPose(Human& human, const SkeletonPose& globalPose);
void BuildHumanColliders(Human& human, const SkeletonPose& globalPose);

Axes HumanBoneAxesOf(const Human& human, uint32_t bone);
float HumanFootHeight(const Human& human, bool left);
float4 HumanBoneMassPoint(const Human& human, const SkeletonPose& globalPose, uint32_t bone);
float4 HumanCenterOfMass(const Human& human, const SkeletonPose& globalPose);
float4 HumanBodyFrame(const Human& human, const SkeletonPose& globalPose);
} // namespace kinemo
