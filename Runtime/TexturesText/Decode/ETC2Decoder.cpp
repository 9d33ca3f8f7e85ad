#include "Runtime/TexturesText/Decode/ETC2Decoder.h"

#include <algorithm>

#include "Runtime/TexturesText/Decode/BlockCopy.h"

namespace
{
const int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
const int kEacModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};

uint8_t Clamp255(int v)
{
    return uint8_t(std::min(255, std::max(0, v)));
}

uint32_t Bits(uint64_t word, int high, int low)
{
    return uint32_t((word >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}

int Expand4(uint32_t c)
{
    return int(c * 17);
}

int Expand5(uint32_t c)
{
    return int(c << 3 | c >> 2);
}

int Expand6(uint32_t c)
{
    return int(c << 2 | c >> 4);
}

int Expand7(uint32_t c)
{
    return int(c << 1 | c >> 6);
}

int SignedDelta(uint32_t d)
{
    return d >= 4 ? int(d) - 8 : int(d);
}

// The 2-bit index of texel (column x, row y): most significant bit in the upper half of the low word.
uint32_t TexelIndex(uint32_t low, int x, int y)
{
    const int i = x * 4 + y;
    return ((low >> (16 + i)) & 1) << 1 | ((low >> i) & 1);
}

void Store(uint8_t* rgb, int x, int y, const int c[3])
{
    uint8_t* p = rgb + (y * 4 + x) * 3;
    p[0] = Clamp255(c[0]);
    p[1] = Clamp255(c[1]);
    p[2] = Clamp255(c[2]);
}

void SetAlpha(uint8_t* alpha, int x, int y, uint8_t a)
{
    if (alpha)
        alpha[y * 4 + x] = a;
}

// Index 2 of a punch-through block without the opaque bit.
void StoreTransparent(uint8_t* rgb, uint8_t* alpha, int x, int y)
{
    const int black[3] = {0, 0, 0};
    Store(rgb, x, y, black);
    SetAlpha(alpha, x, y, 0);
}

// Individual and differential modes: two sub-blocks with a base colour and a modifier row each.
void DecodeSubBlocks(uint64_t w, uint32_t low, const int base[2][3], uint8_t* rgb, uint8_t* alpha, bool transparentMode)
{
    const bool flip = (w >> 32) & 1;
    const uint32_t table[2] = {Bits(w, 39, 37), Bits(w, 36, 34)};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int sub = flip ? (y >= 2) : (x >= 2);
            const uint32_t index = TexelIndex(low, x, y);
            if (transparentMode && index == 2)
            {
                StoreTransparent(rgb, alpha, x, y);
                continue;
            }
            int modifier = kModifiers[table[sub]][index & 1];
            if (index & 2)
                modifier = -modifier;
            // Punch-through blocks without the opaque bit give texels with a clear low index bit no modifier.
            if (transparentMode && (index & 1) == 0)
                modifier = 0;
            const int c[3] = {base[sub][0] + modifier, base[sub][1] + modifier, base[sub][2] + modifier};
            Store(rgb, x, y, c);
            SetAlpha(alpha, x, y, 255);
        }
}

void DecodePaintColors(uint32_t low, const int paint[4][3], uint8_t* rgb, uint8_t* alpha, bool transparentMode)
{
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const uint32_t index = TexelIndex(low, x, y);
            if (transparentMode && index == 2)
            {
                StoreTransparent(rgb, alpha, x, y);
                continue;
            }
            Store(rgb, x, y, paint[index]);
            SetAlpha(alpha, x, y, 255);
        }
}

void DecodeT(uint64_t w, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool transparentMode)
{
    const int c1[3] = {Expand4(Bits(w, 60, 59) << 2 | Bits(w, 57, 56)), Expand4(Bits(w, 55, 52)),
                       Expand4(Bits(w, 51, 48))};
    const int c2[3] = {Expand4(Bits(w, 47, 44)), Expand4(Bits(w, 43, 40)), Expand4(Bits(w, 39, 36))};
    const int d = kDistances[Bits(w, 35, 34) << 1 | Bits(w, 32, 32)];
    const int paint[4][3] = {{c1[0], c1[1], c1[2]},
                             {c2[0] + d, c2[1] + d, c2[2] + d},
                             {c2[0], c2[1], c2[2]},
                             {c2[0] - d, c2[1] - d, c2[2] - d}};
    DecodePaintColors(low, paint, rgb, alpha, transparentMode);
}

void DecodeH(uint64_t w, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool transparentMode)
{
    const uint32_t r1 = Bits(w, 62, 59), g1 = Bits(w, 58, 56) << 1 | Bits(w, 52, 52);
    const uint32_t b1 = Bits(w, 51, 51) << 3 | Bits(w, 49, 47);
    const uint32_t r2 = Bits(w, 46, 43), g2 = Bits(w, 42, 39), b2 = Bits(w, 38, 35);
    const uint32_t order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int d = kDistances[Bits(w, 34, 34) << 2 | Bits(w, 32, 32) << 1 | order];
    const int c1[3] = {Expand4(r1), Expand4(g1), Expand4(b1)};
    const int c2[3] = {Expand4(r2), Expand4(g2), Expand4(b2)};
    const int paint[4][3] = {{c1[0] + d, c1[1] + d, c1[2] + d},
                             {c1[0] - d, c1[1] - d, c1[2] - d},
                             {c2[0] + d, c2[1] + d, c2[2] + d},
                             {c2[0] - d, c2[1] - d, c2[2] - d}};
    DecodePaintColors(low, paint, rgb, alpha, transparentMode);
}

// Planar blocks are always opaque.
void DecodePlanar(uint64_t w, uint8_t* rgb, uint8_t* alpha)
{
    const int o[3] = {Expand6(Bits(w, 62, 57)), Expand7(Bits(w, 56, 56) << 6 | Bits(w, 54, 49)),
                      Expand6(Bits(w, 48, 48) << 5 | Bits(w, 44, 43) << 3 | Bits(w, 41, 39))};
    const int h[3] = {Expand6(Bits(w, 38, 34) << 1 | Bits(w, 32, 32)), Expand7(Bits(w, 31, 25)),
                      Expand6(Bits(w, 24, 19))};
    const int v[3] = {Expand6(Bits(w, 18, 13)), Expand7(Bits(w, 12, 6)), Expand6(Bits(w, 5, 0))};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = (x * (h[k] - o[k]) + y * (v[k] - o[k]) + 4 * o[k] + 2) >> 2;
            Store(rgb, x, y, c);
            SetAlpha(alpha, x, y, 255);
        }
}

void DecodeEacAlpha(uint64_t w, uint8_t* alpha)
{
    const int base = int(Bits(w, 63, 56)), multiplier = int(Bits(w, 55, 52));
    const int* modifiers = kEacModifiers[Bits(w, 51, 48)];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int i = x * 4 + y;
            const int index = int(Bits(w, 47 - 3 * i, 45 - 3 * i));
            alpha[y * 4 + x] = Clamp255(base + modifiers[index] * multiplier);
        }
}

uint64_t ReadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

enum BlockKind
{
    kColorOnly,
    kPunchThrough,
    kWithEacAlpha,
};

void DecompressBlocks(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                      BlockKind kind)
{
    const int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    const int blockBytes = kind == kWithEacAlpha ? 16 : 8;
    uint8_t rgb[48], alpha[16], texels[64];
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide; ++bx)
        {
            if (bx * 4 >= destWidth || by * 4 >= destHeight)
                continue;
            const uint8_t* block = source + (size_t(by) * blocksWide + bx) * blockBytes;
            const uint64_t color = ReadBigEndian64(kind == kWithEacAlpha ? block + 8 : block);
            std::fill(alpha, alpha + 16, uint8_t(255));
            DecodeETC2RGBBlock(uint32_t(color), uint32_t(color >> 32), rgb, alpha, kind == kPunchThrough);
            if (kind == kWithEacAlpha)
                DecodeEacAlpha(ReadBigEndian64(block), alpha);
            for (int i = 0; i < 16; ++i)
            {
                texels[i * 4] = rgb[i * 3];
                texels[i * 4 + 1] = rgb[i * 3 + 1];
                texels[i * 4 + 2] = rgb[i * 3 + 2];
                texels[i * 4 + 3] = alpha[i];
            }
            CopyBlockToImage(texels, bx, by, dest, destWidth, destHeight);
        }
}
} // namespace

void DecodeETC2RGBBlock(uint32_t low, uint32_t high, uint8_t* rgb, uint8_t* alpha, bool punchThrough)
{
    const uint64_t w = uint64_t(high) << 32 | low;
    const bool differential = (w >> 33) & 1;
    // In punch-through blocks the differential bit is the opaque bit; individual mode does not exist.
    const bool transparentMode = punchThrough && !differential;
    if (!differential && !punchThrough)
    {
        const int base[2][3] = {{Expand4(Bits(w, 63, 60)), Expand4(Bits(w, 55, 52)), Expand4(Bits(w, 47, 44))},
                                {Expand4(Bits(w, 59, 56)), Expand4(Bits(w, 51, 48)), Expand4(Bits(w, 43, 40))}};
        DecodeSubBlocks(w, low, base, rgb, alpha, false);
        return;
    }
    const int r = int(Bits(w, 63, 59)), g = int(Bits(w, 55, 51)), b = int(Bits(w, 47, 43));
    const int r2 = r + SignedDelta(Bits(w, 58, 56)), g2 = g + SignedDelta(Bits(w, 50, 48));
    const int b2 = b + SignedDelta(Bits(w, 42, 40));
    if (r2 < 0 || r2 > 31)
        DecodeT(w, low, rgb, alpha, transparentMode);
    else if (g2 < 0 || g2 > 31)
        DecodeH(w, low, rgb, alpha, transparentMode);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(w, rgb, alpha);
    else
    {
        const int base[2][3] = {{Expand5(uint32_t(r)), Expand5(uint32_t(g)), Expand5(uint32_t(b))},
                                {Expand5(uint32_t(r2)), Expand5(uint32_t(g2)), Expand5(uint32_t(b2))}};
        DecodeSubBlocks(w, low, base, rgb, alpha, transparentMode);
    }
}

void DecompressETC2RGB(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight)
{
    DecompressBlocks(dest, source, width, height, destWidth, destHeight, kColorOnly);
}

void DecompressETC2RGBA1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight)
{
    DecompressBlocks(dest, source, width, height, destWidth, destHeight, kPunchThrough);
}

void DecompressETC2RGBA8(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight)
{
    DecompressBlocks(dest, source, width, height, destWidth, destHeight, kWithEacAlpha);
}
