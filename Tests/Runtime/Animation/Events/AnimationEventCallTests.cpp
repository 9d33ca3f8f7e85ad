// Animation events calling the methods of mcs-compiled scripts: parameter kinds, refused signatures,
// every script of the game object, inactive game objects, returned enumerators and a state's sweep.
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Runtime/Animation/Events/AnimationEventCall.h"
#include "Runtime/Animation/LegacyAnimationModule.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using ScriptBehaviourTesting::ScriptBehaviourFixture;

// Event gives the float, int and string fields distinct values, so the journal text tells which
// field reached the script. Fire sends such an event to the host and returns what the scripts
// wrote to the journal since it was last drained.
class AnimationEventCallTest : public ScriptBehaviourFixture
{
  protected:
    static AnimationEvent Event(const char* function)
    {
        AnimationEvent event;
        event.functionName = function;
        event.floatParameter = 2.5f;
        event.intParameter = 1;
        event.data = "hello";
        return event;
    }
    std::string Fire(const char* function)
    {
        AnimationEvent event = Event(function);
        // True does not mean that a method ran: a name that no script has and a refused signature
        // also come through here and must still give true.
        EXPECT_TRUE(FireAnimationEvent(event, nullptr, *host));
        EXPECT_EQ(event.stateSender, nullptr);
        return Drain();
    }
};
} // namespace

// Speed takes the float 2.5, Count the int 1 and Say the string, all from the same event. A name
// without a method leaves the journal empty.
TEST_F(AnimationEventCallTest, EachParameterKindTakesItsFieldOfTheEvent)
{
    AddScript("AnimationEventReceiver");
    struct Case
    {
        const char* function;
        const char* journal;
    } cases[] = {{"Step", "Step"},     {"Speed", "Speed 2.5"}, {"Count", "Count 1"},
                 {"Say", "Say hello"}, {"Mood", "Mood Angry"}, {"Missing", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(Fire(c.function), c.journal) << c.function;
}

TEST_F(AnimationEventCallTest, ATwoParameterMethodIsReportedAndNotCalled)
{
    AddScript("AnimationEventReceiver");
    LogCapture log;
    EXPECT_EQ(Fire("Refuse"), "");
    EXPECT_TRUE(log.Contains("Failed to call AnimationEvent Refuse of class Game.AnimationEventReceiver."));
    EXPECT_EQ(Fire("Pair"), "");
    // The report names the method and its class, then lists the accepted parameters. It must
    // appear exactly once for the single call of Pair.
    EXPECT_EQ(log.CountContaining("Failed to call AnimationEvent Pair of class Game.AnimationEventReceiver.\nThe "
                                  "function must have either 0 or 1 parameters and the parameter can only be: "
                                  "string, float, int, enum, Object and AnimationEvent."),
              1u)
        << log.All();
}

// The second script is added disabled and is still called, after the first one, in the order they
// were added.
TEST_F(AnimationEventCallTest, EveryScriptOfTheGameObjectIsCalledEnabledOrNot)
{
    AddScript("AnimationEventReceiver");
    AddScript("SecondEventReceiver", false);
    EXPECT_EQ(Fire("Step"), "Step,Second Step");
}

TEST_F(AnimationEventCallTest, AnInactiveGameObjectCallsNothing)
{
    AddScript("AnimationEventReceiver");
    host->Deactivate(0);
    AnimationEvent event = Event("Step");
    // Called directly because Fire expects true, and an inactive game object gives false.
    EXPECT_FALSE(FireAnimationEvent(event, nullptr, *host));
    EXPECT_EQ(Drain(), "");
}

TEST_F(AnimationEventCallTest, AReturnedEnumeratorRunsAsACoroutine)
{
    MonoBehaviour* script = AddScript("AnimationEventReceiver");
    // The enumerator's body runs at once up to its first pause, so its opening entry is in the
    // journal already. The rest waits in the script's coroutine list, which is why the head is
    // set.
    EXPECT_EQ(Fire("Later"), "Later begins");
    EXPECT_NE(script->m_CoroutineHead, nullptr);
}

// The module's own dispatcher, as its start-up installs it: a state's sweep reaches the scripts in order.
TEST_F(AnimationEventCallTest, AStateSweepCallsTheScriptsInTimeOrder)
{
    MonoBehaviour* script = AddScript("AnimationEventReceiver");
    InitializeLegacyAnimationModule();
    {
        // The inner block destroys the state and the clip before the module is cleaned up.
        AnimationClip clip(kMemBaseObject);
        AnimationEvent late = Event("Say");
        late.time = 0.5f;
        // The later event is added first, so the order of the calls has to come from the event
        // times.
        clip.AddEvent(late);
        AnimationEvent first = Event("Step");
        clip.AddEvent(first);
        AnimationState state;
        state.Init("Clip", &clip, 0.0, kWrapOnce, false);
        state.UpdateAnimationTime(0.25, *script);
        EXPECT_EQ(Drain(), "Step");
        // The end of a sweep is included: the event at 0.5 fires when the time arrives at exactly
        // 0.5.
        state.UpdateAnimationTime(0.5, *script);
        EXPECT_EQ(Drain(), "Say hello");
        // The start of a sweep is excluded, so the event at 0.5 does not fire again on the way
        // from 0.5 to 1.5.
        state.UpdateAnimationTime(1.5, *script);
        EXPECT_EQ(Drain(), "");
    }
    CleanupLegacyAnimationModule();
}
