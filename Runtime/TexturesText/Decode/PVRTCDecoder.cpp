#include "Runtime/TexturesText/Decode/PVRTCDecoder.h"

#include "Runtime/TexturesText/LittleEndianWords.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
const int kStandardWeights[4] = {0, 3, 5, 8};
const int kPunchThroughWeights[4] = {0, 4, 4, 8};
// Marks a 2-bit-per-pixel texel whose weight is the average of its four neighbours.
const int kInterpolated = -1;

struct Rgba
{
    int r, g, b, a;
};

struct UnpackedBlock
{
    Rgba a, b;         // colours on 5-bit (alpha 4-bit) scales
    bool modeFlag;     // bit 0 of colour A
    int weights[4][8]; // per texel [row][column], or kInterpolated
    int values[4][4];  // the raw 2-bit values of a 4-bit-per-pixel block
};

bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

int Log2(uint32_t v)
{
    return 31 - __builtin_clz(v);
}

Rgba UnpackColor(uint32_t c, bool isColorA)
{
    Rgba out;
    if (c & 0x8000)
    {
        out.r = int((c >> 10) & 31);
        out.g = int((c >> 5) & 31);
        if (isColorA)
        {
            const int b = int(c & 0x1e); // bit 0 is the mode flag
            out.b = b | b >> 4;
        }
        else
            out.b = int(c & 31);
        out.a = 15;
        return out;
    }
    const int r = int((c >> 8) & 15) << 1, g = int((c >> 4) & 15) << 1;
    out.r = r | r >> 4;
    out.g = g | g >> 4;
    if (isColorA)
    {
        const int b = int(c & 14) << 1;
        out.b = b | b >> 3;
    }
    else
    {
        const int b = int(c & 15) << 1;
        out.b = b | b >> 4;
    }
    out.a = int((c >> 12) & 7) << 1;
    return out;
}

void UnpackBlock(const uint8_t* block, bool twoBpp, UnpackedBlock& out)
{
    const uint32_t modulation = Read32(block), colors = Read32(block + 4);
    out.a = UnpackColor(colors & 0xffff, true);
    out.b = UnpackColor(colors >> 16, false);
    out.modeFlag = (colors & 1) != 0;
    if (!twoBpp)
    {
        const int* table = out.modeFlag ? kPunchThroughWeights : kStandardWeights;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
            {
                out.values[j][i] = int((modulation >> (2 * (4 * j + i))) & 3);
                out.weights[j][i] = table[out.values[j][i]];
            }
        return;
    }
    if (!out.modeFlag)
    {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 8; ++i)
                out.weights[j][i] = ((modulation >> (8 * j + i)) & 1) ? 8 : 0;
        return;
    }
    // Texels with (i + j) even carry 2-bit values in row order; the others are interpolated.
    int bit = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 8; ++i)
        {
            if ((i + j) & 1)
                out.weights[j][i] = kInterpolated;
            else
            {
                out.weights[j][i] = kStandardWeights[(modulation >> bit) & 3];
                bit += 2;
            }
        }
}

class PvrtcDecoder
{
  public:
    PvrtcDecoder(const uint8_t* source, int width, int height, bool twoBpp)
        : m_Source(source), m_Width(width), m_Height(height), m_TwoBpp(twoBpp), m_BlockWidth(twoBpp ? 8 : 4),
          m_BlocksWide(uint32_t(std::max(2, width / m_BlockWidth))), m_BlocksHigh(uint32_t(std::max(2, height / 4)))
    {
    }

    void DecodePixel(int x, int y, uint8_t* out)
    {
        const uint32_t bx = uint32_t(((x - m_BlockWidth / 2) & (m_Width - 1)) / m_BlockWidth);
        const uint32_t by = uint32_t(((y - 2) & (m_Height - 1)) / 4);
        Load(bx, by);

        const int u = ((x & (m_BlockWidth - 1)) + m_BlockWidth / 2) & (m_BlockWidth - 1);
        const int v = ((y & 3) + 2) & 3;
        const Rgba a = Interpolate(u, v, &UnpackedBlock::a), b = Interpolate(u, v, &UnpackedBlock::b);

        // The pixel's own block within the 2 × 2 working set, and its texel there.
        const int column = ((uint32_t(x / m_BlockWidth) & (m_BlocksWide - 1)) == bx) ? 0 : 1;
        const int row = ((uint32_t(y / 4) & (m_BlocksHigh - 1)) == by) ? 0 : 1;
        const int localX = column * m_BlockWidth + (x & (m_BlockWidth - 1)), localY = row * 4 + (y & 3);
        const int m = WeightAt(localX, localY);
        const UnpackedBlock& own = m_Blocks[row][column];

        out[0] = uint8_t((a.r * 8 + (b.r - a.r) * m) >> 3);
        out[1] = uint8_t((a.g * 8 + (b.g - a.g) * m) >> 3);
        out[2] = uint8_t((a.b * 8 + (b.b - a.b) * m) >> 3);
        out[3] = uint8_t((a.a * 8 + (b.a - a.a) * m) >> 3);
        if (!m_TwoBpp && own.modeFlag && own.values[y & 3][x & 3] == 2)
            out[3] = 0;
    }

  private:
    // Working set: [0][0] top-left (P), [0][1] top-right (Q), [1][0] bottom-left (R), [1][1] bottom-right (S).
    void Load(uint32_t bx, uint32_t by)
    {
        if (m_Loaded && bx == m_LoadedX && by == m_LoadedY)
            return;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
            {
                const uint32_t cx = (bx + i) & (m_BlocksWide - 1), cy = (by + j) & (m_BlocksHigh - 1);
                const uint8_t* block = m_Source + size_t(PvrtcMortonIndex(cx, cy, m_BlocksWide, m_BlocksHigh)) * 8;
                UnpackBlock(block, m_TwoBpp, m_Blocks[j][i]);
            }
        m_Loaded = true;
        m_LoadedX = bx;
        m_LoadedY = by;
    }

    Rgba Interpolate(int u, int v, Rgba UnpackedBlock::*color) const
    {
        const int w = m_BlockWidth;
        const Rgba& p = m_Blocks[0][0].*color;
        const Rgba& q = m_Blocks[0][1].*color;
        const Rgba& r = m_Blocks[1][0].*color;
        const Rgba& s = m_Blocks[1][1].*color;
        auto channel = [&](int Rgba::*c)
        {
            const int top = (w - u) * (p.*c) + u * (q.*c), bottom = (w - u) * (r.*c) + u * (s.*c);
            return (4 - v) * top + v * bottom;
        };
        Rgba out = {channel(&Rgba::r), channel(&Rgba::g), channel(&Rgba::b), channel(&Rgba::a)};
        if (m_TwoBpp)
        {
            out.r /= 4, out.g /= 4, out.b /= 4, out.a /= 2;
        }
        else
        {
            out.r /= 2, out.g /= 2, out.b /= 2;
        }
        out.r += out.r >> 5;
        out.g += out.g >> 5;
        out.b += out.b >> 5;
        out.a += out.a >> 4;
        return out;
    }

    // Weight of texel (x, y) of the 2 × 2 working set, averaging the neighbours of interpolated texels.
    int WeightAt(int x, int y) const
    {
        const int direct = DirectWeight(x, y);
        if (direct != kInterpolated)
            return direct;
        const int sum =
            DirectWeight(x - 1, y) + DirectWeight(x + 1, y) + DirectWeight(x, y - 1) + DirectWeight(x, y + 1);
        return (sum + 2) / 4;
    }

    int DirectWeight(int x, int y) const
    {
        const int w = m_BlockWidth;
        const int cx = std::min(std::max(x, 0), 2 * w - 1), cy = std::min(std::max(y, 0), 7);
        return m_Blocks[cy / 4][cx / w].weights[cy & 3][cx & (w - 1)];
    }

    const uint8_t* m_Source;
    int m_Width, m_Height;
    bool m_TwoBpp;
    int m_BlockWidth;
    uint32_t m_BlocksWide, m_BlocksHigh;
    UnpackedBlock m_Blocks[2][2];
    bool m_Loaded = false;
    uint32_t m_LoadedX = 0, m_LoadedY = 0;
};
} // namespace

uint32_t PvrtcMortonIndex(uint32_t x, uint32_t y, uint32_t blocksWide, uint32_t blocksHigh)
{
    const int bits = Log2(std::min(blocksWide, blocksHigh));
    uint32_t index = 0;
    for (int i = 0; i < bits; ++i)
    {
        index |= ((y >> i) & 1) << (2 * i);
        index |= ((x >> i) & 1) << (2 * i + 1);
    }
    const uint32_t rest = blocksWide > blocksHigh ? x >> bits : y >> bits;
    return index | rest << (2 * bits);
}

bool DecompressPVRTC(const uint8_t* source, int width, int height, bool twoBitsPerPixel, int destRowLength,
                     uint8_t* dest)
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
    {
        NORVO_ERROR("PVRTC texture sizes must be powers of two");
        return false;
    }
    if (destRowLength < width)
    {
        NORVO_ERROR("PVRTC decoding needs a destination row at least as long as the texture is wide");
        return false;
    }
    PvrtcDecoder decoder(source, width, height, twoBitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            decoder.DecodePixel(x, y, dest + (size_t(y) * destRowLength + x) * 4);
    return true;
}
