#include "Runtime/TexturesText/Decode/DXTDecoder.h"

#include "Runtime/TexturesText/LittleEndianWords.h"

#include <algorithm>
#include <cstring>

#include "Runtime/TexturesText/Decode/BlockCopy.h"

namespace
{
void Expand565(uint32_t c, uint32_t rgb[3])
{
    const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    rgb[0] = r << 3 | r >> 2;
    rgb[1] = g << 2 | g >> 4;
    rgb[2] = b << 3 | b >> 2;
}

// Colour half: two 565 end points and 2-bit indices. Three-colour mode with transparent black only
// for DXT1 blocks whose first end point is not greater than the second.
void DecodeColorHalf(const uint8_t* block, bool allowThreeColor, uint8_t* texels)
{
    const uint32_t c0 = Read16(block), c1 = Read16(block + 2);
    uint32_t palette[4][4];
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    const bool fourColor = c0 > c1 || !allowThreeColor;
    for (int ch = 0; ch < 3; ++ch)
    {
        const uint32_t a = palette[0][ch], b = palette[1][ch];
        if (fourColor)
        {
            palette[2][ch] = (2 * a + b) / 3;
            palette[3][ch] = (a + 2 * b) / 3;
        }
        else
        {
            palette[2][ch] = (a + b) / 2;
            palette[3][ch] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = fourColor ? 255 : 0;
    uint32_t indices =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    for (int i = 0; i < 16; ++i, indices >>= 2)
        for (int ch = 0; ch < 4; ++ch)
            texels[i * 4 + ch] = uint8_t(palette[indices & 3][ch]);
}

void DecodeExplicitAlpha(const uint8_t* block, uint8_t* texels)
{
    for (int i = 0; i < 16; ++i)
        texels[i * 4 + 3] = uint8_t(((block[i / 2] >> (4 * (i & 1))) & 15) * 17);
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t* texels)
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t palette[8] = {a0, a1};
    if (a0 > a1)
    {
        for (int k = 2; k < 8; ++k)
            palette[k] = ((8 - k) * a0 + (k - 1) * a1) / 7;
    }
    else
    {
        for (int k = 2; k < 6; ++k)
            palette[k] = ((6 - k) * a0 + (k - 1) * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i, bits >>= 3)
        texels[i * 4 + 3] = uint8_t(palette[bits & 7]);
}
} // namespace

int DXTBlockBytes(TextureFormat format)
{
    return format == kTexFormatDXT1 ? 8 : 16;
}

void DecodeDXTBlock(TextureFormat format, const uint8_t* block, uint8_t* texels)
{
    if (format == kTexFormatDXT1)
    {
        DecodeColorHalf(block, true, texels);
        return;
    }
    DecodeColorHalf(block + 8, false, texels);
    if (format == kTexFormatDXT3)
        DecodeExplicitAlpha(block, texels);
    else
        DecodeInterpolatedAlpha(block, texels);
}

bool DecompressDXTBlocks(TextureFormat format, int width, int height, const uint8_t* source, int destWidth,
                         int destHeight, uint8_t* dest)
{
    if (format != kTexFormatDXT1 && format != kTexFormatDXT3 && format != kTexFormatDXT5)
        return false;
    const int blockBytes = DXTBlockBytes(format);
    const int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    uint8_t texels[16 * 4];
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide; ++bx)
        {
            if (bx * 4 >= destWidth || by * 4 >= destHeight)
                continue;
            DecodeDXTBlock(format, source + (size_t(by) * blocksWide + bx) * blockBytes, texels);
            CopyBlockToImage(texels, bx, by, dest, destWidth, destHeight);
        }
    return true;
}
