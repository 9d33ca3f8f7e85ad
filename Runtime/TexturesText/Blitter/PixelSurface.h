#pragma once
// A rectangle of pixels in a described layout. The surface does not own its memory; row 0 lies at
// the data pointer and rows may be padded (row bytes ≥ width × bytes per pixel).
#include <cstddef>
#include <cstdint>

#include "Runtime/TexturesText/Blitter/PixelFormatDescriptor.h"

struct PixelSurface
{
    int width;
    int height;
    int rowBytes;
    PixelFormatDescriptor format;
    uint8_t* data;
};

struct PixelRect
{
    int x, y, width, height;
};

// True with the overlap of a and b in result; false when they do not overlap.
bool IntersectPixelRects(PixelRect& result, const PixelRect& a, const PixelRect& b);
