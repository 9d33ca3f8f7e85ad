#pragma once
// The run-time records of one state machine: the memory kept between evaluations, the per-step output
// (clip lists per motion set for the current and the next state) and the blend-tree workspaces. All are
// created once through a kinemo allocator and sized so that an evaluation allocates nothing; "destroy"
// accepts null and frees children before parents. One controller instance owns them; instances share
// only the read-only constants, so different animators evaluate on different threads.
#include <cstdint>

#include "Runtime/AnimationCore/BlendTree/BlendTreeEvaluation.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"

namespace kinemo
{
struct StateMachineConstant;
struct ValueArrayConstant;

// One per layer in the avatar input (the animator writes it). A starting transition also uses it to hand
// the destination's start time to the destination state (m_StateID 0 = the state being evaluated).
struct GotoStateInfo
{
    uint32_t m_StateID = 0;         // m_PathID or m_NameID of the target state
    float m_NormalizedTime = 0;     // start time of the target
    float m_TransitionDuration = 0; // in normalized time of the source state
    float m_TransitionTime = 0;     // initial progress
    float m_TimeOffset = 0;         // seconds added to the start time
};

// Transition ids kept in m_TransitionId.
const uint32_t kAnyStateTransitionIdBase = 20000;
const uint32_t kGotoTransitionId = 30000;

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray; // zeroed at creation
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0; // normalized time reached at the last evaluation
    float m_NextStatePreviousTime = 0;
    float m_CurrentStateDuration = 0; // seconds
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_TransitionTime = 0; // progress, complete at 1
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;

    static const char* GetTypeString() { return "StateMachineMemory"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_MotionSetCount, "m_MotionSetCount");
        TransferBlobArray(transfer, m_MotionSetAutoWeightArray, m_MotionSetCount, "m_MotionSetAutoWeightArray");
        TRANSFER(m_CurrentStateIndex);
        TRANSFER(m_NextStateIndex);
        TRANSFER(m_TransitionId);
        TRANSFER(m_CurrentStatePreviousTime);
        TRANSFER(m_NextStatePreviousTime);
        TRANSFER(m_CurrentStateDuration);
        TRANSFER(m_NextStateDuration);
        TRANSFER(m_ExitStateDuration);
        TRANSFER(m_TransitionTime);
        TRANSFER(m_TransitionDuration);
        TRANSFER(m_TransitionOffset);
        TRANSFER(m_InInterruptedTransition);
        TRANSFER(m_InTransition);
        TRANSFER(m_ActiveGotoState);
    }
};

// One motion set's clip list; arrays of the animation set's clip slots per layer.
struct MotionSetOutput
{
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    uint32_t* m_ClipIndices = nullptr; // into the animation set's clips
    float* m_Weights = nullptr;
    uint8_t* m_Reverse = nullptr;
    uint8_t* m_Mirror = nullptr;
    float* m_CycleOffsets = nullptr;
};

struct StateOutput
{
    MotionSetOutput* m_MotionSets = nullptr; // one per motion set
    float m_Time = 0;                        // normalized, after this step
    float m_PreviousTime = 0;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    float m_BlendFactor = 0; // weight of the next state
    StateOutput m_Current;
    StateOutput m_Next;
    uint32_t m_MotionSetCount = 0;
};

struct StateMachineWorkspace
{
    uint32_t m_MotionSetCount = 0;
    BlendTreeInput** m_BlendTreeInputs = nullptr; // one of each per motion set
    BlendTreeOutput** m_BlendTreeOutputs = nullptr;
    BlendTreeWorkspace** m_BlendTreeWorkspaces = nullptr;
    // Filled in by the state-machine pass before each evaluation.
    const ValueArrayConstant* m_Values = nullptr;
    uint8_t* m_ConsumedTriggers = nullptr; // one byte per bool-part parameter
    BlendTreeClipLengths m_ClipLengths;
    // The goto request of a state machine that no layer plays as motion set 0.
    GotoStateInfo m_OwnGotoStateInfo;
};

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, uint32_t clipSlots,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, uint32_t clipSlots,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);
} // namespace kinemo
