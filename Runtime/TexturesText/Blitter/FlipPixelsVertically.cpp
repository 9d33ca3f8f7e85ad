/*
 * Mirrors a surface top to bottom in place by swapping rows from the outside inwards, without a
 * scratch row.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/PixelSurface.h"

void FlipPixelsVertically(const PixelSurface& surface)
{
    if (surface.width == 0 || surface.height == 0 || surface.data == nullptr)
        return;
    const PixelFormatDescriptor& f = surface.format;
    const int bytes = f.BytesPerPixel();
    const bool swappable =
        (f.flags & (kPixelFormatFloat16 | kPixelFormatFloat32)) != 0 || (f.IsInteger() && bytes >= 1 && bytes <= 4);
    // A negative width must stop here, since the cast to size_t below would make it huge.
    if (!swappable || surface.width < 0)
        return;
    // Whole rows swap the same bytes as swapping pixel by pixel or component by component.
    const size_t rowBytes = size_t(surface.width) * size_t(bytes);
    // With height 5, rows 0-4 and 1-3 swap and row 2 stays. Padding past rowBytes is not touched.
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(surface.data + ptrdiff_t(top) * surface.rowBytes,
                         surface.data + ptrdiff_t(top) * surface.rowBytes + rowBytes,
                         surface.data + ptrdiff_t(bottom) * surface.rowBytes);
}
