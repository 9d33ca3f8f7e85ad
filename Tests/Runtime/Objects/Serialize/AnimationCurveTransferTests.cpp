/*
 * Checks the stream form of an animation curve: a key count, 16 bytes per key, then the two wrap
 * modes. The tests compare the declared type tree with the bytes written, read them back in both
 * byte orders, and pick single fields out at fixed offsets. Two more cover reading into a curve
 * that has already been evaluated and reading streams cut short. Curves are built by small helpers
 * that take raw key values and internal wrap mode numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"
#include "Tests/Runtime/Objects/Serialize/TypeTreeLayout.h"
#include "Tests/Support/LogCapture.h"

namespace
{
AnimationCurve MakeCurve(const std::vector<Keyframe>& keys, int preInfinity, int postInfinity)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetInternalWrapModes(preInfinity, postInfinity);
    return curve;
}

Keyframe MakeKey(float time, float value, float inSlope, float outSlope)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Keys are compared bit by bit, which is stricter than comparing floats: 0.0 and -0.0 would count
// as different.
void ExpectSameCurve(const AnimationCurve& expected, const AnimationCurve& actual)
{
    // Stops the helper on a count mismatch, before the loop could index past the shorter curve. It
    // returns from this function alone, so the calling test goes on.
    ASSERT_EQ(expected.GetKeyCount(), actual.GetKeyCount());
    for (int i = 0; i < expected.GetKeyCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, std::memcmp(&expected.GetKey(i), &actual.GetKey(i), sizeof(Keyframe)));
    }
    EXPECT_EQ(expected.GetInternalPreInfinity(), actual.GetInternalPreInfinity());
    EXPECT_EQ(expected.GetInternalPostInfinity(), actual.GetInternalPostInfinity());
}

TEST(SerializeAnimationCurve, TypeTreeDeclaresVersionedCurveWithKeyframesAndWrapModes)
{
    AnimationCurve curve;
    TypeTree tree;
    BuildTypeTree(curve, tree);
    EXPECT_STREQ("AnimationCurve", tree.m_Type.c_str());
    EXPECT_EQ(2, tree.m_Version);
    // Rows run depth first, each parent ahead of its children. The size is -1 where the length
    // depends on the key count, and 16 for a key of four floats.
    const std::vector<std::string> expected = {
        "m_Curve vector size=-1 v1 flags=0x1",
        "m_Curve.Array Array size=-1 v1 flags=0x1",
        "m_Curve.Array.size int size=4 v1 flags=0x1",
        "m_Curve.Array.data Keyframe size=16 v1 flags=0x1",
        "m_Curve.Array.data.time float size=4 v1 flags=0x1",
        "m_Curve.Array.data.value float size=4 v1 flags=0x1",
        "m_Curve.Array.data.inSlope float size=4 v1 flags=0x1",
        "m_Curve.Array.data.outSlope float size=4 v1 flags=0x1",
        "m_PreInfinity int size=4 v1 flags=0x1",
        "m_PostInfinity int size=4 v1 flags=0x1",
    };
    EXPECT_EQ(expected, FlattenTypeTree(tree));
}

TEST(SerializeAnimationCurve, WritesTheBytesItsTreeDeclaresAndReadsThemBack)
{
    struct Case
    {
        const char* name;
        AnimationCurve curve;
    };
    // The streams take 12, 28 and 60 bytes; for three keys that is 4 + 3 * 16 + 8. The curves with
    // keys use unequal wrap modes, so swapping the two fields would show.
    const Case cases[] = {
        {"default", AnimationCurve()},
        {"one key", MakeCurve({MakeKey(0.5f, 3.0f, -1.0f, 2.0f)}, 0, 1)},
        {"three keys", MakeCurve({MakeKey(0.0f, 1.0f, 0.0f, 0.5f), MakeKey(1.0f, -2.0f, 0.25f, 0.75f),
                                  MakeKey(4.0f, 8.0f, 1.0f, 1.0f)},
                                 1, 0)},
    };
    // Each curve is written and read with the same flags, once in native and once in swapped byte
    // order.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kSwapEndianess)})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(flags);
            AnimationCurve source = c.curve;
            TypeTree tree;
            BuildTypeTree(source, tree);
            std::vector<uint8_t> bytes = WriteToBuffer(source, flags);
            EXPECT_EQ(StreamBytesOfTypeTree(tree, source.GetKeyCount()), bytes.size());

            // The target starts with a key and wrap modes of its own, so the default case passes
            // only if reading removes the old key and replaces both modes.
            AnimationCurve copy = MakeCurve({MakeKey(9.0f, 9.0f, 9.0f, 9.0f)}, 0, 0);
            LogCapture log;
            EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes, flags));
            EXPECT_EQ(0u, log.Count()) << log.All();
            ExpectSameCurve(source, copy);
        }
    }
}

TEST(SerializeAnimationCurve, StreamHoldsCountKeysThenWrapModes)
{
    // The values differ from each other and are exact in binary, so plain equality tells the
    // fields apart. One key gives 4 + 16 + 8 = 28 bytes, with the wrap modes at 20 and 24.
    AnimationCurve curve = MakeCurve({MakeKey(0.25f, 1.5f, -2.0f, 4.0f)}, 1, 0);
    std::vector<uint8_t> bytes = WriteToBuffer(curve);
    ASSERT_EQ(28u, bytes.size());
    int32_t count, pre, post;
    float key[4];
    std::memcpy(&count, &bytes[0], 4);
    std::memcpy(key, &bytes[4], 16);
    std::memcpy(&pre, &bytes[20], 4);
    std::memcpy(&post, &bytes[24], 4);
    EXPECT_EQ(1, count);
    EXPECT_EQ(0.25f, key[0]);
    EXPECT_EQ(1.5f, key[1]);
    EXPECT_EQ(-2.0f, key[2]);
    EXPECT_EQ(4.0f, key[3]);
    EXPECT_EQ(1, pre);
    EXPECT_EQ(0, post);

    // A default curve: no keys, both wrap modes clamp (2).
    AnimationCurve empty;
    bytes = WriteToBuffer(empty);
    const int32_t expected[3] = {0, 2, 2};
    ASSERT_EQ(sizeof(expected), bytes.size());
    EXPECT_EQ(0, std::memcmp(expected, bytes.data(), sizeof(expected)));
}

TEST(SerializeAnimationCurve, TransferReadDropsTheEvaluationCache)
{
    // A straight line from 0 to 1 with slope 1, hence 0.5 at the middle.
    AnimationCurve curve = MakeCurve({MakeKey(0.0f, 0.0f, 1.0f, 1.0f), MakeKey(1.0f, 1.0f, 1.0f, 1.0f)}, 2, 2);
    EXPECT_NEAR(0.5f, curve.Evaluate(0.5f), 1e-5f); // fills the cache for [0, 1)

    // Flat at 10 over the same time range, so a cached segment that survived the read would still
    // answer 0.5 at time 0.5.
    AnimationCurve stored = MakeCurve({MakeKey(0.0f, 10.0f, 0.0f, 0.0f), MakeKey(1.0f, 10.0f, 0.0f, 0.0f)}, 2, 2);
    std::vector<uint8_t> bytes = WriteToBuffer(stored);
    MemoryCacheReader reader(bytes);
    StreamedBinaryRead transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    curve.TransferRead(transfer);
    // The end position equals the size when the read has used up the whole stream.
    EXPECT_EQ(bytes.size(), transfer.GetCachedReader().EndRead());

    EXPECT_NEAR(10.0f, curve.Evaluate(0.5f), 1e-5f);
    EXPECT_NEAR(10.0f, curve.EvaluateClamp(0.5f), 1e-5f);
}

TEST(SerializeAnimationCurve, TruncatedStreamReadsZerosWithoutPassingItsEnd)
{
    AnimationCurve source = MakeCurve({MakeKey(0.0f, 1.0f, 2.0f, 3.0f), MakeKey(1.0f, 4.0f, 5.0f, 6.0f)}, 1, 0);
    std::vector<uint8_t> full = WriteToBuffer(source);
    // 4 for the count, 2 * 16 for the keys and 8 for the wrap modes.
    ASSERT_EQ(44u, full.size());
    struct Case
    {
        size_t length;
        int keys;
        int preInfinity;
    };
    // The key array no longer fits: its count reads as 0 and everything after reads zeros.
    const Case cases[] = {{2, 0, 0}, {20, 0, 0}, {36, 2, 0}, {40, 2, 1}};
    // Length 2 cuts into the count and 20 leaves one of two keys. Length 36 ends after both keys,
    // so both modes read 0; 40 still holds the first mode, which is 1, and loses the second.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        // A buffer of exactly the truncated length, so any read past it is a memory error.
        std::vector<uint8_t> bytes(full.begin(), full.begin() + c.length);
        // A default curve has wrap mode 2 on both sides, so a 0 afterwards was put there by the
        // read.
        AnimationCurve copy;
        LogCapture log;
        ReadFromBuffer(copy, bytes);
        EXPECT_TRUE(log.Contains("is corrupted!")) << log.All();
        EXPECT_EQ(c.keys, copy.GetKeyCount());
        EXPECT_EQ(c.preInfinity, copy.GetInternalPreInfinity());
        EXPECT_EQ(0, copy.GetInternalPostInfinity());
    }
}
} // namespace
