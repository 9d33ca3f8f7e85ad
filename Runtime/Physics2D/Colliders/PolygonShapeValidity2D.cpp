#include <cmath>
#include <vector>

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
    if (!(std::isfinite(area) && area > kMinArea))
        return false;
    // Box2D measures the area again as a fan from the hull's first point, which is where a long, thin
    // piece far from the origin loses its area to rounding; b2PolygonShape::Set stops the process then.
    const Vector2f& origin = kept[hull[0]];
    float fanArea = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& b = kept[hull[i]];
        const Vector2f& c = kept[hull[(i + 1) % hullCount]];
        const float ex = b.x - origin.x, ey = b.y - origin.y;
        const float fx = c.x - origin.x, fy = c.y - origin.y;
        fanArea += 0.5f * (ex * fy - ey * fx);
    }
    return fanArea > kMinArea;
}
