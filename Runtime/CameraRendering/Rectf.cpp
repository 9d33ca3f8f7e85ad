/*
 * Clips float rectangles against each other and snaps them to whole pixels.
 */
#include "Runtime/CameraRendering/Rectf.h"

#include <algorithm>
#include <cmath>

Rectf IntersectRects(const Rectf& a, const Rectf& b)
{
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const float xMax = std::min(a.GetXMax(), b.GetXMax());
    const float yMax = std::min(a.GetYMax(), b.GetYMax());
    return Rectf(x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y));
}

RectInt RoundRectfToRectInt(const Rectf& rect)
{
    RectInt r;
    r.x = static_cast<int>(std::floor(rect.x + 0.5f));
    r.y = static_cast<int>(std::floor(rect.y + 0.5f));
    // The width is taken between two rounded edges: x 0.4 and width 1.2 give edges 0 and 2, so 2.
    r.width = static_cast<int>(rect.x + rect.width + 0.5f) - r.x;
    r.height = static_cast<int>(rect.y + rect.height + 0.5f) - r.y;
    return r;
}
