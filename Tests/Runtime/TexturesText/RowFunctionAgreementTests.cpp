// The specialised row functions against the generic ones and against a per-channel model, on random
// rows of odd lengths at every byte offset.
#include <gtest/gtest.h>

#include <random>

#include "Runtime/TexturesText/Blitter/Blitter.h"
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"
#include "Tests/Runtime/TexturesText/PixelTestSurfaces.h"

namespace
{
// Every ordered pair of two different layouts from this list must have its own conversion
// function; the first test asserts that for each.
const KnownPixelLayout kSpecialised[] = {kKnownLayoutRGB332,   kKnownLayoutRGB565,   kKnownLayoutBGR24,
                                         kKnownLayoutARGB1555, kKnownLayoutARGB4444, kKnownLayoutBGRA32};

// For these three pairs the specialised function widens alpha by repeating its bits, so 0x5
// becomes 0x55. The generic result can differ there, which is why alpha is left out of that
// comparison.
bool ReplicatesAlpha(KnownPixelLayout dest, KnownPixelLayout source)
{
    return (dest == kKnownLayoutBGRA32 && (source == kKnownLayoutARGB4444 || source == kKnownLayoutARGB1555)) ||
           (dest == kKnownLayoutARGB4444 && source == kKnownLayoutARGB1555);
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t count)
{
    std::vector<uint8_t> v(count);
    for (uint8_t& b : v)
        b = uint8_t(rng());
    return v;
}

// Calls the row function that Init or InitGeneric chose. x and xStep are 16.16 fixed point, with
// the source column in the upper half. next is the second source row and is null in the tests that
// do not filter.
void RunRow(const Blitter& blitter, uint8_t* dest, const uint8_t* source, const uint8_t* next, int count, uint32_t x,
            uint32_t xStep, uint32_t yFraction, int lastSourceX)
{
    BlitRowArgs args = {dest, source, next, count, x, xStep, yFraction, lastSourceX};
    blitter.rowFunction(blitter, args);
}

TEST(RowFunctionAgreement, SpecialisedConversionsMatchGeneric)
{
    // A fixed seed makes a failing row come back on every run.
    std::mt19937 rng(1234);
    for (KnownPixelLayout dl : kSpecialised)
        for (KnownPixelLayout sl : kSpecialised)
        {
            if (dl == sl)
                continue;
            const PixelFormatDescriptor& d = GetKnownPixelLayout(dl);
            const PixelFormatDescriptor& s = GetKnownPixelLayout(sl);
            const int db = d.BytesPerPixel(), sb = s.BytesPerPixel();
            // Alpha of the three replicating pairs is checked on its own below.
            const uint32_t compared = ReplicatesAlpha(dl, sl) ? (d.rMask | d.gMask | d.bMask) : 0xffffffffu;
            for (int mode : {int(kBlitModeConvert), kBlitModeConvert | kBlitModeScale})
            {
                Blitter special, generic;
                special.Init(d, s, mode);
                generic.InitGeneric(d, s, mode);
                // Without this check a pair that fell back to the generic function would be
                // compared with itself and pass.
                ASSERT_NE(special.rowFunction, generic.rowFunction) << dl << " from " << sl;
                for (int round = 0; round < 40; ++round)
                {
                    const int count = 1 + int(rng() % 37);
                    const int offset = int(rng() % 4);
                    // An unscaled conversion reads one source pixel per destination pixel, so the
                    // lengths must match; only the scaling mode may use a different one.
                    const int sourceCount = mode == kBlitModeConvert ? count : 1 + int(rng() % 37);
                    // Exactly sized buffers: a read or write past the row shows under ASan.
                    const int sourceOffset = int(rng() % 4);
                    std::vector<uint8_t> source = RandomBytes(rng, size_t(sourceCount * sb + sourceOffset));
                    std::vector<uint8_t> a(size_t(count * db + offset)), b(a.size());
                    // Sampling starts half a step in. Three source pixels to two gives a step of
                    // 1.5: positions 0.75 and 2.25, columns 0 and 2. The last position stays below
                    // count × step, which is at most sourceCount, so no column past the end is
                    // asked for.
                    const uint32_t step = uint32_t((uint64_t(sourceCount) << 16) / count);
                    RunRow(special, a.data() + offset, source.data() + sourceOffset, nullptr, count, step / 2, step, 0,
                           sourceCount - 1);
                    RunRow(generic, b.data() + offset, source.data() + sourceOffset, nullptr, count, step / 2, step, 0,
                           sourceCount - 1);
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(ReadWord(b, offset + i * db, db) & compared,
                                  ReadWord(a, offset + i * db, db) & compared)
                            << "layout " << dl << " from " << sl << " mode " << mode << " pixel " << i;
                }
            }
        }
}

TEST(RowFunctionAgreement, ReplicatedAlphaPairs)
{
    struct Case
    {
        KnownPixelLayout dest, source;
        uint32_t in, alphaOut;
    };
    // Four bits widen by repetition (0x5 to 0x55), and the single bit of ARGB1555 fills the whole
    // channel. The 0x7fff inputs set every colour bit with alpha clear, so any colour leaking into
    // alpha would show.
    const Case cases[] = {
        {kKnownLayoutBGRA32, kKnownLayoutARGB4444, 0x5000, 0x55000000},
        {kKnownLayoutBGRA32, kKnownLayoutARGB4444, 0xf123, 0xff000000},
        {kKnownLayoutBGRA32, kKnownLayoutARGB1555, 0x8000, 0xff000000},
        {kKnownLayoutBGRA32, kKnownLayoutARGB1555, 0x7fff, 0},
        {kKnownLayoutARGB4444, kKnownLayoutARGB1555, 0x8000, 0xf000},
        {kKnownLayoutARGB4444, kKnownLayoutARGB1555, 0x7fff, 0},
    };
    for (const Case& c : cases)
    {
        const PixelFormatDescriptor& d = GetKnownPixelLayout(c.dest);
        const PixelFormatDescriptor& s = GetKnownPixelLayout(c.source);
        Blitter special;
        special.Init(d, s, kBlitModeConvert);
        std::vector<uint8_t> in(2), out(4);
        WriteWord(in, 0, 2, c.in);
        RunRow(special, out.data(), in.data(), nullptr, 1, 0, 0x10000, 0, 0);
        EXPECT_EQ(c.alphaOut, ReadWord(out, 0, d.BytesPerPixel()) & d.aMask) << c.dest << " from " << c.source;
    }
}

// Each channel at its own width with N fraction bits; alpha of ARGB1555 from the top-left texel.
uint32_t ModelBilinear(const PixelFormatDescriptor& f, int n, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11,
                       uint32_t fx, uint32_t fy)
{
    // Only the top n bits of each 16-bit fraction count: with n = 5, 0x8000 becomes 16 of 32. A
    // weight therefore never reaches one, and the first texel always keeps a share.
    const uint32_t wx = fx >> (16 - n), wy = fy >> (16 - n), one = 1u << n;
    uint32_t out = 0;
    for (uint32_t mask : {f.rMask, f.gMask, f.bMask, f.aMask})
    {
        // A layout lacking this channel has a zero mask, for which __builtin_ctz is undefined.
        if (mask == 0)
            continue;
        const int low = __builtin_ctz(mask);
        // Recognises the alpha bit of ARGB1555 by its mask together with that layout's red mask. A
        // single bit cannot hold a blend, so it is copied.
        if (mask == 0x8000 && f.BytesPerPixel() == 2 && f.rMask == 0x7c00)
        {
            out |= p00 & mask;
            continue;
        }
        auto c = [&](uint32_t p) { return (p & mask) >> low; };
        // Rows are blended across first and then down, dropping the fraction each time: at n = 4,
        // 15 and 0 with equal weights give 120 >> 4 = 7. Rounding, or blending down first, could
        // change the lowest bit and break the exact comparison.
        const uint32_t top = (c(p00) * (one - wx) + c(p10) * wx) >> n;
        const uint32_t bottom = (c(p01) * (one - wx) + c(p11) * wx) >> n;
        out |= (((top * (one - wy) + bottom * wy) >> n) << low) & mask;
    }
    return out;
}

TEST(RowFunctionAgreement, SpecialisedBilinearMatchesChannelModel)
{
    // fractionBits is the weight precision of each specialised function, and the model must use
    // the same number to match bit for bit.
    const struct
    {
        KnownPixelLayout layout;
        int fractionBits;
    } layouts[] = {{kKnownLayoutRGB565, 5},
                   {kKnownLayoutARGB1555, 5},
                   {kKnownLayoutARGB4444, 4},
                   {kKnownLayoutBGR24, 8},
                   {kKnownLayoutBGRA32, 8}};
    std::mt19937 rng(99);
    for (const auto& l : layouts)
    {
        const PixelFormatDescriptor& f = GetKnownPixelLayout(l.layout);
        const int bytes = f.BytesPerPixel();
        Blitter special, generic;
        special.Init(f, f, kBlitModeScale | kBlitModeFilter);
        generic.InitGeneric(f, f, kBlitModeScale | kBlitModeFilter);
        // Makes sure a specialised filter is really under test and not the generic one.
        ASSERT_NE(special.rowFunction, generic.rowFunction);
        for (int round = 0; round < 60; ++round)
        {
            // Widths of 1 are included on purpose: one source column leaves no right neighbour,
            // and one destination pixel would make the step divide by zero, hence its special
            // case.
            const int sourceWidth = 1 + int(rng() % 19), count = 1 + int(rng() % 29);
            std::vector<uint8_t> row = RandomBytes(rng, size_t(sourceWidth * bytes));
            std::vector<uint8_t> next = RandomBytes(rng, row.size());
            std::vector<uint8_t> out(size_t(count * bytes));
            // Steps that end exactly on the last column, as the blit driver's growing steps do.
            const uint32_t step = count > 1 ? uint32_t((uint64_t(sourceWidth - 1) << 16) / (count - 1)) : 0;
            const uint32_t fy = rng() & 0xffff;
            RunRow(special, out.data(), row.data(), next.data(), count, 0, step, fy, sourceWidth - 1);
            // The model follows the same positions as the row function. Two columns over four
            // pixels give a step of 65536 / 3 = 21845, so the last position is 65535: still column
            // 0, with almost the full weight on column 1.
            uint32_t x = 0;
            for (int i = 0; i < count; ++i, x += step)
            {
                // On the last column the right neighbour is the column itself, the limit that
                // lastSourceX gives the row function.
                const int x0 = int(x >> 16), x1 = x0 + 1 < sourceWidth ? x0 + 1 : x0;
                const uint32_t expected =
                    ModelBilinear(f, l.fractionBits, ReadWord(row, x0 * bytes, bytes), ReadWord(row, x1 * bytes, bytes),
                                  ReadWord(next, x0 * bytes, bytes), ReadWord(next, x1 * bytes, bytes), x & 0xffff, fy);
                ASSERT_EQ(expected, ReadWord(out, i * bytes, bytes)) << "layout " << l.layout << " pixel " << i;
            }
        }
    }
}
} // namespace
