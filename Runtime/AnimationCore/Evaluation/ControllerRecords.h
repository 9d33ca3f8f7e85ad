#pragma once
// The run-time records of one controller on one avatar: the memory kept between evaluations (state
// machines, interrupted-transition snapshots, layer weights, parameter values) and the workspace (state
// machine workspaces and outputs, blend slots, masks, the clips sampled in the last evaluation). The
// animator creates them when it binds a controller, after the avatar records, and destroys them before
// those; "destroy" accepts null. The values constant is the one laying out the animator's generic values.
#include <cstdint>

#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/Objects/Serialize/OffsetPtr.h"

namespace kinemo
{
struct AnimationSet;
struct AvatarConstant;
struct ControllerConstant;
struct HumanPose;
struct MotionOutput;
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;

// A layer's blend as it last was, the source an interrupting transition fades from.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending; // human avatar or root-motion node
    OffsetPtr<HumanPose> m_HumanPoseBlending; // human avatar
    float m_BlendFactor = 0;

    static const char* GetTypeString() { return "BlendingState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_DynamicValuesBlending, "m_DynamicValuesBlending");
        TransferOffsetPtr(transfer, m_DynamicValuesBlendingMask, "m_DynamicValuesBlendingMask");
        TransferOffsetPtr(transfer, m_MotionBlending, "m_MotionBlending");
        TransferOffsetPtr(transfer, m_HumanPoseBlending, "m_HumanPoseBlending");
        TRANSFER(m_BlendFactor);
    }
};

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values; // parameters, laid out by the controller's m_Values

    static const char* GetTypeString() { return "ControllerMemory"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The pointer array has the layout of an array of record pointers, and is transferred as one: the
        // evaluation reads its elements as plain offset pointers, the transfer as records, never both at once.
        static_assert(sizeof(BlobRecordPointer<StateMachineMemory>) == sizeof(OffsetPtr<StateMachineMemory>));
        TransferBlobCount(transfer, m_StateMachineCount, "m_StateMachineCount");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstrict-aliasing"
        TransferBlobArray(transfer,
                          reinterpret_cast<OffsetPtr<BlobRecordPointer<StateMachineMemory>>&>(m_StateMachineMemory),
                          m_StateMachineCount, "m_StateMachineMemory");
#pragma GCC diagnostic pop
        TransferBlobCount(transfer, m_LayerCount, "m_LayerCount");
        TransferBlobArray(transfer, m_InteruptedTransitionsBlendingStateArray, m_LayerCount,
                          "m_InteruptedTransitionsBlendingStateArray");
        TransferBlobArray(transfer, m_LayerWeights, m_LayerCount, "m_LayerWeights", kBlobCountShared);
        TransferOffsetPtr(transfer, m_Values, "m_Values");
    }
};

// The clip slots of one layer; C = the animation set's clip slots per layer.
struct BlendInputs
{
    ValueArray** m_Values = nullptr;
    MotionOutput** m_Motions = nullptr; // human avatar or root-motion node
    HumanPose** m_HumanPoses = nullptr; // human avatar
    float* m_Weights = nullptr;
    uint32_t m_Count = 0; // C
};

// A clip sampled in the last evaluation, for animation events.
struct ClipEvaluationRecord
{
    uint32_t m_ClipIndex = 0xFFFFFFFFu; // in the controller's clip list
    uint32_t m_Layer = 0xFFFFFFFFu;
    float m_Weight = 0;
    float m_PreviousTime = 0; // clip seconds
    float m_Time = 0;
    bool m_Reverse = false;
};

struct ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    StateMachineOutput** m_StateMachineOutput = nullptr;
    uint32_t m_StateMachineCount = 0;
    float* m_MotionSetTimingWeights = nullptr; // the largest motion-set count of the state machines
    uint32_t m_MotionSetTimingWeightCount = 0;
    BlendInputs* m_BlendInputs = nullptr;
    OffsetPtr<ValueArray> m_LayerValues;
    OffsetPtr<MotionOutput> m_LayerMotion;
    OffsetPtr<HumanPose> m_LayerHumanPose;
    uint32_t m_ClipRecordCount = 0;
    uint32_t m_ClipRecordCapacity = 0; // layer count x C
    ClipEvaluationRecord* m_ClipRecords = nullptr;
    ValueArray* m_ClipStartValues = nullptr;
    ValueArray* m_ClipStopValues = nullptr;
    ValueArrayMask* m_ClipMask = nullptr;
    ValueArrayMask* m_LayerClipMask = nullptr;
    ValueArrayMask* m_UntouchedMask = nullptr;
    uint8_t* m_ConsumedTriggers = nullptr; // one byte per bool or trigger parameter, by its m_Index
    uint32_t m_ConsumedTriggerCount = 0;
    // Clip lengths of the animation set (stop - start, 0 without clip), refreshed by the state-machine pass.
    float* m_ClipLengths = nullptr;
    uint32_t m_ClipLengthCount = 0;
    bool m_IKStepRequested = false; // written by the animator
    bool m_WritePose = false;
};

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet& set, const ValueArrayConstant& values,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const AnimationSet& set, const ValueArrayConstant& values,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
// C value arrays of `values`' layout; with motions C motion outputs; with human also C human poses.
BlendInputs* CreateBlendInputs(uint32_t count, bool motions, bool human, const ValueArrayConstant& values,
                               memory::Allocator& allocator);
void DestroyBlendInputs(BlendInputs* inputs, memory::Allocator& allocator);

// The avatar predicates the records and the evaluation follow.
bool AvatarIsHuman(const AvatarConstant& avatar);
bool AvatarHasRootMotionNode(const AvatarConstant& avatar);
} // namespace kinemo
