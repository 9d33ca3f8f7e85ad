#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/Colliders/Collider2D.h"

namespace
{
const int kMaxPolygonPoints = 8;
const float kWeldDistanceSquared = 0.0025f;
const float kMinEdgeLengthSquared = 1.4210855e-14f;
const float kMinArea = 1.1920929e-7f;

float Cross(const Vector2f& origin, const Vector2f& a, const Vector2f& b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

float DistanceSquared(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// b2PolygonShape::Set stops the process on a polygon it cannot take; it welds more finely than the test
// below and measures the area as a fan from its hull's first point, so rounding can fail it where the test
// passes (a hull that never closes over two near points, a thin piece far out). The same steps in the same
// float operations, refusing where it would stop.
bool PassesBox2DPolygonChecks(const Vector2f* points, int count)
{
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    Vector2f ps[kMaxPolygonPoints];
    int n = 0;
    for (int i = 0; i < count && i < kMaxPolygonPoints; ++i)
    {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = !(DistanceSquared(points[i], ps[j]) < weld);
        if (unique)
            ps[n++] = points[i];
    }
    if (n < 3)
        return false;
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y))
            i0 = i;
    int hull[kMaxPolygonPoints];
    int m = 0;
    for (int ih = i0;;)
    {
        if (m >= kMaxPolygonPoints)
            return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j)
        {
            if (ie == ih)
            {
                ie = j;
                continue;
            }
            const float c = Cross(ps[hull[m]], ps[ie], ps[j]);
            if (c < 0.0f)
                ie = j;
            if (c == 0.0f && DistanceSquared(ps[j], ps[hull[m]]) > DistanceSquared(ps[ie], ps[hull[m]]))
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    if (m < 3)
        return false;
    for (int i = 0; i < m; ++i)
        if (!(DistanceSquared(ps[hull[(i + 1) % m]], ps[hull[i]]) > b2_epsilon * b2_epsilon))
            return false;
    const Vector2f& origin = ps[hull[0]];
    float area = 0.0f;
    for (int i = 0; i < m; ++i)
    {
        const Vector2f& b = ps[hull[i]];
        const Vector2f& c = ps[hull[(i + 1) % m]];
        area += 0.5f * ((b.x - origin.x) * (c.y - origin.y) - (b.y - origin.y) * (c.x - origin.x));
    }
    return area > b2_epsilon;
}
} // namespace

bool IsValidPolygonShape2D(const Vector2f* points, int count)
{
    if (!points || count < 3 || count > kMaxPolygonPoints)
        return false;
    std::vector<Vector2f> kept;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (const Vector2f& other : kept)
            if (!(DistanceSquared(points[i], other) >= kWeldDistanceSquared))
                unique = false;
        if (unique)
            kept.push_back(points[i]);
    }
    const int n = int(kept.size());
    if (n < 3)
        return false;

    // Gift wrap from the rightmost point (lowest on ties), keeping every other point on the left.
    int start = 0;
    for (int i = 1; i < n; ++i)
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    std::vector<int> hull;
    int current = start;
    for (;;)
    {
        if (int(hull.size()) >= kMaxPolygonPoints)
            return false;
        hull.push_back(current);
        int next = 0;
        for (int j = 1; j < n; ++j)
        {
            if (next == current)
            {
                next = j;
                continue;
            }
            const float cross = Cross(kept[current], kept[next], kept[j]);
            if (cross < 0.0f)
                next = j;
            else if (cross == 0.0f &&
                     DistanceSquared(kept[j], kept[current]) > DistanceSquared(kept[next], kept[current]))
                next = j;
        }
        current = next;
        if (current == start)
            break;
    }
    const int hullCount = int(hull.size());
    if (hullCount < 3)
        return false;
    float area = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (!(DistanceSquared(a, b) > kMinEdgeLengthSquared))
            return false;
        area += (a.x * b.y - a.y * b.x) * 0.5f;
    }
    return std::isfinite(area) && area > kMinArea && PassesBox2DPolygonChecks(points, count);
}
