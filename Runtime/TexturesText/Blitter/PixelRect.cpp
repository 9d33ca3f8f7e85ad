#include "Runtime/TexturesText/Blitter/PixelSurface.h"

#include <algorithm>

bool IntersectPixelRects(PixelRect& result, const PixelRect& a, const PixelRect& b)
{
    // Right and bottom edges in 64 bits: a rectangle near the int range must not wrap into an overlap.
    const int64_t aRight = int64_t(a.x) + a.width - 1, aBottom = int64_t(a.y) + a.height - 1;
    const int64_t bRight = int64_t(b.x) + b.width - 1, bBottom = int64_t(b.y) + b.height - 1;
    if (b.x > aRight || b.y > aBottom || bRight < a.x || bBottom < a.y)
        return false;
    const int64_t x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int64_t right = std::min(bRight, aRight), bottom = std::min(bBottom, aBottom);
    if (right < x || bottom < y)
        return false;
    result.x = int(x);
    result.y = int(y);
    result.width = int(right - x + 1);
    result.height = int(bottom - y + 1);
    return true;
}
