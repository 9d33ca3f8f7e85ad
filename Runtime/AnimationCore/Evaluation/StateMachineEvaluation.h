#pragma once
// One evaluation step of one state machine: the current state's (and during a transition the next
// state's) normalized time and per-motion-set clip lists, the transition search over any-state and state
// transitions, goto requests from the animator, transition progress and completion, and the automatic
// weights of the motion sets. Touches only the given memory, output and workspace; allocates nothing.
#include <cstdint>

namespace kinemo
{
struct AnimationSet;
struct GotoStateInfo;
struct StateConstant;
struct StateMachineConstant;
struct StateMachineMemory;
struct StateMachineOutput;
struct StateMachineWorkspace;
struct StateOutput;
struct TransitionConstant;
struct ValueArray;
struct ValueArrayConstant;

enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7
};

struct StateMachineInput
{
    float m_DeltaTime = 0;
    ValueArray* m_Values = nullptr;                  // the controller's parameters
    const float* m_MotionSetTimingWeights = nullptr; // one per motion set
    GotoStateInfo* m_GotoStateInfo = nullptr;        // never null during an evaluation
};

struct ConditionInput
{
    const ValueArray* m_Values = nullptr;
    float m_Time = 0; // the current state's normalized time after and before this step
    float m_PreviousTime = 0;
};

struct ConditionResult
{
    bool passed = false;
    float overshoot = 0; // of the last ExitTime condition that held
};

enum StateRole
{
    kCurrentState,
    kNextState
};

int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id);
// By transition id: state transitions below 20000, any-state ones from 20000, none from 30000 on.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                uint32_t id);
ConditionResult EvaluateConditions(const TransitionConstant& transition, const ConditionInput& input,
                                   const ValueArrayConstant& values);
// The weighted duration sum of the state's motion sets; fills the role's clip lists.
float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, StateMachineWorkspace& workspace,
                              const StateMachineInput& input, float weight);
// Returns the state's duration in seconds (0 for a state without trees).
float EvaluateState(const StateConstant& state, const StateMachineInput& input, StateMachineMemory& memory,
                    StateOutput& output, StateMachineWorkspace& workspace, StateRole role);
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace);
} // namespace kinemo
