// Sampling: the layer rule of the weights, rotations, one-key curves, the fallback beyond 32 states,
// additive states, the queue start rule and the pose of a state that ends this frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/Component/LegacyBlendWeights.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

using AnimationComponentTesting::AnimationComponentTest;

namespace
{
// Describes one playing state. Its clip holds a constant x, so the blended x shows directly what
// share each state received.
struct Contribution
{
    int layer;
    float weight;
    float value; // the position x its clip holds
};

class AnimationBlendingTest : public AnimationComponentTest
{
  protected:
    // A fresh root and child for the next case; the old ones go at tear-down.
    void NewScene()
    {
        // Tests that loop over cases call this between them, so that the next case does not start
        // from a child that the last one has already posed.
        m_Root = &NewTransform("Root");
        m_Child = &NewTransform("Child", m_Root);
    }
    // One state per contribution, each holding the child's x at its value, all enabled at their weights.
    Animation& PlayContributions(const std::vector<Contribution>& contributions)
    {
        std::vector<AnimationClip*> clips;
        // Names run from c100 upwards, so with equal digit counts their alphabetical order is also
        // the list order. The second loop rebuilds the same names to find the states.
        for (size_t i = 0; i < contributions.size(); ++i)
            clips.push_back(&ConstantClip("c" + std::to_string(100 + i), contributions[i].value, kWrapLoop));
        Animation& animation = AddAnimation({});
        Animation::Clips references;
        for (AnimationClip* clip : clips)
            references.push_back(PPtr<AnimationClip>(clip));
        // The clips must be set before the loop below, which dereferences the state it finds under
        // each clip's name.
        animation.SetClips(references);
        for (size_t i = 0; i < contributions.size(); ++i)
        {
            AnimationState& state = *animation.GetState("c" + std::to_string(100 + i));
            state.SetLayer(contributions[i].layer);
            state.SetEnabled(true);
            state.SetWeight(contributions[i].weight);
        }
        // Nothing has been sampled yet. The caller does that, and can still add clips or move
        // transforms first.
        return animation;
    }
};
} // namespace

TEST_F(AnimationBlendingTest, TheLayerRuleOfTheWeights)
{
    // Layers are served from the highest down, each taking its share of what the layers above
    // left, and the shares are then divided by their total. In the fifth case layer 1 takes 0.3
    // and leaves 0.7, of which layer 0 at 0.5 takes 0.35. The total is 0.65, so x is (3 + 7) /
    // 0.65, about 15.38.
    struct Case
    {
        const char* name;
        std::vector<Contribution> contributions;
        float expected;
    } cases[] = {
        {"one state at 0.3 alone is sampled at full strength", {{0, 0.3f, 10.0f}}, 10.0f},
        {"layer 1 at full weight hides layer 0", {{1, 1.0f, 10.0f}, {0, 1.0f, 20.0f}}, 10.0f},
        {"two states of one layer at 1 and 1 give halves", {{0, 1.0f, 10.0f}, {0, 1.0f, 20.0f}}, 15.0f},
        {"layer 1 at 0.3 over layer 0 at 1 gives 0.3 and 0.7", {{1, 0.3f, 10.0f}, {0, 1.0f, 20.0f}}, 17.0f},
        {"layer 1 at 0.3 over layer 0 at 0.5 normalises to 0.46 and 0.54",
         {{1, 0.3f, 10.0f}, {0, 0.5f, 20.0f}},
         10.0f * 0.3f / 0.65f + 20.0f * 0.35f / 0.65f},
        {"weights below the threshold do not count", {{0, 0.00005f, 10.0f}, {0, 0.5f, 20.0f}}, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Animation& animation = PlayContributions(c.contributions);
        animation.Sample();
        // The tolerance is tight enough for the threshold case: if the weight of 0.00005 counted,
        // x would be about 19.999 and the check would fail.
        EXPECT_NEAR(ChildX(), c.expected, 1e-4f);
        static_cast<void>(animation);
        NewScene();
    }
}

TEST_F(AnimationBlendingTest, AHigherLayerHidesLowerLayersOnlyOnThePropertiesItAnimates)
{
    AnimationClip& top = ConstantClip("top", 10.0f, kWrapLoop);
    AnimationClip& bottom = ConstantClip("bottom", 20.0f, kWrapLoop);
    AnimationCurve y;
    y.AddKey(Keyframe(0.0f, 5.0f));
    y.AddKey(Keyframe(1.0f, 5.0f));
    // The empty path binds the curve to the animated root itself. The top clip has no curve there,
    // so this is the property on which the lower layer must come through.
    bottom.SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.y", &y);
    Animation& animation = AddAnimation({&top, &bottom});
    animation.GetState("top")->SetLayer(1);
    animation.Blend("top", 1.0f, 0.0f);
    animation.Blend("bottom", 1.0f, 0.0f);
    Step(0.1);
    // On the child's position layer 1 uses up the full weight and x is 10, with nothing of the
    // lower 20. On the root the bottom state is the sole contributor and gets its whole y of 5,
    // although it is on the lower layer.
    EXPECT_NEAR(ChildX(), 10.0f, 1e-4f);
    EXPECT_NEAR(m_Root->GetLocalPosition().y, 5.0f, 1e-4f);
}

TEST(ComputeBlendWeights, ExcludedStatesGetNothingAndTheRestAddUpToOne)
{
    AnimationState high, low, other;
    high.SetLayer(2);
    high.SetWeight(0.25f);
    other.SetLayer(1);
    other.SetWeight(5.0f);
    low.SetWeight(0.5f);
    // The excluded state sits on the layer between the other two with a weight of 5. It must not
    // use up any of the 0.75 that the top layer leaves for the lowest one.
    AnimationState* states[] = {&high, &other, &low};
    const bool included[] = {true, false, true};
    float weights[3];
    ComputeBlendWeights(states, 3, included, weights);
    EXPECT_FLOAT_EQ(weights[1], 0.0f);
    // 0.25, then 0.75 x 0.5 = 0.375, normalised over 0.625.
    EXPECT_FLOAT_EQ(weights[0], 0.4f);
    EXPECT_FLOAT_EQ(weights[2], 0.6f);
    // With no state included the total is zero. The sum must still be exactly 0, and a division by
    // that total would give NaN and fail the comparison.
    const bool none[] = {false, false, false};
    ComputeBlendWeights(states, 3, none, weights);
    EXPECT_EQ(weights[0] + weights[1] + weights[2], 0.0f);
}

TEST_F(AnimationBlendingTest, NearlyOppositeRotationsBlendTheShortWay)
{
    // 170 degrees about y, and -170 degrees written with a negated quaternion: they sit 20 degrees apart.
    const float half = 85.0f * 3.14159265f / 180.0f;
    // A quaternion stores half the angle, so 170 degrees is written with the sine and cosine of
    // 85. The dot product of the two rotations is about 0.985, so neither needs flipping: adding
    // them cancels w and leaves y, which is 180 degrees.
    const Quaternionf a(0.0f, std::sin(half), 0.0f, std::cos(half));
    const Quaternionf b(0.0f, std::sin(half), 0.0f, -std::cos(half));
    auto rotationClip = [&](const char* name, const Quaternionf& q) -> AnimationClip&
    {
        AnimationClip& clip = ConstantClip(name, 0.0f, kWrapLoop);
        const char* components[] = {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
        const float values[] = {q.x, q.y, q.z, q.w};
        for (int i = 0; i < 4; ++i)
        {
            // Two equal keys are needed even for a constant, because a curve with one key does not
            // change its target.
            AnimationCurve curve;
            curve.AddKey(Keyframe(0.0f, values[i]));
            curve.AddKey(Keyframe(1.0f, values[i]));
            clip.SetCurve("Child", ClassID::kTransform, MonoScriptReference(), components[i], &curve);
        }
        return clip;
    };
    Animation& animation = AddAnimation({&rotationClip("a", a), &rotationClip("b", b)});
    for (const char* name : {"a", "b"})
    {
        animation.GetState(name)->SetEnabled(true);
        animation.GetState(name)->SetWeight(1.0f);
    }
    animation.Sample();
    // The sign of y is ignored below, since a quaternion and its negation are the same rotation.
    const Quaternionf q = m_Child->GetLocalRotation();
    // Halfway the short way is 180 degrees about y; the long way would be 0 degrees.
    EXPECT_NEAR(std::fabs(q.y), 1.0f, 1e-4f);
    EXPECT_NEAR(q.w, 0.0f, 1e-4f);
}

TEST_F(AnimationBlendingTest, AOneKeyCurveNeverChangesItsTarget)
{
    Animation& animation = AddAnimation({&PositionClip("still", "Child", 7.0f, 0.0f, 0.0f)});
    // The child is moved away from zero first, so a write from the clip would show, as would a
    // reset to the origin.
    m_Child->SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    animation.Play("still", 0);
    animation.Sample();
    EXPECT_EQ(ChildX(), 2.0f);
}

TEST_F(AnimationBlendingTest, BeyondThirtyTwoStatesTheFallbackGivesTheSameBlend)
{
    // The counts lie on both sides of the limit: 32 is the last that fits, 33 the first that needs
    // the fallback, and 40 is well beyond it.
    for (int count : {32, 33, 40})
    {
        SCOPED_TRACE(count);
        std::vector<Contribution> contributions;
        // All states share layer 0, so the expected x is the plain weighted mean. For 32 states
        // that is 153.76 / 8.16, about 18.84, whereas ignoring the weights would give 15.5. The
        // sums are doubles to keep rounding out of the expected value.
        double weighted = 0.0, weightSum = 0.0;
        for (int i = 0; i < count; ++i)
        {
            const float weight = 0.1f + 0.01f * static_cast<float>(i);
            const float value = static_cast<float>(i);
            contributions.push_back({0, weight, value});
            weighted += weight * value;
            weightSum += weight;
        }
        Animation& animation = PlayContributions(contributions);
        animation.Sample();
        EXPECT_NEAR(ChildX(), weighted / weightSum, 1e-3);
        static_cast<void>(animation);
        NewScene();
    }
}

TEST_F(AnimationBlendingTest, TheFallbackLeavesATargetNoStateAnimatesUntouched)
{
    // One state more than 32 forces the fallback. All hold the same value, so the child's x is 1
    // however the weight is shared out.
    std::vector<Contribution> contributions(33, Contribution{0, 0.5f, 1.0f});
    Animation& animation = PlayContributions(contributions);
    AnimationCurve z;
    z.AddKey(Keyframe(0.0f, 9.0f));
    z.AddKey(Keyframe(1.0f, 9.0f));
    // A clip nobody plays binds a target that must stay as it is.
    AnimationClip& unplayed = ConstantClip("unplayed", 0.0f);
    unplayed.SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalScale.z", &z);
    animation.AddClip(unplayed, "unplayed", INT32_MIN, INT32_MAX, false);
    // The scale is set before sampling so that each outcome can be told apart: z stays 3 if it is
    // left alone, becomes 9 if the idle clip is applied, and 0 if an empty blend is written.
    m_Root->SetLocalScale(Vector3f(1.0f, 2.0f, 3.0f));
    animation.Sample();
    EXPECT_NEAR(ChildX(), 1.0f, 1e-4f);
    EXPECT_EQ(m_Root->GetLocalScale().z, 3.0f);
}

TEST_F(AnimationBlendingTest, AnAdditiveStateAddsItsChangeFromTheFirstKey)
{
    AnimationClip& base = ConstantClip("base", 4.0f, kWrapLoop);
    AnimationClip& nudge = PositionClip("nudge", "Child", 1.0f, 3.0f, 1.0f, kWrapLoop);
    Animation& animation = AddAnimation({&base, &nudge});
    animation.Play("base", 0);
    AnimationState& additive = *animation.GetState("nudge");
    // An additive state takes no weight from the layers below. Blended in the normal way, layer 1
    // at 0.5 would give 0.5 * 2 + 0.5 * 4 = 3 in place of 4.5.
    additive.SetBlendMode(1);
    additive.SetLayer(1);
    additive.SetEnabled(true);
    additive.SetWeight(0.5f);
    additive.SetTime(0.5f);
    animation.Sample();
    // 4 from the blend, plus half of (2 - 1).
    EXPECT_NEAR(ChildX(), 4.5f, 1e-4f);
}

TEST_F(AnimationBlendingTest, AQueueBehindALoopingStateNeverStarts)
{
    Animation& animation = AddAnimation({&ConstantClip("loop", 1.0f, kWrapLoop), &ConstantClip("next", 2.0f)});
    animation.Play("loop", 0);
    AnimationState* clone = animation.PlayQueued("next", Animation::kQueueCompleteOthers, 0);
    // Thirty steps cover 3 seconds and several wraps of the loop. A looping state does not
    // complete, so the queued clone keeps waiting and stays disabled.
    for (int i = 0; i < 30; ++i)
        Step(0.1);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_NEAR(ChildX(), 1.0f, 1e-4f);
}

TEST_F(AnimationBlendingTest, AQueueBehindAOneShotStartsOnTheFrameItEnds)
{
    Animation& animation = AddAnimation({&ConstantClip("once", 1.0f, kWrapOnce), &ConstantClip("next", 2.0f)});
    animation.Play("once", 0);
    AnimationState* clone = animation.PlayQueued("next", Animation::kQueueCompleteOthers, 0);
    // At 0.9 the first clip is still running. The next step takes it to 1.1, past its end, and the
    // clone must start and pose the child within that same step, with no frame in between that
    // shows neither.
    Step(0.9);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_NEAR(ChildX(), 1.0f, 1e-4f);
    Step(0.2);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_NEAR(ChildX(), 2.0f, 1e-4f);
}

TEST_F(AnimationBlendingTest, AStateThatEndsThisFrameShowsItsFinalPose)
{
    Animation& animation = AddAnimation({&PositionClip("slide", "Child", 0.0f, 6.0f)});
    animation.Play("slide", 0);
    Step(0.5);
    EXPECT_NEAR(ChildX(), 3.0f, 1e-4f);
    // This step goes from 0.5 to 1.25, past the end at 1. The state stops here, but its last pose
    // must be written first, or the child would stay at the 3 of the previous step.
    Step(0.75);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(ChildX(), 6.0f, 1e-4f);
}

TEST_F(AnimationBlendingTest, SyncedLayerStatesRunAtOneNormalisedTime)
{
    Animation& animation = AddAnimation(
        {&PositionClip("short", "Child", 0.0f, 1.0f, 1.0f, kWrapLoop), &ConstantClip("long", 0.0f, kWrapLoop)});
    animation.GetState("long")->SetWrapMode(kWrapLoop);
    animation.SyncLayer(0);
    for (const char* name : {"short", "long"})
    {
        animation.GetState(name)->SetEnabled(true);
        animation.GetState(name)->SetWeight(1.0f);
    }
    // One state stands at 0.5 and the other at 0, with equal weights, so the shared normalised
    // time is their mean, 0.25. The step of 0 adds no time, which leaves the syncing as the one
    // thing that can move them.
    animation.GetState("short")->SetTime(0.5f);
    Step(0.0);
    EXPECT_NEAR(animation.GetState("short")->GetTime(), 0.25, 1e-4);
    EXPECT_NEAR(animation.GetState("long")->GetTime(), 0.25, 1e-4);
}

TEST_F(AnimationBlendingTest, ADestroyedTargetIsDroppedAndTheRestRebind)
{
    Animation& animation = AddAnimation({&ConstantClip("hold", 5.0f, kWrapLoop)});
    animation.Play("hold", 0);
    // This first sample binds the curve to the child, so that there is a bound target to lose when
    // the child is destroyed.
    animation.Sample();
    ASSERT_EQ(animation.GetCurveTargets().size(), 1u);
    Norvo::DestroyGameObjectHierarchy(*m_Child->GetGameObject());
    // The fixture's pointer would otherwise dangle after the child is gone.
    m_Child = nullptr;
    animation.Sample();
    // The entry for the curve stays in the list and is marked unbound, so the count is still 1. No
    // explicit rebind is requested; the sample has to notice the loss by itself.
    ASSERT_EQ(animation.GetCurveTargets().size(), 1u);
    EXPECT_EQ(animation.GetCurveTargets()[0].kind, kCurveUnbound);
}

// The sampler keeps the curves it blends between samples: an edit that moves the clip's curves must
// reach the next sample, not the old storage.
TEST_F(AnimationBlendingTest, AClipEditedBetweenSamplesBlendsItsNewCurves)
{
    AnimationClip& clip = ConstantClip("hold", 5.0f, kWrapLoop);
    Animation& animation = AddAnimation({&clip});
    animation.Play("hold", 0);
    animation.Sample();
    ASSERT_FLOAT_EQ(ChildX(), 5.0f);

    // Curves for paths that bind nowhere grow the clip's position list, then the child's curve changes.
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 7.0f));
    curve.AddKey(Keyframe(1.0f, 7.0f));
    for (int i = 0; i < 40; ++i)
        clip.SetCurve("Missing" + std::to_string(i), ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x",
                      &curve);
    clip.SetCurve("Child", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &curve);
    // The component is not told about the edits, so this call has to detect them. A result of 5
    // would mean that the earlier curves were still being read.
    animation.Sample();
    EXPECT_FLOAT_EQ(ChildX(), 7.0f);
}

// A float curve named like a transform curve ("m_LocalPosition" on the transform) shares that curve's id
// and target; the sampler reads the target as a vector, so only the position curve may drive it.
TEST_F(AnimationBlendingTest, AFloatCurveSharingATransformCurvesIdIsNeverSampledAsOne)
{
    AnimationClip& clip = ConstantClip("hold", 5.0f, kWrapLoop);
    FloatCurve impostor;
    impostor.path = "Child";
    impostor.attribute = "m_LocalPosition";
    impostor.classID = ClassID::kTransform;
    // Two keys are used because a curve with one key has no effect on its target, and the test
    // would then pass without proving anything.
    impostor.curve.AddKey(Keyframe(0.0f, 9.0f));
    impostor.curve.AddKey(Keyframe(1.0f, 9.0f));
    // The curve joins the clip before the component exists, so the first binding already meets
    // both curves with the same path and attribute. Any share of its 9 would move x away from 5.
    clip.GetFloatCurves().push_back(impostor);
    Animation& animation = AddAnimation({&clip});
    animation.Play("hold", 0);
    animation.Sample();
    EXPECT_FLOAT_EQ(ChildX(), 5.0f);
}

// Two states take their own path; a third state on another object sends the same targets through the
// general masked blend, which must give the same bits: positions and scales with one or both states,
// and rotations that blend the short way.
TEST_F(AnimationBlendingTest, TwoStatesGiveTheBitsOfTheGeneralBlend)
{
    Transform& other = NewTransform("Other", m_Root);
    Transform& extra = NewTransform("Extra", m_Root);
    // The middle key lies 0.3 above the mean of the ends, so the value does not run in a straight
    // line: 0.1 to 1.9 passes through 1.3 at time 0.7.
    auto curve = [](float from, float to)
    {
        AnimationCurve c;
        c.AddKey(Keyframe(0.0f, from));
        c.AddKey(Keyframe(0.7f, 0.5f * (from + to) + 0.3f));
        c.AddKey(Keyframe(2.0f, to));
        return c;
    };
    auto clip = [&](const char* name, float phase, float sign, bool scalesRoot, bool movesOther) -> AnimationClip&
    {
        // At time 0 the first clip holds y 0.98 and w -0.1, the second y -0.98 and w -0.2. The dot
        // product of those parts is about -0.94, and being negative it makes the blend negate one
        // rotation before adding.
        AnimationClip& made = ConstantClip(name, 0.0f, kWrapLoop);
        // b's rotation is near a's negated: the short way flips it.
        AnimationCurve x = curve(phase, 2.0f - phase), qy = curve(sign * 0.98f, sign * 0.7f),
                       qw = curve(sign * (phase - 0.2f), sign * -0.7f);
        made.SetCurve("Child", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &x);
        made.SetCurve("Child", ClassID::kTransform, MonoScriptReference(), "m_LocalRotation.y", &qy);
        made.SetCurve("Child", ClassID::kTransform, MonoScriptReference(), "m_LocalRotation.w", &qw);
        // The first clip alone scales the root and the second alone moves the other object, so
        // targets driven by one of the two states are compared as well as shared ones.
        if (scalesRoot)
            made.SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalScale.y", &x);
        if (movesOther)
            made.SetCurve("Other", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.z", &qy);
        return made;
    };
    AnimationClip& third = PositionClip("c", "Extra", 1.0f, 3.0f, 2.0f, kWrapLoop);
    Animation& animation =
        AddAnimation({&clip("a", 0.1f, 1.0f, true, false), &clip("b", 0.4f, -1.0f, false, true), &third});
    const float weights[] = {0.35f, 0.8f, 0.5f};
    const float times[] = {0.3f, 1.4f, 0.9f};
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
    {
        AnimationState& state = *animation.GetState(names[i]);
        state.SetEnabled(i < 2);
        state.SetWeight(weights[i]);
        state.SetTime(times[i]);
    }
    // The extra object is left out because the third state alone drives it, so its pose can differ
    // between the two runs.
    const Transform* animated[] = {m_Root, m_Child, &other};
    std::vector<float> twoStates;
    auto pose = [&]
    {
        std::vector<float> values;
        for (const Transform* t : animated)
        {
            const Vector3f p = t->GetLocalPosition(), s = t->GetLocalScale();
            const Quaternionf q = t->GetLocalRotation();
            values.insert(values.end(), {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w});
        }
        return values;
    };
    for (int sample = 0; sample < 4; ++sample)
    {
        // The first state is sampled at 0.3, 0.7, 1.1 and 1.5, the second at 1.4, 1.7, 2.0 and
        // 2.3. The last of these is beyond the final key at 2, so the loop's wrapping is compared
        // too.
        animation.GetState("a")->SetTime(times[0] + 0.4f * sample); // across the nearly opposite rotations
        animation.GetState("b")->SetTime(times[1] + 0.3f * sample);
        // Both samples use the times set above with no step between them, so a difference can come
        // only from enabling the third state.
        animation.GetState("c")->SetEnabled(false);
        animation.Sample();
        twoStates = pose();
        animation.GetState("c")->SetEnabled(true);
        animation.Sample();
        // The third clip's x runs from 1 to 3, so a zero would mean it was skipped, and the test
        // would be comparing the two-state path with itself.
        EXPECT_NE(extra.GetLocalPosition().x, 0.0f) << "the third state is sampled";
        const std::vector<float> general = pose();
        ASSERT_EQ(general.size(), twoStates.size());
        // Comparing memory is stricter than comparing floats, as 0 and -0 count as different. The
        // size check comes first because this reads the same number of bytes from both vectors.
        EXPECT_EQ(std::memcmp(general.data(), twoStates.data(), general.size() * sizeof(float)), 0)
            << "sample " << sample;
    }
}
