/*
 * Checks how a time range is cut out of a curve, how a key is interpolated inside a segment, how
 * one component is written into a vector curve, and how a range of a whole clip is copied. The
 * curve tests build their input in memory with Key and Segment and compare results with the source
 * curve or with worked values. The clip copies need engine objects, so they run on a fixture that
 * creates the clips and destroys them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Animation/Clip/AnimationCurveComponents.h"
#include "Runtime/Animation/Clip/CurveRange.h"
#include "Runtime/Animation/Component/CopyClipRange.h"
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Keyframe Key(float time, float value, float inSlope, float outSlope)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Keys at 0 (value 0, slope 1) and 1 (value 2, slope 3): a segment whose values and slopes differ inside.
AnimationCurve Segment()
{
    // Read as a cubic Hermite segment, these keys give t * t + t: value 0.3125 and slope 1.5 at
    // 0.25, value 1.3125 and slope 2.5 at 0.75.
    AnimationCurve curve;
    curve.AddKey(Key(0.0f, 0.0f, 1.0f, 1.0f));
    curve.AddKey(Key(1.0f, 2.0f, 3.0f, 3.0f));
    return curve;
}

float SlopeAt(const AnimationCurve& curve, float t)
{
    // This is a central difference over 0.002. It holds for times more than 0.001 inside the keys;
    // nearer to an end, one of the two samples would be clamped and distort the slope.
    const float h = 1e-3f;
    return (curve.EvaluateClamp(t + h) - curve.EvaluateClamp(t - h)) / (2 * h);
}

TEST(CurveRange, ACutInsideOneSegmentGivesTwoInterpolatedKeysWithTheSegmentsValuesAndSlopes)
{
    const AnimationCurve source = Segment();
    AnimationCurve cut;
    ASSERT_TRUE(ExtractRange(source, cut, 0.25f, 0.75f));
    ASSERT_EQ(cut.GetKeyCount(), 2);
    const float times[] = {0.25f, 0.75f};
    for (int i = 0; i < 2; ++i)
    {
        const Keyframe& key = cut.GetKey(i);
        // Key times count from the start of the cut, so 0.25 becomes 0 and 0.75 becomes 0.5.
        EXPECT_FLOAT_EQ(key.time, times[i] - 0.25f);
        EXPECT_NEAR(key.value, source.EvaluateClamp(times[i]), 1e-5f);
        EXPECT_NEAR(key.outSlope, SlopeAt(source, times[i]), 1e-2f);
        // A cut point inside a smooth segment has one slope, so both tangents must be the same
        // number.
        EXPECT_EQ(key.inSlope, key.outSlope);
    }
}

TEST(CurveRange, NarrowRangesAndShortCurvesFailAndLeaveTheDestination)
{
    AnimationCurve cut;
    // The range is 0.0005 wide, too narrow to cut, although the source has enough keys. The same
    // destination goes through both failing calls and must still be empty at the end.
    EXPECT_FALSE(ExtractRange(Segment(), cut, 0.5f, 0.5005f));
    AnimationCurve single;
    single.AddKey(Keyframe(0.0f, 1.0f));
    EXPECT_FALSE(ExtractRange(single, cut, 0.0f, 1.0f));
    EXPECT_EQ(cut.GetKeyCount(), 0);
}

TEST(CurveRange, TheStartClampsToTheKeysButTimesShiftByTheRequestedStart)
{
    AnimationCurve cut;
    // No key exists before 0, so the first key is taken at source time 0 with value 0. Times are
    // still measured from the requested -1: 0 becomes 1 and 0.5 becomes 1.5.
    ASSERT_TRUE(ExtractRange(Segment(), cut, -1.0f, 0.5f));
    ASSERT_EQ(cut.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(cut.GetKey(0).time, 1.0f);
    EXPECT_FLOAT_EQ(cut.GetKey(1).time, 1.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(0).value, 0.0f);
}

TEST(CurveRange, KeysInsideTheRangeAreKept)
{
    AnimationCurve source = Segment();
    source.AddKey(Key(2.0f, 5.0f, 0.0f, 0.0f));
    AnimationCurve cut;
    ASSERT_TRUE(ExtractRange(source, cut, 0.5f, 1.5f));
    // Interpolated keys at 0.5 and 1.5 enclose the source key at 1, which moves to 1 - 0.5 = 0.5
    // and keeps its value of 2.
    ASSERT_EQ(cut.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(cut.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(1).value, 2.0f);
}

TEST(CurveRange, InterpolatingASteppedSegmentHoldsTheFirstValue)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // An infinite outgoing slope marks the segment as stepped, so halfway through the value is
    // still 1 and has not moved towards 5.
    const Keyframe k = InterpolateKeyframe(Key(0.0f, 1.0f, 0.0f, infinity), Key(1.0f, 5.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_EQ(k.value, 1.0f);
    EXPECT_EQ(k.outSlope, infinity);

    KeyframeTpl<Quaternionf> q0(0.0f, Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)),
        q1(1.0f, Quaternionf(0.5f, 0.5f, 0.5f, 0.5f));
    // Only y is stepped, yet the whole value must hold, because one held component among three
    // interpolated ones would make a different rotation. Slopes stay separate, so x does not
    // become infinite.
    q0.outSlope.y = infinity;
    const KeyframeTpl<Quaternionf> q = InterpolateKeyframe(q0, q1, 0.5f);
    EXPECT_TRUE(q.value == q0.value) << "a stepped quaternion keeps its whole first value";
    EXPECT_EQ(q.outSlope.y, infinity);
    EXPECT_NE(q.outSlope.x, infinity);
}

TEST(CurveRange, AZeroLengthSegmentHasTheLargeSlope)
{
    // Both keys sit at time 1, so a slope worked out as value over time would divide by zero. A
    // fixed large slope is expected instead.
    const Keyframe k = InterpolateKeyframe(Key(1.0f, 1.0f, 0.0f, 0.0f), Key(1.0f, 2.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(k.outSlope, 5729578.0f);
}

TEST(CurveRange, OutsideTheSegmentTheNearKeysValueWithFlatTangents)
{
    const Keyframe before = InterpolateKeyframe(Key(0.0f, 1.0f, 2.0f, 2.0f), Key(1.0f, 5.0f, 2.0f, 2.0f), -1.0f);
    const Keyframe after = InterpolateKeyframe(Key(0.0f, 1.0f, 2.0f, 2.0f), Key(1.0f, 5.0f, 2.0f, 2.0f), 2.0f);
    EXPECT_EQ(before.value, 1.0f);
    EXPECT_EQ(after.value, 5.0f);
    EXPECT_EQ(after.inSlope, 0.0f);
    // The result carries the time that was asked for, 2, and not the time of the key that supplied
    // its value, 1.
    EXPECT_EQ(after.time, 2.0f);
}

TEST(CurveRange, AComponentOfAnEmptyVectorCurveLeavesTheOthersZero)
{
    AnimationCurve source;
    for (float t : {0.0f, 0.5f, 1.0f})
        source.AddKey(Key(t, t + 1.0f, 0.5f, 0.5f));
    AnimationCurveVec3 vector;
    // Component 1 is y. The vector curve has no keys yet, so every source key creates one, with x
    // and z left at zero.
    SetComponentFromCurve(source, 1, vector);
    ASSERT_EQ(vector.GetKeyCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const KeyframeTpl<Vector3f>& key = vector.GetKey(i);
        EXPECT_EQ(key.value.x, 0.0f);
        EXPECT_EQ(key.value.z, 0.0f);
        EXPECT_EQ(key.value.y, source.GetKey(i).value);
        EXPECT_EQ(key.outSlope.y, 0.5f);
    }
}

TEST(CurveRange, AComponentSetIntoAVectorCurveWithKeysKeepsTheOthersOnTheirCurve)
{
    // The vector runs in a straight line of slope 1 from (0, 0, 0) to (1, 1, 1); z becomes a flat 5.
    AnimationCurveVec3 vector;
    KeyframeTpl<Vector3f> start, end;
    start.time = 0;
    start.value = Vector3f(0, 0, 0);
    end.time = 1;
    end.value = Vector3f(1, 1, 1);
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(1, 1, 1);
    vector.AddKey(start);
    vector.AddKey(end);
    AnimationCurve source;
    for (float t : {0.0f, 0.5f, 1.000001f}) // the last within 0.000002 of the vector's key at 1
        source.AddKey(Key(t, 5.0f, 0.0f, 0.0f));
    // Component 2 is z. Source time 0 meets the key at 0, 1.000001 is close enough to use the key
    // at 1, and 0.5 alone needs a new key, which makes three keys and not four.
    SetComponentFromCurve(source, 2, vector);
    ASSERT_EQ(vector.GetKeyCount(), 3);
    const KeyframeTpl<Vector3f>& middle = vector.GetKey(1);
    EXPECT_EQ(middle.time, 0.5f);
    EXPECT_NEAR(middle.value.x, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.inSlope.x, 1.0f, 1e-5f) << "the new key keeps the line's slope";
    EXPECT_NEAR(middle.outSlope.y, 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(vector.GetKey(i).value.z, 5.0f);
        EXPECT_EQ(vector.GetKey(i).outSlope.z, 0.0f);
    }
    // The comparison is exact: a matched key keeps its own time and does not take over 1.000001
    // from the source.
    EXPECT_EQ(vector.GetKey(2).time, 1.0f);
    EXPECT_EQ(vector.GetKey(2).value.x, 1.0f);
}

class ClipRangeCopyTest : public AnimationClipTest
{
  protected:
    // A clip with one position curve (x from 0 to 2 over 0..1) and one float curve that the range misses.
    AnimationClip& Source()
    {
        AnimationClip& clip = NewClip();
        Vector3Curve position{"Arm", AnimationCurveVec3()};
        position.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0.0f, 1.0f, 0.0f)));
        position.curve.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(2.0f, 1.0f, 0.0f)));
        clip.GetPositionCurves().push_back(position);
        FloatCurve late;
        late.path = "Arm";
        late.attribute = "m_Weight";
        late.classID = 23;
        late.curve = MakeCurve({{5.0f, 1.0f}, {6.0f, 2.0f}});
        clip.GetFloatCurves().push_back(late);
        return clip;
    }
};

TEST_F(ClipRangeCopyTest, ALoopCopyClosesOneSampleIntervalAfterTheRange)
{
    AnimationClip& source = Source();
    source.SetSampleRate(30.0f);
    AnimationClip& copy = NewClip();
    // The two times are passed in the opposite order to the next test, and the copy still covers 0
    // to 1. The added loop key lands at 1 + 1/30, about 1.0333, and repeats the first key's x.
    CopyClipRange(source, copy, 1.0f, 0.0f, true);
    ASSERT_EQ(copy.GetPositionCurves().size(), 1u);
    EXPECT_TRUE(copy.GetFloatCurves().empty()) << "a curve the range misses is not copied";
    const AnimationCurveVec3& curve = copy.GetPositionCurves()[0].curve;
    ASSERT_EQ(curve.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(curve.GetKey(2).time, 1.0f + 1.0f / 30.0f);
    EXPECT_EQ(curve.GetKey(2).value.x, curve.GetKey(0).value.x);
    EXPECT_EQ(curve.GetInternalPreInfinity(), 2) << "both ends clamp";
    EXPECT_EQ(curve.GetInternalPostInfinity(), 2);
}

TEST_F(ClipRangeCopyTest, ASampleRateThatIsNotPositiveCopiesWithoutTheLoopKey)
{
    AnimationClip& source = Source();
    source.SetSampleRate(0.0f);
    AnimationClip& copy = NewClip();
    // The capture must exist before the copy runs, or the message would be missed. An interval of
    // 1 / rate cannot be formed from a rate of 0, so the copy keeps its two keys although a loop
    // was requested.
    LogCapture log;
    CopyClipRange(source, copy, 0.0f, 1.0f, true);
    EXPECT_TRUE(log.Contains("sample rate is not positive"));
    ASSERT_EQ(copy.GetPositionCurves().size(), 1u);
    EXPECT_EQ(copy.GetPositionCurves()[0].curve.GetKeyCount(), 2);
}
} // namespace
