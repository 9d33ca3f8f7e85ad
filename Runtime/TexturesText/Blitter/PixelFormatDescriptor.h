#pragma once
// A pixel layout described by channel masks over a little-endian word of 1-4 bytes, so one blit path
// serves every texture format and any layout a caller describes.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

enum PixelFormatFlags : uint32_t
{
    kPixelFormatBitsMask = 0xffff,
    kPixelFormatSingleChannel = 1u << 27, // R, G and B are all read through the B (grey) mask
    kPixelFormatBuilt = 1u << 28,
    kPixelFormatFloat32 = 1u << 29,
    kPixelFormatFloat16 = 1u << 30,
    kPixelFormatInteger = 1u << 31, // packed by the masks: the only kind that converts, scales or clears
};

// Indices of the count and top-bit bytes.
enum PixelChannelIndex
{
    kPixelChannelB = 0,
    kPixelChannelG = 1,
    kPixelChannelR = 2,
    kPixelChannelA = 3,
};

struct PixelFormatDescriptor
{
    uint32_t flags;
    uint32_t rMask, gMask, bMask, aMask;
    uint8_t bitCount[4]; // B, G, R, A
    uint8_t topBit[4];   // B, G, R, A; 255 for an empty mask

    int BytesPerPixel() const { return int(flags & kPixelFormatBitsMask) / 8; }
    bool IsInteger() const { return (flags & kPixelFormatInteger) != 0; }
    bool IsSingleChannel() const { return (flags & kPixelFormatSingleChannel) != 0; }
};

// Counts and top bits are not compared.
bool operator==(const PixelFormatDescriptor& a, const PixelFormatDescriptor& b);
inline bool operator!=(const PixelFormatDescriptor& a, const PixelFormatDescriptor& b)
{
    return !(a == b);
}

void AnalyzeChannelMask(uint32_t mask, uint8_t& topBit, uint8_t& bitCount);
PixelFormatDescriptor BuildPixelFormatDescriptor(int bitsPerPixel, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                                                 uint32_t aMask, uint32_t flags);
// An 8-bit single-channel layout, written directly rather than through the builder (no bit 28).
PixelFormatDescriptor MakeSingleChannelDescriptor(uint32_t greyMask, uint32_t alphaMask);
// All fields 0 for formats the image layer has no layout for.
PixelFormatDescriptor GetPixelFormatDescriptor(TextureFormat format);
