/*
 * Drives the state machine evaluation alone, without layers or clip sampling. MachineRig supplies
 * the parts: If and State make transitions and states, Build turns them into a machine with its
 * records, and then Set and Step run it. Build must come before Step, while tests that only
 * evaluate conditions skip it. Memory carries over from step to step, so some tests write it
 * directly to start in the middle of a transition or in another state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

using namespace kinemo;

namespace
{
// A machine of plain states (no trees unless given) over `boolCount` bool parameters with ids 1..n; the
// last parameter is a trigger. Transitions test "If parameter".
struct MachineRig
{
    // Declared first because the constructor already allocates from it while initialising values
    // and parameters.
    memory::ChainedAllocator chain{1 << 15};
    // Must stay ahead of parameters: members are initialised in declaration order, and parameters
    // is created from *values.
    ValueArrayConstant* values = nullptr;
    ValueArray* parameters = nullptr;
    StateMachineConstant* machine = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    StateMachineOutput* output = nullptr;
    // One byte per parameter, marked by the evaluation when a transition uses up a trigger. The
    // rig never clears it, so marks remain from earlier steps.
    uint8_t consumed[8] = {};
    GotoStateInfo request;
    // A single motion set at full timing weight, matching the one tree slot each state gets.
    float timing[1] = {1.0f};

    static constexpr uint32_t kBools = 8;

    MachineRig() : values(MakeValues()), parameters(CreateValueArray(*values, chain)) {}

    // Parameters 0 to 6 are bools and 7 is the trigger, with ids 1 to 8. Runs during member
    // initialisation, so it may use chain but not values or parameters.
    ValueArrayConstant* MakeValues()
    {
        uint32_t kinds[kBools];
        for (uint32_t i = 0; i < kBools; ++i)
            kinds[i] = i + 1 == kBools ? kTriggerValue : kBoolValue;
        ValueArrayConstant* constant = CreateValueArrayConstantFromKinds(kinds, kBools, chain);
        for (uint32_t i = 0; i < kBools; ++i)
            constant->m_ValueArray[i].m_ID = i + 1;
        return constant;
    }

    // Takes the parameter's index, not its id: If(0, 1) tests the parameter with id 1 and leads to
    // state 1. Destinations are positions in the list given to Build.
    TransitionConstant* If(uint32_t parameter, uint32_t destination, float duration = 1.0f, bool atomic = false)
    {
        ConditionConstant* condition = CreateConditionConstant(kConditionIf, parameter + 1, 0, 0, chain);
        TransitionConstant* transition = CreateTransitionConstant(&condition, 1, destination, chain);
        transition->m_TransitionDuration = duration;
        transition->m_Atomic = atomic;
        return transition;
    }

    // The path id is the id plus 1000, so state 20 can also be requested as 1020. Without a tree
    // the state still has its one motion set slot, holding null.
    StateConstant* State(std::vector<TransitionConstant*> transitions, uint32_t id, float speed = 1.0f,
                         BlendTreeConstant* tree = nullptr)
    {
        BlendTreeConstant* trees[1] = {tree};
        return CreateStateConstant(transitions.data(), static_cast<uint32_t>(transitions.size()), speed, false, false,
                                   0, trees, 1, id, id + 1000, 0, true, chain);
    }

    // The order of the states gives their indices and the order of each transition list gives its
    // priority, lower index first.
    void Build(std::vector<StateConstant*> states, std::vector<TransitionConstant*> anyState = {})
    {
        machine = CreateStateMachineConstant(states.data(), static_cast<uint32_t>(states.size()), 0, anyState.data(),
                                             static_cast<uint32_t>(anyState.size()), 1, chain);
        memory = CreateStateMachineMemory(*machine, chain);
        workspace = CreateStateMachineWorkspace(*machine, 4, chain);
        output = CreateStateMachineOutput(*machine, 4, chain);
        // The workspace only points at these two; the evaluation looks parameters up in values and
        // reports used triggers in consumed.
        workspace->m_Values = values;
        workspace->m_ConsumedTriggers = consumed;
    }

    // The input is rebuilt for each step, but parameters and request are the rig's own and keep
    // what a test put there. The request is always passed along; tests that want it carried out
    // also set m_ActiveGotoState.
    void Step(float deltaTime)
    {
        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_Values = parameters;
        input.m_MotionSetTimingWeights = timing;
        input.m_GotoStateInfo = &request;
        EvaluateStateMachine(*machine, input, *output, *memory, *workspace);
    }

    // Works for the trigger as well, which shares the bool array. A parameter stays on over later
    // steps until something clears it.
    void Set(uint32_t parameter, bool on) { parameters->m_BoolValues[parameter] = on; }
};

struct ExitTimeCase
{
    // Times are in loops of the state, so a step from 0.95 to 1.05 crosses into the second loop.
    float exitTime, previous, time;
    bool fires;
    float overshoot;
};

class KinemoExitTime : public ::testing::TestWithParam<ExitTimeCase>
{
};
} // namespace

TEST_P(KinemoExitTime, FiresWhenTheStepCrossesTheExitTime)
{
    const ExitTimeCase& c = GetParam();
    MachineRig rig;
    ConditionConstant* exit = CreateConditionConstant(kConditionExitTime, 0, 0, c.exitTime, rig.chain);
    TransitionConstant* transition = CreateTransitionConstant(&exit, 1, 0, rig.chain);
    // ConditionInput takes the current time before the previous one, the reverse of the order in
    // ExitTimeCase.
    ConditionResult result =
        EvaluateConditions(*transition, ConditionInput{rig.parameters, c.time, c.previous}, *rig.values);
    EXPECT_EQ(c.fires, result.passed);
    if (c.fires)
    {
        EXPECT_NEAR(c.overshoot, result.overshoot, 1e-5f);
    }
}

// An exit time below 1 repeats in every loop: 0.02 is crossed again at 1.02, which leaves 1.05 -
// 1.02 = 0.03. From 1 upwards it counts once, so 1.5 fires between 1.45 and 1.55 but not between
// 2.45 and 2.55. A step from 0.95 to 1.05 misses 0.9, which is already behind it, with 1.9 still
// ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, KinemoExitTime,
    ::testing::Values(ExitTimeCase{0.9f, 0.85f, 1.05f, true, 0.15f}, ExitTimeCase{0.9f, 0.95f, 1.05f, false, 0},
                      ExitTimeCase{0.02f, 0.95f, 1.05f, true, 0.03f}, ExitTimeCase{1.5f, 1.45f, 1.55f, true, 0.05f},
                      ExitTimeCase{1.5f, 2.45f, 2.55f, false, 0}, ExitTimeCase{0.5f, 0.2f, 0.4f, false, 0}));

TEST(KinemoConditions, ATransitionWithoutConditionsNeverFiresAndMissingParametersFail)
{
    MachineRig rig;
    // An empty list counts as failed, not as trivially met; otherwise such a transition would fire
    // at once.
    TransitionConstant* none = CreateTransitionConstant(nullptr, 0, 0, rig.chain);
    EXPECT_FALSE(EvaluateConditions(*none, ConditionInput{rig.parameters, 0, 0}, *rig.values).passed);
    // No parameter has id 999. Even the negated test fails then, so a missing parameter is not
    // read as false.
    ConditionConstant* missing = CreateConditionConstant(kConditionIfNot, 999, 0, 0, rig.chain);
    TransitionConstant* transition = CreateTransitionConstant(&missing, 1, 0, rig.chain);
    EXPECT_FALSE(EvaluateConditions(*transition, ConditionInput{rig.parameters, 0, 0}, *rig.values).passed);
    ConditionConstant* greater = CreateConditionConstant(kConditionGreater, 1, 0, 0, rig.chain); // a bool
    transition = CreateTransitionConstant(&greater, 1, 0, rig.chain);
    // If the bool were read as a number, 1 > 0 would pass; the comparison fails because the kind
    // does not fit.
    rig.Set(0, true);
    EXPECT_FALSE(EvaluateConditions(*transition, ConditionInput{rig.parameters, 0, 0}, *rig.values).passed);
}

TEST(KinemoStateMachine, ADurationZeroTransitionCompletesInItsStepAndConsumesItsTrigger)
{
    MachineRig rig;
    const uint32_t trigger = MachineRig::kBools - 1;
    rig.Build({rig.State({rig.If(trigger, 1, 0.0f)}, 10), rig.State({}, 20)});
    rig.Set(trigger, true);
    rig.Step(0.1f);
    EXPECT_FLOAT_EQ(1.0f, rig.output->m_BlendFactor);
    EXPECT_EQ(1u, rig.memory->m_CurrentStateIndex);
    EXPECT_FALSE(rig.memory->m_InTransition);
    // The mark sits at the parameter's index in the value array, not at its id.
    EXPECT_EQ(1, rig.consumed[rig.values->m_ValueArray[trigger].m_Index]);
}

namespace
{
struct InterruptionCase
{
    uint32_t running;   // transition id of the running transition
    bool anyState;      // source of the candidate
    uint32_t candidate; // its index
    bool interrupts;
};

class KinemoInterruption : public ::testing::TestWithParam<InterruptionCase>
{
};
} // namespace

// Any-state transitions 0-2 use bools 0-2, state transitions 0-3 use bools 3-6; all go to state 1.
TEST_P(KinemoInterruption, OnlyHigherPriorityTransitionsInterrupt)
{
    const InterruptionCase& c = GetParam();
    MachineRig rig;
    std::vector<TransitionConstant*> anyState, own;
    for (uint32_t i = 0; i < 3; ++i)
        anyState.push_back(rig.If(i, 1));
    for (uint32_t i = 0; i < 4; ++i)
        own.push_back(rig.If(3 + i, 1));
    rig.Build({rig.State(own, 10), rig.State({}, 20)}, anyState);
    // Puts the running transition straight into memory, so any id from the table can be tried
    // without first making it fire.
    rig.memory->m_InTransition = true;
    rig.memory->m_NextStateIndex = 1;
    rig.memory->m_TransitionId = c.running;
    // Long enough that one step of 0.1 cannot finish the transition and hide the result.
    rig.memory->m_TransitionDuration = 10;
    // Only the candidate's bool is raised, so no other transition can interrupt in its place.
    rig.Set(c.anyState ? c.candidate : 3 + c.candidate, true);
    rig.Step(0.1f);
    // Any-state transitions are numbered from a base of their own, which keeps their ids apart
    // from the state's own indices.
    const uint32_t candidateId = c.anyState ? kAnyStateTransitionIdBase + c.candidate : c.candidate;
    EXPECT_EQ(c.interrupts ? candidateId : c.running, rig.memory->m_TransitionId);
    EXPECT_EQ(c.interrupts, rig.memory->m_InInterruptedTransition);
}

// With 20002 running, any-state candidates 0 and 1 interrupt, while 2 and the state's own 0 do
// not. With the state's own transition 3 running, any-state candidates interrupt, and so do its
// own 0 and 2, but 3 does not interrupt itself.
INSTANTIATE_TEST_SUITE_P(Table, KinemoInterruption,
                         ::testing::Values(InterruptionCase{20002, true, 0, true},
                                           InterruptionCase{20002, true, 1, true},
                                           InterruptionCase{20002, true, 2, false},
                                           InterruptionCase{20002, false, 0, false}, InterruptionCase{3, true, 0, true},
                                           InterruptionCase{3, true, 2, true}, InterruptionCase{3, false, 0, true},
                                           InterruptionCase{3, false, 2, true}, InterruptionCase{3, false, 3, false}));

TEST(KinemoStateMachine, AnAtomicTransitionBlocksCandidatesButNotAGotoRequest)
{
    MachineRig rig;
    rig.Build({rig.State({rig.If(0, 1, 10.0f, true)}, 10), rig.State({}, 20), rig.State({}, 30)}, {rig.If(1, 2)});
    rig.Set(0, true);
    rig.Step(0.1f);
    ASSERT_TRUE(rig.memory->m_InTransition);
    // The any-state transition would normally outrank the state's own, but the atomic one keeps it
    // out and id 0 goes on running.
    rig.Set(1, true);
    rig.Step(0.1f);
    EXPECT_EQ(0u, rig.memory->m_TransitionId);

    // Asks for the state with id 30, which is index 2. The atomic flag does not hold this back:
    // the request takes over as an interruption.
    rig.request = GotoStateInfo{30, 0.25f, 0.5f, 0, 0};
    rig.memory->m_ActiveGotoState = true;
    rig.Step(0.1f);
    EXPECT_EQ(kGotoTransitionId, rig.memory->m_TransitionId);
    EXPECT_EQ(2u, rig.memory->m_NextStateIndex);
    EXPECT_TRUE(rig.memory->m_InInterruptedTransition);
}

TEST(KinemoStateMachine, AGotoRequestWithoutDurationMakesItsTargetCurrentAtItsTimePlusOneStep)
{
    MachineRig rig;
    rig.Build({rig.State({}, 10), rig.State({}, 20)});
    rig.request = GotoStateInfo{20 + 1000, 0.5f, 0, 0, 0}; // by path id
    rig.memory->m_ActiveGotoState = true;
    rig.Step(0.1f);
    EXPECT_EQ(1u, rig.memory->m_CurrentStateIndex);
    // The target starts at the requested 0.5 and still advances in this step: 0.5 + 0.1 = 0.6.
    EXPECT_NEAR(0.6f, rig.memory->m_CurrentStatePreviousTime, 1e-6f);
}

TEST(KinemoStateMachine, ASelfTransitionThatIsNotAllowedIsPassedOver)
{
    MachineRig rig;
    // Both transitions test bool 0. The first leads back to state 0 and is skipped without ending
    // the search, so the second one starts.
    rig.Build({rig.State({rig.If(0, 0), rig.If(0, 1)}, 10), rig.State({}, 20)});
    rig.Set(0, true);
    rig.Step(0.1f);
    EXPECT_EQ(1u, rig.memory->m_TransitionId);
    EXPECT_EQ(1u, rig.memory->m_NextStateIndex);
}

TEST(KinemoStateMachine, AnyStateWinsThenTheLowerIndex)
{
    MachineRig rig;
    // With both bools on, all three transitions could fire; the any-state one is taken.
    rig.Build({rig.State({rig.If(0, 1), rig.If(0, 2)}, 10), rig.State({}, 20), rig.State({}, 30)}, {rig.If(1, 2)});
    rig.Set(0, true);
    rig.Set(1, true);
    rig.Step(0.1f);
    EXPECT_EQ(kAnyStateTransitionIdBase, rig.memory->m_TransitionId);

    // Without any-state transitions, both of the state's own pass and index 0 is taken, which
    // leads to state 1.
    MachineRig second;
    second.Build({second.State({second.If(0, 1), second.If(0, 2)}, 10), second.State({}, 20), second.State({}, 30)});
    second.Set(0, true);
    second.Step(0.1f);
    EXPECT_EQ(0u, second.memory->m_TransitionId);
    EXPECT_EQ(1u, second.memory->m_NextStateIndex);
}

TEST(KinemoStateMachine, AStateWithoutTreesAdvancesAsIfOneSecondLong)
{
    MachineRig rig;
    rig.Build({rig.State({}, 10)});
    rig.Step(0.25f);
    rig.Step(0.25f);
    // The stored duration stays 0 although time moves on as if it were 1, so code that divides by
    // it must handle zero.
    EXPECT_FLOAT_EQ(0.0f, rig.memory->m_CurrentStateDuration);
    EXPECT_FLOAT_EQ(0.5f, rig.output->m_Current.m_Time);
    EXPECT_FLOAT_EQ(0.25f, rig.output->m_Current.m_PreviousTime);
}

TEST(KinemoStateMachine, ATreeWithoutWeightedLeavesLastsOneOverItsSpeed)
{
    MachineRig rig;
    BlendTreeNodeConstant* root = CreateBlendTreeNodeConstant(0, rig.chain);
    BlendTreeConstant* empty = CreateBlendTreeConstant(&root, 1, rig.chain);
    // The root has no children, so no clip gives a length and the base is one second. At speed -2
    // that makes 1 / 2 = 0.5, and a step of 0.1 covers 0.1 / 0.5 = 0.2.
    rig.Build({rig.State({}, 10, -2.0f, empty)});
    rig.Step(0.1f);
    EXPECT_FLOAT_EQ(0.5f, rig.memory->m_CurrentStateDuration);
    EXPECT_NEAR(0.2f, rig.output->m_Current.m_Time, 1e-6f); // forwards despite the negative speed
}

TEST(KinemoStateMachine, ANegativeSpeedReversesTheClipsUnlessTheLeafIsReversed)
{
    MachineRig rig;
    BlendTreeConstant* forwards = CreateSingleClipBlendTree(7, rig.chain);
    BlendTreeConstant* backwards = CreateSingleClipBlendTree(8, rig.chain);
    // A negative duration on the leaf marks its clip as reversed.
    backwards->m_NodeArray[0].Get()->m_Duration = -1;
    float lengths[2] = {1, 1};
    rig.Build({rig.State({}, 10, -1.0f, forwards), rig.State({}, 20, -1.0f, backwards)});
    // Has to follow Build, which creates the workspace.
    rig.workspace->m_ClipLengths = BlendTreeClipLengths{lengths, 2};
    rig.Step(0.1f);
    const MotionSetOutput& list = rig.output->m_Current.m_MotionSets[0];
    ASSERT_EQ(1u, list.m_Count);
    EXPECT_EQ(1, list.m_Reverse[0]);
    // Only the clip is played backwards; the state's own time still moves forwards.
    EXPECT_NEAR(0.1f, rig.output->m_Current.m_Time, 1e-6f);

    // Moves to the second state by hand, as no transition leads there. Its negative speed and
    // reversed leaf cancel out, so the clip plays forwards.
    rig.memory->m_CurrentStateIndex = 1;
    rig.Step(0.1f);
    EXPECT_EQ(0, rig.output->m_Current.m_MotionSets[0].m_Reverse[0]);
}

TEST(KinemoStateMachine, AMachineWithoutStatesGivesEmptyOutputsAndZeroAutoWeights)
{
    MachineRig rig;
    rig.Build({});
    // A leftover weight, so that the 0 below proves it is written and not just the initial value.
    rig.memory->m_MotionSetAutoWeightArray[0] = 0.7f;
    rig.Step(0.1f);
    EXPECT_FLOAT_EQ(0.0f, rig.memory->m_MotionSetAutoWeightArray[0]);
    EXPECT_EQ(0u, rig.output->m_Current.m_MotionSets[0].m_Count);
}
