/*
 * Nested plain structs hold one pose, and the default initialisers leave a new pose with zero
 * muscles and zero goal and look-at weights. Transfer on HumanPose visits its fields in a fixed
 * order and hands the goals and hands on to be transferred in turn. The count constants size the
 * arrays and also bound the loops over them, so a changed count must go with the muscle numbering
 * and the mask bits.
 */
#pragma once
// A humanoid pose in muscle space: the body root, look-at, four limb goals, both hands' finger muscles
// and the 52 body muscles. Plain values, owned by whoever holds them; see HumanPoseOps.h for arithmetic.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Xform.h"

namespace kinemo
{
constexpr int kHumanBoneCount = 24;
constexpr int kHumanMuscleCount = 52;
constexpr int kHumanGoalCount = 4;
constexpr int kHandFingerMuscleCount = 20;

// Feet come before hands: MirrorGoalX tells them apart by goal < kLeftHandGoal, and the values
// index m_GoalArray.
enum HumanGoalIndex
{
    kLeftFootGoal = 0,
    kRightFootGoal = 1,
    kLeftHandGoal = 2,
    kRightHandGoal = 3
};

// The alignment also pads the size to a multiple of 16, keeping the xform of each array element
// aligned for SSE.
struct alignas(16) HumanGoal
{
    xform m_X;
    float m_WeightT = 0; // position weight
    float m_WeightR = 0; // rotation weight

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_WeightT);
        TRANSFER(m_WeightR);
    }
};

struct alignas(16) HandPose
{
    xform m_GrabX;
    float m_DoFArray[kHandFingerMuscleCount] = {};
    float m_Override = 0;
    float m_CloseOpen = 0;
    float m_InOut = 0;
    float m_Grab = 0;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_GrabX);
        TransferBlobFixedArray(transfer, m_DoFArray, "m_DoFArray");
        TRANSFER(m_Override);
        TRANSFER(m_CloseOpen);
        TRANSFER(m_InOut);
        TRANSFER(m_Grab);
    }
};

struct alignas(16) HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition{0, 0, 0, 0};
    float4 m_LookAtWeight{0, 0, 0, 0};
    HumanGoal m_GoalArray[kHumanGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    // Muscles 18 to 33 are the legs, 34 to 42 the left arm with its shoulder, 43 to 51 the right.
    float m_DoFArray[kHumanMuscleCount] = {};

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_RootX);
        TRANSFER(m_LookAtPosition);
        TRANSFER(m_LookAtWeight);
        TransferBlobFixedArray(transfer, m_GoalArray, "m_GoalArray");
        TRANSFER(m_LeftHandPose);
        TRANSFER(m_RightHandPose);
        TransferBlobFixedArray(transfer, m_DoFArray, "m_DoFArray");
    }
};
} // namespace kinemo
