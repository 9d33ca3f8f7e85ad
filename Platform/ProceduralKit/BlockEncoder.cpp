/*
 * Packs one RGBA8 level into raw or block-compressed bytes. EncodeLevel picks the path by format
 * code: raw texels are copied, a PVRTC level is handled whole, and other codes have it cut into
 * 4x4 blocks that go one by one to a block encoder. The output buffer is the caller's and must
 * hold what EncodedLevelSize gives for the same code and size, so the two functions have to change
 * together. No state is kept between calls.
 */
#include "Platform/ProceduralKit/BlockEncoder.h"

#include <algorithm>
#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace ProceduralKit
{
namespace
{
// Truncates the channels instead of rounding, with red in the top bits: (255, 128, 0) gives 31, 32
// and 0, packed as 0xFC00.
uint16_t To565(const int* c)
{
    return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

// Scales the fields so that the largest value, 31 or 63, gives 255 again; a 5-bit 16 becomes 131.
void From565(uint16_t v, int* c)
{
    c[0] = ((v >> 11) & 31) * 255 / 31;
    c[1] = ((v >> 5) & 63) * 255 / 63;
    c[2] = (v & 31) * 255 / 31;
}

void EncodeColorBlock(const uint8_t block[16][4], uint8_t* out)
{
    // The extremes start inverted so that the first texel replaces both.
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int t = 0; t < 16; ++t)
        for (int c = 0; c < 3; ++c)
        {
            low[c] = std::min(low[c], static_cast<int>(block[t][c]));
            high[c] = std::max(high[c], static_cast<int>(block[t][c]));
        }
    uint16_t c0 = To565(high), c1 = To565(low);
    // The order of the end points carries meaning: DXT1 reads c0 > c1 as four opaque colours, and
    // otherwise treats index 3 as transparent black.
    if (c0 < c1)
        std::swap(c0, c1);
    // Built from the packed end points, not the exact corners, so the search below measures
    // against colours close to what a decoder will show.
    int palette[4][3];
    From565(c0, palette[0]);
    From565(c1, palette[1]);
    for (int c = 0; c < 3; ++c)
    {
        // The blends lie at thirds: ends of 255 and 0 give 170 and 85.
        palette[2][c] = (2 * palette[0][c] + palette[1][c]) / 3;
        palette[3][c] = (palette[0][c] + 2 * palette[1][c]) / 3;
    }
    uint32_t indices = 0;
    // With equal end points the indices stay 0, which means c0 in either DXT1 mode.
    if (c0 != c1)
        for (int t = 0; t < 16; ++t)
        {
            // The start value is above the largest possible distance, 3 * 255 * 255 = 195075, so
            // entry 0 is accepted first; on a tie the lower index stays.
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
            // Two bits a texel, texel 0 lowest: texel 5 fills bits 10 and 11.
            indices |= static_cast<uint32_t>(best) << (2 * t);
        }
    out[0] = static_cast<uint8_t>(c0);
    out[1] = static_cast<uint8_t>(c0 >> 8);
    out[2] = static_cast<uint8_t>(c1);
    out[3] = static_cast<uint8_t>(c1 >> 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(indices >> (8 * i));
}

// Works like EncodeColorBlock on the alpha channel alone, with eight palette entries. The larger
// end point goes first because that order selects the mode with six blends; the reverse order
// would mean four blends plus fixed 0 and 255.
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
    // The blends go down from high to low in sevenths: for 255 and 0, entry 2 is 218 and entry 7
    // is 36.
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
            // Sixteen 3-bit indices take 48 bits, hence the 64-bit accumulator: texel 11 already
            // starts at bit 33.
            indices |= static_cast<uint64_t>(best) << (3 * t);
        }
    out[0] = static_cast<uint8_t>(high);
    out[1] = static_cast<uint8_t>(low);
    for (int i = 0; i < 6; ++i)
        out[2 + i] = static_cast<uint8_t>(indices >> (8 * i));
}

// Brightness with weights that add up to 8 and are not divided out, so it runs from 0 to 2040. It
// serves for comparisons and ratios between texels, where the scale cancels.
int Luma(const uint8_t* texel)
{
    return 2 * texel[0] + 5 * texel[1] + texel[2];
}

// PVRTC blocks are stored in Morton order of the block grid (at least 2 x 2 blocks).
uint32_t MortonIndex(uint32_t x, uint32_t y, uint32_t blocksWide, uint32_t blocksHigh)
{
    // Counts the address bits both axes share, the log2 of the shorter side: 4 blocks give 2.
    int bits = 0;
    while ((2u << bits) <= std::min(blocksWide, blocksHigh))
        ++bits;
    uint32_t index = 0;
    for (int i = 0; i < bits; ++i)
    {
        index |= ((y >> i) & 1) << (2 * i);
        index |= ((x >> i) & 1) << (2 * i + 1);
    }
    // The longer axis has bits left over, which go above the interleaved ones. On an 8 x 2 grid
    // one bit is shared, so block (5, 1) gets 3 from interleaving and 5 >> 1 = 2 above it: index
    // 11.
    const uint32_t rest = blocksWide > blocksHigh ? x >> bits : y >> bits;
    return index | rest << (2 * bits);
}

// A PVRTC colour word: opaque (bit 15) as 5:5:5 (colour A: 5:5:4 and the mode bit 0), else 3-bit
// alpha and 4:4:4 (colour A: 4:4:3).
uint16_t PvrtcColor(const int* c, bool colorA)
{
    // The alpha here is a truncated mean, so a single texel below 255 is enough to put that half's
    // colour in the translucent form.
    if (c[3] >= 255)
    {
        // Colour A's blue loses one more bit and is shifted back, so bit 0 stays clear: 255
        // becomes 15, then 30.
        const uint16_t b = colorA ? static_cast<uint16_t>((c[2] >> 4) << 1) : static_cast<uint16_t>(c[2] >> 3);
        return static_cast<uint16_t>(0x8000 | (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | b);
    }
    const uint16_t b = colorA ? static_cast<uint16_t>((c[2] >> 5) << 1) : static_cast<uint16_t>(c[2] >> 4);
    return static_cast<uint16_t>((c[3] >> 5) << 12 | (c[0] >> 4) << 8 | (c[1] >> 4) << 4 | b);
}

// Colour A from the darker half of the block, B from the brighter half; each texel the modulation
// weight (0, 3/8, 5/8, 1) nearest its brightness between them. The decoder blends neighbouring blocks'
// colours, so edges soften; flat areas come back as they were.
void EncodePvrtcLevel(const uint8_t* rgba, int width, int height, uint8_t* out)
{
    // The minimum of two blocks matches the 8-texel minimum in EncodedLevelSize.
    const uint32_t blocksWide = static_cast<uint32_t>(std::max(2, width / 4));
    const uint32_t blocksHigh = static_cast<uint32_t>(std::max(2, height / 4));
    for (uint32_t by = 0; by < blocksHigh; ++by)
        for (uint32_t bx = 0; bx < blocksWide; ++bx)
        {
            const uint8_t* texels[16];
            int total = 0;
            for (int t = 0; t < 16; ++t)
            {
                // The modulo repeats a level narrower or lower than 8 texels over the minimum
                // grid: at width 4, block 1 reads columns 0 to 3 again.
                const int x = static_cast<int>(bx * 4 + (t & 3)) % width,
                          y = static_cast<int>(by * 4 + (t >> 2)) % height;
                texels[t] = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                total += Luma(texels[t]);
            }
            const int mean = total / 16;
            int low[4] = {}, high[4] = {}, lowCount = 0, highCount = 0, lowLuma = 0, highLuma = 0;
            for (const uint8_t* texel : texels)
            {
                // Strictly above the truncated mean, so the darkest texel is never bright and
                // lowCount is at least 1 for the divisions below.
                const bool bright = Luma(texel) > mean;
                int* sum = bright ? high : low;
                for (int c = 0; c < 4; ++c)
                    sum[c] += texel[c];
                (bright ? highCount : lowCount) += 1;
                (bright ? highLuma : lowLuma) += Luma(texel);
            }
            // No bright texel means equal brightness throughout. Taking over the low sums avoids a
            // division by zero and makes both colours come from the same mean.
            if (highCount == 0)
            {
                std::copy(low, low + 4, high);
                highCount = lowCount;
                highLuma = lowLuma;
            }
            for (int c = 0; c < 4; ++c)
            {
                low[c] /= lowCount;
                high[c] /= highCount;
            }
            lowLuma /= lowCount;
            highLuma /= highCount;
            uint32_t modulation = 0;
            if (highLuma > lowLuma)
                for (int t = 0; t < 16; ++t)
                {
                    // Position between the two means in eighths. With means 400 and 1200, a
                    // brightness of 700 gives 3 and so value 1, the 3/8 weight. Texels outside the
                    // means give negative weights or weights above 8, which fall into the end
                    // values.
                    const int weight = (Luma(texels[t]) - lowLuma) * 8 / (highLuma - lowLuma);
                    const int value = weight <= 1 ? 0 : weight <= 4 ? 1 : weight <= 6 ? 2 : 3;
                    modulation |= static_cast<uint32_t>(value) << (2 * t);
                }
            const uint32_t colors =
                static_cast<uint32_t>(PvrtcColor(low, true)) | static_cast<uint32_t>(PvrtcColor(high, false)) << 16;
            // Eight bytes a block: the modulation bits first, then colour A and colour B.
            uint8_t* block = out + 8 * MortonIndex(bx, by, blocksWide, blocksHigh);
            for (int i = 0; i < 4; ++i)
            {
                block[i] = static_cast<uint8_t>(modulation >> (8 * i));
                block[4 + i] = static_cast<uint8_t>(colors >> (8 * i));
            }
        }
}

// A row is one modifier table, with the small step and then the large one; the sign comes from the
// texel index.
const int kEtcModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

// ETC1 in its individual mode, unflipped: each 2 x 4 half its average colour in 4 bits a channel and
// the modifier table, and each texel the modifier, that fit best.
void EncodeEtcBlock(const uint8_t block[16][4], uint8_t* out)
{
    // The two 32-bit words of the block: base colours and table numbers in high, texel indices in
    // low.
    uint32_t high = 0, low = 0;
    for (int half = 0; half < 2; ++half)
    {
        int base[3];
        for (int c = 0; c < 3; ++c)
        {
            int sum = 0;
            for (int t = 0; t < 16; ++t)
                if ((t & 3) / 2 == half)
                    sum += block[t][c];
            // Rounds the mean of the half's eight texels to 4 bits: a sum of 1024 is a mean of 128
            // and gives 8, which expands to 8 * 17 = 136.
            base[c] = std::clamp((sum / 8 * 15 + 127) / 255, 0, 15);
            high |= static_cast<uint32_t>(base[c]) << (28 - 8 * c - 4 * half);
            base[c] *= 17;
        }
        int bestTable = 0, bestError = 1 << 30;
        uint32_t bestIndices[8] = {};
        for (int table = 0; table < 8; ++table)
        {
            int error = 0, n = 0;
            uint32_t indices[8];
            for (int t = 0; t < 16; ++t)
            {
                if ((t & 3) / 2 != half)
                    continue;
                int best = 0, bestTexel = 1 << 30;
                for (int index = 0; index < 4; ++index)
                {
                    // Index bit 1 is the sign and bit 0 the size, so 0 to 3 mean +small, +large,
                    // -small, -large.
                    const int modifier = (index & 2 ? -1 : 1) * kEtcModifiers[table][index & 1];
                    int e = 0;
                    for (int c = 0; c < 3; ++c)
                    {
                        // Clamped before comparing, as a decoder clamps, or errors near black and
                        // white would be overstated.
                        const int d = std::clamp(base[c] + modifier, 0, 255) - block[t][c];
                        e += d * d;
                    }
                    if (e < bestTexel)
                    {
                        bestTexel = e;
                        best = index;
                    }
                }
                error += bestTexel;
                indices[n++] = static_cast<uint32_t>(best);
            }
            if (error < bestError)
            {
                bestError = error;
                bestTable = table;
                std::copy(indices, indices + 8, bestIndices);
            }
        }
        // The left half's table goes to bits 5 to 7, the right one's to bits 2 to 4. Bits 1 and 0
        // stay clear, which means individual mode and no flip.
        high |= static_cast<uint32_t>(bestTable) << (5 - 3 * half);
        int n = 0;
        for (int t = 0; t < 16; ++t)
        {
            if ((t & 3) / 2 != half)
                continue;
            // Texel indices run down the columns: texel (x, y) is bit x * 4 + y.
            const int bit = (t & 3) * 4 + (t >> 2);
            // An index is split over the two 16-bit halves of the word: index 3 at texel (2, 1)
            // sets bits 25 and 9.
            low |= (bestIndices[n] >> 1) << (16 + bit);
            low |= (bestIndices[n] & 1) << bit;
            ++n;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        // ETC1 stores its words with the most significant byte first, unlike the formats above.
        out[i] = static_cast<uint8_t>(high >> (24 - 8 * i));
        out[4 + i] = static_cast<uint8_t>(low >> (24 - 8 * i));
    }
}
} // namespace

size_t EncodedLevelSize(uint32_t formatCode, int width, int height)
{
    // Partial blocks count as whole ones: 6 x 3 texels take 2 blocks.
    const size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4);
    switch (formatCode)
    {
    case kPKFormatRaw8:
        return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    case kPKFormatDXT1:
        return blocks * 8;
    case kPKFormatDXT5:
        return blocks * 16;
    case kPKFormatPVRTC4:
        // Never fewer than 2 x 2 blocks.
        return static_cast<size_t>(std::max(width, 8)) * static_cast<size_t>(std::max(height, 8)) / 2;
    case kPKFormatETC1:
        return blocks * 8;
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
    if (formatCode == kPKFormatPVRTC4)
    {
        EncodePvrtcLevel(rgba, width, height, out);
        return;
    }
    const size_t blockBytes = formatCode == kPKFormatDXT5 ? 16 : 8;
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
                // A DXT5 block is its alpha half followed by its colour half, 8 bytes each.
                EncodeAlphaBlock(block, out);
                EncodeColorBlock(block, out + 8);
            }
            else if (formatCode == kPKFormatETC1)
                EncodeEtcBlock(block, out);
            else
                EncodeColorBlock(block, out);
            out += blockBytes;
        }
}
} // namespace ProceduralKit
