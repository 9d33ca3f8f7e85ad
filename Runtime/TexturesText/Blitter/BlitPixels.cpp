/*
 * Plans a blit between two surfaces and drives it row by row. BlitPixels turns layouts and sizes
 * into mode bits, does an exact copy itself with one memmove per row, and otherwise sets up a
 * Blitter whose row function does the per-pixel work. The scaled driver walks the source in 16.16
 * fixed point, picking the source rows for each destination row. BlitPixelsAtOffset clips first,
 * then hands two equally sized sub-surfaces to BlitPixels.
 */
#include "Runtime/TexturesText/Blitter/BlitPixels.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/TexturesText/Blitter/Blitter.h"
#include "Runtime/TexturesText/Blitter/LuminanceTables.h"
#include "Runtime/TexturesText/Blitter/PixelSurface.h"

namespace
{
bool IsEmpty(const PixelSurface& s)
{
    return s.width <= 0 || s.height <= 0 || s.data == nullptr;
}

struct AxisSteps
{
    uint32_t start, step;
};

// Samples at destination pixel centres: 2 to 4 pixels gives step 0x8000 and start 0x4000, hence
// columns 0, 0, 1, 1. The step is rounded down, so the last position stays inside the source. dest
// must not be 0.
AxisSteps NearestSteps(int source, int dest)
{
    const uint32_t step = uint32_t((uint64_t(source) << 16) / uint64_t(dest));
    return {step / 2, step};
}

AxisSteps BilinearSteps(int source, int dest)
{
    if (dest < source)
    {
        // Centres again, less half a pixel because a blend starts from its left texel: 4 to 2
        // gives 0.5 and 2.5, midway between columns 0-1 and 2-3. The step is at least 0x10000
        // here, so the subtraction cannot wrap.
        const uint32_t step = uint32_t((uint64_t(source) << 16) / uint64_t(dest));
        return {step / 2 - 0x8000, step};
    }
    // Otherwise the end pixels are pinned to each other: 2 to 4 gives step 0x5555 and ends at
    // 0xffff, just short of column 1. A dest of 1 would divide by zero without the fallback span.
    const uint64_t span = dest > 1 ? uint64_t(dest - 1) : 1;
    return {0, uint32_t((uint64_t(source - 1) << 16) / span)};
}

void RunUnscaledRows(const Blitter& blitter, const PixelSurface& dest, const PixelSurface& source)
{
    BlitRowArgs args = {};
    args.count = std::min(dest.width, source.width);
    args.xStep = 0x10000;
    args.lastSourceX = source.width - 1;
    const int rows = std::min(dest.height, source.height);
    for (int j = 0; j < rows; ++j)
    {
        args.dest = dest.data + ptrdiff_t(j) * dest.rowBytes;
        args.source = source.data + ptrdiff_t(j) * source.rowBytes;
        args.nextSource = args.source;
        blitter.rowFunction(blitter, args);
    }
}

void RunScaledRows(const Blitter& blitter, const PixelSurface& dest, const PixelSurface& source)
{
    const bool filter = (blitter.mode & kBlitModeFilter) != 0;
    const AxisSteps xs = filter ? BilinearSteps(source.width, dest.width) : NearestSteps(source.width, dest.width);
    const AxisSteps ys = filter ? BilinearSteps(source.height, dest.height) : NearestSteps(source.height, dest.height);
    BlitRowArgs args = {};
    args.count = dest.width;
    args.x = xs.start;
    args.xStep = xs.step;
    args.lastSourceX = source.width - 1;
    uint32_t y = ys.start;
    for (int j = 0; j < dest.height; ++j, y += ys.step)
    {
        const int row = int(y >> 16);
        // The last row is its own neighbour, so a blend stays inside the source.
        const int nextRow = row + 1 < source.height ? row + 1 : row;
        args.dest = dest.data + ptrdiff_t(j) * dest.rowBytes;
        args.source = source.data + ptrdiff_t(row) * source.rowBytes;
        args.nextSource = source.data + ptrdiff_t(nextRow) * source.rowBytes;
        args.yFraction = y & 0xffff;
        blitter.rowFunction(blitter, args);
    }
}
} // namespace

void BlitPixels(const PixelSurface& dest, const PixelSurface& source, int scaleMode)
{
    GetLuminanceTables();
    if (IsEmpty(dest) || IsEmpty(source))
        return;

    const bool same = dest.format == source.format;
    const bool differ = dest.width != source.width || dest.height != source.height;
    int mode = same ? 0 : kBlitModeConvert;
    if (scaleMode == kBlitScaleBilinear && differ)
        mode |= kBlitModeScale | kBlitModeFilter;
    if (scaleMode == kBlitScaleNearest && differ)
        mode |= kBlitModeScale;

    // Comes before the integer check so that equal float layouts can still be copied.
    if (mode == 0)
    {
        const size_t rowBytes = size_t(std::min(dest.width, source.width)) * size_t(source.format.BytesPerPixel());
        const int rows = std::min(dest.height, source.height);
        for (int j = 0; j < rows; ++j)
            std::memmove(dest.data + ptrdiff_t(j) * dest.rowBytes, source.data + ptrdiff_t(j) * source.rowBytes,
                         rowBytes);
        return;
    }
    if (!dest.format.IsInteger() || !source.format.IsInteger())
    {
        NORVO_ERROR("Float blitting is not supported in the standalone player");
        return;
    }
    // Converting blits never filter.
    if (!same)
        mode &= ~kBlitModeFilter;

    Blitter blitter;
    // The mode is now 1, 2, 3 or 5. A converting bilinear request has dropped from 7 to 3, and
    // RunScaledRows reads the blitter's mode, so it takes nearest steps.
    blitter.Init(dest.format, source.format, mode);
    if (mode & kBlitModeScale)
        RunScaledRows(blitter, dest, source);
    else
        RunUnscaledRows(blitter, dest, source);
}

void BlitPixelsAtOffset(const PixelSurface& dest, int x, int y, const PixelSurface& source)
{
    PixelRect r;
    if (!IntersectPixelRects(r, PixelRect{0, 0, dest.width, dest.height}, PixelRect{x, y, source.width, source.height}))
        return;
    if (dest.data == nullptr || source.data == nullptr)
        return;
    PixelSurface d = dest;
    d.width = r.width;
    d.height = r.height;
    d.data = dest.data + ptrdiff_t(r.x) * dest.format.BytesPerPixel() + ptrdiff_t(r.y) * dest.rowBytes;
    PixelSurface s = source;
    s.width = r.width;
    s.height = r.height;
    // r is in destination coordinates, so r.x - x counts the source columns cut off: a source
    // placed at x = -3 has r.x = 0 and is read from its column 3.
    s.data = source.data + ptrdiff_t(r.x - x) * source.format.BytesPerPixel() + ptrdiff_t(r.y - y) * source.rowBytes;
    BlitPixels(d, s, kBlitNoScale);
}
