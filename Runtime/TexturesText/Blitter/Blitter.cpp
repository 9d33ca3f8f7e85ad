/*
 * Turns a pair of pixel layouts and a mode into shifts, masks and a row function. InitGeneric
 * fills the per-channel parameters and picks a row function by pixel size; Init runs it first and
 * then swaps in a specialised function where the known layouts have one. What the channel fields
 * mean depends on the mode, so a row function must match the branch that filled them.
 */
#include "Runtime/TexturesText/Blitter/Blitter.h"

#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"
#include "Runtime/TexturesText/Blitter/PixelWords.h"
#include "Runtime/TexturesText/Blitter/RowFunctionTables.h"

namespace
{
// One of the two shifts is always 0; the generic rows rely on this to merge them into a single
// rotation.
BlitChannel AlignShifts(int k)
{
    BlitChannel c;
    c.shiftLeft = uint32_t(k > 0 ? k : 0);
    c.shiftRight = uint32_t(k < 0 ? -k : 0);
    c.mask = 0;
    return c;
}

// Source mask s onto destination mask d, aligned at their most significant bits.
BlitChannel ConvertChannel(uint32_t s, uint32_t d)
{
    if (s == 0 || d == 0)
        return BlitChannel{0, 0, 0};
    BlitChannel c = AlignShifts(BitLength(d) - BitLength(s));
    // Red 0xf800 to 0xff0000 gives a left shift of 8 and mask 0xf80000: low bits the source lacks
    // stay 0, so full 5-bit red becomes 0xf8, not 0xff.
    c.mask = d & ((s >> c.shiftRight) << c.shiftLeft);
    return c;
}

// Source mask s to a byte holding the channel in its top bits.
BlitChannel ToByteChannel(uint32_t s)
{
    if (s == 0)
        return BlitChannel{0, 0, 0};
    BlitChannel c = AlignShifts(8 - BitLength(s));
    c.mask = ((s >> c.shiftRight) << c.shiftLeft) & 0xff;
    return c;
}

// The filter extracts the byte by (shift right, shift left) and writes back by the reverse pair.
BlitChannel FilterChannel(uint32_t m)
{
    if (m == 0)
        return BlitChannel{0, 0, 0};
    BlitChannel c = AlignShifts(8 - BitLength(m));
    // The mask stays in pixel position, as it is applied after the blended byte is shifted back.
    c.mask = m;
    return c;
}
} // namespace

void Blitter::InitGeneric(const PixelFormatDescriptor& destFormat, const PixelFormatDescriptor& sourceFormat,
                          int blitMode)
{
    dest = destFormat;
    source = sourceFormat;
    mode = blitMode;
    r = g = b = a = grey = BlitChannel{0, 0, 0};
    alphaFill = 0;
    const int destBytes = dest.BytesPerPixel(), sourceBytes = source.BytesPerPixel();

    // Equal layouts without filtering: pixels move as whole bytes, so the channels can stay zero.
    if (mode == kBlitModeScale)
    {
        rowFunction = GetGenericCopyScaledRow(sourceBytes);
        return;
    }
    if (mode & kBlitModeFilter)
    {
        r = FilterChannel(source.rMask);
        g = FilterChannel(source.gMask);
        b = FilterChannel(source.bMask);
        a = FilterChannel(source.aMask);
        rowFunction = GetGenericBilinearRow(sourceBytes, source.IsSingleChannel());
        return;
    }

    const bool greySource = source.IsSingleChannel(), greyDest = dest.IsSingleChannel();
    // A single-channel source feeds its grey to red and green too, so it spreads evenly over a
    // colour destination.
    const uint32_t sr = greySource ? source.bMask : source.rMask;
    const uint32_t sg = greySource ? source.bMask : source.gMask;
    if (greyDest)
    {
        // Luminance is looked up in 256-entry tables, so each colour must arrive as a byte; grey
        // then moves the 8-bit result to the destination's mask.
        r = ToByteChannel(sr);
        g = ToByteChannel(sg);
        b = ToByteChannel(source.bMask);
        grey = ConvertChannel(0xff, dest.bMask);
    }
    else
    {
        r = ConvertChannel(sr, dest.rMask);
        g = ConvertChannel(sg, dest.gMask);
        b = ConvertChannel(source.bMask, dest.bMask);
    }
    a = ConvertChannel(source.aMask, dest.aMask);
    // A source without alpha becomes opaque: all destination alpha bits are set, or none if the
    // destination has no alpha either.
    alphaFill = source.aMask == 0 ? dest.aMask : 0;
    rowFunction = GetGenericConvertRow(destBytes, sourceBytes, greyDest, (mode & kBlitModeScale) != 0);
}

void Blitter::Init(const PixelFormatDescriptor& destFormat, const PixelFormatDescriptor& sourceFormat, int blitMode)
{
    InitGeneric(destFormat, sourceFormat, blitMode);
    if (mode == kBlitModeScale)
        return;
    const KnownPixelLayout knownSource = FindKnownPixelLayout(sourceFormat);
    BlitRowFunction special = nullptr;
    if (mode & kBlitModeFilter)
        special = GetSpecialisedBilinearRow(knownSource);
    else
        special = GetSpecialisedConvertRow(FindKnownPixelLayout(destFormat), knownSource, (mode & kBlitModeScale) != 0);
    // Null keeps the generic function. The channel parameters are left as InitGeneric set them in
    // either case.
    if (special)
        rowFunction = special;
}
