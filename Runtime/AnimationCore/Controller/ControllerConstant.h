#pragma once
// An animator controller as the evaluation core reads it: one read-only blob rooted in a
// ControllerConstant (layers, state machines, states, transitions, conditions, blend trees, the layout
// of the parameters and their defaults). Members are in the order the controller asset serializes them,
// under the type-tree names it reads. Build one with the Create* routines below (every part from the
// same allocator, linked by offsets), or read one from a file with the owner's allocator as the
// transfer's user data; either way check loaded data with ValidateControllerConstant before evaluating.
#include <cstdint>

#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
const uint32_t kNoStateMachine = 0xFFFFFFFFu;

enum LayerBlendingMode : int32_t
{
    kLayerBlendingOverride = 0,
    kLayerBlendingAdditive = 1
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_PathHash);
        TRANSFER(m_Weight);
    }
};

struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_Count, "m_Count");
        TransferBlobArray(transfer, m_Data, m_Count, "m_Data");
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = kNoStateMachine; // -1: no state machine, skipped by the evaluation
    uint32_t m_StateMachineMotionSetIndex = 0;      // 0 for the owning layer, 1 and up for synchronised ones
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = kLayerBlendingOverride;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_StateMachineIndex);
        TRANSFER(m_StateMachineMotionSetIndex);
        TRANSFER(m_BodyMask);
        TransferOffsetPtr(transfer, m_SkeletonMask, "m_SkeletonMask");
        TRANSFER(m_Binding);
        TRANSFER(m_LayerBlendingMode);
        TRANSFER(m_DefaultWeight);
        TRANSFER(m_IKPass);
        TRANSFER(m_SyncedLayerAffectsTiming);
        transfer.Align();
    }
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0; // the parameter's id
    float m_EventThreshold = 0;
    float m_ExitTime = 0;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ConditionMode);
        TRANSFER(m_EventID);
        TRANSFER(m_EventThreshold);
        TRANSFER(m_ExitTime);
    }
};

struct TransitionConstant
{
    uint32_t m_ConditionConstantCount = 0;
    OffsetPtr<BlobRecordPointer<ConditionConstant>> m_ConditionConstantArray; // all must hold
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0; // normalized time of the source state
    float m_TransitionOffset = 0;   // normalized start time of the destination
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_ConditionConstantCount, "m_ConditionConstantCount");
        TransferBlobArray(transfer, m_ConditionConstantArray, m_ConditionConstantCount, "m_ConditionConstantArray");
        TRANSFER(m_DestinationState);
        TRANSFER(m_ID);
        TRANSFER(m_UserID);
        TRANSFER(m_TransitionDuration);
        TRANSFER(m_TransitionOffset);
        TRANSFER(m_Atomic);
        TRANSFER(m_CanTransitionToSelf);
        transfer.Align();
    }
};

// The clip ids of one motion set's blend-tree leaves, in node order, and where the first of them sits in
// the controller's clip list.
struct LeafInfoConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_Count, "m_Count");
        TransferBlobArray(transfer, m_IDArray, m_Count, "m_IDArray");
        TRANSFER(m_IndexOffset);
    }
};

struct StateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    OffsetPtr<BlobRecordPointer<TransitionConstant>> m_TransitionConstantArray;
    uint32_t m_MotionSetCount = 0;                    // shared by the two per-motion-set arrays
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray; // -1: no tree for that motion set
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    uint32_t m_BlendTreeCount = 0;
    OffsetPtr<BlobRecordPointer<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f; // its sign reverses the clips
    float m_CycleOffset = 0;
    bool m_IKOnFeet = true;
    bool m_Loop = false; // reported in the state information, not read by the evaluation
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_TransitionConstantCount, "m_TransitionConstantCount");
        TransferBlobArray(transfer, m_TransitionConstantArray, m_TransitionConstantCount, "m_TransitionConstantArray");
        TransferBlobCount(transfer, m_MotionSetCount, "m_MotionSetCount");
        TransferBlobArray(transfer, m_BlendTreeConstantIndexArray, m_MotionSetCount, "m_BlendTreeConstantIndexArray");
        TransferBlobArray(transfer, m_LeafInfoArray, m_MotionSetCount, "m_LeafInfoArray", kBlobCountShared);
        TransferBlobCount(transfer, m_BlendTreeCount, "m_BlendTreeCount");
        TransferBlobArray(transfer, m_BlendTreeConstantArray, m_BlendTreeCount, "m_BlendTreeConstantArray");
        TRANSFER(m_NameID);
        TRANSFER(m_PathID);
        TRANSFER(m_TagID);
        TRANSFER(m_Speed);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_IKOnFeet);
        TRANSFER(m_Loop);
        TRANSFER(m_Mirror);
        transfer.Align();
    }
};

struct StateMachineConstant
{
    uint32_t m_StateConstantCount = 0;
    OffsetPtr<BlobRecordPointer<StateConstant>> m_StateConstantArray;
    uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<BlobRecordPointer<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 1; // 1 + the synchronised layers sharing this machine

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_StateConstantCount, "m_StateConstantCount");
        TransferBlobArray(transfer, m_StateConstantArray, m_StateConstantCount, "m_StateConstantArray");
        TransferBlobCount(transfer, m_AnyStateTransitionConstantCount, "m_AnyStateTransitionConstantCount");
        TransferBlobArray(transfer, m_AnyStateTransitionConstantArray, m_AnyStateTransitionConstantCount,
                          "m_AnyStateTransitionConstantArray");
        TRANSFER(m_DefaultState);
        TRANSFER(m_MotionSetCount);
    }
};

struct ControllerConstant
{
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlobRecordPointer<LayerConstant>> m_LayerArray; // layer 0 is the base layer
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<BlobRecordPointer<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_LayerCount, "m_LayerCount");
        TransferBlobArray(transfer, m_LayerArray, m_LayerCount, "m_LayerArray");
        TransferBlobCount(transfer, m_StateMachineCount, "m_StateMachineCount");
        TransferBlobArray(transfer, m_StateMachineArray, m_StateMachineCount, "m_StateMachineArray");
        TransferOffsetPtr(transfer, m_Values, "m_Values");
        TransferOffsetPtr(transfer, m_DefaultValues, "m_DefaultValues");
    }
};

void InitLayerConstant(LayerConstant& layer);

// The parts, each allocated from `allocator` (4-byte alignment at least) and linked by offset.
// The layers and state machines are the caller's, made with the routines below; finishes by numbering
// every state's leaves in the controller's clip list.
ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator);
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator);
StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator);
// blendTrees: one per motion set, null where a motion set has none.
StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t motionSetCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator);
TransitionConstant* CreateTransitionConstant(ConditionConstant* const* conditions, uint32_t conditionCount,
                                             uint32_t destinationState, memory::Allocator& allocator);
ConditionConstant* CreateConditionConstant(uint32_t mode, uint32_t eventID, float threshold, float exitTime,
                                           memory::Allocator& allocator);

// The old field names the controller asset's data may still carry; its class initialiser calls this.
void RegisterControllerConstantRenames();
} // namespace kinemo
