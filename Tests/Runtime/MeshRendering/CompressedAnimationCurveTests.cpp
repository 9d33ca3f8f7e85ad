/*
 * Packs quaternions, key times and whole rotation curves, then unpacks them and compares the
 * result with the input, within the error that quantisation allows. Where the layout matters, the
 * packed form is checked too: the header bits, the time deltas and the number of stored slopes.
 * RoundTrip serves the quaternion cases, while CurveAt builds the curves whose times or slopes the
 * later tests vary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/MeshRendering/CompressedAnimationCurve.h"

namespace
{
// A few quantisation steps of a 9-bit component (the coarser width), and what the rebuilt largest
// component inherits from them.
const float kStep = 3 * 2.0f / 511.0f;

Quaternionf RoundTrip(const Quaternionf& q, uint32_t* header = nullptr)
{
    PackedQuatVector vector;
    vector.PackQuats(&q, 1);
    EXPECT_EQ(vector.m_Data.size(), 4u);
    // The low three bits of the first byte are the header: the index of the largest component (x
    // is 0, w is 3), plus 4 if it is negative.
    if (header)
        *header = vector.m_Data[0] & 7u;
    Quaternionf out;
    EXPECT_EQ(vector.UnpackQuats(&out), 1);
    return out;
}

AnimationCurveQuat CurveAt(const std::vector<float>& times)
{
    std::vector<AnimationCurveQuat::Keyframe> keys;
    for (float t : times)
    {
        AnimationCurveQuat::Keyframe key;
        key.time = t;
        key.value = Quaternionf(0, 0, 0, 1);
        // Each key has the identity rotation, as callers care about the times or set the other
        // values themselves.
        keys.push_back(key);
    }
    AnimationCurveQuat curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}
} // namespace

TEST(PackedQuaternions, TheLargestComponentAndItsSignGoInTheHeader)
{
    struct Case
    {
        Quaternionf q;
        uint32_t header;
    };
    const float h = 0.5f;
    // The inputs are unit quaternions, because the largest component is not stored but rebuilt
    // from the other three. For the fourth case that is sqrt(1 - 0.01 - 0.09 - 0.09) = 0.9, and
    // header 5 = 1 + 4 names y and makes it negative.
    const Case cases[] = {
        {Quaternionf(0, 0, 0, 1), 3},
        {Quaternionf(0, 0, 0, -1), 7},
        {Quaternionf(h, h, h, h), 0}, // ties: x, the first, wins
        {Quaternionf(0.1f, -0.9f, 0.3f, 0.3f), 5},
        {Quaternionf(0.6f, 0.0f, -0.8f, 0.0f), 6},
    };
    for (const Case& c : cases)
    {
        uint32_t header = 0;
        const Quaternionf out = RoundTrip(c.q, &header);
        EXPECT_EQ(header, c.header);
        EXPECT_NEAR(out.x, c.q.x, kStep);
        EXPECT_NEAR(out.y, c.q.y, kStep);
        EXPECT_NEAR(out.z, c.q.z, kStep);
        EXPECT_NEAR(out.w, c.q.w, kStep);
    }
    // Several quaternions share one stream, 32 bits each.
    const Quaternionf many[3] = {Quaternionf(0, 0, 0, 1), Quaternionf(0, 1, 0, 0), Quaternionf(0, 0, -1, 0)};
    PackedQuatVector vector;
    vector.PackQuats(many, 3);
    Quaternionf out[3];
    ASSERT_EQ(vector.UnpackQuats(out), 3);
    // Tighter than kStep: the other components are near zero, and their small errors enter the
    // rebuilt one only squared.
    EXPECT_NEAR(out[1].y, 1.0f, 1e-3f);
    EXPECT_NEAR(out[2].z, -1.0f, 1e-3f);
    // Short data decodes what it holds.
    vector.m_Data.resize(8);
    // 8 bytes at 4 per quaternion leave two.
    EXPECT_EQ(vector.UnpackQuats(out), 2);
}

TEST(CompressedRotationCurve, KeyTimesAreHundredthsFromTheEarliestKeyOrZero)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<uint32_t> deltas;
        std::vector<float> decoded;
    };
    // Each delta counts from the key before it: 1.25 - 0.5 gives 75. Only a negative first key
    // shifts the curve; one at 0.123 keeps its offset from zero, so its delta is 12 and not 0.
    const Case cases[] = {
        {{0.0f, 0.5f, 1.25f}, {0, 50, 75}, {0.0f, 0.5f, 1.25f}},
        {{-0.5f, 0.0f, 1.0f}, {0, 50, 100}, {0.0f, 0.5f, 1.5f}}, // shifted by +0.5
        {{0.123f}, {12}, {0.12f}},                               // truncated
    };
    for (const Case& c : cases)
    {
        const AnimationCurveQuat curve = CurveAt(c.times);
        PackedIntVector vector;
        PackKeyTimes(vector, curve.GetKeys());
        std::vector<uint32_t> deltas(vector.m_NumItems);
        vector.UnpackInts(deltas.data(), int(deltas.size()));
        EXPECT_EQ(deltas, c.deltas);
        AnimationCurveQuat::KeyframeContainer keys;
        // Decoding adds the deltas up again: 50 + 75 = 125 hundredths is 1.25.
        UnpackKeyTimes(vector, keys);
        ASSERT_EQ(keys.size(), c.decoded.size());
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_NEAR(keys[i].time, c.decoded[i], 1e-6f);
    }
}

TEST(CompressedRotationCurve, SlopesKeepTheCompactFormOnlyWhenInAndOutAgree)
{
    for (bool split : {false, true})
    {
        AnimationCurveQuat curve = CurveAt({0.0f, 1.0f});
        std::vector<AnimationCurveQuat::Keyframe> keys(curve.GetKeys().begin(), curve.GetKeys().end());
        // Key 0 agrees in both runs, so in the split run a single differing key makes the whole
        // curve store both slopes.
        keys[0].inSlope = keys[0].outSlope = Quaternionf(0.5f, 0, 0, 0);
        keys[1].inSlope = Quaternionf(0, -0.5f, 0, 0);
        keys[1].outSlope = split ? Quaternionf(0, 0, 0.25f, 0) : keys[1].inSlope;
        keys[1].value = Quaternionf(0, 1, 0, 0);
        curve.Assign(keys.data(), keys.data() + keys.size());
        curve.SetInternalWrapModes(kInternalRepeat, kInternalPingPong);

        CompressedAnimationCurve compressed;
        CompressQuaternionCurve(compressed, curve, "Hips/Spine");
        // Two keys of four components make 8 values when the in slopes serve for both, and 16 when
        // the out slopes are stored as well.
        EXPECT_EQ(compressed.m_Slopes.m_NumItems, split ? 16u : 8u);
        EXPECT_EQ(compressed.m_Path, "Hips/Spine");

        AnimationCurveQuat decoded;
        DecompressQuaternionCurve(compressed, decoded);
        ASSERT_EQ(decoded.GetKeyCount(), 2);
        EXPECT_EQ(decoded.GetInternalPreInfinity(), int(kInternalRepeat));
        EXPECT_EQ(decoded.GetInternalPostInfinity(), int(kInternalPingPong));
        const float slopeStep = 1.0f / 63.0f; // 6 bits over the range −0.5..0.5
        EXPECT_NEAR(decoded.GetKey(0).outSlope.x, 0.5f, slopeStep);
        EXPECT_NEAR(decoded.GetKey(1).inSlope.y, -0.5f, slopeStep);
        // In the compact form the out slope is the in slope, so y comes back as -0.5. Zero needs
        // the tolerance too: it falls midway between two of the 64 levels.
        EXPECT_NEAR(decoded.GetKey(1).outSlope.z, split ? 0.25f : 0.0f, slopeStep);
        EXPECT_NEAR(decoded.GetKey(1).outSlope.y, split ? 0.0f : -0.5f, slopeStep);
        EXPECT_NEAR(decoded.GetKey(1).value.y, 1.0f, 1e-3f);
        EXPECT_NEAR(decoded.GetKey(1).time, 1.0f, 1e-6f);
    }
}
