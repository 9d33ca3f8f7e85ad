// Area-cost simplification: vertices are removed cheapest first, the concave ones directly, the
// convex ones by pushing both neighbours outward until the new edge passes over them, so the outline
// never cuts into the opaque area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/CameraRendering/SpriteMesh/SpriteOutline.h"

namespace
{
// Within `ulps` units in the last place of each other.
bool AlmostEqualUlps(float a, float b, int ulps)
{
    // Exact equality comes first because +0 and -0 are equal but differ in the sign bit, so the
    // sign test below would reject them.
    if (a == b)
        return true;
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof(ia));
    std::memcpy(&ib, &b, sizeof(ib));
    // With the signs known to be the same, the difference of the two bit patterns fits in 32 bits,
    // so the subtraction below cannot overflow.
    if ((ia < 0) != (ib < 0))
        return false;
    return std::abs(ia - ib) <= ulps;
}

float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// Signed area of a closed loop of points.
float LoopArea(const float (*points)[2], int count)
{
    // Shoelace sum, positive for a counter-clockwise loop with y up. The unit square (0,0), (1,0),
    // (1,1), (0,1) sums to 2 and gives 1. Parts of a self-crossing loop that run the other way
    // count as negative.
    float area = 0;
    for (int i = 0; i < count; ++i)
    {
        const float* a = points[i];
        const float* b = points[(i + 1) % count];
        area += a[0] * b[1] - b[0] * a[1];
    }
    return area * 0.5f;
}
} // namespace

// Takes the side of the line from prev to next on which v lies. In a counter-clockwise outline,
// prev (0,0), v (1,0), next (1,1) gives c = -1, so the corner is convex and gets -1; a dent gives
// 1. CollapseByArea picks the cost function from this sign, and CollapseCheapestVertex picks the
// way of removal.
void SpriteOutline::ComputeConvexity(int index)
{
    OutlineVertex& v = m_Vertices[size_t(index)];
    const OutlineVertex& prev = m_Vertices[size_t(Wrap(index - 1))];
    const OutlineVertex& next = m_Vertices[size_t(Wrap(index + 1))];
    const float c = (v.x - prev.x) * (prev.y - next.y) + (v.y - prev.y) * (next.x - prev.x);
    // Decides collinear points, where c is 0, by the direction from prev to next: upward, or level
    // and leftward, counts as concave and the rest as convex.
    float tie = prev.y - next.y;
    if (tie == 0)
        tie = next.x - prev.x;
    v.convexity = (c > 0 || (c == 0 && tie < 0)) ? 1 : -1;
}

// The cost is twice the area of the triangle prev, v, next, which is what the outline gains when
// the dent is bridged. A negative value becomes -1, the mark for a vertex that
// CollapseCheapestVertex must pass over.
void SpriteOutline::ComputeRemovalCostDirect(int index)
{
    OutlineVertex& v = m_Vertices[size_t(index)];
    const OutlineVertex& prev = m_Vertices[size_t(Wrap(index - 1))];
    const OutlineVertex& next = m_Vertices[size_t(Wrap(index + 1))];
    const float a = (v.y - prev.y) * (next.x - prev.x) - (prev.x - v.x) * (prev.y - next.y);
    v.cost = a >= 0 ? a : -1;
    v.displacement = 0;
}

void SpriteOutline::ComputeRemovalCostPushed(int index)
{
    OutlineVertex& v = m_Vertices[size_t(index)];
    const OutlineVertex& pp = m_Vertices[size_t(Wrap(index - 2))];
    const OutlineVertex& prev = m_Vertices[size_t(Wrap(index - 1))];
    const OutlineVertex& next = m_Vertices[size_t(Wrap(index + 1))];
    const OutlineVertex& nn = m_Vertices[size_t(Wrap(index + 2))];
    // Set before the tests, so each early return below leaves the vertex marked as not removable.
    v.cost = -1;
    v.displacement = 0;

    const float dot = prev.nx * next.nx + prev.ny * next.ny;
    if (AlmostEqualUlps(dot, 0, 10) || AlmostEqualUlps(dot, 1, 10))
        return;
    // v lies on the line through prev + t n_prev and next + t n_next: A t^2 + B t + C = 0.
    const float d0x = next.x - prev.x, d0y = next.y - prev.y;
    const float dnx = next.nx - prev.nx, dny = next.ny - prev.ny;
    const float w0x = v.x - prev.x, w0y = v.y - prev.y;
    // The coefficients come from expanding Cross(d0 + t dn, w0 - t n_prev) = 0. With prev (2,0), v
    // (1,1), next (0,0) and normals (0.6,0.8) and (-0.6,0.8), A = 0.96, B = 0.4 and C = -2. The
    // roots are about -1.67 and 1.25; t = 1.25 moves the neighbours to (2.75,1) and (-0.75,1), and
    // their edge passes through v.
    const float A = -Cross(dnx, dny, prev.nx, prev.ny);
    const float B = Cross(dnx, dny, w0x, w0y) - Cross(d0x, d0y, prev.nx, prev.ny);
    const float C = Cross(d0x, d0y, w0x, w0y);
    float t;
    // Without a usable square term the equation is linear; dividing by 2A would blow up. If B
    // vanishes too, no single t solves it.
    if (std::fabs(A) < 1e-5f)
    {
        if (std::fabs(B) <= 1e-5f)
            return;
        t = -C / B;
    }
    else
    {
        const float discriminant = B * B - 4 * A * C;
        if (discriminant < 0)
            return;
        const float root = std::sqrt(discriminant);
        const float t1 = (-B - root) / (2 * A), t2 = (-B + root) / (2 * A);
        const float low = std::min(t1, t2), high = std::max(t1, t2);
        // The smaller positive root is the shortest push that reaches v. Otherwise the larger one
        // is taken, and the test below rejects it if it is not positive either.
        t = (low > 0 && !AlmostEqualUlps(low, 0, 10)) ? low : high;
    }
    // Written as a negated comparison so that a NaN is rejected as well.
    if (!(t > 0) || AlmostEqualUlps(t, 0, 10))
        return;

    const float moved[7][2] = {{pp.x, pp.y},
                               {prev.x + t * prev.nx, prev.y + t * prev.ny},
                               {next.x + t * next.nx, next.y + t * next.ny},
                               {nn.x, nn.y},
                               {next.x, next.y},
                               {v.x, v.y},
                               {prev.x, prev.y}};
    // The new path forward and the old one back: positive where the outline grows.
    v.displacement = t;
    // Can come out negative when the push would shrink the outline; the search for the cheapest
    // vertex then skips this one. In the example above, with pp (2,-1) and nn (0,-1), the loop
    // encloses 2.5.
    v.cost = LoopArea(moved, 7);
}

// Tests the segment a-b against the outline as currently stored, so a caller can try moved
// positions before writing them. endA and endB name the vertices the segment belongs to.
bool SpriteOutline::SegmentCrossesOutline(float ax, float ay, float bx, float by, int endA, int endB) const
{
    const int count = int(m_Vertices.size());
    const double rx = double(bx) - ax, ry = double(by) - ay;
    for (int i = 0; i < count; ++i)
    {
        const int j = Wrap(i + 1);
        // Edges that touch either end vertex meet the segment there by construction and would be
        // reported as crossings.
        if (i == endA || i == endB || j == endA || j == endB)
            continue;
        const OutlineVertex& p = m_Vertices[size_t(i)];
        const OutlineVertex& q = m_Vertices[size_t(j)];
        const double sx = double(q.x) - p.x, sy = double(q.y) - p.y;
        const double denominator = rx * sy - ry * sx;
        if (std::fabs(denominator) < 1e-5)
            continue;
        const double ox = double(p.x) - ax, oy = double(p.y) - ay;
        const double tCross = ox * sy - oy * sx, uCross = ox * ry - oy * rx;
        // A near-zero product means that a lies on the edge's line, or p on the segment's line.
        // Such touching cases do not count as crossings.
        if (std::fabs(tCross) < 1e-5 || std::fabs(uCross) < 1e-5)
            continue;
        const double t = tCross / denominator, u = uCross / denominator;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            return true;
    }
    return false;
}

bool SpriteOutline::CollapseCheapestVertex(std::vector<int>& updateList)
{
    const int count = int(m_Vertices.size());
    // A candidate whose new edges would cross the outline is marked -1 and the search starts
    // again, so `count` attempts are enough to try each vertex once.
    for (int attempt = 0; attempt < count; ++attempt)
    {
        int cheapest = -1;
        for (int i = 0; i < count; ++i)
        {
            const OutlineVertex& v = m_Vertices[size_t(i)];
            if (v.cost < 0)
                continue;
            // Adding the area already charged to a vertex makes repeated removals in one spot more
            // and more expensive. On a tie the lowest index wins.
            if (cheapest < 0 ||
                v.cost + v.accumulated < m_Vertices[size_t(cheapest)].cost + m_Vertices[size_t(cheapest)].accumulated)
                cheapest = i;
        }
        if (cheapest < 0)
            return false;

        OutlineVertex& v = m_Vertices[size_t(cheapest)];
        const int pp = Wrap(cheapest - 2), prev = Wrap(cheapest - 1), next = Wrap(cheapest + 1),
                  nn = Wrap(cheapest + 2);
        const OutlineVertex& P = m_Vertices[size_t(prev)];
        const OutlineVertex& N = m_Vertices[size_t(next)];
        const float t = v.displacement;
        const float px = P.x + t * P.nx, py = P.y + t * P.ny, qx = N.x + t * N.nx, qy = N.y + t * N.ny;
        bool crosses;
        if (v.convexity < 0)
        {
            const OutlineVertex& PP = m_Vertices[size_t(pp)];
            const OutlineVertex& NN = m_Vertices[size_t(nn)];
            crosses = SegmentCrossesOutline(PP.x, PP.y, px, py, pp, prev) ||
                      SegmentCrossesOutline(px, py, qx, qy, prev, next) ||
                      SegmentCrossesOutline(qx, qy, NN.x, NN.y, next, nn);
        }
        else
        {
            crosses = SegmentCrossesOutline(P.x, P.y, N.x, N.y, prev, next);
        }
        if (crosses)
        {
            // The mark lasts until the vertex appears in an update list and its cost is computed
            // again.
            v.cost = -1;
            continue;
        }

        // Copied out because v, P and N refer into the vector, and the erase below shifts other
        // vertices into their places.
        const float removedCost = v.cost;
        const bool pushed = v.convexity < 0;
        m_Vertices[size_t(prev)].accumulated += removedCost;
        m_Vertices[size_t(next)].accumulated += removedCost;
        if (pushed)
        {
            m_Vertices[size_t(prev)].x = px;
            m_Vertices[size_t(prev)].y = py;
            m_Vertices[size_t(next)].x = qx;
            m_Vertices[size_t(next)].y = qy;
            updateList.assign({pp, prev, next, nn});
        }
        else
        {
            updateList.assign({next});
        }
        m_Vertices.erase(m_Vertices.begin() + cheapest);
        // Indices above the erased one move down by one. With four vertices and cheapest 0 the
        // list is {2, 3, 1, 2}, since pp and nn are the same vertex; it becomes {1, 2, 0, 1} and,
        // sorted without repeats, {0, 1, 2}.
        for (int& index : updateList)
            if (index > cheapest)
                --index;
        std::sort(updateList.begin(), updateList.end());
        updateList.erase(std::unique(updateList.begin(), updateList.end()), updateList.end());
        return true;
    }
    return false;
}

// The first round computes all vertices, later rounds just those the last removal listed. It also
// stops when no vertex can be removed, and since a removal needs at least four vertices, a
// triangle is never reduced.
void SpriteOutline::CollapseByArea(int target)
{
    std::vector<int> updateList;
    for (int i = 0; i < int(m_Vertices.size()); ++i)
        updateList.push_back(i);
    for (;;)
    {
        // Normals need a pass of their own: the pushed cost reads the normals of both neighbours,
        // which must be up to date before any cost is computed.
        for (int index : updateList)
        {
            ComputeNormal(index);
            ComputeConvexity(index);
        }
        for (int index : updateList)
        {
            if (m_Vertices[size_t(index)].convexity > 0)
                ComputeRemovalCostDirect(index);
            else
                ComputeRemovalCostPushed(index);
        }
        updateList.clear();
        const int before = int(m_Vertices.size());
        if (before < 4 || !CollapseCheapestVertex(updateList) || before <= target)
            return;
    }
}
