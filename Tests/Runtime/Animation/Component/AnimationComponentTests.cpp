// The Animation component's playback operations: play modes, cross-fades, the queue and its clones,
// stopping by name, adding clips, culling, linking into the manager and its messages.
#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

using AnimationComponentTesting::AnimationComponentTest;

TEST_F(AnimationComponentTest, PlayModeOneQueuesACloneAndModeFourStopsEveryLayer)
{
    AnimationClip& walk = ConstantClip("walk", 1.0f);
    AnimationClip& wave = ConstantClip("wave", 2.0f);
    Animation& animation = AddAnimation({&walk, &wave});
    // On a layer of its own, wave is out of reach of kPlaySameLayer, which stops only states
    // sharing the played state's layer. Without this line the second Play would stop walk.
    animation.GetState("wave")->SetLayer(1);
    animation.Play("walk", Animation::kPlaySameLayer);
    animation.Play("wave", Animation::kPlaySameLayer);
    EXPECT_TRUE(animation.GetState("walk")->IsEnabled()) << "other layers keep playing";

    // walk is already playing, so this mode does not restart it: it makes a clone that waits,
    // disabled, in the queue. Play still returns true although nothing new has started yet.
    EXPECT_TRUE(animation.Play("walk", Animation::kQueueOnPlay));
    ASSERT_EQ(animation.GetQueue().size(), 1u);
    EXPECT_EQ(animation.GetQueue()[0].state->GetName(), "walk - Queued Clone");
    EXPECT_FALSE(animation.GetQueue()[0].state->IsEnabled());

    // Stopping everything crosses layers, so wave ends too, and it also empties the queue,
    // dropping the clone's request. walk is the state being played, so it ends up enabled.
    animation.Play("walk", Animation::kStopAll);
    EXPECT_TRUE(animation.GetState("walk")->IsEnabled());
    EXPECT_FALSE(animation.GetState("wave")->IsEnabled());
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(AnimationComponentTest, ACrossFadeOfAThousandthSwitchesAtOnce)
{
    Animation& animation = AddAnimation({&ConstantClip("idle", 1.0f), &ConstantClip("run", 2.0f)});
    animation.Play("idle", Animation::kPlaySameLayer);
    // A fade this short is handled as a plain switch: the weights land on exactly 0 and 1 within
    // the call, with no tick needed, and neither state is left fading.
    animation.CrossFade("run", 0.001f, Animation::kPlaySameLayer);
    AnimationState& idle = *animation.GetState("idle");
    AnimationState& run = *animation.GetState("run");
    EXPECT_FALSE(idle.IsEnabled());
    EXPECT_EQ(idle.GetWeight(), 0.0f);
    EXPECT_TRUE(run.IsEnabled());
    EXPECT_EQ(run.GetWeight(), 1.0f);
    EXPECT_FALSE(run.IsFading());

    // Half a second is a real fade, so run stays enabled and is only marked with kStopWhenFaded.
    // Its stop is left to a later update, and none happens here.
    animation.CrossFade("idle", 0.5f, Animation::kPlaySameLayer);
    EXPECT_TRUE(idle.IsFading());
    EXPECT_TRUE(run.IsEnabled()) << "a real fade stops the other state only when it has faded out";
    EXPECT_TRUE(run.HasFlag(AnimationState::kStopWhenFaded));
}

TEST_F(AnimationComponentTest, TwoPlayQueuedMakeTwoClonesAndIsPlayingSeesThem)
{
    Animation& animation = AddAnimation({&ConstantClip("attack", 1.0f), &ConstantClip("idle", 2.0f)});
    animation.Play("idle", Animation::kPlaySameLayer);
    // Each call makes a new state, even for the same clip. The clones share one name, so the
    // returned pointers are what tells them apart, and the parent name links them to "attack".
    AnimationState* first = animation.PlayQueued("attack", Animation::kQueueCompleteOthers, 0);
    AnimationState* second = animation.PlayQueued("attack", Animation::kQueueCompleteOthers, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), "attack - Queued Clone");
    EXPECT_EQ(second->GetName(), "attack - Queued Clone");
    EXPECT_EQ(first->GetParentName(), "attack");
    // Two states for the clips plus two clones.
    EXPECT_EQ(animation.GetStateCount(), 4);
    // Asking by the clip's name also covers its clones, but only enabled ones count, and both are
    // still waiting.
    EXPECT_FALSE(animation.IsPlaying("attack"));
    // idle plays once over one second; the first clone starts when it ends.
    Step(0.5);
    EXPECT_FALSE(animation.IsPlaying("attack"));
    // The clock is now at 1.1 seconds, past idle's end at 1.0. Only the first request leaves the
    // queue; the second now has the first clone to wait for, which is why one entry remains.
    Step(0.6);
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_TRUE(animation.IsPlaying("attack"));
    EXPECT_EQ(animation.GetQueue().size(), 1u);
}

TEST_F(AnimationComponentTest, PlayNowQueueModeStartsTheCloneAtOnce)
{
    Animation& animation = AddAnimation({&ConstantClip("attack", 1.0f), &ConstantClip("idle", 2.0f)});
    animation.Play("idle", Animation::kPlaySameLayer);
    // kQueuePlayNow bypasses the wait, so the clone is enabled when the call returns and no
    // request is left behind. With a fade of 0, idle is stopped in the same call instead of fading
    // out.
    AnimationState* clone = animation.CrossFadeQueued("attack", 0.0f, Animation::kQueuePlayNow, 0);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_FALSE(animation.GetState("idle")->IsEnabled());
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(AnimationComponentTest, StoppingAQueuedNameDropsTheRequestAndKeepsTheClone)
{
    Animation& animation = AddAnimation({&ConstantClip("attack", 1.0f), &ConstantClip("idle", 2.0f)});
    animation.Play("idle", Animation::kPlaySameLayer);
    AnimationState* clone = animation.PlayQueued("attack", Animation::kQueueCompleteOthers, 0);
    // The name given is the clip's, not the clone's, and the request is still found. Only the
    // request goes: the clone stays in the state list, giving 2 + 1 = 3 states, so the pointer can
    // still be read below. idle has another name and plays on.
    animation.StopByName("attack");
    EXPECT_TRUE(animation.GetQueue().empty());
    EXPECT_EQ(animation.GetStateCount(), 3);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_TRUE(animation.GetState("idle")->IsEnabled());
    animation.StopByName("idle");
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationComponentTest, AddClipWithItsOwnNameAddsTheClipAndANewNameAddsACopy)
{
    AnimationClip& walk = ConstantClip("walk", 1.0f);
    Animation& animation = AddAnimation({});
    // INT_MIN to INT_MAX asks for the whole clip. Since the name is the clip's own as well,
    // nothing has to change and the list refers to the very same object.
    animation.AddClip(walk, "walk", INT_MIN, INT_MAX, false);
    ASSERT_EQ(animation.GetClipCount(), 1);
    EXPECT_EQ(animation.GetClips()[0].Get(), &walk);
    // A different name cannot be given to walk itself without renaming it for its other users, so
    // a copy is made and named instead.
    animation.AddClip(walk, "stroll", INT_MIN, INT_MAX, false);
    ASSERT_EQ(animation.GetClipCount(), 2);
    AnimationClip* copy = animation.GetClips()[1].Get();
    ASSERT_NE(copy, nullptr);
    // The copy is a new object made by the component, so it is registered by hand, as PositionClip
    // does for the clips it makes.
    m_Objects.push_back(copy->GetInstanceID());
    EXPECT_NE(copy, &walk);
    EXPECT_STREQ(copy->GetName(), "stroll");
    EXPECT_EQ(copy->GetPositionCurves().size(), walk.GetPositionCurves().size());
    EXPECT_NE(animation.GetState("stroll"), nullptr);

    // With states built, a same-named clip replaces its entry and its state.
    animation.AddClip(walk, "stroll", INT_MIN, INT_MAX, false);
    // Still two of each: the new copy took the place of the old "stroll" and was not appended.
    EXPECT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.GetStateCount(), 2);
    // The replacement is yet another copy, with its own instance ID, so it is registered as well.
    m_Objects.push_back(animation.GetClips()[1].Get()->GetInstanceID());
}

TEST_F(AnimationComponentTest, AddClipWithAFrameRangeCopiesTheRange)
{
    AnimationClip& walk = PositionClip("walk", "Child", 0.0f, 4.0f, 4.0f);
    walk.SetSampleRate(10.0f);
    Animation& animation = AddAnimation({});
    // At 10 samples a second, frames 10 to 30 are seconds 1 to 3. The source rises by 1 each
    // second, so the copy, whose time starts again at 0, begins at x = 1.
    animation.AddClip(walk, "middle", 10, 30, true);
    AnimationClip* copy = animation.GetClips()[0].Get();
    ASSERT_NE(copy, nullptr);
    m_Objects.push_back(copy->GetInstanceID());
    const AnimationCurveVec3& curve = copy->GetPositionCurves().at(0).curve;
    EXPECT_NEAR(curve.EvaluateClamp(0.0f).x, 1.0f, 1e-4f);
    // The loop frame closes one sample interval (0.1 s) after the two seconds copied.
    EXPECT_NEAR(copy->GetRange().second, 2.1f, 1e-4f);
}

TEST_F(AnimationComponentTest, ANonLegacyClipGetsNoStateAndIsNotAdded)
{
    AnimationClip& generic = ConstantClip("generic", 1.0f);
    generic.SetAnimationType(kGenericClip);
    // SetClips takes the clip without checking its type, so it is in the list; the type matters
    // when states are built, and this one gets none.
    Animation& animation = AddAnimation({&generic});
    EXPECT_EQ(animation.GetStateCount(), 0);
    animation.AddClip(generic, "generic", INT_MIN, INT_MAX, false);
    // The one entry is the one passed to AddAnimation. AddClip refused the clip, otherwise there
    // would be a second entry or a state.
    EXPECT_EQ(animation.GetClipCount(), 1);
    ASSERT_FALSE(m_Logged.empty());
    // The last record is checked, not the total, so warnings from building the states do not
    // matter. The context object is the clip, not the component, so the message leads to the asset
    // to change.
    EXPECT_NE(m_Logged.back().message.find("must be marked as Legacy."), std::string::npos);
    EXPECT_EQ(m_Logged.back().mode, kLogModeWarning);
    EXPECT_EQ(m_Logged.back().instanceID, generic.GetInstanceID());
}

TEST_F(AnimationComponentTest, TheMessagesCarryTheirModesAndContextObjects)
{
    AnimationClip& walk = ConstantClip("walk", 1.0f);
    AnimationClip& unlisted = ConstantClip("unlisted", 1.0f);
    Animation& animation = AddAnimation({&walk});
    // Clearing before each group leaves only the entries of the calls that follow, so the counts
    // and indexes below are exact.
    m_Logged.clear();
    EXPECT_FALSE(animation.Play("run", 0)) << "a missing state plays nothing and says so";
    EXPECT_EQ(animation.PlayQueued("run", 0, 0), nullptr);
    ASSERT_EQ(m_Logged.size(), 2u);
    EXPECT_EQ(m_Logged[0].message, "The animation state run could not be played because it couldn't be found!\n"
                                   "Please attach an animation clip with the name 'run' or call this function only "
                                   "for existing animations.");
    EXPECT_EQ(m_Logged[0].mode, kLogModeError);
    EXPECT_EQ(m_Logged[0].instanceID, animation.GetInstanceID());

    m_Logged.clear();
    // This state uses a clip the component does have, yet it is refused: what counts is whether
    // the state itself belongs to the component, not its clip or name.
    AnimationState foreign;
    foreign.Init("foreign", &walk, 0.0, 0, false);
    animation.CrossFadeState(foreign, 0.0f, 0, true);
    ASSERT_EQ(m_Logged.size(), 1u);
    EXPECT_EQ(m_Logged[0].message, "The animation state foreign could not be played because it is not attached to the "
                                   "animation component!\nYou have to provide an animation state that is attached "
                                   "to the same animation component.");
    EXPECT_EQ(m_Logged[0].instanceID, animation.GetInstanceID());

    m_Logged.clear();
    // The default clip is set without being added to the list, so no state exists for it. Setting
    // it logs nothing; only the attempt to play it does, and as a plain log entry, not an error.
    animation.SetClip(&unlisted);
    EXPECT_FALSE(animation.PlayDefaultAnimation(0));
    ASSERT_EQ(m_Logged.size(), 1u);
    EXPECT_EQ(m_Logged[0].message, "Default clip could not be found in attached animations list.");
    EXPECT_EQ(m_Logged[0].mode, kLogModeLog);
    EXPECT_EQ(m_Logged[0].instanceID, animation.GetInstanceID());
}

TEST_F(AnimationComponentTest, CullingTypesTwoAndThreeReadAsOne)
{
    Animation& animation = AddAnimation({&ConstantClip("walk", 1.0f)});
    // The setter folds 3 and 2 into kCullBasedOnRenderers, so the getter never hands them back.
    // Reading a stored component gives the same result.
    animation.SetCullingType(3);
    EXPECT_EQ(animation.GetCullingType(), Animation::kCullBasedOnRenderers);
    animation.SetCullingType(2);
    EXPECT_EQ(animation.GetCullingType(), Animation::kCullBasedOnRenderers);
    animation.SetCullingType(0);
    EXPECT_EQ(animation.GetCullingType(), Animation::kCullAlwaysAnimate);
}

TEST_F(AnimationComponentTest, ACulledComponentIsPosedWhenItBecomesVisible)
{
    Animation& animation = AddAnimation({&PositionClip("walk", "Child", 3.0f, 5.0f)});
    animation.SetCullingType(Animation::kCullBasedOnRenderers);
    // Play succeeds in starting the state, but the culled component stays out of the manager and
    // the child is not moved.
    animation.Play("walk", 0);
    EXPECT_FALSE(animation.IsLinked()) << "no renderer below it is visible";
    EXPECT_EQ(ChildX(), 0.0f);
    // There is no Step here: becoming visible links the component and samples it in the same call.
    // The child therefore shows the clip's first value, 3, without waiting a frame in its old
    // pose.
    animation.SetVisible(true);
    EXPECT_TRUE(animation.IsLinked());
    EXPECT_FLOAT_EQ(ChildX(), 3.0f);
    animation.SetVisible(false);
    EXPECT_FALSE(animation.IsLinked());
}

TEST_F(AnimationComponentTest, AComponentWithoutStatesIsNeverLinked)
{
    Animation& animation = AddAnimation({});
    // With culling off, visibility cannot be the reason the component stays unlinked; only the
    // missing states can.
    animation.SetCullingType(0);
    animation.SetAnimatePhysics(true);
    EXPECT_EQ(animation.GetStateCount(), 0);
    animation.AddToManager();
    EXPECT_FALSE(animation.IsLinked());

    // The first state makes the component eligible, and AddClip links it without another
    // AddToManager call, although nothing is playing yet.
    animation.AddClip(ConstantClip("walk", 1.0f), "walk", INT_MIN, INT_MAX, false);
    EXPECT_EQ(animation.GetStateCount(), 1);
    EXPECT_TRUE(animation.IsLinked());
}

TEST_F(AnimationComponentTest, PlayAutomaticallyPlaysTheDefaultClipOnWake)
{
    AnimationClip& spin = PositionClip("spin", "Child", 0.0f, 1.0f, 1.0f, kWrapLoop);
    // Built by hand because AddAnimation sets no default clip and wakes the component in another
    // mode. The default clip must be in place before the wake, which is what starts it.
    auto* animation =
        static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    animation->SetClips({PPtr<AnimationClip>(&spin)});
    animation->SetClip(&spin);
    m_Root->GetGameObject()->AddComponentInternal(animation);
    animation->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Animation = animation;
    EXPECT_TRUE(animation->IsPlaying("spin"));
    EXPECT_TRUE(animation->IsLinked());
}

TEST_F(AnimationComponentTest, SetWrapModeReachesEveryState)
{
    Animation& animation = AddAnimation({&ConstantClip("walk", 1.0f, kWrapPingPong)});
    EXPECT_EQ(animation.GetState("walk")->GetWrapMode(), kWrapPingPong);
    // The state took its wrap mode from the clip when it was built. The component's setter
    // overrides that on states that already exist, not just on later ones.
    animation.SetWrapMode(kWrapLoop);
    EXPECT_EQ(animation.GetState("walk")->GetWrapMode(), kWrapLoop);
}

TEST_F(AnimationComponentTest, QueueClonesAreRemovedOnceTheyStopOrACrossFadeTakesThemOut)
{
    Animation& animation = AddAnimation({&ConstantClip("attack", 1.0f), &ConstantClip("idle", 2.0f)});
    animation.CrossFadeQueued("attack", 0.0f, Animation::kQueuePlayNow, 0);
    EXPECT_EQ(animation.GetStateCount(), 3);
    Step(0.5);
    EXPECT_TRUE(animation.IsPlaying("attack"));
    // The clone lasts one second: at 0.5 it was still playing, at 1.1 it is past its end, and the
    // tick at 1.2 comes before the count.
    Step(0.6);
    Step(0.1);
    EXPECT_EQ(animation.GetStateCount(), 2) << "the clone played to its end and is gone";

    animation.Play("idle", 0);
    animation.PlayQueued("attack", Animation::kQueueCompleteOthers, 0);
    EXPECT_EQ(animation.GetStateCount(), 3);
    // The cross-fade cancels the waiting request within the call, while the clone's state is
    // counted only after another tick, when 3 states are back to 2.
    animation.CrossFade("idle", 0.0f, 0);
    EXPECT_TRUE(animation.GetQueue().empty());
    Step(0.1);
    EXPECT_EQ(animation.GetStateCount(), 2);
}

TEST_F(AnimationComponentTest, EditingAPlayingClipRebindsBeforeTheNextSample)
{
    AnimationClip& walk = PositionClip("walk", "Child", 1.0f, 1.0f, 1.0f, 2);
    Animation& animation = AddAnimation({&walk});
    animation.Play("walk", 0);
    Step(0.1);
    EXPECT_FLOAT_EQ(ChildX(), 1.0f);
    // walk is already bound to the child's position. Now its only curve drives the root's scale,
    // so sampling through the old bindings would miss it.
    walk.ClearCurves();
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 4.0f));
    curve.AddKey(Keyframe(1.0f, 4.0f));
    walk.SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalScale.x", &curve);
    // Sampling leaves the clock alone, and both keys hold 4, so the result does not depend on
    // where playback stands.
    animation.SampleNow();
    EXPECT_FLOAT_EQ(m_Root->GetLocalScale().x, 4.0f);
}
