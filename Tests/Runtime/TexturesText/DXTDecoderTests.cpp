#include <gtest/gtest.h>

#include <vector>

#include "Runtime/TexturesText/Decode/DXTDecoder.h"

namespace
{
// Texel i of a decoded block: {r, g, b, a}.
std::vector<int> Texel(const uint8_t* texels, int i)
{
    return {texels[i * 4], texels[i * 4 + 1], texels[i * 4 + 2], texels[i * 4 + 3]};
}

TEST(DXTDecoder, ColourModes)
{
    // Red over blue: four colours, texel i takes index i % 4.
    const uint8_t four[8] = {0x00, 0xf8, 0x1f, 0x00, 0xe4, 0xe4, 0xe4, 0xe4};
    uint8_t t[64];
    DecodeDXTBlock(kTexFormatDXT1, four, t);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), Texel(t, 0));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), Texel(t, 1));
    EXPECT_EQ((std::vector<int>{170, 0, 85, 255}), Texel(t, 2));
    EXPECT_EQ((std::vector<int>{85, 0, 170, 255}), Texel(t, 3));

    // Blue first: three colours and transparent black in DXT1, four colours in DXT3's colour half.
    const uint8_t three[8] = {0x1f, 0x00, 0x00, 0xf8, 0xe4, 0xe4, 0xe4, 0xe4};
    DecodeDXTBlock(kTexFormatDXT1, three, t);
    EXPECT_EQ((std::vector<int>{127, 0, 127, 255}), Texel(t, 2));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Texel(t, 3));

    uint8_t dxt3[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    std::copy(three, three + 8, dxt3 + 8);
    DecodeDXTBlock(kTexFormatDXT3, dxt3, t);
    EXPECT_EQ((std::vector<int>{170, 0, 85, 51}), Texel(t, 3));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i * 17, t[i * 4 + 3]) << i;
}

TEST(DXTDecoder, InterpolatedAlpha)
{
    // Indices 0..7 in texels 0..7, then 0 for the rest.
    uint8_t block[16] = {200, 60};
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(i) << (3 * i);
    for (int i = 0; i < 6; ++i)
        block[2 + i] = uint8_t(bits >> (8 * i));
    uint8_t t[64];
    DecodeDXTBlock(kTexFormatDXT5, block, t);
    const int eight[8] = {200, 60, 180, 160, 140, 120, 100, 80};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(eight[i], t[i * 4 + 3]) << i;

    block[0] = 60;
    block[1] = 200;
    DecodeDXTBlock(kTexFormatDXT5, block, t);
    const int six[8] = {60, 200, 88, 116, 144, 172, 0, 255};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(six[i], t[i * 4 + 3]) << i;
}

TEST(DXTDecoder, AreasClipToTheDestination)
{
    // A 6×6 area: 2×2 blocks written into exactly 6×6 texels.
    std::vector<uint8_t> blocks(4 * 8, 0);
    for (int b = 0; b < 4; ++b)
        blocks[b * 8] = blocks[b * 8 + 1] = 0xff; // white over black, every index 0
    std::vector<uint8_t> dest(6 * 6 * 4 + 4, 0);
    EXPECT_TRUE(DecompressDXTBlocks(kTexFormatDXT1, 6, 6, blocks.data(), 6, 6, dest.data()));
    EXPECT_EQ(std::vector<uint8_t>(4, 0), std::vector<uint8_t>(dest.end() - 4, dest.end()));
    EXPECT_EQ(255, dest[6 * 6 * 4 - 1]);
    EXPECT_FALSE(DecompressDXTBlocks(kTexFormatETC1_RGB4, 4, 4, blocks.data(), 4, 4, dest.data()));
}
} // namespace
