/*
 * Joins polygons greedily across shared edges until no pair fits, then removes corners that lie on
 * a straight line. A hash map from directed edge to polygon index finds the neighbour: as the
 * loops wind the same way, an edge a->b of one is b->a in the other. Sweeps repeat until one
 * changes nothing, since a join can make another possible. Within a sweep a swallowed loop is only
 * emptied, so the indices in the map stay valid.
 */
#include "Platform/Tessellator/ConvexPolygonMerge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace
{
// Compared with a raw cross product, so it is an area in squared coordinate units and not an
// angle.
const double kStraightTolerance = 1e-9;

// Positive for a left turn at b with y up: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 0 = 1.
double Cross(const std::vector<double>& p, int a, int b, int c)
{
    const double abx = p[2 * b] - p[2 * a], aby = p[2 * b + 1] - p[2 * a + 1];
    const double bcx = p[2 * c] - p[2 * b], bcy = p[2 * c + 1] - p[2 * b + 1];
    return abx * bcy - aby * bcx;
}

double SignedArea(const std::vector<double>& p, const std::vector<int>& loop)
{
    double area = 0;
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const int a = loop[i], b = loop[(i + 1) % loop.size()];
        area += p[2 * a] * p[2 * b + 1] - p[2 * b] * p[2 * a + 1];
    }
    return area * 0.5;
}

// The direction is part of the key: 1->2 and 2->1 are different entries.
uint64_t EdgeKey(int from, int to)
{
    return (uint64_t(uint32_t(from)) << 32) | uint32_t(to);
}

// The loop turned so that it starts at `first`.
std::vector<int> StartingAt(const std::vector<int>& loop, int first)
{
    // `first` has to be in the loop; otherwise the rotation leaves the order as it was.
    std::vector<int> turned(loop);
    std::rotate(turned.begin(), std::find(turned.begin(), turned.end(), first), turned.end());
    return turned;
}

// Joins p (holding edge a->b) and q (holding b->a) into `joined` when the result is convex.
bool TryJoin(const std::vector<double>& points, const std::vector<int>& p, const std::vector<int>& q, int a, int b,
             double orientation, int maxVertices, std::vector<int>& joined)
{
    // Both loops hold a and b, so two vertices are counted twice: two triangles give 3 + 3 - 2 =
    // 4.
    if (int(p.size() + q.size()) - 2 > maxVertices)
        return false;
    const std::vector<int> pFromB = StartingAt(p, b); // b ... a
    const std::vector<int> qFromA = StartingAt(q, a); // a ... b
    joined = pFromB;
    // The ends of q are left out because p already has them. With p = 0,1,2, q = 2,1,3 and the
    // edge 1->2, the parts are 2,0,1 and 1,3,2, and the joined loop is 2,0,1,3.
    joined.insert(joined.end(), qFromA.begin() + 1, qFromA.end() - 1);
    // Straight corners may join (thin input triangles are joined through them); they are removed at
    // the end. Every corner is checked, not only the two where the loops meet.
    for (size_t i = 0; i < joined.size(); ++i)
    {
        const int before = joined[(i + joined.size() - 1) % joined.size()], after = joined[(i + 1) % joined.size()];
        // The orientation of 1 or -1 makes a convex corner positive for either winding.
        if (Cross(points, before, joined[i], after) * orientation < -kStraightTolerance)
            return false;
    }
    return true;
}

// One sweep over the polygons; true when anything was joined.
bool MergePass(const std::vector<double>& points, std::vector<std::vector<int>>& polygons, double orientation,
               int maxVertices)
{
    std::unordered_map<uint64_t, size_t> owner;
    for (size_t i = 0; i < polygons.size(); ++i)
        for (size_t k = 0; k < polygons[i].size(); ++k)
            owner[EdgeKey(polygons[i][k], polygons[i][(k + 1) % polygons[i].size()])] = i;

    bool merged = false;
    std::vector<int> joined;
    for (size_t i = 0; i < polygons.size(); ++i)
    {
        for (size_t k = 0; !polygons[i].empty() && k < polygons[i].size(); ++k)
        {
            const int a = polygons[i][k], b = polygons[i][(k + 1) % polygons[i].size()];
            auto found = owner.find(EdgeKey(b, a));
            // A loop can touch itself along an edge, and it must not be joined with itself.
            if (found == owner.end() || found->second == i || polygons[found->second].empty())
                continue;
            std::vector<int>& other = polygons[found->second];
            if (!TryJoin(points, polygons[i], other, a, b, orientation, maxVertices, joined))
                continue;
            // The old edges go before the new ones are written, because the joined loop keeps most
            // of them and they must end up pointing at i. Erasing invalidates `found`, so from
            // here on the neighbour is reached through `other`.
            for (size_t e = 0; e < other.size(); ++e)
                owner.erase(EdgeKey(other[e], other[(e + 1) % other.size()]));
            other.clear();
            polygons[i] = joined;
            for (size_t e = 0; e < joined.size(); ++e)
                owner[EdgeKey(joined[e], joined[(e + 1) % joined.size()])] = i;
            merged = true;
            // The loop's ++k wraps this to 0.
            k = size_t(-1); // the loop changed: look at all its edges again
        }
    }
    polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                  [](const std::vector<int>& polygon) { return polygon.empty(); }),
                   polygons.end());
    return merged;
}
} // namespace

void MergeIntoConvexPolygons(const std::vector<double>& points, std::vector<std::vector<int>>& polygons,
                             int maxVertices)
{
    // The smallest join of two triangles has four corners, so a limit of 3 leaves the input
    // untouched, straight corners included.
    if (polygons.empty() || maxVertices <= 3)
        return;
    // The first loop with area decides the winding for all. Without any such loop there is no
    // convex side to test against, and the polygons stay as they are.
    double orientation = 0;
    for (const std::vector<int>& polygon : polygons)
        if ((orientation = SignedArea(points, polygon)) != 0)
            break;
    if (orientation == 0)
        return;
    orientation = orientation > 0 ? 1 : -1;
    // This ends because every sweep that returns true has lowered the number of polygons.
    while (MergePass(points, polygons, orientation, maxVertices))
    {
    }
    // Straight corners go, and so do polygons left without area.
    for (std::vector<int>& polygon : polygons)
    {
        for (size_t i = 0; polygon.size() >= 3 && i < polygon.size();)
        {
            const int before = polygon[(i + polygon.size() - 1) % polygon.size()];
            const int after = polygon[(i + 1) % polygon.size()];
            // After a removal the next corner slides into place i, so i moves on only when a
            // corner stays.
            if (std::fabs(Cross(points, before, polygon[i], after)) <= kStraightTolerance)
                polygon.erase(polygon.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
        if (polygon.size() < 3)
            polygon.clear();
    }
    polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                  [](const std::vector<int>& polygon) { return polygon.empty(); }),
                   polygons.end());
}
