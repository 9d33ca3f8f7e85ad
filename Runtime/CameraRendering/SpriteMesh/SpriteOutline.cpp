/*
 * Turns a contour of unit steps into a polygon with fewer vertices. The constructor straightens
 * the contour, pushes the vertices along their normals, takes the bounds and keeps the result in
 * m_SavedVertices; the order matters, because the run codes need whole-number positions. Simplify
 * starts from the saved vertices, so it can be called again with another detail; it thins them in
 * one of two modes and rounds what is left. WithoutCollinearVertices works on a copy and leaves
 * the outline as it is.
 */
#include "Runtime/CameraRendering/SpriteMesh/SpriteOutline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <queue>

#include "Runtime/CameraRendering/SpriteMesh/ContourDirection.h"

namespace
{
// Distance from (px, py) to the segment a-b, the projection clamped to the segment.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // Coincident ends give t = 0, the distance to a. For (5, 3) and the segment (0, 0)-(4, 0), t =
    // 1.25 is clamped to 1 and the distance to (4, 0) is about 3.16.
    float t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
    t = std::min(1.0f, std::max(0.0f, t));
    const float ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// The clamped projection matters here: between neighbours (0, 0) and (3, 0), a vertex at (5, 0) is
// 2 away, so the tip of a spike does not count as near.
bool IsNearSegment(const OutlineVertex& v, const OutlineVertex& a, const OutlineVertex& b)
{
    return DistanceToSegment(v.x, v.y, a.x, a.y, b.x, b.y) <= 1e-4f;
}

bool AreNeighbourCodes(int code, int direction)
{
    // Codes are circular, so 0 and 7 are neighbours. Adding 8 lifts the negative remainder C++
    // gives: 0 - 7 becomes 1.
    const int difference = ((code - direction) % 8 + 8) % 8;
    return difference == 0 || difference == 1 || difference == 7;
}
} // namespace

SpriteOutline::SpriteOutline(const std::vector<OutlinePoint>& contour, int width, int height, Sign sign, float area,
                             float offset)
    : m_Width(width), m_Height(height), m_Sign(sign), m_Area(area)
{
    for (const OutlinePoint& point : contour)
    {
        OutlineVertex vertex;
        vertex.x = float(point.x);
        vertex.y = float(point.y);
        m_Vertices.push_back(vertex);
    }
    ReduceToRuns();
    // All normals are computed before any vertex moves, since each one reads both neighbours.
    for (int i = 0; i < int(m_Vertices.size()); ++i)
        ComputeNormal(i);
    for (OutlineVertex& v : m_Vertices)
    {
        v.x += offset * v.nx;
        v.y += offset * v.ny;
    }
    RecalculateBounds();
    m_SavedVertices = m_Vertices;
}

int SpriteOutline::Wrap(int index) const
{
    const int count = int(m_Vertices.size());
    // Index -1 gives count - 1. The outline must not be empty, as count is the divisor.
    return ((index % count) + count) % count;
}

// Cuts the closed contour into runs, then lets ReduceRunRecursive pick the vertices each run
// needs.
void SpriteOutline::ReduceToRuns()
{
    const int count = int(m_Vertices.size());
    if (count < 3)
        return;
    auto stepCode = [&](int step)
    {
        const OutlineVertex& a = m_Vertices[size_t(step)];
        const OutlineVertex& b = m_Vertices[size_t((step + 1) % count)];
        return ContourDirection::Code(int(a.x), int(a.y), int(b.x), int(b.y));
    };
    // A run keeps to one direction and at most one of its two neighbours: a digital straight line.
    std::vector<int> runStarts{0};
    int direction = stepCode(0);
    int codes[2] = {direction, -1};
    for (int step = 1; step < count; ++step)
    {
        const int code = stepCode(step);
        const bool known = code == codes[0] || code == codes[1];
        // Codes 1, 1, 2, 1 form one run. A 0 after them is next to 1 but would be a third code, so
        // it starts a new run.
        if (AreNeighbourCodes(code, direction) && (known || codes[1] < 0))
        {
            if (!known)
                codes[1] = code;
            continue;
        }
        runStarts.push_back(step);
        direction = code;
        codes[0] = code;
        codes[1] = -1;
    }

    std::vector<int> emitted;
    for (size_t r = 0; r < runStarts.size(); ++r)
    {
        const int first = runStarts[r];
        // The last run ends at count, which is vertex 0 again. A run emits its end but not its
        // start, which the run before it emitted, so no vertex appears twice.
        const int last = r + 1 < runStarts.size() ? runStarts[r + 1] : count;
        ReduceRunRecursive(first, last, emitted);
    }
    std::vector<OutlineVertex> reduced;
    reduced.reserve(emitted.size());
    for (int index : emitted)
        reduced.push_back(m_Vertices[size_t(index % count)]);
    m_Vertices.swap(reduced);
}

// Indices may run up to the vertex count, which names vertex 0 again.
void SpriteOutline::ReduceRunRecursive(int first, int last, std::vector<int>& emitted) const
{
    const int count = int(m_Vertices.size());
    const OutlineVertex& a = m_Vertices[size_t(first % count)];
    const OutlineVertex& b = m_Vertices[size_t(last % count)];
    const float dx = b.x - a.x, dy = b.y - a.y;
    int farthest = -1;
    float largest = -1;
    for (int i = first + 1; i < last; ++i)
    {
        const OutlineVertex& v = m_Vertices[size_t(i % count)];
        // This is the distance from the chord times the chord's length. Divided by the larger of
        // |dx| and |dy|, it is the deviation along the other axis, so the test after the loop asks
        // for more than half a pixel.
        const float cross = std::fabs(dx * (v.y - a.y) - dy * (v.x - a.x));
        if (cross > largest)
        {
            largest = cross;
            farthest = i;
        }
    }
    // For the chord (0, 0)-(4, 1) the limit is 2: a vertex at (1, 1) gives 3 and splits the run,
    // while one at (2, 1) gives exactly 2 and would not.
    if (farthest >= 0 && largest > std::max(std::fabs(dx), std::fabs(dy)) * 0.5f)
    {
        ReduceRunRecursive(first, farthest, emitted);
        ReduceRunRecursive(farthest, last, emitted);
        return;
    }
    emitted.push_back(last);
}

// Adds the unit normals of both edges, so a long edge weighs no more than a short one, and scales
// the sum to length 1. At (0, 0), between edges (0, -1) and (1, 0), the normals (-1, 0) and (0,
// -1) give about (-0.71, -0.71). Edges that fold straight back cancel to (0, 0), and the vertex is
// not pushed.
void SpriteOutline::ComputeNormal(int index)
{
    OutlineVertex& v = m_Vertices[size_t(index)];
    const OutlineVertex& prev = m_Vertices[size_t(Wrap(index - 1))];
    const OutlineVertex& next = m_Vertices[size_t(Wrap(index + 1))];
    float sx = 0, sy = 0;
    auto addEdgeNormal = [&](float ex, float ey)
    {
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length > 1e-5f)
        {
            sx += ey / length;
            sy += -ex / length;
        }
    };
    addEdgeNormal(v.x - prev.x, v.y - prev.y);
    addEdgeNormal(next.x - v.x, next.y - v.y);
    const float length = std::sqrt(sx * sx + sy * sy);
    if (length > 1e-5f)
    {
        v.nx = sx / length;
        v.ny = sy / length;
    }
    else
    {
        v.nx = v.ny = 0;
    }
}

void SpriteOutline::RecalculateBounds()
{
    float minX = FLT_MAX, minY = FLT_MAX, maxX = FLT_MIN, maxY = FLT_MIN;
    for (const OutlineVertex& v : m_Vertices)
    {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    // The push can carry vertices out of the rectangle: with offset 1 a corner at (0, 0) lands
    // near (-0.71, -0.71). The box is therefore clamped to the rectangle.
    const float width = float(m_Width), height = float(m_Height);
    m_Bounds[0] = std::min(width, std::max(0.0f, minX));
    m_Bounds[1] = std::min(height, std::max(0.0f, minY));
    m_Bounds[2] = std::min(width, std::max(0.0f, maxX));
    m_Bounds[3] = std::min(height, std::max(0.0f, maxY));
}

void SpriteOutline::Simplify(float detail, int mode)
{
    m_Vertices = m_SavedVertices;
    const int count = int(m_Vertices.size());
    if (count >= 5)
    {
        const float kept = 1 - std::min(1.0f, std::max(0.0f, detail));
        const int target = int(float(count) * kept);
        if (mode == kCollapseByArea)
        {
            CollapseByArea(std::max(target, 5));
            // A solid outline may have been pushed past the rectangle and is cut back to its
            // bounds; a hole is not clipped.
            if (m_Sign == kSolid)
                ClipToBounds();
        }
        else
        {
            SplitSpans(target);
        }
    }
    // Halves round up: 2.5 becomes 3 and -1.5 becomes -1.
    for (OutlineVertex& v : m_Vertices)
    {
        v.x = std::floor(v.x + 0.5f);
        v.y = std::floor(v.y + 0.5f);
    }
}

// Starts from two vertices far apart and keeps adding the one farthest from a span's chord, until
// the budget is spent or no span has an inner vertex. A span's length counts steps along the
// outline, not pixels, so the span with the most vertices is split first.
void SpriteOutline::SplitSpans(int target)
{
    const int count = int(m_Vertices.size());
    auto farthestFrom = [&](int from)
    {
        int best = 0;
        float largest = -1;
        for (int i = 0; i < count; ++i)
        {
            const float dx = m_Vertices[size_t(i)].x - m_Vertices[size_t(from)].x;
            const float dy = m_Vertices[size_t(i)].y - m_Vertices[size_t(from)].y;
            const float d = dx * dx + dy * dy;
            if (d >= largest)
            {
                largest = d;
                best = i;
            }
        }
        return best;
    };
    // The vertex of span [start, end) (walking forward, wrapping) farthest from its chord; -1 for none.
    auto farthestFromChord = [&](int start, int end)
    {
        const OutlineVertex& a = m_Vertices[size_t(start)];
        const OutlineVertex& b = m_Vertices[size_t(end)];
        int best = -1;
        float largest = -1;
        for (int i = start; i != end; i = Wrap(i + 1))
        {
            const OutlineVertex& v = m_Vertices[size_t(i)];
            const float d = DistanceToSegment(v.x, v.y, a.x, a.y, b.x, b.y);
            if (d >= largest && i != start)
            {
                largest = d;
                best = i;
            }
        }
        return best;
    };
    auto spanLength = [&](int start, int end) { return Wrap(end - start); };

    const int g = farthestFrom(0);
    const int h = farthestFrom(g);
    std::vector<bool> keep(size_t(count), false);
    keep[size_t(g)] = keep[size_t(h)] = true;

    struct Span
    {
        int length, start, end;
        bool operator<(const Span& o) const { return length < o.length; }
    };
    std::priority_queue<Span> spans;
    auto queue = [&](int start, int end)
    {
        // A span without inner vertices is not queued, so the loop below gets a real index for v.
        if (start != end && farthestFromChord(start, end) >= 0)
            spans.push(Span{spanLength(start, end), start, end});
    };
    queue(g, h);
    queue(h, g);
    // g and h are kept already: a target of 8 leaves 6 to add, and a target below 5 leaves 2, for
    // four vertices in all.
    int budget = target < 5 ? 2 : target - 2;
    while (!spans.empty() && budget > 0)
    {
        const Span span = spans.top();
        spans.pop();
        const int v = farthestFromChord(span.start, span.end);
        keep[size_t(v)] = true;
        if (--budget == 0)
            break;
        queue(span.start, v);
        queue(v, span.end);
    }
    std::vector<OutlineVertex> kept;
    for (int i = 0; i < count; ++i)
        if (keep[size_t(i)])
            kept.push_back(m_Vertices[size_t(i)]);
    m_Vertices.swap(kept);
}

// Cuts the polygon against one bound after another (Sutherland-Hodgman), each pass working on the
// result of the one before. A vertex exactly on a limit counts as inside.
void SpriteOutline::ClipToBounds()
{
    const double minX = m_Bounds[0], minY = m_Bounds[1], maxX = m_Bounds[2], maxY = m_Bounds[3];
    // Each bound: which axis, the limit, and whether values below it are inside.
    struct Plane
    {
        bool xAxis;
        double limit;
        bool keepAbove;
    };
    const Plane planes[4] = {{true, minX, true}, {true, maxX, false}, {false, minY, true}, {false, maxY, false}};
    for (const Plane& plane : planes)
    {
        if (m_Vertices.empty())
            return;
        auto inside = [&](const OutlineVertex& v)
        {
            const double value = plane.xAxis ? v.x : v.y;
            return plane.keepAbove ? value >= plane.limit : value <= plane.limit;
        };
        auto intersect = [&](const OutlineVertex& a, const OutlineVertex& b)
        {
            OutlineVertex cut = a;
            if (plane.xAxis)
            {
                // One end is inside and the other is not, so b.x differs from a.x and the division
                // is defined.
                const double slope = (double(b.y) - a.y) / (double(b.x) - a.x);
                cut.x = float(plane.limit);
                cut.y = float(a.y + slope * (plane.limit - a.x));
            }
            else
            {
                cut.y = float(plane.limit);
                // A vertical edge keeps its x.
                if (b.x != a.x)
                {
                    // With the limit y = 0, the edge (2, -1)-(4, 3) has slope 2 and is cut at x =
                    // 2 + 1 / 2 = 2.5.
                    const double slope = (double(b.y) - a.y) / (double(b.x) - a.x);
                    cut.x = float(a.x + (plane.limit - a.y) / slope);
                }
            }
            return cut;
        };
        std::vector<OutlineVertex> clipped;
        for (size_t i = 0; i < m_Vertices.size(); ++i)
        {
            const OutlineVertex& current = m_Vertices[i];
            const OutlineVertex& previous = m_Vertices[(i + m_Vertices.size() - 1) % m_Vertices.size()];
            if (inside(current))
            {
                if (!inside(previous))
                    clipped.push_back(intersect(previous, current));
                clipped.push_back(current);
            }
            else if (inside(previous))
            {
                clipped.push_back(intersect(previous, current));
            }
        }
        m_Vertices.swap(clipped);
    }
}

std::vector<OutlineVertex> SpriteOutline::WithoutCollinearVertices() const
{
    std::vector<OutlineVertex> v = m_Vertices;
    for (size_t i = 1; i + 1 < v.size();)
    {
        if (IsNearSegment(v[i], v[i - 1], v[i + 1]))
        {
            v.erase(v.begin() + std::ptrdiff_t(i));
            // Steps back one, because the vertex before has a new neighbour and may now lie on its
            // own segment. Index 0 is left to the checks below.
            i = std::max<size_t>(1, i - 1);
        }
        else
        {
            ++i;
        }
    }
    // The loop cannot test the first and last vertices, whose neighbours lie across the closing
    // edge.
    if (v.size() >= 3 && IsNearSegment(v.front(), v.back(), v[1]))
        v.erase(v.begin());
    if (v.size() >= 3 && IsNearSegment(v.back(), v[v.size() - 2], v.front()))
        v.pop_back();
    return v;
}
