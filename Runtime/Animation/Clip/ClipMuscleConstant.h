#pragma once
// The runtime clip an AnimationClip carries for the Animator, in its stored form: one relocatable blob
// allocated from the clip's chained allocator (records link by OffsetPtr, nothing is freed one by one).
// The clip only reads, writes and counts it; sampling belongs to the evaluation core.
#include <cstdint>

#include "Runtime/Animation/Clip/StaticVector.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Math/Xform.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

// Capacities of the stored pose arrays.
constexpr uint32_t kClipGoalCount = 4;
constexpr uint32_t kClipHandDoFCount = 20;
constexpr uint32_t kClipBodyDoFCount = 52;
constexpr uint32_t kClipIndexArrayCount = 134;

struct ClipHumanGoal
{
    kinemo::xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipHandPose
{
    kinemo::xform m_GrabX;
    StaticVector<float, kClipHandDoFCount> m_DoFArray;
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipHumanPose
{
    kinemo::xform m_RootX;
    kinemo::float4 m_LookAtPosition{0, 0, 0, 0};
    kinemo::float4 m_LookAtWeight{0, 0, 0, 0};
    StaticVector<ClipHumanGoal, kClipGoalCount> m_GoalArray;
    ClipHandPose m_LeftHandPose;
    ClipHandPose m_RightHandPose;
    StaticVector<float, kClipBodyDoFCount> m_DoFArray;

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipStreamedData
{
    uint32_t dataSize = 0;
    OffsetPtr<uint32_t> data; // key stream words, opaque here
    uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipDenseData
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    uint32_t m_SampleArraySize = 0;
    OffsetPtr<float> m_SampleArray; // frames of m_CurveCount values

    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipConstantData
{
    uint32_t dataSize = 0;
    OffsetPtr<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The sampled data ("Clip"); a new one is all zero with no binding.
struct ClipData
{
    ClipStreamedData m_StreamedClip;
    ClipDenseData m_DenseClip;
    ClipConstantData m_ConstantClip;
    OffsetPtr<kinemo::ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ClipValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Start);
        TRANSFER(m_Stop);
    }
};

// "ClipMuscleConstant" version 2. Allocate it from the owner's chained allocator (alignment 16) and read
// or write it with that allocator as the transfer's user data.
struct alignas(16) ClipMuscleConstant
{
    ClipHumanPose m_DeltaPose;
    kinemo::xform m_StartX;
    kinemo::xform m_LeftFootStartX;
    kinemo::xform m_RightFootStartX;
    kinemo::xform m_MotionStartX;
    kinemo::xform m_MotionStopX;
    kinemo::float4 m_AverageSpeed{0, 0, 0, 0};
    OffsetPtr<ClipData> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    StaticVector<int32_t, kClipIndexArrayCount> m_IndexArray{-1};
    uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ClipValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
