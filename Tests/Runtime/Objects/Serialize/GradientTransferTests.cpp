#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"
#include "Tests/Runtime/Objects/Serialize/TypeTreeLayout.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Gradient MakeThreeKeyGradient()
{
    const GradientColorKey colors[3] = {{ColorRGBAf(1.0f, 0.0f, 0.0f), 0.0f},
                                        {ColorRGBAf(0.0f, 0.5f, 0.0f), 0.25f},
                                        {ColorRGBAf(0.0f, 0.0f, 1.0f), 1.0f}};
    const GradientAlphaKey alphas[3] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.2f, 0.75f}};
    Gradient gradient;
    gradient.SetKeys(colors, 3, alphas, 3);
    return gradient;
}

void ExpectSameGradient(const Gradient& expected, const Gradient& actual)
{
    EXPECT_EQ(0, std::memcmp(expected.m_Keys, actual.m_Keys, sizeof(expected.m_Keys)));
    EXPECT_EQ(0, std::memcmp(expected.m_ColorTimes, actual.m_ColorTimes, sizeof(expected.m_ColorTimes)));
    EXPECT_EQ(0, std::memcmp(expected.m_AlphaTimes, actual.m_AlphaTimes, sizeof(expected.m_AlphaTimes)));
    EXPECT_EQ(expected.m_NumColorKeys, actual.m_NumColorKeys);
    EXPECT_EQ(expected.m_NumAlphaKeys, actual.m_NumAlphaKeys);
}

TEST(SerializeGradient, TypeTreeDeclaresPackedKeysTimesAndCountsThenAligns)
{
    Gradient gradient;
    TypeTree tree;
    BuildTypeTree(gradient, tree);
    EXPECT_STREQ("GradientNEW", tree.m_Type.c_str());
    EXPECT_TRUE(tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag);

    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i)
    {
        expected.push_back("key" + std::to_string(i) + " ColorRGBA size=4 v2 flags=0x1");
        expected.push_back("key" + std::to_string(i) + ".rgba unsigned int size=4 v1 flags=0x1");
    }
    for (const char* prefix : {"ctime", "atime"})
    {
        for (int i = 0; i < 8; ++i)
            expected.push_back(prefix + std::to_string(i) + " UInt16 size=2 v1 flags=0x1");
    }
    expected.push_back("m_NumColorKeys UInt8 size=1 v1 flags=0x1");
    expected.push_back("m_NumAlphaKeys UInt8 size=1 v1 flags=0x4001");
    EXPECT_EQ(expected, FlattenTypeTree(tree));
    EXPECT_EQ(66, tree.m_ByteSize);
}

TEST(SerializeGradient, StreamHoldsKeysTimesCountsAndPadding)
{
    Gradient gradient = MakeThreeKeyGradient();
    TypeTree tree;
    BuildTypeTree(gradient, tree);
    std::vector<uint8_t> bytes = WriteToBuffer(gradient);
    ASSERT_EQ(68u, bytes.size());
    EXPECT_EQ(StreamBytesOfTypeTree(tree, 0), bytes.size());
    // Slot 1: the second colour key's rgb (0, 128, 0) with the second alpha key's alpha (255).
    const uint8_t slot1[4] = {0, 128, 0, 255};
    EXPECT_EQ(0, std::memcmp(slot1, &bytes[4], 4));
    uint16_t ctime1, atime2;
    std::memcpy(&ctime1, &bytes[32 + 2], 2);
    std::memcpy(&atime2, &bytes[48 + 4], 2);
    EXPECT_EQ(GradientTimeToUInt16(0.25f), ctime1);
    EXPECT_EQ(GradientTimeToUInt16(0.75f), atime2);
    EXPECT_EQ(3, bytes[64]);
    EXPECT_EQ(3, bytes[65]);
    EXPECT_EQ(0, bytes[66]);
    EXPECT_EQ(0, bytes[67]);
}

TEST(SerializeGradient, RoundTripsInBothByteOrders)
{
    for (uint32_t flags : {0u, static_cast<uint32_t>(kSwapEndianess)})
    {
        SCOPED_TRACE(flags);
        for (const Gradient& source : {Gradient(), MakeThreeKeyGradient()})
        {
            Gradient copy = source;
            Gradient written = source;
            std::vector<uint8_t> bytes = WriteToBuffer(written, flags);
            std::memset(static_cast<void*>(&copy), 0xCD, sizeof(copy));
            LogCapture log;
            EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes, flags));
            EXPECT_EQ(0u, log.Count()) << log.All();
            ExpectSameGradient(source, copy);
        }
    }
}

TEST(SerializeGradient, ReadRepairsStoredKeyCounts)
{
    struct Case
    {
        uint8_t storedColors, storedAlphas;
        uint8_t colors, alphas;
    };
    const Case cases[] = {{0, 1, 2, 2}, {1, 8, 2, 8}, {9, 255, 8, 8}, {3, 0, 3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.storedColors) << "/" << int(c.storedAlphas));
        Gradient source = MakeThreeKeyGradient();
        std::vector<uint8_t> bytes = WriteToBuffer(source);
        bytes[64] = c.storedColors;
        bytes[65] = c.storedAlphas;
        Gradient copy;
        ReadFromBuffer(copy, bytes);
        EXPECT_EQ(c.colors, copy.m_NumColorKeys);
        EXPECT_EQ(c.alphas, copy.m_NumAlphaKeys);
        if (c.storedColors < 2)
        {
            // The first colour is held over the whole range.
            EXPECT_EQ(copy.m_Keys[0].r, copy.m_Keys[1].r);
            EXPECT_EQ(copy.m_Keys[0].b, copy.m_Keys[1].b);
            EXPECT_EQ(0, copy.m_ColorTimes[0]);
            EXPECT_EQ(65535, copy.m_ColorTimes[1]);
        }
        if (c.storedAlphas < 2)
        {
            EXPECT_EQ(copy.m_Keys[0].a, copy.m_Keys[1].a);
            EXPECT_EQ(65535, copy.m_AlphaTimes[1]);
        }
        // Evaluation stays inside the eight slots whatever was stored.
        copy.Evaluate(1.0f);
    }
}

TEST(SerializeGradient, TruncatedStreamReadsZerosWithoutPassingItsEnd)
{
    Gradient source = MakeThreeKeyGradient();
    std::vector<uint8_t> full = WriteToBuffer(source);
    // Cut after the first two colour times; a buffer of exactly that length, so a read past it is a
    // memory error.
    std::vector<uint8_t> bytes(full.begin(), full.begin() + 36);
    Gradient copy = source;
    LogCapture log;
    ReadFromBuffer(copy, bytes);
    EXPECT_TRUE(log.Contains("is corrupted!")) << log.All();
    EXPECT_EQ(source.m_Keys[0], copy.m_Keys[0]);
    EXPECT_EQ(source.m_Keys[2], copy.m_Keys[2]);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(0, copy.m_ColorTimes[i]) << i;
    // The zero counts are repaired to two keys at 0 and 1.
    EXPECT_EQ(2, copy.m_NumColorKeys);
    EXPECT_EQ(2, copy.m_NumAlphaKeys);
    EXPECT_EQ(65535, copy.m_ColorTimes[1]);
    EXPECT_EQ(0, copy.m_AlphaTimes[0]);
    EXPECT_EQ(65535, copy.m_AlphaTimes[1]);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(0, copy.m_AlphaTimes[i]) << i;
}
} // namespace
