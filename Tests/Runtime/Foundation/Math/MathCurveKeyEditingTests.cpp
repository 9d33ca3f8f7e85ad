// Key-by-key curve editing: smoothing, smoothed insertion, moving keys, quaternion continuity, loop keys
// and the nearest-key search.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AnimationCurve.h"

namespace
{
// AddKey sorts the pairs but refuses a time it already holds, and its result is not looked at
// here. Duplicate times would therefore give fewer keys than were listed.
AnimationCurve MakeCurve(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    for (const auto& key : keys)
        curve.AddKey(Keyframe(key.first, key.second));
    return curve;
}

KeyframeTpl<Quaternionf> QuatKey(float time, const Quaternionf& q)
{
    KeyframeTpl<Quaternionf> key;
    key.time = time;
    key.value = q;
    // Zero slopes give the sign-flipping tests a known start, with no tangent of their own to
    // confuse the result.
    key.inSlope = key.outSlope = Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
    return key;
}
} // namespace

TEST(CurveKeyEditing, TwoKeySmoothingTakesTheSegmentSlopeWhateverTheBias)
{
    for (float bias : {-1.0f, 0.0f, 0.7f})
    {
        AnimationCurve curve = MakeCurve({{0.0f, 1.0f}, {2.0f, 5.0f}});
        curve.SmoothTangents(0, bias);
        curve.SmoothTangents(1, bias);
        for (int i = 0; i < 2; ++i)
        {
            // Each key has a neighbour on one side only, so there is nothing for the bias to
            // blend: both slopes become (5 - 1) / (2 - 0) = 2.
            EXPECT_FLOAT_EQ(curve.GetKey(i).inSlope, 2.0f) << "bias " << bias;
            EXPECT_FLOAT_EQ(curve.GetKey(i).outSlope, 2.0f) << "bias " << bias;
        }
    }
}

TEST(CurveKeyEditing, InnerKeyBlendsItsSlopesByBias)
{
    // Incoming slope 1, outgoing slope 3.
    struct Case
    {
        // The tangent is incoming * (1 + bias) / 2 + outgoing * (1 - bias) / 2, so a bias of 1
        // keeps only the incoming slope. For 0.5 that is 0.75 * 1 + 0.25 * 3 = 1.5.
        float bias, tangent;
    } cases[] = {{0.0f, 2.0f}, {1.0f, 1.0f}, {-1.0f, 3.0f}, {0.5f, 1.5f}};
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}});
        curve.SmoothTangents(1, c.bias);
        EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, c.tangent) << "bias " << c.bias;
        EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, c.tangent) << "bias " << c.bias;
    }
}

TEST(CurveKeyEditing, APredecessorAMillionthBeforeCountsAsFlat)
{
    AnimationCurve curve = MakeCurve({{0.999999f, 100.0f}, {1.0f, 0.0f}, {2.0f, 4.0f}});
    curve.SmoothTangents(1, 0.0f);
    // Dividing by the tiny step would give an incoming slope of about -100 million and swamp the
    // other side. Treating it as 0 leaves the plain average.
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 2.0f); // (0 + 4) / 2
}

TEST(CurveKeyEditing, LoopedSmoothingWrapsAroundTheRepeatedKey)
{
    // Keys 0..3 with the last repeating the first: key 0's neighbours are keys 2 and 1.
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 1.0f}, {3.0f, 0.0f}});
    // Key 3 is skipped as a neighbour because it holds the same value as key 0. Taking it as the
    // predecessor would always add a slope of 0.
    curve.SmoothTangentsLooped(0, 0.0f);
    // Incoming (key 2 -> key 0): (0 - 1) / (0 - 2) = 0.5; outgoing (key 0 -> key 1): 2.
    EXPECT_FLOAT_EQ(curve.GetKey(0).inSlope, 1.25f);
    curve.SmoothTangentsLooped(3, 0.0f);
    // Incoming (key 2 -> key 3): -1; outgoing (key 3 -> key 1): (2 - 0) / (1 - 3) = -1.
    EXPECT_FLOAT_EQ(curve.GetKey(3).outSlope, -1.0f);
}

TEST(CurveKeyEditing, AddKeySmoothedSmoothsItsNeighboursAndRefusesATakenTime)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKeySmoothed(1.0f, 3.0f), 0);
    // A lone key has no neighbour to take a slope from, so it stays flat.
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0f);

    // This key goes in front and pushes the first one to index 1. That older key's in slope must
    // then become (3 - 1) / (1 - 0) = 2, which shows that neighbours are smoothed again.
    EXPECT_EQ(curve.AddKeySmoothed(0.0f, 1.0f), 0);
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 2.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, 2.0f);

    EXPECT_EQ(curve.AddKeySmoothed(1.0f, 9.0f), -1);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.GetKey(1).value, 3.0f);
}

TEST(CurveKeyEditing, MoveKeyOntoAnotherKeyKeepsItsTime)
{
    struct Case
    {
        float newTime;
        // A target time that another key holds, or nearly holds as with 2.000005, is refused and
        // the key stays at 1. Free times are taken, even beyond the other keys.
        float expectedTime;
    } cases[] = {{2.0f, 1.0f}, {2.000005f, 1.0f}, {0.0f, 1.0f}, {3.0f, 1.0f}, {1.5f, 1.5f}, {5.0f, 5.0f}};
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}});
        Keyframe key(c.newTime, 7.0f);
        // Slopes that differ from the curve's own show that the new value and slopes are stored
        // even when the new time is refused.
        key.inSlope = key.outSlope = 0.5f;
        // Moving can change the key's position: at time 5 it ends up behind the key at 3. Use the
        // returned index from here on, not the 1 passed in.
        const int index = curve.MoveKey(1, key);
        ASSERT_GE(index, 0) << c.newTime;
        EXPECT_EQ(curve.GetKeyCount(), 4) << c.newTime;
        EXPECT_FLOAT_EQ(curve.GetKey(index).time, c.expectedTime) << c.newTime;
        EXPECT_FLOAT_EQ(curve.GetKey(index).value, 7.0f) << c.newTime;
        EXPECT_FLOAT_EQ(curve.GetKey(index).outSlope, 0.5f) << c.newTime;
    }
}

TEST(CurveKeyEditing, EnsureContinuityFlipsAgainstThePredecessor)
{
    // q and its negative describe the same rotation, but blending their components passes through
    // zero halfway. Neighbouring keys therefore need matching signs.
    const Quaternionf q(0.0f, 0.0f, 0.6f, 0.8f);
    const Quaternionf minusQ(0.0f, 0.0f, -0.6f, -0.8f);
    {
        AnimationCurveQuat curve;
        curve.AddKey(QuatKey(0.0f, q));
        curve.AddKey(QuatKey(1.0f, minusQ));
        curve.AddKey(QuatKey(2.0f, q));
        curve.EnsureContinuity();
        EXPECT_FLOAT_EQ(curve.GetKey(0).value.w, 0.8f);
        EXPECT_FLOAT_EQ(curve.GetKey(1).value.w, 0.8f);
        EXPECT_FLOAT_EQ(curve.GetKey(2).value.w, 0.8f);
        // With the middle key flipped, the three values are equal and the curve is constant, so
        // the slope must be zero.
        EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope.w, 0.0f);
    }
    {
        // The first key is aligned with the last.
        AnimationCurveQuat curve;
        curve.AddKey(QuatKey(0.0f, q));
        curve.AddKey(QuatKey(1.0f, minusQ));
        curve.EnsureContinuity();
        // The last key is negative, so the first one flips to match it, and the second then
        // already agrees with its predecessor. In the block above the last key was q, which is why
        // the first stayed positive.
        EXPECT_FLOAT_EQ(curve.GetKey(0).value.w, -0.8f);
        EXPECT_FLOAT_EQ(curve.GetKey(1).value.w, -0.8f);
    }
}

TEST(CurveKeyEditing, FixLoopEndAndAddLoopKey)
{
    const Quaternionf q(0.0f, 0.0f, 0.6f, 0.8f);
    AnimationCurveQuat curve;
    curve.AddKey(QuatKey(0.0f, q));
    curve.AddKey(QuatKey(1.0f, Quaternionf(0.0f, 0.0f, -0.6f, -0.8f)));
    curve.FixLoopEnd();
    // The end now carries the sign of the first key, so playback can wrap round without a jump
    // from -0.8 to 0.8.
    EXPECT_FLOAT_EQ(curve.GetKey(1).value.w, 0.8f);

    AnimationCurve floats = MakeCurve({{0.0f, 1.0f}, {1.0f, 3.0f}});
    floats.AddLoopKey(2.0f);
    ASSERT_EQ(floats.GetKeyCount(), 3);
    // The added key repeats the first key's value, which closes the loop.
    EXPECT_FLOAT_EQ(floats.GetKey(2).value, 1.0f);
    // Key 0 looped: incoming from key 1 across the seam (1 - 3) / (0 - 1) = 2, outgoing 2.
    EXPECT_FLOAT_EQ(floats.GetKey(0).outSlope, 2.0f);

    AnimationCurve single = MakeCurve({{0.0f, 1.0f}});
    single.AddLoopKey(1.0f);
    // One key makes no loop to close, so nothing is added.
    EXPECT_EQ(single.GetKeyCount(), 1);
}

TEST(CurveKeyEditing, FindClosestKeyIndex)
{
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    struct Case
    {
        float time;
        // A tie goes to the earlier key, so 0.5 gives 0 and 1.5 gives 1. Times beyond the ends
        // give the end keys.
        int index;
    } cases[] = {{0.5f, 0}, {1.5f, 1}, {0.6f, 1}, {-3.0f, 0}, {9.0f, 2}, {2.0f, 2}, {1.0f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindClosestKeyIndex(curve, c.time), c.index) << c.time;
}

TEST(CurveKeyEditing, SlopeOrZeroGuardsTinySteps)
{
    // The first argument is the change in value and the second the step in time. A step as small
    // as 0.00001 gives a zero slope, and its size is what counts, so a tiny negative step does
    // too.
    EXPECT_FLOAT_EQ(SlopeOrZero(2.0f, 0.5f), 4.0f);
    EXPECT_EQ(SlopeOrZero(2.0f, 0.00001f), 0.0f);
    EXPECT_EQ(SlopeOrZero(2.0f, -0.000005f), 0.0f);
    const Quaternionf s = SlopeOrZero(Quaternionf(1.0f, 2.0f, 3.0f, 4.0f), 2.0f);
    // Works per component for rotations: w is 4 / 2 = 2.
    EXPECT_FLOAT_EQ(s.w, 2.0f);
}
