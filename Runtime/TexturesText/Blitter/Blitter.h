#pragma once
// A blit planned once per call: Init picks the row function for the pair of layouts and the mode,
// and the driver (BlitPixels) runs it once per destination row. Built on the caller's stack.
#include <cstdint>

#include "Runtime/TexturesText/Blitter/PixelFormatDescriptor.h"

enum BlitModeBits
{
    kBlitModeScale = 1,
    kBlitModeConvert = 2,
    kBlitModeFilter = 4,
};

struct BlitRowArgs
{
    uint8_t* dest;
    const uint8_t* source;
    const uint8_t* nextSource; // the row below, for bilinear filtering
    int count;
    uint32_t x;         // 16.16 fixed point, in source pixels
    uint32_t xStep;     // 16.16 fixed point
    uint32_t yFraction; // 16 bits
    int lastSourceX;    // filtering never reads right of this column
};

struct Blitter;
typedef void (*BlitRowFunction)(const Blitter& blitter, const BlitRowArgs& args);

struct BlitChannel
{
    uint32_t shiftLeft, shiftRight, mask;
};

struct Blitter
{
    BlitChannel r, g, b, a;
    BlitChannel grey;
    uint32_t alphaFill;
    PixelFormatDescriptor dest;
    PixelFormatDescriptor source;
    int mode;
    BlitRowFunction rowFunction;

    // Both layouts must be integer ones; mode 1, 2, 3 or 5.
    void Init(const PixelFormatDescriptor& destFormat, const PixelFormatDescriptor& sourceFormat, int blitMode);
    // The same parameters with the generic row function even where a specialised one exists.
    void InitGeneric(const PixelFormatDescriptor& destFormat, const PixelFormatDescriptor& sourceFormat, int blitMode);
};
