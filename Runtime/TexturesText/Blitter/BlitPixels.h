#pragma once
// Copy, convert, scale, clear and flip rectangles of integer pixel layouts. None allocates; empty
// surfaces and surfaces without data are ignored. Float layouts only copy (equal layouts, no scaling);
// converting, scaling or clearing them is reported as an error and writes nothing.
// Safe from several threads at once on distinct destination surfaces.
#include <cstdint>

struct PixelSurface;

enum BlitScaleMode
{
    kBlitNoScale = 0,
    kBlitScaleNearest = 1,
    kBlitScaleBilinear = 2, // nearest when the layouts differ
};

void BlitPixels(const PixelSurface& dest, const PixelSurface& source, int scaleMode);
// The source's top-left pixel goes to (x, y), clipped to the destination; never scales.
void BlitPixelsAtOffset(const PixelSurface& dest, int x, int y, const PixelSurface& source);

enum ClearChannelFlags
{
    kClearColor = 1,
    kClearAlpha = 2,
};
// colour is 0xAARRGGBB.
void ClearPixels(const PixelSurface& surface, uint32_t color, int flags);
void FlipPixelsVertically(const PixelSurface& surface);
