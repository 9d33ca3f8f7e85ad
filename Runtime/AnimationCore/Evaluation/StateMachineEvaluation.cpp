/*
 * Advances one state machine by one time step. EvaluateStateMachine first evaluates the current
 * state, which yields its clip lists and the interval of normalized time it crossed. Goto requests
 * come next, then the transition search, which tests exit times against that interval. A
 * transition that starts writes its destination and id into the memory and its start time into the
 * shared GotoStateInfo, where the evaluation of the next state picks it up later in the same call.
 * Progress adds up in the memory until it reaches 1 and the next state becomes the current one.
 * Memory, output and workspace must agree on the number of motion sets.
 */
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"

#include <cmath>
#include <limits>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
// Accepts either the path id or the name id of a state. When several states match, the one with
// the lowest index wins; -1 means that none does.
int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id)
{
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s].Get();
        if (state.m_PathID == id || state.m_NameID == id)
            return static_cast<int32_t>(s);
    }
    return -1;
}

// Splits the id into ranges, so 3 is the state's fourth transition and 20003 the machine's fourth
// any-state transition. Id 0 is a real transition but also the value left in the memory after a
// transition completes, so the id means something only while m_InTransition is set.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                uint32_t id)
{
    if (id < kAnyStateTransitionIdBase)
        return id < state.m_TransitionConstantCount ? state.m_TransitionConstantArray[id].Get() : nullptr;
    if (id < kGotoTransitionId)
    {
        uint32_t index = id - kAnyStateTransitionIdBase;
        return index < machine.m_AnyStateTransitionConstantCount
                   ? machine.m_AnyStateTransitionConstantArray[index].Get()
                   : nullptr;
    }
    return nullptr;
}

namespace
{
// The parameter's entry, or null when the layout has none (or its slot lies outside the values).
const ValueConstant* FindParameter(const ValueArrayConstant& values, uint32_t id)
{
    int32_t position = FindValueIndex(&values, id);
    return position < 0 ? nullptr : &values.m_ValueArray[position];
}

bool ReadBool(const ValueArray& values, const ValueConstant& entry, bool& out)
{
    if (entry.m_Index >= values.m_BoolCount)
        return false;
    out = values.m_BoolValues[entry.m_Index];
    return true;
}

// With intOnly the int part is read; otherwise the entry's type picks the int or the float part.
// Ints are returned as float, which is exact up to a magnitude of 16777216. On false, out keeps
// its old value.
bool ReadNumber(const ValueArray& values, const ValueConstant& entry, bool intOnly, float& out)
{
    if (entry.m_Type == kIntValue || intOnly)
    {
        if (entry.m_Index >= values.m_IntCount)
            return false;
        out = static_cast<float>(values.m_IntValues[entry.m_Index]);
        return true;
    }
    if (entry.m_Type == kFloatValue && entry.m_Index < values.m_FloatCount)
    {
        out = values.m_FloatValues[entry.m_Index];
        return true;
    }
    return false;
}

// Tests whether the step from previous to time crossed the exit time e. The interval is open at
// the start and closed at the end, so an exit time met exactly at the end of one step does not
// hold again in the next. The overshoot is how far past e the step went, in normalized time; it is
// meaningful only when the result is true.
bool ExitTimeHolds(float e, float previous, float time, float& overshoot)
{
    // Above 1 the exit time counts loops from the start of the state and is compared without
    // wrapping: 2.5 is crossed by a step from 2.4 to 2.6, with an overshoot of 0.1.
    if (e > 1)
    {
        overshoot = time - e;
        return previous < e && e <= time;
    }
    // Up to 1 the exit time recurs in each loop, so only the fractions matter: 0.9 is crossed by a
    // step from 1.85 to 1.95, with an overshoot of 0.05.
    float p = std::fmod(previous, 1.0f), c = std::fmod(time, 1.0f);
    if (p <= c)
    {
        overshoot = c - e;
        return p < e && e <= c;
    }
    // The step wrapped, say from 0.95 to 1.05, so p is 0.95 and c is 0.05. This test covers the
    // part after the wrap: an exit time of 0.02 lies between -0.05 and 0.05 and overshoots by
    // 0.03.
    if (p - 1 < e && e <= c)
    {
        overshoot = c - e;
        return true;
    }
    // The part before the wrap, with c moved up by one loop: in the same step an exit time of 0.97
    // overshoots by 1.05 - 0.97 = 0.08. An exit time of exactly 1 is also met here.
    overshoot = c + 1 - e;
    return p < e && e <= c + 1;
}

// An exit time needs no parameters, so it is handled before the check for input values. For the
// other modes a missing parameter or an unreadable value makes the condition false. IfNot and
// NotEqual are therefore not plain opposites of If and Equals: both of a pair fail when there is
// nothing to read.
bool ConditionHolds(const ConditionConstant& condition, const ConditionInput& input, const ValueArrayConstant& values,
                    ConditionResult& result)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == kConditionExitTime)
    {
        float overshoot = 0;
        if (!ExitTimeHolds(condition.m_ExitTime, input.m_PreviousTime, input.m_Time, overshoot))
            return false;
        result.overshoot = overshoot;
        return true;
    }
    if (mode < kConditionIf || mode > kConditionNotEqual || !input.m_Values)
        return false;
    const ValueConstant* entry = FindParameter(values, condition.m_EventID);
    if (!entry)
        return false;
    const ValueArray& parameters = *input.m_Values;
    bool flag = false;
    float number = 0;
    switch (mode)
    {
    case kConditionIf:
        return ReadBool(parameters, *entry, flag) && flag;
    case kConditionIfNot:
        return ReadBool(parameters, *entry, flag) && !flag;
    case kConditionEquals:
        return ReadNumber(parameters, *entry, true, number) && number == condition.m_EventThreshold;
    case kConditionNotEqual:
        return ReadNumber(parameters, *entry, true, number) && !(number == condition.m_EventThreshold);
    case kConditionGreater:
        return (entry->m_Type == kIntValue || entry->m_Type == kFloatValue) &&
               ReadNumber(parameters, *entry, false, number) && number > condition.m_EventThreshold;
    case kConditionLess:
        return (entry->m_Type == kIntValue || entry->m_Type == kFloatValue) &&
               ReadNumber(parameters, *entry, false, number) && number < condition.m_EventThreshold;
    default:
        return false;
    }
}
} // namespace

// All conditions must hold, and the first that fails ends the loop. A transition without
// conditions does not pass, so it cannot start by itself. The overshoot may be set even when
// passed is false, because an exit time can hold before a later condition fails; read it only
// after a pass.
ConditionResult EvaluateConditions(const TransitionConstant& transition, const ConditionInput& input,
                                   const ValueArrayConstant& values)
{
    ConditionResult result;
    result.passed = transition.m_ConditionConstantCount > 0;
    for (uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
    {
        if (!ConditionHolds(*transition.m_ConditionConstantArray[c].Get(), input, values, result))
        {
            result.passed = false;
            break;
        }
    }
    return result;
}

// Appends to the clip lists without clearing them, so the caller must reset the counts first, as
// EvaluateState does. A motion set without a valid tree index adds neither clips nor duration.
float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, StateMachineWorkspace& workspace,
                              const StateMachineInput& input, float weight)
{
    const uint32_t motionSets =
        state.m_MotionSetCount < workspace.m_MotionSetCount ? state.m_MotionSetCount : workspace.m_MotionSetCount;
    const bool reversedState = state.m_Speed < 0;
    float sum = 0;
    for (uint32_t m = 0; m < motionSets; ++m)
    {
        const int32_t treeIndex = state.m_BlendTreeConstantIndexArray[m];
        if (treeIndex < 0 || static_cast<uint32_t>(treeIndex) >= state.m_BlendTreeCount)
            continue;
        const LeafInfoConstant& leafInfo = state.m_LeafInfoArray[m];
        BlendTreeInput& treeInput = *workspace.m_BlendTreeInputs[m];
        BlendTreeOutput& treeOutput = *workspace.m_BlendTreeOutputs[m];
        // CreateStateMachineWorkspace makes the tree inputs with null pointers, so both must be
        // set before the tree runs.
        treeInput.m_Values.Set(workspace.m_Values);
        treeInput.m_Parameters.Set(input.m_Values);
        EvaluateBlendTree(*state.m_BlendTreeConstantArray[treeIndex].Get(), treeInput, treeOutput,
                          *workspace.m_BlendTreeWorkspaces[m], workspace.m_ClipLengths, leafInfo.m_IndexOffset);

        MotionSetOutput& list = output.m_MotionSets[m];
        const BlendTreeLeafOutput* leaves = treeOutput.m_Leaves.Get();
        // Matches each leaf to its slot in the motion set's clip id list. The search resumes after
        // the last match, so a clip used twice gets two different slots: with ids 7, 9, 7 and
        // leaves 7, 7 the slots are 0 and 2. This relies on the leaves coming in the order of the
        // list.
        uint32_t search = 0;
        for (uint32_t l = 0; l < treeOutput.m_Capacity && leaves[l].m_ClipID != kNoBlendTreeClip; ++l)
        {
            const BlendTreeLeafOutput& leaf = leaves[l];
            uint32_t k = search;
            while (k < leafInfo.m_Count && leafInfo.m_IDArray[k] != leaf.m_ClipID)
                ++k;
            if (k == leafInfo.m_Count)
            {
                // Leaves the search at the end of the list, so the leaves after this one find no
                // slot either.
                search = leafInfo.m_Count;
                continue;
            }
            search = k + 1;
            const uint32_t n = list.m_Count;
            // The list is full, and the remaining leaves of this motion set are dropped.
            if (n >= list.m_Capacity)
                break;
            list.m_Weights[n] = weight * leaf.m_Weight;
            // A reversed leaf in a state of negative speed plays forward again; mirroring combines
            // the same way. Only the sign of the speed is used here, while EvaluateState applies
            // its magnitude to the duration.
            list.m_Reverse[n] = leaf.m_Reverse != reversedState;
            list.m_Mirror[n] = state.m_Mirror != leaf.m_Mirror;
            list.m_CycleOffsets[n] = leaf.m_CycleOffset + state.m_CycleOffset;
            // k counts within this motion set's own list; the offset turns it into an index into
            // the animation set's clips.
            list.m_ClipIndices[n] = k + leafInfo.m_IndexOffset;
            list.m_Count = n + 1;
        }

        // A later motion set with full timing weight hides the durations of the earlier ones.
        float hidden = 1;
        for (uint32_t later = m + 1; later < motionSets; ++later)
        {
            int32_t laterTree = state.m_BlendTreeConstantIndexArray[later];
            if (laterTree >= 0 && static_cast<uint32_t>(laterTree) < state.m_BlendTreeCount)
                hidden *= 1 - input.m_MotionSetTimingWeights[later];
        }
        // With durations 2 and 4 and timing weights 1 and 0.25, the first set adds 0.75 * 1 * 2 =
        // 1.5 and the second 1 * 0.25 * 4 = 1, giving 2.5. Later sets without a tree in this state
        // hide nothing.
        sum += hidden * input.m_MotionSetTimingWeights[m] * treeOutput.m_Duration;
    }
    return sum;
}

// Fills the clip lists, then moves the state's normalized time by one step and stores time and
// duration in the memory fields of the given role. The clips come first because their durations
// determine how large the step is.
float EvaluateState(const StateConstant& state, const StateMachineInput& input, StateMachineMemory& memory,
                    StateOutput& output, StateMachineWorkspace& workspace, StateRole role)
{
    for (uint32_t m = 0; m < workspace.m_MotionSetCount; ++m)
        output.m_MotionSets[m].m_Count = 0;
    output.m_IKOnFeet = state.m_IKOnFeet;

    const float sum = EvaluateStateBlendTrees(state, output, workspace, input, 1.0f);
    const float speed = std::fabs(state.m_Speed);
    // A state of speed 0 stands still, even without trees (where the duration would be 0 / 0).
    const float duration = speed > 0 ? sum / speed : std::numeric_limits<float>::infinity();
    // Without a duration to divide by, delta seconds count directly as normalized time. The stored
    // and returned duration stays 0. Otherwise a blend sum of 2 at speed -0.5 lasts 4 seconds, and
    // a delta of 0.1 moves the time by 0.025.
    const float d = duration == 0 ? 1.0f : duration;
    const float step = input.m_DeltaTime / d;

    GotoStateInfo& request = *input.m_GotoStateInfo;
    float time, previous;
    // State id 0 marks the start time left by StartTransition. The offset is in seconds and is
    // divided by this state's own duration: a start of 0.25 with 0.1 seconds in a 4 second state
    // gives 0.275. No step is added to it; previous is set one step back so that the output still
    // describes an interval. Clearing the flag makes the next evaluation continue from the stored
    // time.
    if (memory.m_ActiveGotoState && request.m_StateID == 0)
    {
        time = request.m_NormalizedTime + request.m_TimeOffset / d;
        previous = time - step;
        memory.m_ActiveGotoState = false;
        request.m_TimeOffset = 0;
    }
    else
    {
        previous = role == kCurrentState ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + step;
    }
    output.m_Time = time;
    output.m_PreviousTime = previous;
    if (role == kCurrentState)
    {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = duration;
    }
    else
    {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = duration;
    }
    return duration;
}

namespace
{
void ClearStateOutput(StateOutput& output, uint32_t motionSets)
{
    for (uint32_t m = 0; m < motionSets; ++m)
        output.m_MotionSets[m].m_Count = 0;
}

bool HasClips(const StateOutput& output, uint32_t m)
{
    return output.m_MotionSets[m].m_Count != 0;
}

// Sets up the memory for the transition; on an interruption this replaces the destination and
// restarts the progress at 0, while the current state stays. It also overwrites the goto request,
// so the destination's start time reaches EvaluateState through the same record.
void StartTransition(const TransitionConstant& transition, uint32_t id, float overshoot, bool wasInTransition,
                     const StateMachineInput& input, StateMachineMemory& memory)
{
    memory.m_InTransition = true;
    memory.m_NextStateIndex = transition.m_DestinationState;
    memory.m_TransitionId = id;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0;
    memory.m_InInterruptedTransition = wasInTransition;
    memory.m_ActiveGotoState = true;
    GotoStateInfo& request = *input.m_GotoStateInfo;
    request.m_StateID = 0;
    request.m_NormalizedTime = memory.m_TransitionOffset;
    // Turns the overshoot into seconds, since the destination has a different duration: 0.05 past
    // the exit time of a 2 second state becomes 0.1 seconds.
    request.m_TimeOffset = memory.m_CurrentStateDuration * overshoot;
}

// Tries candidates [0, count) of one source in index order; true when one fired.
bool SearchTransitions(const BlobRecordPointer<TransitionConstant>* transitions, uint32_t count, uint32_t idBase,
                       uint32_t currentState, const ConditionInput& conditions, const ValueArrayConstant& values,
                       bool wasInTransition, const StateMachineInput& input, StateMachineMemory& memory,
                       float& overshoot)
{
    for (uint32_t t = 0; t < count; ++t)
    {
        const TransitionConstant& transition = *transitions[t].Get();
        ConditionResult result = EvaluateConditions(transition, conditions, values);
        if (!result.passed)
            continue;
        // A transition back into the current state needs m_CanTransitionToSelf. Without it the
        // candidate is passed over and the search goes on with the next one.
        if (!transition.m_CanTransitionToSelf && transition.m_DestinationState == currentState)
            continue;
        overshoot = result.overshoot;
        StartTransition(transition, t + idBase, overshoot, wasInTransition, input, memory);
        return true;
    }
    return false;
}

// Marks the triggers that the transition tested with If; one tested with IfNot is left alone. The
// marks go into a separate array and the parameter values are not changed here. A null transition,
// as for a goto, consumes nothing.
void ConsumeTriggers(const TransitionConstant* transition, const ValueArrayConstant& values,
                     const StateMachineWorkspace& workspace)
{
    if (!transition || !workspace.m_ConsumedTriggers)
        return;
    for (uint32_t c = 0; c < transition->m_ConditionConstantCount; ++c)
    {
        const ConditionConstant& condition = *transition->m_ConditionConstantArray[c].Get();
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const ValueConstant* entry = FindParameter(values, condition.m_EventID);
        if (entry && entry->m_Type == kTriggerValue)
            workspace.m_ConsumedTriggers[entry->m_Index] = 1;
    }
}
} // namespace

// The current state is evaluated before the goto request and the search, and the next state after
// them, so a transition can start and show its destination in the same step.
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    const uint32_t motionSets = workspace.m_MotionSetCount;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0;
    ClearStateOutput(output.m_Current, motionSets);
    ClearStateOutput(output.m_Next, motionSets);
    if (machine.m_StateConstantCount == 0)
    {
        for (uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
            autoWeights[m] = 0;
        return;
    }
    // Indexes come from the authoring side; out of range ones fall back to the default state.
    if (memory.m_CurrentStateIndex >= machine.m_StateConstantCount)
        memory.m_CurrentStateIndex = machine.m_DefaultState < machine.m_StateConstantCount ? machine.m_DefaultState : 0;
    static const ValueArrayConstant kNoParameters;
    const ValueArrayConstant& values = workspace.m_Values ? *workspace.m_Values : kNoParameters;

    // This reference stays bound to the source state when m_CurrentStateIndex changes at the end,
    // so the transition id can still be looked up in the right state.
    const StateConstant& current = *machine.m_StateConstantArray[memory.m_CurrentStateIndex].Get();
    const float currentDuration = EvaluateState(current, input, memory, output.m_Current, workspace, kCurrentState);

    ConditionInput conditions{input.m_Values, output.m_Current.m_Time, output.m_Current.m_PreviousTime};
    const bool wasInTransition = memory.m_InTransition;
    const TransitionConstant* running =
        wasInTransition ? GetTransitionConstant(machine, current, memory.m_TransitionId) : nullptr;

    // Provisional weights for the case without a transition; the loop after the next state's
    // evaluation adjusts them.
    for (uint32_t m = 0; m < motionSets; ++m)
        autoWeights[m] = HasClips(output.m_Current, m) ? 1.0f : 0.0f;

    bool gotoTaken = false;
    // A goto may replace any running transition, even an atomic one. An id that matches no state
    // changes nothing here.
    if (memory.m_ActiveGotoState)
    {
        const GotoStateInfo& request = *input.m_GotoStateInfo;
        int32_t target = FindStateIndex(machine, request.m_StateID);
        if (target >= 0)
        {
            // With the flag cleared, EvaluateState takes the next state's time from
            // m_NextStatePreviousTime and advances it by a step.
            memory.m_ActiveGotoState = false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = static_cast<uint32_t>(target);
            memory.m_TransitionId = kGotoTransitionId;
            memory.m_TransitionDuration = request.m_TransitionDuration;
            memory.m_TransitionOffset = request.m_NormalizedTime;
            memory.m_NextStatePreviousTime = request.m_NormalizedTime + request.m_TransitionTime;
            memory.m_TransitionTime = request.m_TransitionTime;
            memory.m_InInterruptedTransition = wasInTransition;
            gotoTaken = true;
        }
    }

    bool started = false;
    float overshoot = 0;
    // Transitions cannot interrupt a goto, neither one taken in this step nor one still running.
    if (!gotoTaken && memory.m_TransitionId != kGotoTransitionId)
    {
        uint32_t anyCount = machine.m_AnyStateTransitionConstantCount;
        uint32_t stateCount = current.m_TransitionConstantCount;
        // A running transition gives way only to candidates searched before it. While id 2 runs,
        // all any-state transitions and the state's transitions 0 and 1 are tried; while 20002
        // runs, only any-state transitions 0 and 1 are. An atomic one gives way to none.
        if (wasInTransition)
        {
            const uint32_t id = memory.m_TransitionId;
            if (running && running->m_Atomic)
                anyCount = stateCount = 0;
            else if (id < kAnyStateTransitionIdBase)
                stateCount = id < stateCount ? id : stateCount;
            else
            {
                uint32_t index = id - kAnyStateTransitionIdBase;
                anyCount = index < anyCount ? index : anyCount;
                stateCount = 0;
            }
        }
        const uint32_t self = memory.m_CurrentStateIndex;
        // Any-state transitions take priority. The state's own list is searched only when none of
        // them started, so at most one transition starts per step.
        started =
            SearchTransitions(machine.m_AnyStateTransitionConstantArray.Get(), anyCount, kAnyStateTransitionIdBase,
                              self, conditions, values, wasInTransition, input, memory, overshoot) ||
            SearchTransitions(current.m_TransitionConstantArray.Get(), stateCount, 0, self, conditions, values,
                              wasInTransition, input, memory, overshoot);
    }

    if (!memory.m_InTransition)
        return;
    if (memory.m_NextStateIndex >= machine.m_StateConstantCount)
    {
        memory.m_InTransition = false; // a destination outside the machine never starts
        return;
    }
    // Progress is measured against a transition duration in normalized time of the current state.
    // A new transition counts only the overshoot: 0.05 over a duration of 0.25 gives 0.2. A
    // running one counts the step: 0.1 seconds in a 2 second state is 0.05, again 0.2. A duration
    // of 0 completes at once.
    const float increment = started ? 0.0f : input.m_DeltaTime / (currentDuration == 0 ? 1.0f : currentDuration);
    const float progress = memory.m_TransitionDuration == 0
                               ? 1.0f
                               : (increment + (started ? overshoot : 0.0f)) / memory.m_TransitionDuration;
    memory.m_TransitionTime += progress;
    output.m_BlendFactor = std::fmin(std::fmax(memory.m_TransitionTime, 0.0f), 1.0f);

    const StateConstant& next = *machine.m_StateConstantArray[memory.m_NextStateIndex].Get();
    EvaluateState(next, input, memory, output.m_Next, workspace, kNextState);

    // A motion set with clips in only one of the two states fades with the transition: at a blend
    // factor of 0.3 it gets 0.7 if only the current state has clips and 0.3 if only the next has.
    // With clips in both it stays at 1, with none at 0.
    for (uint32_t m = 0; m < motionSets; ++m)
    {
        const bool currentHas = HasClips(output.m_Current, m), nextHas = HasClips(output.m_Next, m);
        if (!currentHas && nextHas)
            autoWeights[m] = output.m_BlendFactor;
        else if (currentHas && !nextHas)
            autoWeights[m] = 1 - output.m_BlendFactor;
    }

    if (memory.m_TransitionTime >= 1)
    {
        // Triggers are consumed when the transition completes, not when it starts. This must come
        // before the id is reset, or transition 0 would be looked up instead.
        ConsumeTriggers(GetTransitionConstant(machine, current, memory.m_TransitionId), values, workspace);
        memory.m_InTransition = false;
        memory.m_TransitionTime = 0;
        memory.m_TransitionId = 0;
        memory.m_TransitionDuration = 0;
        memory.m_TransitionOffset = 0;
        memory.m_InInterruptedTransition = false;
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        // The new current state goes on from the time it reached during the transition.
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        // In this step's output the new state is still in m_Next, so a factor of 1 shows it alone;
        // it appears in m_Current from the next evaluation on.
        output.m_BlendFactor = 1.0f;
    }
}
} // namespace kinemo
