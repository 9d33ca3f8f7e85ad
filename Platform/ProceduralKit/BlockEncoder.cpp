#include "Platform/ProceduralKit/BlockEncoder.h"

#include <algorithm>
#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace ProceduralKit
{
namespace
{
uint16_t To565(const int* c)
{
    return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

void From565(uint16_t v, int* c)
{
    c[0] = ((v >> 11) & 31) * 255 / 31;
    c[1] = ((v >> 5) & 63) * 255 / 63;
    c[2] = (v & 31) * 255 / 31;
}

void EncodeColorBlock(const uint8_t block[16][4], uint8_t* out)
{
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int t = 0; t < 16; ++t)
        for (int c = 0; c < 3; ++c)
        {
            low[c] = std::min(low[c], static_cast<int>(block[t][c]));
            high[c] = std::max(high[c], static_cast<int>(block[t][c]));
        }
    uint16_t c0 = To565(high), c1 = To565(low);
    if (c0 < c1)
        std::swap(c0, c1);
    int palette[4][3];
    From565(c0, palette[0]);
    From565(c1, palette[1]);
    for (int c = 0; c < 3; ++c)
    {
        palette[2][c] = (2 * palette[0][c] + palette[1][c]) / 3;
        palette[3][c] = (palette[0][c] + 2 * palette[1][c]) / 3;
    }
    uint32_t indices = 0;
    if (c0 != c1)
        for (int t = 0; t < 16; ++t)
        {
            int best = 0, bestDistance = 1 << 30;
            for (int p = 0; p < 4; ++p)
            {
                int distance = 0;
                for (int c = 0; c < 3; ++c)
                {
                    int d = static_cast<int>(block[t][c]) - palette[p][c];
                    distance += d * d;
                }
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = p;
                }
            }
            indices |= static_cast<uint32_t>(best) << (2 * t);
        }
    out[0] = static_cast<uint8_t>(c0);
    out[1] = static_cast<uint8_t>(c0 >> 8);
    out[2] = static_cast<uint8_t>(c1);
    out[3] = static_cast<uint8_t>(c1 >> 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(indices >> (8 * i));
}

void EncodeAlphaBlock(const uint8_t block[16][4], uint8_t* out)
{
    int low = 255, high = 0;
    for (int t = 0; t < 16; ++t)
    {
        low = std::min(low, static_cast<int>(block[t][3]));
        high = std::max(high, static_cast<int>(block[t][3]));
    }
    int palette[8];
    palette[0] = high;
    palette[1] = low;
    for (int i = 1; i < 7; ++i)
        palette[1 + i] = ((7 - i) * high + i * low) / 7;
    uint64_t indices = 0;
    if (high != low)
        for (int t = 0; t < 16; ++t)
        {
            int best = 0, bestDistance = 1 << 30;
            for (int p = 0; p < 8; ++p)
            {
                int d = std::abs(static_cast<int>(block[t][3]) - palette[p]);
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = p;
                }
            }
            indices |= static_cast<uint64_t>(best) << (3 * t);
        }
    out[0] = static_cast<uint8_t>(high);
    out[1] = static_cast<uint8_t>(low);
    for (int i = 0; i < 6; ++i)
        out[2 + i] = static_cast<uint8_t>(indices >> (8 * i));
}
} // namespace

size_t EncodedLevelSize(uint32_t formatCode, int width, int height)
{
    const size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4);
    switch (formatCode)
    {
    case kPKFormatRaw8:
        return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    case kPKFormatDXT1:
        return blocks * 8;
    case kPKFormatDXT5:
        return blocks * 16;
    default:
        return 0;
    }
}

void EncodeLevel(uint32_t formatCode, const uint8_t* rgba, int width, int height, uint8_t* out)
{
    if (formatCode == kPKFormatRaw8)
    {
        std::memcpy(out, rgba, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        return;
    }
    const size_t blockBytes = formatCode == kPKFormatDXT1 ? 8 : 16;
    for (int by = 0; by < height; by += 4)
        for (int bx = 0; bx < width; bx += 4)
        {
            uint8_t block[16][4];
            // Texels past the edge of a small level repeat the last row and column.
            for (int t = 0; t < 16; ++t)
            {
                int x = std::min(bx + (t & 3), width - 1), y = std::min(by + (t >> 2), height - 1);
                std::memcpy(block[t], rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4, 4);
            }
            if (formatCode == kPKFormatDXT5)
            {
                EncodeAlphaBlock(block, out);
                EncodeColorBlock(block, out + 8);
            }
            else
                EncodeColorBlock(block, out);
            out += blockBytes;
        }
}
} // namespace ProceduralKit
