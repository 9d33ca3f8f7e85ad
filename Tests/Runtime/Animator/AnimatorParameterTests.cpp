/*
 * Checks an animator's parameter, recorder mode, state jump and layer calls against small
 * controllers built in memory. BuildLayeredConstant supplies three independent layers with known
 * ids, NewLayeredAnimator wraps them in a controller with an animator on it, and the tests read
 * results through the getters or straight from the evaluation records. Parameter calls answer with
 * a status, while a bad jump or layer index shows up in the log, which LogCapture counts. A jump
 * stays a pending request until the next Update, so tests either inspect the request or call
 * Update(0) to carry it out without advancing time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace AnimatorTesting
{
namespace
{
// The parameter and state ids only need to differ from one another. kMissingID belongs to no
// parameter and no state, so it drives the failure cases.
const uint32_t kBoolID = 11;
const uint32_t kTriggerID = 12;
const uint32_t kFloatID = 13;
const uint32_t kIntID = 14;
const uint32_t kAttackID = 0xA77AC;
const uint32_t kBlockID = 0xB10C;
const uint32_t kMissingID = 999;
// As a jump's normalized time this means "no time given": the current state is left running, and
// another state starts at 0.
const float kNegativeInfinity = -std::numeric_limits<float>::infinity();

// Three layers on three machines of two states each, none synchronized: layer 0 plays Idle and Walk,
// layers 1 and 2 both hold Attack (then Block). Parameters: a bool, a trigger, a float, an int.
const kinemo::ControllerConstant& BuildLayeredConstant(kinemo::memory::ChainedAllocator& chain)
{
    using namespace kinemo;
    // Row l holds the state ids of layer l. Attack stands in rows 1 and 2, so a search across
    // layers has two candidates to choose from.
    const uint32_t ids[3][2] = {{kIdleID, kWalkID}, {kAttackID, kBlockID}, {kAttackID, kBlockID}};
    StateMachineConstant* machines[3];
    LayerConstant* layers[3];
    BlendTreeConstant* none = nullptr;
    for (uint32_t l = 0; l < 3; ++l)
    {
        StateConstant* states[2];
        // The path id is the name id plus one, which lets a test tell the two lookups apart. Only
        // the first state loops; the jump to Walk reads that back as info.loop being false.
        for (uint32_t s = 0; s < 2; ++s)
            states[s] = CreateStateConstant(nullptr, 0, 1.0f, true, false, 0, &none, 1, ids[l][s], ids[l][s] + 1, 0,
                                            s == 0, chain);
        machines[l] = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, chain);
        // Layer l runs machine l. NewController does the opposite and puts its layers on machine
        // 0, which makes the later ones synchronized.
        layers[l] = CreateLayerConstant(l, 0, chain);
        layers[l]->m_DefaultWeight = l == 0 ? 1.0f : 0.25f;
        // These are the keys of WrapController's name table: 500 is "Base Layer", 501 "Second" and
        // 502 "Third".
        layers[l]->m_Binding = 500 + l;
    }
    // The position here is the parameter's entry number. The float is entry 2, the index that the
    // curve test writes to, and parameterIDs below must keep the same order.
    uint32_t kinds[4] = {kBoolValue, kTriggerValue, kFloatValue, kIntValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 4, chain);
    const uint32_t parameterIDs[4] = {kBoolID, kTriggerID, kFloatID, kIntID};
    for (uint32_t i = 0; i < 4; ++i)
        parameters->m_ValueArray[i].m_ID = parameterIDs[i];
    // No default is filled in afterwards, and the tests count on the float starting at 0.
    ValueArray* defaults = CreateValueArray(*parameters, chain);
    // The records are allocated from `chain`, so the returned reference must not be used once the
    // caller's allocator is gone.
    return *CreateControllerConstant(3, layers, 3, machines, parameters, defaults, chain);
}

// Takes a machine index, not a layer index; the two agree for the layered constant but not for
// synchronized layers. The animator must be bound, since the pointers are followed without a
// check.
const kinemo::StateMachineMemory& Machine(const Animator& animator, int machine)
{
    return *animator.GetEvaluationSet().m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[machine];
}
} // namespace

class AnimatorParameterTest : public AnimatorTest
{
  protected:
    Animator& NewLayeredAnimator()
    {
        kinemo::memory::ChainedAllocator chain(1 << 14);
        return NewAnimator(&WrapController(BuildLayeredConstant(chain)));
    }
};

TEST_F(AnimatorParameterTest, TriggersAndBoolsShareOneKindEachWritingTheOther)
{
    Animator& animator = NewLayeredAnimator();
    bool value = false;
    // SetTrigger is used on the bool and SetBool on the trigger, and both answer OK because the
    // two share one value kind.
    EXPECT_EQ(kParameterOK, animator.SetTrigger(kBoolID));
    EXPECT_EQ(kParameterOK, animator.GetBool(kBoolID, value));
    EXPECT_TRUE(value);
    EXPECT_EQ(kParameterOK, animator.SetBool(kTriggerID, true));
    EXPECT_EQ(kParameterOK, animator.GetBool(kTriggerID, value));
    EXPECT_TRUE(value);
    EXPECT_EQ(kParameterOK, animator.ResetTrigger(kTriggerID));
    EXPECT_EQ(kParameterOK, animator.GetBool(kTriggerID, value));
    EXPECT_FALSE(value);
}

TEST_F(AnimatorParameterTest, EachOperationAnswersItsStatusAndAFailedReadGivesZero)
{
    Animator& animator = NewLayeredAnimator();
    EXPECT_EQ(kParameterOK, animator.SetFloat(kFloatID, 2.5f));
    EXPECT_EQ(kParameterOK, animator.SetInteger(kIntID, 7));
    // The outputs start away from zero, so a zero after a failed read has to come from the getter.
    float f = 1;
    int i = 1;
    bool b = true;
    EXPECT_EQ(kParameterOK, animator.GetFloat(kFloatID, f));
    EXPECT_EQ(2.5f, f);
    EXPECT_EQ(kParameterOK, animator.GetInteger(kIntID, i));
    EXPECT_EQ(7, i);
    // An int is not converted for a float read: f goes from 2.5 to 0, not to 7.
    EXPECT_EQ(kParameterTypeMismatch, animator.GetFloat(kIntID, f));
    EXPECT_EQ(0.0f, f);
    EXPECT_EQ(kParameterTypeMismatch, animator.SetInteger(kFloatID, 3));
    EXPECT_EQ(kParameterTypeMismatch, animator.GetBool(kFloatID, b));
    EXPECT_FALSE(b);
    EXPECT_EQ(kParameterDoesNotExist, animator.SetFloat(kMissingID, 1));
    EXPECT_EQ(kParameterDoesNotExist, animator.GetInteger(kMissingID, i));
    EXPECT_EQ(0, i);
    EXPECT_EQ(kParameterDoesNotExist, animator.IsParameterControlledByCurve(kMissingID));
    // The answer is a status, not a yes or no: OK means that the parameter exists and no curve
    // drives it.
    EXPECT_EQ(kParameterOK, animator.IsParameterControlledByCurve(kFloatID));
    // Untouched by the failed writes.
    EXPECT_EQ(kParameterOK, animator.GetFloat(kFloatID, f));
    EXPECT_EQ(2.5f, f);

    // With no controller there is nothing to look an id up in, so the answer is "not initialized"
    // and not "does not exist".
    Animator& bare = NewAnimator(nullptr, "bare");
    EXPECT_EQ(kAnimatorNotInitialized, bare.SetFloat(kFloatID, 1));
    EXPECT_EQ(kAnimatorNotInitialized, bare.GetFloat(kFloatID, f));
    EXPECT_EQ(kAnimatorNotInitialized, bare.IsParameterControlledByCurve(kFloatID));
}

TEST_F(AnimatorParameterTest, ACurveDrivenParameterCanBeReadButNotWritten)
{
    kinemo::memory::ChainedAllocator chain(1 << 14);
    AnimatorController& controller = WrapController(BuildLayeredConstant(chain));
    // The map is changed in place after the animator is made, and the calls below see the change
    // without a new binding.
    Animator& animator = NewAnimator(&controller);
    // The float parameter (entry 2) as a clip curve binding would leave it.
    const_cast<ControllerClipBindings*>(controller.GetClipBindings())->animationSet->m_ControllerValueMap[2] = 0;
    EXPECT_EQ(kParameterIsControlledByCurve, animator.IsParameterControlledByCurve(kFloatID));
    EXPECT_EQ(kParameterIsControlledByCurve, animator.SetFloat(kFloatID, 3));
    EXPECT_EQ(kParameterIsControlledByCurve, animator.SetFloatDamp(kFloatID, 3, 0.1f, 0.1f));
    float value = 1;
    // Reading still works, and the 0 shows that neither refused write reached the value.
    EXPECT_EQ(kParameterOK, animator.GetFloat(kFloatID, value));
    EXPECT_EQ(0.0f, value);
}

TEST_F(AnimatorParameterTest, DuringPlaybackEveryWriteIsRefusedEvenForUnknownIds)
{
    Animator& animator = NewLayeredAnimator();
    animator.StartPlayback();
    EXPECT_EQ(kAnimatorInPlaybackMode, animator.SetFloat(kFloatID, 1));
    // The playback test comes before the id lookup; otherwise this unknown id would answer
    // kParameterDoesNotExist.
    EXPECT_EQ(kAnimatorInPlaybackMode, animator.SetBool(kMissingID, true));
    float value = 1;
    EXPECT_EQ(kParameterOK, animator.GetFloat(kFloatID, value));
    EXPECT_EQ(0.0f, value);
    animator.StopPlayback();
    EXPECT_EQ(kParameterOK, animator.SetFloat(kFloatID, 1));
}

TEST_F(AnimatorParameterTest, RecordingAndPlaybackExcludeEachOther)
{
    Animator& animator = NewLayeredAnimator();
    // A time of -1 stands for "nothing recorded".
    EXPECT_EQ(-1.0f, animator.GetRecorderStartTime());
    EXPECT_EQ(-1.0f, animator.GetRecorderStopTime());
    animator.StartRecording(10);
    // The mode reads 2 while recording and 1 in playback.
    EXPECT_EQ(2, animator.GetRecorderMode());
    animator.StartPlayback();
    EXPECT_EQ(2, animator.GetRecorderMode()) << "ignored while recording";
    // No Update ran since StartRecording, so the recording ends without a frame. That is why the
    // seek to 2.5 below leaves the playback time at 0.
    animator.StopRecording();
    animator.StartPlayback();
    EXPECT_EQ(1, animator.GetRecorderMode());
    animator.StartRecording(10);
    EXPECT_EQ(1, animator.GetRecorderMode()) << "ignored while in playback";
    animator.SetPlaybackTime(2.5f);
    EXPECT_EQ(0.0f, animator.GetPlaybackTime()) << "no recorded frame to show";
    animator.StopPlayback();
    EXPECT_EQ(-1.0f, animator.GetPlaybackTime());
    animator.SetPlaybackTime(1.0f);
    EXPECT_EQ(-1.0f, animator.GetPlaybackTime()) << "outside playback";
}

TEST_F(AnimatorParameterTest, PlaybackHoldsTheStateTimeAndStoppingItResumes)
{
    Animator& animator = NewLayeredAnimator();
    animator.Update(0.25f);
    // Taken after a real step, so the exact comparison below is against a time that has already
    // moved.
    const float before = StateTime(animator);
    animator.StartPlayback();
    animator.Update(0.5f);
    EXPECT_EQ(before, StateTime(animator)) << "nothing recorded: time stands";
    animator.StopPlayback();
    animator.Update(0.5f);
    EXPECT_GT(StateTime(animator), before);
}

TEST_F(AnimatorParameterTest, DampedWritesFollowTheDamper)
{
    struct Case
    {
        float current, target, dampTime, deltaTime, expected;
    };
    // The last case worked through: 0.1 / (0.1 + 0.3) is a quarter of the way, and a quarter of
    // the way from 2 to 0 is 1.5.
    const Case cases[] = {
        {0, 1, 0.1f, 0.1f, 0.5f},  // dt / (dt + damp) of the way
        {0, 1, 0.1f, -0.1f, 0.5f}, // the sign of the delta is ignored
        {0, 1, 0, 0.1f, 1},        // no damp time: the target at once
        {2, 0, 0.3f, 0.1f, 1.5f},
    };
    Animator& animator = NewLayeredAnimator();
    for (const Case& c : cases)
    {
        // The plain write resets the starting value, so no case builds on the result of the one
        // before.
        animator.SetFloat(kFloatID, c.current);
        EXPECT_EQ(kParameterOK, animator.SetFloatDamp(kFloatID, c.target, c.dampTime, c.deltaTime));
        float value = 0;
        animator.GetFloat(kFloatID, value);
        EXPECT_NEAR(c.expected, value, 1e-6f) << c.current << " to " << c.target;
    }
}

TEST_F(AnimatorParameterTest, PlayOnLayerMinusOneTakesTheFirstLayerHoldingTheState)
{
    Animator& animator = NewLayeredAnimator();
    // Layer 0 does not hold Attack, so the search stops at layer 1 and never gets to layer 2,
    // which holds it too.
    animator.GotoState(-1, kAttackID, 0.25f, 0, 0);
    EXPECT_FALSE(Machine(animator, 0).m_ActiveGotoState);
    EXPECT_TRUE(Machine(animator, 1).m_ActiveGotoState);
    EXPECT_FALSE(Machine(animator, 2).m_ActiveGotoState);
    // Requests are stored by machine index; here layer 1 runs machine 1.
    const kinemo::GotoStateInfo& request = animator.GetEvaluationSet().m_AvatarInput->m_GotoStateInfos[1];
    EXPECT_EQ(kAttackID, request.m_StateID);
    EXPECT_EQ(0.25f, request.m_NormalizedTime);
    // A second jump before any Update replaces the pending one, so layer 1 ends in Block and not
    // in Attack.
    animator.GotoState(-1, kBlockID, 0, 0, 0);
    animator.Update(0);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(1, true, info));
    EXPECT_EQ(static_cast<int32_t>(kBlockID), info.nameID);
    // Layer 2 received no request and is still in its first state, which is Attack.
    ASSERT_TRUE(animator.GetAnimatorStateInfo(2, true, info));
    EXPECT_EQ(static_cast<int32_t>(kAttackID), info.nameID);
}

TEST_F(AnimatorParameterTest, NegativeInfinityKeepsTheCurrentStateAndStartsAnotherAtZero)
{
    Animator& animator = NewLayeredAnimator();
    animator.Update(0.3f);
    // Idle is already the current state, so no request is made and its time runs on.
    animator.GotoState(0, kIdleID, kNegativeInfinity, 0, 0);
    EXPECT_FALSE(Machine(animator, 0).m_ActiveGotoState);
    animator.GotoState(0, kIdleID + 1, kNegativeInfinity, 0, 0); // by its path id
    EXPECT_FALSE(Machine(animator, 0).m_ActiveGotoState);
    animator.GotoState(0, kWalkID, kNegativeInfinity, 0, 0);
    EXPECT_TRUE(Machine(animator, 0).m_ActiveGotoState);
    // The infinity does not get into the stored request; a jump to a different state turns it into
    // 0.
    EXPECT_EQ(0.0f, animator.GetEvaluationSet().m_AvatarInput->m_GotoStateInfos[0].m_NormalizedTime);
    animator.Update(0);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(static_cast<int32_t>(kWalkID), info.nameID);
    EXPECT_EQ(static_cast<int32_t>(kWalkID + 1), info.pathID);
    EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorParameterTest, AnUnknownStateIsReportedAndChangesNothing)
{
    Animator& animator = NewLayeredAnimator();
    LogCapture log;
    // One call gives two messages: no layer holds the state, and so the layer index is never
    // settled.
    animator.GotoState(-1, kMissingID, 0, 0, 0);
    EXPECT_EQ(1u, log.CountContaining("Animator.GotoState: State could not be found")) << log.All();
    EXPECT_EQ(1u, log.CountContaining("Invalid Layer Index")) << log.All();
    for (int machine = 0; machine < 3; ++machine)
        EXPECT_FALSE(Machine(animator, machine).m_ActiveGotoState);
}

TEST_F(AnimatorParameterTest, SynchronizedLayersRefuseAJump)
{
    // Both layers run machine 0, and layer 1 is synchronized to layer 0.
    Animator& animator = NewAnimator(&NewController(2));
    LogCapture log;
    animator.GotoState(1, kWalkID, 0, 0, 0);
    EXPECT_TRUE(log.Contains("Calling Animator.GotoState on Synchronize layer")) << log.All();
    // Checked before the second jump, so that the flag seen afterwards can only come from that
    // one.
    EXPECT_FALSE(Machine(animator, 0).m_ActiveGotoState);
    // Layer -1 skips the synchronized layer and finds the state on layer 0.
    animator.GotoState(-1, kWalkID, 0, 0, 0);
    EXPECT_TRUE(Machine(animator, 0).m_ActiveGotoState);
}

TEST_F(AnimatorParameterTest, LayerWeightsAndNames)
{
    Animator& animator = NewLayeredAnimator();
    EXPECT_EQ(1.0f, animator.GetLayerWeight(0));
    EXPECT_EQ(0.25f, animator.GetLayerWeight(2));
    animator.SetLayerWeight(2, 0.75f);
    EXPECT_EQ(0.75f, animator.GetLayerWeight(2));
    EXPECT_EQ("Second", animator.GetLayerName(1));
    {
        // Three calls, three messages: 5 and -1 are out of range, and 3 is one past the last of
        // three layers.
        LogCapture log;
        EXPECT_EQ(0.0f, animator.GetLayerWeight(5));
        EXPECT_EQ("", animator.GetLayerName(-1));
        animator.SetLayerWeight(3, 1);
        EXPECT_EQ(3u, log.CountContaining("Invalid Layer Index")) << log.All();
    }
    Animator& bare = NewAnimator(nullptr, "bare");
    // Starts after the animator is made, so messages from its creation would not be counted. An
    // unbound animator reports weight 1 for layer 0 and 0 for layer 1 without logging.
    LogCapture quiet;
    EXPECT_EQ(1.0f, bare.GetLayerWeight(0));
    EXPECT_EQ(0.0f, bare.GetLayerWeight(1));
    EXPECT_EQ(0u, quiet.Count());
}

TEST_F(AnimatorParameterTest, StateAndTransitionQueriesFollowTheStateMachine)
{
    Animator& animator = NewAnimator(&NewController());
    animator.Update(0.25f);
    AnimatorStateInfo info;
    // A marker value: with no transition running there is no next state, and the failed query must
    // leave the struct as it was.
    info.nameID = 42;
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, false, info));
    EXPECT_EQ(42, info.nameID) << "left untouched";
    AnimatorTransitionInfo transition;
    EXPECT_FALSE(animator.GetAnimatorTransitionInfo(0, transition));
    EXPECT_FALSE(animator.IsInTransition(0));
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(static_cast<int32_t>(kIdleID), info.nameID);
    EXPECT_TRUE(info.loop);
    // A cross-fade holds the layer in a transition toward Walk.
    animator.GotoState(0, kWalkID, 0, 0.5f, 0);
    // The step is short enough to leave the fade of 0.5 unfinished, so the layer has both a
    // current and a next state.
    animator.Update(0.1f);
    ASSERT_TRUE(animator.IsInTransition(0));
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, false, info));
    EXPECT_EQ(static_cast<int32_t>(kWalkID), info.nameID);
    // Tag 7 is the one NewController gives to Walk.
    EXPECT_EQ(7, info.tagID);
    ASSERT_TRUE(animator.GetAnimatorTransitionInfo(0, transition));
    // The fade comes from GotoState and not from a transition of the controller, so its name id is
    // 0.
    EXPECT_EQ(0, transition.nameID);
    AnimatorClipInfoList clips;
    // Success and content are separate: the query answers true although the list stays empty.
    EXPECT_TRUE(animator.GetAnimationClipState(0, true, clips));
    EXPECT_TRUE(clips.empty()) << "the states play no clips";
}
} // namespace AnimatorTesting
