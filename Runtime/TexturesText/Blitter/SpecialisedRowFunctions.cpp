// Row functions between the known layouts with their masks fixed at compile time. Conversions give
// exactly the generic result except where noted; the bilinear ones keep several narrow channels in one
// 32-bit word with spare bits between them and use fewer fraction bits.
#include "Runtime/TexturesText/Blitter/PixelWords.h"
#include "Runtime/TexturesText/Blitter/RowFunctionTables.h"

namespace
{
template <int Bytes, uint32_t R, uint32_t G, uint32_t B, uint32_t A> struct Layout
{
    static constexpr int kBytes = Bytes;
    static constexpr uint32_t kR = R, kG = G, kB = B, kA = A;
};

using RGB332 = Layout<1, 0xe0, 0x1c, 0x03, 0>;
using RGB565 = Layout<2, 0xf800, 0x07e0, 0x001f, 0>;
using BGR24 = Layout<3, 0xff0000, 0x00ff00, 0x0000ff, 0>;
using ARGB1555 = Layout<2, 0x7c00, 0x03e0, 0x001f, 0x8000>;
using ARGB4444 = Layout<2, 0x0f00, 0x00f0, 0x000f, 0xf000>;
using BGRA32 = Layout<4, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000>;

// Aligned at the most significant bit: narrowing drops low bits, widening leaves them 0.
template <uint32_t S, uint32_t D> inline uint32_t ConvertChannel(uint32_t p)
{
    if constexpr (S == 0 || D == 0)
        return 0;
    else
    {
        constexpr int k = BitLength(D) - BitLength(S);
        if constexpr (k >= 0)
            return (p << k) & (D & (S << k));
        else
            return (p >> -k) & (D & (S >> -k));
    }
}

template <class Dst, class Src> struct PixelConverter
{
    static uint32_t Convert(uint32_t p)
    {
        return ConvertChannel<Src::kR, Dst::kR>(p) | ConvertChannel<Src::kG, Dst::kG>(p) |
               ConvertChannel<Src::kB, Dst::kB>(p) | ConvertChannel<Src::kA, Dst::kA>(p) | (Src::kA == 0 ? Dst::kA : 0);
    }
};

// The three pairs that widen alpha by replicating its bits.
template <> struct PixelConverter<BGRA32, ARGB4444>
{
    static uint32_t Convert(uint32_t p)
    {
        return ConvertChannel<ARGB4444::kR, BGRA32::kR>(p) | ConvertChannel<ARGB4444::kG, BGRA32::kG>(p) |
               ConvertChannel<ARGB4444::kB, BGRA32::kB>(p) | ((p >> 12) * 0x11u) << 24;
    }
};

template <> struct PixelConverter<BGRA32, ARGB1555>
{
    static uint32_t Convert(uint32_t p)
    {
        return ConvertChannel<ARGB1555::kR, BGRA32::kR>(p) | ConvertChannel<ARGB1555::kG, BGRA32::kG>(p) |
               ConvertChannel<ARGB1555::kB, BGRA32::kB>(p) | ((p & 0x8000) ? 0xff000000u : 0u);
    }
};

template <> struct PixelConverter<ARGB4444, ARGB1555>
{
    static uint32_t Convert(uint32_t p)
    {
        return ConvertChannel<ARGB1555::kR, ARGB4444::kR>(p) | ConvertChannel<ARGB1555::kG, ARGB4444::kG>(p) |
               ConvertChannel<ARGB1555::kB, ARGB4444::kB>(p) | ((p & 0x8000) ? 0xf000u : 0u);
    }
};

template <class Dst, class Src, bool Scale> void ConvertRow(const Blitter&, const BlitRowArgs& args)
{
    typedef PixelConverter<Dst, Src> Converter;
    uint8_t* d = args.dest;
    const uint8_t* s = args.source;
    int count = args.count;
    if constexpr (Scale)
    {
        const uint32_t step = args.xStep;
        uint32_t x = args.x;
        for (int i = 0; i < count; ++i, d += Dst::kBytes, x += step)
            StorePixel<Dst::kBytes>(d, Converter::Convert(LoadPixel<Src::kBytes>(s + (x >> 16) * Src::kBytes)));
        return;
    }
    if constexpr (Dst::kBytes == 2 && Src::kBytes == 2)
    {
        // Two pixels per 32-bit word once both rows reach a word boundary together.
        if (((uintptr_t(d) ^ uintptr_t(s)) & 3) == 0)
        {
            if ((uintptr_t(d) & 3) != 0 && count > 0)
            {
                StorePixel<2>(d, Converter::Convert(LoadPixel<2>(s)));
                d += 2, s += 2, --count;
            }
            for (; count >= 2; count -= 2, d += 4, s += 4)
            {
                const uint32_t w = LoadPixel<4>(s);
                StorePixel<4>(d, Converter::Convert(w & 0xffff) | Converter::Convert(w >> 16) << 16);
            }
        }
    }
    for (int i = 0; i < count; ++i, d += Dst::kBytes, s += Src::kBytes)
        StorePixel<Dst::kBytes>(d, Converter::Convert(LoadPixel<Src::kBytes>(s)));
}

// Bilinear: each packing spreads the channels apart in a word (Spread), filters the spread words with
// N fraction bits, masks the lanes after each weighting and packs them back into the layout.
template <int N, uint32_t Lanes>
inline uint32_t FilterSpread(uint32_t s00, uint32_t s10, uint32_t s01, uint32_t s11, uint32_t wx, uint32_t wy)
{
    constexpr uint32_t kOne = 1u << N;
    const uint32_t top = ((s00 * (kOne - wx) + s10 * wx) >> N) & Lanes;
    const uint32_t bottom = ((s01 * (kOne - wx) + s11 * wx) >> N) & Lanes;
    return ((top * (kOne - wy) + bottom * wy) >> N) & Lanes;
}

template <int N, class Packing, int Bytes> void BilinearRow(const Blitter&, const BlitRowArgs& args)
{
    const uint8_t* const source = args.source;
    const uint8_t* const next = args.nextSource;
    const uint32_t step = args.xStep, wy = args.yFraction >> (16 - N);
    const int count = args.count, lastX = args.lastSourceX;
    uint8_t* d = args.dest;
    uint32_t x = args.x;
    for (int i = 0; i < count; ++i, d += Bytes, x += step)
    {
        const int x0 = int(x >> 16);
        const int x1 = x0 + (x0 < lastX);
        const uint32_t wx = (x & 0xffff) >> (16 - N);
        const uint32_t p00 = LoadPixel<Bytes>(source + x0 * Bytes);
        const uint32_t p10 = LoadPixel<Bytes>(source + x1 * Bytes);
        const uint32_t p01 = LoadPixel<Bytes>(next + x0 * Bytes);
        const uint32_t p11 = LoadPixel<Bytes>(next + x1 * Bytes);
        StorePixel<Bytes>(d, Packing::Filter(p00, p10, p01, p11, wx, wy));
    }
}

// One word: G at 21, R at 11, B at 0.
struct Packing565
{
    static constexpr uint32_t kLanes = 0x07e0f81f;
    static uint32_t Spread(uint32_t p) { return (p | p << 16) & kLanes; }
    static uint32_t Filter(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy)
    {
        const uint32_t v = FilterSpread<5, kLanes>(Spread(p00), Spread(p10), Spread(p01), Spread(p11), wx, wy);
        return (v & 0xf81f) | ((v >> 16) & 0x07e0);
    }
};

// One word: G at 21, R at 10, B at 0; alpha comes from the top-left texel.
struct Packing1555
{
    static constexpr uint32_t kLanes = 0x03e07c1f;
    static uint32_t Spread(uint32_t p) { return (p | p << 16) & kLanes; }
    static uint32_t Filter(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy)
    {
        const uint32_t v = FilterSpread<5, kLanes>(Spread(p00), Spread(p10), Spread(p01), Spread(p11), wx, wy);
        return (v & 0x7c1f) | ((v >> 16) & 0x03e0) | (p00 & 0x8000);
    }
};

// One word: A at 24, G at 16, R at 8, B at 0.
struct Packing4444
{
    static constexpr uint32_t kLanes = 0x0f0f0f0f;
    static uint32_t Spread(uint32_t p) { return (p & 0x0f0f) | (p & 0xf0f0) << 12; }
    static uint32_t Filter(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy)
    {
        const uint32_t v = FilterSpread<4, kLanes>(Spread(p00), Spread(p10), Spread(p01), Spread(p11), wx, wy);
        return (v & 0x0f0f) | ((v >> 12) & 0xf0f0);
    }
};

// Two words: bytes 0 and 2 in one, bytes 1 and 3 in the other.
struct Packing8888
{
    static constexpr uint32_t kLanes = 0x00ff00ff;
    static uint32_t Filter(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy)
    {
        const uint32_t even = FilterSpread<8, kLanes>(p00 & kLanes, p10 & kLanes, p01 & kLanes, p11 & kLanes, wx, wy);
        const uint32_t odd = FilterSpread<8, kLanes>((p00 >> 8) & kLanes, (p10 >> 8) & kLanes, (p01 >> 8) & kLanes,
                                                     (p11 >> 8) & kLanes, wx, wy);
        return even | odd << 8;
    }
};

template <class Dst, class Src> struct Pair
{
    static constexpr BlitRowFunction kRows[2] = {ConvertRow<Dst, Src, false>, ConvertRow<Dst, Src, true>};
};

template <class Dst> struct RowOf
{
    static constexpr const BlitRowFunction* kRows[6] = {
        Pair<Dst, RGB332>::kRows,   Pair<Dst, RGB565>::kRows,   Pair<Dst, BGR24>::kRows,
        Pair<Dst, ARGB1555>::kRows, Pair<Dst, ARGB4444>::kRows, Pair<Dst, BGRA32>::kRows,
    };
};

// Indexed by known layout − 1 (Luminance8 has none); the diagonal never converts.
const BlitRowFunction* const* const kConvertRows[6] = {
    RowOf<RGB332>::kRows,   RowOf<RGB565>::kRows,   RowOf<BGR24>::kRows,
    RowOf<ARGB1555>::kRows, RowOf<ARGB4444>::kRows, RowOf<BGRA32>::kRows,
};
} // namespace

BlitRowFunction GetSpecialisedConvertRow(KnownPixelLayout dest, KnownPixelLayout source, bool scale)
{
    if (dest <= kKnownLayoutLuminance8 || source <= kKnownLayoutLuminance8 || dest == source)
        return nullptr;
    return kConvertRows[dest - 1][source - 1][scale ? 1 : 0];
}

BlitRowFunction GetSpecialisedBilinearRow(KnownPixelLayout layout)
{
    switch (layout)
    {
    case kKnownLayoutRGB565:
        return BilinearRow<5, Packing565, 2>;
    case kKnownLayoutARGB1555:
        return BilinearRow<5, Packing1555, 2>;
    case kKnownLayoutARGB4444:
        return BilinearRow<4, Packing4444, 2>;
    case kKnownLayoutBGR24:
        return BilinearRow<8, Packing8888, 3>;
    case kKnownLayoutBGRA32:
        return BilinearRow<8, Packing8888, 4>;
    default:
        return nullptr;
    }
}
