/*
 * Pins down how the animation curves evaluate, by building small curves with AddKey and comparing
 * results with values worked out by hand. Evaluate honours the wrap modes and EvaluateClamp
 * ignores them; each keeps its own cache, so several tests call both, or call one twice, to catch
 * a stale result. Many expected numbers come from one helper curve, whose cubic at t is 3t² - 2t³.
 * Later tests reach below evaluation, to the segment search with its index hints and to the
 * helpers that apply infinite slopes. The randomised test uses a copy of the curve with its cache
 * dropped before each call as the reference.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Tests/Runtime/Foundation/Math/MathTestHelpers.h"

namespace
{
// Has two uses here: as a slope it marks a stepped segment, and with opposite signs it forms the
// range of a curve without keys.
const float kCurveInf = std::numeric_limits<float>::infinity();

// Slopes default to zero, so a key made from time and value alone is flat on both sides.
Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe k(time, value);
    k.inSlope = inSlope;
    k.outSlope = outSlope;
    return k;
}

// Keys (0, 0) and (1, 1) with flat slopes: a smooth step.
AnimationCurve SmoothStep()
{
    // Between these keys the cubic is 3t² - 2t³, which gives 0.15625 at 0.25, 0.5 at 0.5 and
    // 0.84375 at 0.75. The tests below reuse these three numbers.
    AnimationCurve c;
    c.AddKey(Key(0, 0));
    c.AddKey(Key(1, 1));
    return c;
}

// Drops the cache first, so the result is worked out from the keys and cannot depend on earlier
// calls. It changes the curve it is given, so pass a copy when the original's cache is what is
// being tested.
float Fresh(AnimationCurve& c, float t)
{
    c.InvalidateCache();
    return c.Evaluate(t);
}
} // namespace

TEST(MathAnimationCurve, NewCurveAndRange)
{
    AnimationCurve c;
    EXPECT_EQ(0, c.GetKeyCount());
    EXPECT_EQ(8, c.GetPreInfinity());
    EXPECT_EQ(8, c.GetPostInfinity());
    // Without keys the range is inverted, from plus to minus infinity, so a start above the end
    // marks an empty curve.
    EXPECT_EQ(kCurveInf, c.GetRange().first);
    EXPECT_EQ(-kCurveInf, c.GetRange().second);
    EXPECT_EQ(0.0f, c.Evaluate(3.0f));
    c.AddKey(Key(2, 7));
    // A single key has no segment to interpolate, so its value holds at any time, far before it as
    // well as on it.
    EXPECT_EQ(7.0f, c.Evaluate(-100.0f));
    EXPECT_EQ(7.0f, c.Evaluate(2.0f));
    EXPECT_EQ(2.0f, c.GetRange().first);
}

TEST(MathAnimationCurve, EvaluateAtAndBetweenKeysWithClamp)
{
    AnimationCurve c = SmoothStep();
    struct Case
    {
        // Times outside 0..1 take the value of the nearer end key. At 0.25 the cubic gives 3 *
        // 0.0625 - 2 * 0.015625 = 0.15625.
        float t, value;
    } cases[] = {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {-3.0f, 0.0f}};
    for (const Case& k : cases)
    {
        EXPECT_NEAR(k.value, c.Evaluate(k.t), 1e-6f) << k.t;
        EXPECT_NEAR(k.value, c.EvaluateClamp(k.t), 1e-6f) << k.t;
    }

    // Slopes are per unit of time: out slope 1 over a segment 2 long.
    AnimationCurve sloped;
    sloped.AddKey(Key(0, 0, 0, 1));
    sloped.AddKey(Key(2, 1, 0, 0));
    // Halfway, the end values contribute 0.5 and the out slope adds 0.125 * slope * length = 0.125
    // * 1 * 2 = 0.25. Leaving out the segment length would give 0.625 instead.
    EXPECT_NEAR(0.75f, sloped.Evaluate(1.0f), 1e-6f);
}

TEST(MathAnimationCurve, WrapModes)
{
    struct Case
    {
        // Public modes are 2 for repeat, 4 for ping-pong and 8 for clamp. With a curve one unit
        // long, repeat keeps the fraction (3.5 becomes 0.5), while ping-pong has a period of two:
        // 1.25 folds back to 0.75, and -5 mirrors to 5, which lands on the last key.
        int preInfinity, postInfinity; // public modes
        float t, value;
    } cases[] = {
        {8, 2, 1.25f, 0.15625f},                           // repeat after
        {8, 2, 3.5f, 0.5f},       {8, 4, 1.25f, 0.84375f}, // ping-pong after: the value at 0.75
        {8, 4, 2.25f, 0.15625f},                           // and forward again
        {2, 8, -0.75f, 0.15625f},                          // repeat before
        {4, 8, -0.25f, 0.15625f},                          // ping-pong before mirrors at the first key
        {4, 8, -5.0f, 1.0f},      {8, 8, 5.0f, 1.0f},
    };
    for (const Case& k : cases)
    {
        // A new curve for each case keeps a segment cached under one pair of modes from answering
        // for the next pair.
        AnimationCurve c = SmoothStep();
        c.SetPreInfinity(k.preInfinity);
        c.SetPostInfinity(k.postInfinity);
        EXPECT_NEAR(k.value, c.Evaluate(k.t), 1e-5f) << k.preInfinity << " " << k.postInfinity << " " << k.t;
        EXPECT_NEAR(k.value, c.Evaluate(k.t), 1e-5f) << "second call, cache hit";
        // The clamped path ignores the wrap modes.
        EXPECT_NEAR(k.t > 1 ? 1.0f : 0.0f, c.EvaluateClamp(k.t), 1e-6f);
    }

    // A stored mode outside 0..2 takes the uncached path, which repeats.
    AnimationCurve odd = SmoothStep();
    // Stored numbers differ from public ones: a stored 2 means clamp, whereas a public 2 means
    // repeat. Setting them directly is how a 7 gets in, since the public setters turn unknown
    // modes into clamp.
    odd.SetInternalWrapModes(2, 7);
    EXPECT_NEAR(0.15625f, odd.Evaluate(1.25f), 1e-5f);
}

TEST(MathAnimationCurve, VectorAndRotationCurvesHonourTheWrapModesToo)
{
    // Smooth steps from 0 at 0 to 1 at 1 in every component, as the float table's curve.
    AnimationCurveVec3 v;
    v.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0)));
    v.AddKey(KeyframeTpl<Vector3f>(1, Vector3f(1, 1, 1)));
    v.SetPreInfinity(4);
    v.SetPostInfinity(2);
    EXPECT_NEAR(0.15625f, v.Evaluate(1.25f).y, 1e-5f) << "repeat after";
    EXPECT_NEAR(0.15625f, v.Evaluate(-0.25f).z, 1e-5f) << "ping-pong before";
    EXPECT_NEAR(1.0f, v.EvaluateClamp(1.25f).y, 1e-6f) << "the clamped path ignores them";
    // The curve was just evaluated at 1.25 under repeat. Changing the mode has to drop that cached
    // segment, or the next line would still see 0.15625.
    v.SetPostInfinity(4);
    EXPECT_NEAR(0.84375f, v.Evaluate(1.25f).x, 1e-5f) << "ping-pong after";

    AnimationCurveQuat q;
    q.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    q.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 1, 0)));
    q.SetPostInfinity(2);
    // Repeat takes 1.5 to 0.5, so both paths must agree there. Comparing them avoids relying on a
    // hand-computed rotation.
    EXPECT_QUAT_NEAR(q.EvaluateClamp(0.5f), q.Evaluate(1.5f), 1e-6f);
    // An empty rotation curve gives four zeros, not the identity rotation, so a caller that needs
    // a valid rotation has to check for keys first.
    EXPECT_QUAT_NEAR(Quaternionf(0, 0, 0, 0), AnimationCurveQuat().Evaluate(0.5f), 0.0f); // no keys
}

TEST(MathAnimationCurve, PublicAndStoredWrapModes)
{
    struct Case
    {
        // The public modes 2, 4 and 8 are stored as 1, 0 and 2. Any other input in this table,
        // zero and negative numbers included, is stored as clamp and therefore reads back as 8,
        // not as the number that was set.
        int set, stored, reported;
    } cases[] = {{2, 1, 2}, {4, 0, 4}, {8, 2, 8}, {1, 2, 8}, {0, 2, 8}, {-3, 2, 8}};
    for (const Case& k : cases)
    {
        AnimationCurve c;
        c.SetPreInfinity(k.set);
        c.SetPostInfinity(k.set);
        EXPECT_EQ(k.stored, c.GetInternalPreInfinity()) << k.set;
        EXPECT_EQ(k.stored, c.GetInternalPostInfinity()) << k.set;
        EXPECT_EQ(k.reported, c.GetPreInfinity()) << k.set;
        EXPECT_EQ(k.reported, c.GetPostInfinity()) << k.set;
    }
}

TEST(MathAnimationCurve, SteppedSegments)
{
    AnimationCurve c;
    // An infinite out slope holds this key's value through the segment. The jump comes exactly at
    // the next key's time, so 0.999 still gives 1 while 1.0 gives 5.
    c.AddKey(Key(0, 1, 0, kCurveInf));
    c.AddKey(Key(1, 5));
    c.AddKey(Key(2, 3, kCurveInf, 0));
    EXPECT_EQ(1.0f, c.Evaluate(0.5f));
    EXPECT_EQ(1.0f, c.Evaluate(0.999f));
    EXPECT_EQ(5.0f, c.Evaluate(1.0f));
    EXPECT_EQ(5.0f, c.Evaluate(1.5f)); // next key's in slope steps too
    EXPECT_EQ(3.0f, c.Evaluate(2.0f));
    EXPECT_EQ(5.0f, c.EvaluateClamp(1.7f));

    // Uncached path (ping-pong) holds as well.
    c.SetPostInfinity(4);
    // The keys span 0 to 2, so ping-pong folds 2.5 back to 1.5. That lies in the second stepped
    // segment, where the middle key's 5 holds.
    EXPECT_EQ(5.0f, c.Evaluate(2.5f));

    // Minus infinity is not a step.
    AnimationCurve notStepped;
    notStepped.AddKey(Key(0, 1, 0, -kCurveInf));
    notStepped.AddKey(Key(1, 5));
    // Checks only that the left value is not held. The result itself is left open, because a
    // polynomial with an infinite slope has no useful value.
    EXPECT_FALSE(notStepped.Evaluate(0.5f) == 1.0f);
}

TEST(MathAnimationCurve, ShortSegmentLengthDependsOnPath)
{
    AnimationCurve c;
    c.AddKey(Key(0, 0));
    c.AddKey(Key(0.00001f, 1));
    // Cached path: computed as if 0.0001 long, so a tenth of the way in at half the true length.
    EXPECT_NEAR(0.00725f, c.Evaluate(0.000005f), 1e-4f);
    // Uncached ping-pong path uses the true length: mirrored back to the middle.
    c.SetPostInfinity(4);
    // 0.000015 lies half a length past the last key, so it mirrors to 0.000005, the true middle,
    // where the cubic gives 0.5.
    EXPECT_NEAR(0.5f, c.Evaluate(0.000015f), 2e-3f);
}

TEST(MathAnimationCurve, AddRemoveAndScaleKeys)
{
    AnimationCurve c;
    // AddKey returns the index at which the key ended up, keeping the keys sorted by time whatever
    // order they arrive in. A time already taken gives -1 and leaves the existing key alone.
    EXPECT_EQ(0, c.AddKey(Key(1, 10)));
    EXPECT_EQ(0, c.AddKey(Key(0, 0)));
    EXPECT_EQ(2, c.AddKey(Key(3, 30)));
    EXPECT_EQ(2, c.AddKey(Key(2, 20)));
    EXPECT_EQ(-1, c.AddKey(Key(2, 99)));
    ASSERT_EQ(4, c.GetKeyCount());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(float(i), c.GetKey(i).time);
        // Also proves that the refused key did not overwrite anything: the value at time 2 is
        // still 20, not 99.
        EXPECT_EQ(10.0f * i, c.GetKey(i).value);
    }

    // The range is half open and the result is the number of keys left: indices 1 and 2 go, so the
    // keys at times 0 and 3 remain.
    EXPECT_EQ(2, c.RemoveKeys(1, 3));
    EXPECT_EQ(3.0f, c.GetKey(1).time);
    EXPECT_EQ(2, c.RemoveKeys(5, 9)); // outside the keys: nothing
    // Bounds beyond either end are cut to the existing keys, so this empties the curve.
    EXPECT_EQ(0, c.RemoveKeys(-1, 10));

    AnimationCurve s;
    s.AddKey(Key(0, 0, 0, 4));
    s.AddKey(Key(1, 1, 2, 0));
    s.ScaleTime(2.0f);
    EXPECT_EQ(2.0f, s.GetKey(1).time);
    // Stretching time by 2 divides the slopes by 2, from 4 to 2 and from 2 to 1, since slopes are
    // per unit of time. That keeps the shape of the curve.
    EXPECT_EQ(2.0f, s.GetKey(0).outSlope);
    EXPECT_EQ(1.0f, s.GetKey(1).inSlope);
}

TEST(MathAnimationCurve, ChangesInvalidateTheCaches)
{
    AnimationCurve c = SmoothStep();
    // Both paths are evaluated before the key is added, so each has a cached segment that would
    // give 0.5 again if AddKey failed to drop it.
    EXPECT_NEAR(0.5f, c.Evaluate(0.5f), 1e-6f);
    EXPECT_NEAR(0.5f, c.EvaluateClamp(0.5f), 1e-6f);
    c.AddKey(Key(0.5f, 10));
    EXPECT_EQ(10.0f, c.Evaluate(0.5f));
    EXPECT_EQ(10.0f, c.EvaluateClamp(0.5f));

    AnimationCurve scaled = SmoothStep();
    EXPECT_NEAR(0.5f, scaled.Evaluate(0.5f), 1e-6f);
    scaled.ScaleTime(2.0f);
    // Once stretched, the curve runs from 0 to 2, so 0.5 is a quarter of the way in.
    EXPECT_NEAR(0.15625f, scaled.Evaluate(0.5f), 1e-6f);

    AnimationCurve wrapped = SmoothStep();
    EXPECT_EQ(0.0f, wrapped.Evaluate(-0.75f)); // caches a constant over [-1000.75, 0)
    EXPECT_EQ(0.0f, wrapped.Evaluate(-900.0f));
    wrapped.SetPreInfinity(2);
    EXPECT_NEAR(0.15625f, wrapped.Evaluate(-0.75f), 1e-6f);

    // The two evaluation paths keep separate caches.
    AnimationCurve both = SmoothStep();
    both.SetPostInfinity(2);
    EXPECT_NEAR(0.15625f, both.Evaluate(1.25f), 1e-6f);
    EXPECT_EQ(1.0f, both.EvaluateClamp(1.25f));
    // Returns to the wrapped path after a clamped call at the same time. With a shared cache, the
    // constant 1 from that call would come back here.
    EXPECT_NEAR(0.15625f, both.Evaluate(1.25f), 1e-6f);
}

TEST(MathAnimationCurve, CachedEvaluationMatchesFreshEvaluation)
{
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    AnimationCurve c;
    float t = 0.0f;
    for (int i = 0; i < 16; ++i)
    {
        c.AddKey(Key(t, value(rng), value(rng), value(rng)));
        // The random part adds between 0 and 1 to the 0.1, so times strictly rise and AddKey has
        // no duplicate to refuse.
        t += 0.1f + (value(rng) + 5.0f) * 0.1f;
    }
    const float first = c.GetRange().first, last = c.GetRange().second;
    // Reaches two curve lengths past either end, so repeat and ping-pong go through more than one
    // period on both sides.
    std::uniform_real_distribution<float> time(first - 2 * (last - first), last + 2 * (last - first));
    const int modes[] = {2, 4, 8};
    for (int pre : modes)
        for (int post : modes)
        {
            c.SetPreInfinity(pre);
            c.SetPostInfinity(post);
            // Copied after the modes are set, so the two curves differ only in their caches: this
            // one is invalidated before each call, while c carries its cache from call to call.
            AnimationCurve reference = c;
            float sweep = first - 1.0f;
            for (int i = 0; i < 2000; ++i)
            {
                // Alternate sweeps (neighbouring segments, cache hints) with jumps.
                float s = (i % 3 == 0) ? time(rng) : (sweep += 0.013f);
                EXPECT_NEAR(Fresh(reference, s), c.Evaluate(s), 1e-3f) << pre << " " << post << " t=" << s;
            }
            for (int i = 0; i < 500; ++i)
            {
                float s = time(rng);
                reference.InvalidateCache();
                // The clamped path must match exactly, whereas the wrapped one above is allowed a
                // tolerance. The cache is dropped by hand because Fresh calls Evaluate.
                EXPECT_EQ(reference.EvaluateClamp(s), c.EvaluateClamp(s)) << s;
            }
        }
}

TEST(MathAnimationCurve, EvaluateClampEdges)
{
    AnimationCurve c = SmoothStep();
    EXPECT_EQ(1.0f, c.EvaluateClamp(1.0f)); // exactly the last key goes through the segment search
    // Repeated because the first call may leave cached state behind, and an end time must give the
    // same answer with it.
    EXPECT_EQ(1.0f, c.EvaluateClamp(1.0f));
    EXPECT_EQ(0.0f, c.EvaluateClamp(0.0f));

    AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.EvaluateClamp(0.5f));
    AnimationCurveVec3 emptyVec;
    EXPECT_EQ(Vector3f(0, 0, 0), emptyVec.EvaluateClamp(1.0f));
    AnimationCurveQuat emptyQuat;
    const Quaternionf q = emptyQuat.EvaluateClamp(1.0f);
    // The identity rotation would have w = 1, so this tells the all-zero result of an empty curve
    // from it.
    EXPECT_EQ(0.0f, q.w);
}

TEST(MathAnimationCurve, SegmentSearch)
{
    AnimationCurve c;
    for (int i = 0; i < 10; ++i)
        c.AddKey(Key(float(i), 0));
    struct Case
    {
        float t;
        // -1 means that no segment applies: on the first or last key, or outside them. A time
        // exactly on an inner key belongs to the segment ending there, so 1.0 gives 0 and not 1.
        int segment;
    } cases[] = {{0.0f, -1}, {9.0f, -1}, {-1.0f, -1}, {0.5f, 0}, {1.0f, 0}, {1.5f, 1}, {8.99f, 8}};
    for (const Case& k : cases)
        EXPECT_EQ(k.segment, c.FindSegmentIndex(k.t)) << k.t;

    // Hinted search gives the same answer as an unhinted one, near the hint or far away.
    for (int hint : {-1, 0, 3, 6, 9})
        for (float t : {0.5f, 2.5f, 4.25f, 5.5f, 7.2f, 8.5f})
            EXPECT_EQ(c.FindIndexWithHint(-1, t), c.FindIndexWithHint(hint, t)) << hint << " " << t;
    // The right segment is the one just after the hint here, and two before it on the next line.
    EXPECT_EQ(4, c.FindIndexWithHint(3, 4.5f));
    EXPECT_EQ(4, c.FindIndexWithHint(6, 4.5f));

    AnimationCurve::Cache cache;
    // Starts at values that cannot be valid indices, so an output that was not written shows up.
    int lhs = -9, rhs = -9;
    for (int hint : {-1, 0, 4, 9})
    {
        cache.index = hint;
        c.FindIndexForSampling(cache, 4.5f, lhs, rhs);
        EXPECT_EQ(4, lhs);
        EXPECT_EQ(5, rhs);
    }
    cache.index = 2;
    // On the last key there is no key to the right, so both indices name that key instead of
    // running past the end.
    c.FindIndexForSampling(cache, 9.0f, lhs, rhs);
    EXPECT_EQ(9, lhs);
    EXPECT_EQ(9, rhs);
    // Before the first key no index goes below 0.
    cache.index = -1;
    c.FindIndexForSampling(cache, -0.5f, lhs, rhs);
    EXPECT_EQ(0, lhs);
    EXPECT_EQ(0, rhs);
}

TEST(MathAnimationCurve, VectorCurvesStepPerComponentQuaternionsAsAWhole)
{
    AnimationCurveVec3 v;
    KeyframeTpl<Vector3f> a(0, Vector3f(0, 0, 0)), b(1, Vector3f(1, 1, 1));
    // Only y steps: it keeps the left key's 0, while x and z still blend to 0.5.
    a.outSlope.y = kCurveInf;
    v.AddKey(a);
    v.AddKey(b);
    Vector3f r = v.EvaluateClamp(0.5f);
    EXPECT_NEAR(0.5f, r.x, 1e-6f);
    EXPECT_EQ(0.0f, r.y);
    EXPECT_NEAR(0.5f, r.z, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(1, 1, 1), v.EvaluateClamp(3.0f), 0.0f);

    AnimationCurveQuat q;
    KeyframeTpl<Quaternionf> qa(0, Quaternionf(0, 0, 0, 1)), qb(1, Quaternionf(0, 0, 1, 0));
    // One infinite component is enough to hold the whole rotation at the left key. Stepping z
    // alone would mix parts of two different rotations.
    qb.inSlope.z = kCurveInf;
    q.AddKey(qa);
    q.AddKey(qb);
    EXPECT_QUAT_NEAR(Quaternionf(0, 0, 0, 1), q.EvaluateClamp(0.5f), 0.0f);

    // Without the step: the raw polynomial, not normalised.
    AnimationCurveQuat smooth;
    smooth.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    smooth.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 1, 0)));
    // The result has length of about 0.707, so a caller that needs a unit rotation must normalise
    // it.
    EXPECT_QUAT_NEAR(Quaternionf(0, 0, 0.5f, 0.5f), smooth.EvaluateClamp(0.5f), 1e-6f);
}

TEST(MathAnimationCurve, HandleSteppedValueAndSlope)
{
    KeyframeTpl<Vector3f> l(0, Vector3f(1, 2, 3)), r(1, Vector3f(4, 5, 6));
    l.outSlope.z = kCurveInf;
    // The starting values show what is left untouched: only z is stepped, so it alone becomes the
    // left key's 3, or an infinite slope, and the 9s and 0.5s survive.
    Vector3f value(9, 9, 9), slope(0.5f, 0.5f, 0.5f);
    HandleSteppedValue(l, r, value);
    HandleSteppedSlope(l, r, slope);
    EXPECT_EQ(Vector3f(9, 9, 3), value);
    EXPECT_EQ(Vector3f(0.5f, 0.5f, kCurveInf), slope);

    KeyframeTpl<Quaternionf> ql(0, Quaternionf(1, 2, 3, 4)), qr(1, Quaternionf(0, 0, 0, 1));
    // An infinite in slope on the right key counts as much as an out slope on the left one. The
    // value is then replaced as a whole, but the slope becomes infinite only in x.
    qr.inSlope.x = kCurveInf;
    Quaternionf qv(9, 9, 9, 9), qs(0, 0, 0, 0);
    HandleSteppedValue(ql, qr, qv);
    HandleSteppedSlope(ql, qr, qs);
    EXPECT_EQ(Quaternionf(1, 2, 3, 4), qv);
    EXPECT_EQ(Quaternionf(kCurveInf, 0, 0, 0), qs);

    Keyframe fl = Key(0, 1), fr = Key(1, 2);
    // Neither key has an infinite slope, so the 7 must come through unchanged.
    float f = 7.0f;
    HandleSteppedValue(fl, fr, f);
    EXPECT_EQ(7.0f, f);
}
