// Row functions for any pair of integer layouts, driven by the blitter's per-channel shifts and masks.
#include "Runtime/TexturesText/Blitter/LuminanceTables.h"
#include "Runtime/TexturesText/Blitter/PixelWords.h"
#include "Runtime/TexturesText/Blitter/RowFunctionTables.h"

namespace
{
// A channel's (shift right, shift left) pair as one left rotation: one of the two shifts is always 0,
// and the bits a rotation wraps around land where the channel mask is clear.
struct RotatedChannel
{
    // Left rotation in bits, 0 to 31, and the mask applied after it.
    uint32_t rotate, mask;

    // A right shift wraps to the matching left rotation: shiftRight 8 gives -8 & 31 = 24.
    explicit RotatedChannel(const BlitChannel& c) : rotate((c.shiftLeft - c.shiftRight) & 31), mask(c.mask) {}
    // The & 31 keeps rotate 0 defined: the right shift becomes 0 rather than 32, and p | p is
    // still p.
    uint32_t operator()(uint32_t p) const { return ((p << rotate) | (p >> ((32 - rotate) & 31))) & mask; }
};

// Row functions copy what they read from the blitter and the arguments into locals first: their byte
// stores could alias those, which would reload them for every pixel.
template <int Bytes> void CopyScaledRow(const Blitter&, const BlitRowArgs& args)
{
    uint8_t* d = args.dest;
    const uint8_t* const source = args.source;
    const uint32_t step = args.xStep;
    const int count = args.count;
    uint32_t x = args.x;
    // Only the whole part of x selects a pixel, and x is stepped after each one, so the caller's
    // start and step alone decide which columns are read and that they stay in range.
    for (int i = 0; i < count; ++i, d += Bytes, x += step)
        std::memcpy(d, source + (x >> 16) * Bytes, Bytes);
}

// GreyDest has to agree with how the blitter was set up: true expects r, g and b to yield bytes,
// false expects them already in destination position.
template <int DestBytes, int SourceBytes, bool GreyDest, bool Scale>
void ConvertRow(const Blitter& bl, const BlitRowArgs& args)
{
    // Fetched once per row, which keeps the one-time initialisation check out of the pixel loop.
    const LuminanceTables& lum = GetLuminanceTables();
    const RotatedChannel r(bl.r), g(bl.g), b(bl.b), a(bl.a), grey(bl.grey);
    const uint32_t alphaFill = bl.alphaFill;
    const uint8_t* const source = args.source;
    const uint32_t step = args.xStep;
    const int count = args.count;
    uint8_t* d = args.dest;
    uint32_t x = args.x;
    for (int i = 0; i < count; ++i, d += DestBytes)
    {
        const uint8_t* s;
        if constexpr (Scale)
        {
            s = source + (x >> 16) * SourceBytes;
            x += step;
        }
        else
            s = source + i * SourceBytes;
        const uint32_t p = LoadPixel<SourceBytes>(s);
        uint32_t out;
        if constexpr (GreyDest)
        {
            // Red 0xf800 from RGB565 arrives as byte 248, looks up int(248 * 0.299) = 74, and is
            // written as 74 to an 8-bit grey mask. White gives 76 + 149 + 29 = 254.
            out = grey(lum.Luminance(r(p), g(p), b(p))) | a(p) | alphaFill;
        }
        else
            out = r(p) | g(p) | b(p) | a(p) | alphaFill;
        StorePixel<DestBytes>(d, out);
    }
}

// One channel: the byte whose top bits are the channel, from each of the four texels.
inline uint32_t FilterChannel(const BlitChannel& c, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx,
                              uint32_t fy)
{
    // The final & 0xff removes the channels above this one. Bits from below may remain: for green
    // 0x07e0 the shift right is 3, so the byte's two low bits are the top of blue. They are
    // blended along and dropped by the mask at the end.
    const uint32_t c00 = ((p00 >> c.shiftRight) << c.shiftLeft) & 0xff;
    const uint32_t c10 = ((p10 >> c.shiftRight) << c.shiftLeft) & 0xff;
    const uint32_t c01 = ((p01 >> c.shiftRight) << c.shiftLeft) & 0xff;
    const uint32_t c11 = ((p11 >> c.shiftRight) << c.shiftLeft) & 0xff;
    // The weights add up to 65536, so the sum is at most 255 * 65536 and fits 32 bits. A fraction
    // of 0 returns the left texel exactly; 0 and 255 at fraction 0x8000 give 127, as the result is
    // rounded down.
    const uint32_t top = (c00 * (65536 - fx) + c10 * fx) >> 16;
    const uint32_t bottom = (c01 * (65536 - fx) + c11 * fx) >> 16;
    const uint32_t v = (top * (65536 - fy) + bottom * fy) >> 16;
    // Undoes the extraction shifts in reverse order. An absent channel has mask 0 and contributes
    // nothing, which is how single-channel layouts pass through with empty red and green.
    return ((v >> c.shiftLeft) << c.shiftRight) & c.mask;
}

template <int Bytes> void BilinearRow(const Blitter& bl, const BlitRowArgs& args)
{
    const BlitChannel r = bl.r, g = bl.g, b = bl.b, a = bl.a;
    const uint8_t* const source = args.source;
    const uint8_t* const next = args.nextSource;
    const uint32_t step = args.xStep, fy = args.yFraction;
    const int count = args.count, lastX = args.lastSourceX;
    uint8_t* d = args.dest;
    uint32_t x = args.x;
    for (int i = 0; i < count; ++i, d += Bytes, x += step)
    {
        const int x0 = int(x >> 16);
        // Adds 1 except at the last column, where the texel is blended with itself instead of
        // reading past the row.
        const int x1 = x0 + (x0 < lastX);
        const uint32_t fx = x & 0xffff;
        const uint32_t p00 = LoadPixel<Bytes>(source + x0 * Bytes);
        const uint32_t p10 = LoadPixel<Bytes>(source + x1 * Bytes);
        const uint32_t p01 = LoadPixel<Bytes>(next + x0 * Bytes);
        const uint32_t p11 = LoadPixel<Bytes>(next + x1 * Bytes);
        // The channels land in separate bits, so they can be ORed together; bits that belong to no
        // channel come out as 0.
        const uint32_t out =
            FilterChannel(r, p00, p10, p01, p11, fx, fy) | FilterChannel(g, p00, p10, p01, p11, fx, fy) |
            FilterChannel(b, p00, p10, p01, p11, fx, fy) | FilterChannel(a, p00, p10, p01, p11, fx, fy);
        StorePixel<Bytes>(d, out);
    }
}

template <bool GreyDest, bool Scale> struct ConvertTable
{
    // Indexed by destination bytes - 1, then source bytes - 1. The order must match the template
    // arguments of ConvertRow, or rows would be read and written with the wrong pixel size.
    static constexpr BlitRowFunction rows[4][4] = {
        {ConvertRow<1, 1, GreyDest, Scale>, ConvertRow<1, 2, GreyDest, Scale>, ConvertRow<1, 3, GreyDest, Scale>,
         ConvertRow<1, 4, GreyDest, Scale>},
        {ConvertRow<2, 1, GreyDest, Scale>, ConvertRow<2, 2, GreyDest, Scale>, ConvertRow<2, 3, GreyDest, Scale>,
         ConvertRow<2, 4, GreyDest, Scale>},
        {ConvertRow<3, 1, GreyDest, Scale>, ConvertRow<3, 2, GreyDest, Scale>, ConvertRow<3, 3, GreyDest, Scale>,
         ConvertRow<3, 4, GreyDest, Scale>},
        {ConvertRow<4, 1, GreyDest, Scale>, ConvertRow<4, 2, GreyDest, Scale>, ConvertRow<4, 3, GreyDest, Scale>,
         ConvertRow<4, 4, GreyDest, Scale>},
    };
};

const BlitRowFunction kCopyScaledRows[4] = {CopyScaledRow<1>, CopyScaledRow<2>, CopyScaledRow<3>, CopyScaledRow<4>};
// Single-channel layouts filter their grey channel and alpha with the same per-channel arithmetic.
const BlitRowFunction kBilinearRows[2][4] = {
    {BilinearRow<1>, BilinearRow<2>, BilinearRow<3>, BilinearRow<4>},
    {BilinearRow<1>, BilinearRow<2>, BilinearRow<3>, BilinearRow<4>},
};
} // namespace

// The size indexes the table directly, so bytes must be 1 to 4. The same holds for both sizes of
// the convert lookup and for the bilinear one.
BlitRowFunction GetGenericCopyScaledRow(int bytes)
{
    return kCopyScaledRows[bytes - 1];
}

BlitRowFunction GetGenericConvertRow(int destBytes, int sourceBytes, bool greyDest, bool scale)
{
    if (greyDest)
        return scale ? ConvertTable<true, true>::rows[destBytes - 1][sourceBytes - 1]
                     : ConvertTable<true, false>::rows[destBytes - 1][sourceBytes - 1];
    return scale ? ConvertTable<false, true>::rows[destBytes - 1][sourceBytes - 1]
                 : ConvertTable<false, false>::rows[destBytes - 1][sourceBytes - 1];
}

// Both table rows hold the same functions, so singleChannel does not change the result.
BlitRowFunction GetGenericBilinearRow(int bytes, bool singleChannel)
{
    return kBilinearRows[singleChannel ? 1 : 0][bytes - 1];
}
