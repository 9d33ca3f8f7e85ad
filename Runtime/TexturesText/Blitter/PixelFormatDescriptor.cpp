/*
 * Builds pixel layout descriptors from channel masks or from a texture format, and compares them.
 * Both builders store the masks and then derive each channel's bit count and top bit, so those
 * fields agree with the masks as long as nobody edits a mask afterwards.
 */
#include "Runtime/TexturesText/Blitter/PixelFormatDescriptor.h"

#include <cstring>

// Flags carry the pixel size and kind, so equal masks alone are not enough. The derived fields
// follow from the masks and need no comparison.
bool operator==(const PixelFormatDescriptor& a, const PixelFormatDescriptor& b)
{
    return a.flags == b.flags && a.rMask == b.rMask && a.gMask == b.gMask && a.bMask == b.bMask && a.aMask == b.aMask;
}

void AnalyzeChannelMask(uint32_t mask, uint8_t& topBit, uint8_t& bitCount)
{
    // Must be handled first: the bit-scan builtins are undefined for 0.
    if (mask == 0)
    {
        topBit = 255;
        bitCount = 0;
        return;
    }
    // 0x07e0 has top bit 10 and low bit 5, hence 6 bits. The count spans the lowest to the highest
    // set bit, so a mask with gaps counts the gaps too.
    int top = 31 - __builtin_clz(mask);
    int low = __builtin_ctz(mask);
    topBit = uint8_t(top);
    bitCount = uint8_t(top - low + 1);
}

namespace
{
void AnalyzeAll(PixelFormatDescriptor& d)
{
    AnalyzeChannelMask(d.bMask, d.topBit[kPixelChannelB], d.bitCount[kPixelChannelB]);
    AnalyzeChannelMask(d.gMask, d.topBit[kPixelChannelG], d.bitCount[kPixelChannelG]);
    AnalyzeChannelMask(d.rMask, d.topBit[kPixelChannelR], d.bitCount[kPixelChannelR]);
    AnalyzeChannelMask(d.aMask, d.topBit[kPixelChannelA], d.bitCount[kPixelChannelA]);
}
} // namespace

PixelFormatDescriptor BuildPixelFormatDescriptor(int bitsPerPixel, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                                                 uint32_t aMask, uint32_t flags)
{
    PixelFormatDescriptor d;
    // The size shares the word with the flags: it must fit the low 16 bits, which BytesPerPixel
    // reads back.
    d.flags = uint32_t(bitsPerPixel) | flags | kPixelFormatBuilt;
    d.rMask = rMask;
    d.gMask = gMask;
    d.bMask = bMask;
    d.aMask = aMask;
    AnalyzeAll(d);
    return d;
}

PixelFormatDescriptor MakeSingleChannelDescriptor(uint32_t greyMask, uint32_t alphaMask)
{
    PixelFormatDescriptor d;
    d.flags = 8 | kPixelFormatSingleChannel | kPixelFormatInteger;
    d.rMask = d.gMask = 0;
    d.bMask = greyMask;
    d.aMask = alphaMask;
    AnalyzeAll(d);
    return d;
}

PixelFormatDescriptor GetPixelFormatDescriptor(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        // The grey mask is empty, so clearing colour changes nothing and converting to this layout
        // writes only alpha.
        return MakeSingleChannelDescriptor(0, 0xff);
    case kTexFormatARGB4444:
        return BuildPixelFormatDescriptor(16, 0x0f00, 0x00f0, 0x000f, 0xf000, kPixelFormatInteger);
    case kTexFormatRGB24:
        return BuildPixelFormatDescriptor(24, 0x0000ff, 0x00ff00, 0xff0000, 0, kPixelFormatInteger);
    case kTexFormatRGBA32:
        return BuildPixelFormatDescriptor(32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, kPixelFormatInteger);
    case kTexFormatARGB32:
        // Masks apply to a little-endian word, so alpha in the low byte is the first byte in
        // memory.
        return BuildPixelFormatDescriptor(32, 0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff, kPixelFormatInteger);
    case kTexFormatRGBAFloat:
        // The mask fields only name the components of a float layout.
        return BuildPixelFormatDescriptor(128, 2, 4, 8, 1, kPixelFormatFloat32);
    case kTexFormatRGB565:
        return BuildPixelFormatDescriptor(16, 0xf800, 0x07e0, 0x001f, 0, kPixelFormatInteger);
    case kTexFormatBGR24:
        return BuildPixelFormatDescriptor(24, 0xff0000, 0x00ff00, 0x0000ff, 0, kPixelFormatInteger);
    case kTexFormatRGBA4444:
        return BuildPixelFormatDescriptor(16, 0xf000, 0x0f00, 0x00f0, 0x000f, kPixelFormatInteger);
    case kTexFormatBGRA32:
        return BuildPixelFormatDescriptor(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, kPixelFormatInteger);
    default:
    {
        // Zero flags mean 0 bytes per pixel and neither integer nor float, so a flip returns early
        // and a clear reports an error.
        PixelFormatDescriptor d;
        std::memset(&d, 0, sizeof(d));
        return d;
    }
    }
}
