/*
 * Fills the chosen channels of a surface with one colour and leaves all other bits alone. The
 * colour is first converted to the surface's layout by a one-pixel generic blit, and the result is
 * then merged into each pixel through a write mask. Float layouts are refused before anything is
 * written.
 */
#include <cstdint>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/Blitter.h"
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"
#include "Runtime/TexturesText/Blitter/PixelSurface.h"
#include "Runtime/TexturesText/Blitter/PixelWords.h"

void ClearPixels(const PixelSurface& surface, uint32_t color, int flags)
{
    if (!surface.format.IsInteger())
    {
        NORVO_ERROR("Clearing float images not supported in player");
        return;
    }
    if (surface.width <= 0 || surface.height <= 0 || surface.data == nullptr)
        return;

    const PixelFormatDescriptor& f = surface.format;
    uint32_t writeMask = 0;
    if (flags & kClearColor)
        writeMask |= f.IsSingleChannel() ? f.bMask : (f.rMask | f.gMask | f.bMask);
    if (flags & kClearAlpha)
        writeMask |= f.aMask;

    // The colour word is a BGRA32 pixel: converting one pixel aligns every channel (or the luminance of a
    // single-channel layout) exactly as the blit does.
    uint8_t colorPixel[4];
    StorePixel<4>(colorPixel, color);
    // Four bytes hold the largest integer pixel; smaller layouts fill only the first ones.
    uint8_t valuePixel[4] = {};
    Blitter blitter;
    blitter.InitGeneric(f, GetKnownPixelLayout(kKnownLayoutBGRA32), kBlitModeConvert);
    BlitRowArgs args = {};
    args.dest = valuePixel;
    args.source = colorPixel;
    args.nextSource = colorPixel;
    args.count = 1;
    blitter.rowFunction(blitter, args);

    const int bytes = f.BytesPerPixel();
    const uint32_t value = LoadPixelAnySize(valuePixel, bytes) & writeMask;
    for (int j = 0; j < surface.height; ++j)
    {
        uint8_t* p = surface.data + ptrdiff_t(j) * surface.rowBytes;
        // Read, merge, write: on ARGB4444, clearing only colour to 0xFFFF0000 has write mask
        // 0x0fff and value 0x0f00, so pixel 0x8123 becomes 0x8f00 and keeps its alpha.
        for (int i = 0; i < surface.width; ++i, p += bytes)
            StorePixelAnySize(p, bytes, value | (LoadPixelAnySize(p, bytes) & ~writeMask));
    }
}
