#include <gtest/gtest.h>

#include <vector>

#include "Runtime/TexturesText/Decode/DecodeCompressedTexture.h"
#include "Runtime/TexturesText/Decode/PVRTCDecoder.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Every block the same: modulation word, then colour word (A low, B high).
std::vector<uint8_t> UniformBlocks(int count, uint32_t modulation, uint32_t colors)
{
    std::vector<uint8_t> blocks;
    for (int b = 0; b < count; ++b)
        for (uint32_t word : {modulation, colors})
            for (int i = 0; i < 4; ++i)
                blocks.push_back(uint8_t(word >> (8 * i)));
    return blocks;
}

std::vector<uint8_t> Decode(TextureFormat format, int size, const std::vector<uint8_t>& blocks)
{
    std::vector<uint8_t> out(size_t(size) * size * 4, 0x5a);
    EXPECT_TRUE(DecodeCompressedTexture(format, size, size, blocks.data(), size, size, out.data()));
    return out;
}

const uint32_t kBlackOverWhite = 0xffff8000;        // A opaque black, B opaque white, mode flag clear
const uint32_t kBlackOverWhiteFlagged = 0xffff8001; // the same with the mode flag set

TEST(PVRTCDecoder, OpaqueWhiteEverywhere)
{
    // Both colours every bit set: 31 × 16 halved is 248, plus 248 >> 5 gives 255.
    for (TextureFormat format : {kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA4})
    {
        // 8×8 still reads the minimum grid of 2 × 2 blocks, no more.
        const std::vector<uint8_t> out = Decode(format, 8, UniformBlocks(4, 0, 0xffffffff));
        EXPECT_EQ(std::vector<uint8_t>(out.size(), 255), out) << "format " << format;
    }
}

TEST(PVRTCDecoder, FourBitModulation)
{
    // Value 1 weighs 3 of 8 in standard mode; value 2 in punch-through mode clears alpha.
    const std::vector<uint8_t> standard =
        Decode(kTexFormatPVRTC_RGB4, 8, UniformBlocks(4, 0x55555555, kBlackOverWhite));
    for (size_t i = 0; i < standard.size(); i += 4)
    {
        ASSERT_EQ(255 * 3 >> 3, standard[i]) << i / 4;
        ASSERT_EQ(255, standard[i + 3]);
    }
    const std::vector<uint8_t> punch =
        Decode(kTexFormatPVRTC_RGBA4, 8, UniformBlocks(4, 0xaaaaaaaa, kBlackOverWhiteFlagged));
    for (size_t i = 0; i < punch.size(); i += 4)
    {
        ASSERT_EQ(127, punch[i]) << i / 4; // weight 4 of 8
        ASSERT_EQ(0, punch[i + 3]);
    }
}

TEST(PVRTCDecoder, TwoBitModes)
{
    // Flag clear: one bit per texel, bit 8j + i; here the left half of each block row is set.
    const std::vector<uint8_t> direct = Decode(kTexFormatPVRTC_RGB2, 16, UniformBlocks(8, 0x0f0f0f0f, kBlackOverWhite));
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(x % 8 < 4 ? 255 : 0, direct[x * 4]) << x;

    // Flag set: texels with (i + j) even carry weights (rows 0 and 2 weight 8, rows 1 and 3 weight 0);
    // every other texel averages its four neighbours: (8 + 8 + 0 + 0 + 2) / 4 = 4.
    const std::vector<uint8_t> mixed =
        Decode(kTexFormatPVRTC_RGB2, 16, UniformBlocks(8, 0x00ff00ff, kBlackOverWhiteFlagged));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int expected = (x + y) % 2 ? 127 : (y % 2 == 0 ? 255 : 0);
            ASSERT_EQ(expected, mixed[(y * 16 + x) * 4]) << x << "," << y;
        }
}

TEST(PVRTCDecoder, ColoursBlendBetweenBlockCentresAndWrap)
{
    // 8×8, 4 bits per pixel: block (0, 0) opaque white, the other three opaque black, weight 0 (colour A).
    std::vector<uint8_t> blocks = UniformBlocks(4, 0, 0x80008000);
    const std::vector<uint8_t> white = UniformBlocks(1, 0, 0xffffffff);
    std::copy(white.begin(), white.end(), blocks.begin()); // Morton index 0
    const std::vector<uint8_t> out = Decode(kTexFormatPVRTC_RGB4, 8, blocks);
    auto red = [&](int x, int y) { return int(out[(y * 8 + x) * 4]); };
    EXPECT_EQ(255, red(2, 2)); // the white block's centre
    EXPECT_EQ(127, red(4, 2)); // half way to the next centre: 62 × 4 / 2 = 124, plus 124 >> 5
    EXPECT_EQ(63, red(0, 0));  // a quarter of white, from the blocks wrapped around the left and top
    EXPECT_EQ(0, red(6, 6));
    for (size_t i = 3; i < out.size(); i += 4)
        ASSERT_EQ(255, out[i]);
}

TEST(PVRTCDecoder, MortonOrder)
{
    EXPECT_EQ(0u, PvrtcMortonIndex(0, 0, 2, 2));
    EXPECT_EQ(1u, PvrtcMortonIndex(0, 1, 2, 2));
    EXPECT_EQ(2u, PvrtcMortonIndex(1, 0, 2, 2));
    EXPECT_EQ(7u, PvrtcMortonIndex(3, 1, 4, 2)); // the longer side's high bit goes above the pairs
    EXPECT_EQ(4u, PvrtcMortonIndex(2, 0, 4, 2));
    EXPECT_EQ(5u, PvrtcMortonIndex(0, 3, 2, 4));
}

TEST(PVRTCDecoder, Refusals)
{
    std::vector<uint8_t> blocks = UniformBlocks(16, 0, 0xffffffff), out(64 * 4, 0x5a);
    EXPECT_FALSE(DecodeCompressedTexture(kTexFormatETC1_RGB4, 4, 4, blocks.data(), 4, 4, out.data()));
    EXPECT_FALSE(DecodeCompressedTexture(kTexFormatDXT1, 4, 4, blocks.data(), 4, 4, out.data(), 0));
    LogCapture log;
    EXPECT_FALSE(DecodeCompressedTexture(kTexFormatPVRTC_RGB4, 12, 8, blocks.data(), 12, 8, out.data()));
    EXPECT_FALSE(DecodeCompressedTexture(kTexFormatPVRTC_RGBA2, 16, 0, blocks.data(), 16, 0, out.data()));
    EXPECT_EQ(2u, log.CountContaining("PVRTC texture sizes must be powers of two"));
    EXPECT_FALSE(DecodeCompressedTexture(kTexFormatPVRTC_RGB4, 8, 8, blocks.data(), 4, 8, out.data()));
    EXPECT_EQ(std::vector<uint8_t>(out.size(), 0x5a), out);
}
} // namespace
