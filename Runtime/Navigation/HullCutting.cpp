// PolygonSoup::CutHulls: each hull in turn is intersected with every polygon present when it starts;
// a polygon it touches is replaced by the triangles of the polygon minus the intersection, merged
// back into convex pieces of at most 6 vertices. Distances within the weld quantum count as 0.
#include <algorithm>
#include <cmath>

#include "Runtime/Navigation/CarvedPolygonMerge.h"
#include "Runtime/Navigation/PolygonSoup.h"

namespace
{
// Takes each polygon through three stages: clip, triangulate and merge. CutHulls copies the
// corners and labels every edge, then IntersectHull clips the copy plane by plane and records in
// the labels which plane made each new edge. Subtraction::Run reads those labels to lay triangles
// around the cut, and MergeList joins them before they return to the soup under the source's tag.
// The labels are the only link between clip and triangulation, so they must stay parallel to the
// vertices.
const uint8_t kPlaneLabel = 0x80;
const int kMaxMergedVerts = 6;
// Measured as Turn does, in squared units and not as an angle: a right corner with legs 0.1 and
// 0.2 gives 0.02 and passes, one with legs 0.1 and 0.05 gives 0.005 and blocks the merge.
const float kMergeTurn = 0.01f;

// A polygon being cut: positions with the label of the edge that ends at each vertex (below 0x80 an
// edge of the source polygon, 0x80 | i hull plane i).
struct CutPolygon
{
    std::vector<Vector3f> verts;
    std::vector<uint8_t> labels;
};

typedef std::vector<Vector3f> Piece;

// Exactly 0 when two corners coincide or all three lie on one line; y counts too, unlike in Turn.
float CrossLengthSq(const Vector3f& a, const Vector3f& b, const Vector3f& d)
{
    const Vector3f u(b.x - a.x, b.y - a.y, b.z - a.z), v(d.x - a.x, d.y - a.y, d.z - a.z);
    const Vector3f c(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return Dot(c, c);
}

// Twice the signed area of the triangle in the xz plane: (0,0), (0,1), (1,1) as (x, z) gives +1,
// the winding the merge demands; a straight line gives 0.
float Turn(const Vector3f& p, const Vector3f& c, const Vector3f& r)
{
    return (c.z - p.z) * (r.x - p.x) - (c.x - p.x) * (r.z - p.z);
}

// Exact comparison works for pieces of one polygon because their shared corners are either copies
// of the same source corner or snapped from the same cut vertex.
bool SamePoint(const Vector3f& a, const Vector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

// Both pieces wind the same way, so a shared edge runs i to i + 1 in a and j - 1 to j in b. The
// two shared corners are kept once each, hence na + nb - 2: two triangles give 4 corners. merged
// is written only on success.
bool MergeCarvePieces(const std::vector<Vector3f>& a, const std::vector<Vector3f>& b, std::vector<Vector3f>& merged)
{
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    if (na <= 2 || nb <= 2 || na + nb - 2 > kMaxMergedVerts)
        return false;
    // Indices go down to -2, where % alone would stay negative.
    const auto A = [&](int i) -> const Vector3f& { return a[static_cast<size_t>(((i % na) + na) % na)]; };
    const auto B = [&](int j) -> const Vector3f& { return b[static_cast<size_t>(((j % nb) + nb) % nb)]; };
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
        {
            if (!SamePoint(A(i), B(j)) || !SamePoint(A(i + 1), B(j - 1)))
                continue;
            // Only the first shared edge is tried.
            if (!(Turn(A(i - 1), A(i), B(j + 1)) > 0.0f) || !(Turn(B(j - 2), A(i + 1), A(i + 2)) > 0.0f))
                return false;
            std::vector<Vector3f> out;
            for (int k = 1; k < na; ++k)
                out.push_back(A(i + k));
            for (int k = 0; k < nb - 1; ++k)
                out.push_back(B(j + k));
            const int n = static_cast<int>(out.size());
            for (int k = 0; k < n; ++k)
                if (!(Turn(out[static_cast<size_t>((k + n - 1) % n)], out[static_cast<size_t>(k)],
                           out[static_cast<size_t>((k + 1) % n)]) > kMergeTurn))
                    return false;
            merged.swap(out);
            return true;
        }
    return false;
}

namespace
{

// kInside and kOutside leave the polygon as it was; kSplit also covers mere contact, which can
// shrink it to an edge or a single point.
enum SplitResult
{
    kInside,
    kOutside,
    kSplit
};

// The index shares a byte with kPlaneLabel, so it must stay below 128.
SplitResult SplitByPlane(CutPolygon& poly, const HullPlane& plane, uint8_t planeIndex, float q)
{
    const size_t n = poly.verts.size();
    std::vector<float> dist(n);
    float lo = INFINITY, hi = -INFINITY;
    for (size_t k = 0; k < n; ++k)
    {
        // Negative is inside the hull. Near-zero distances become 0 so that a corner almost on the
        // plane is used itself, with no second vertex cut right beside it.
        float d = Dot(plane.normal, poly.verts[k]) + plane.d;
        if (std::fabs(d) < q)
            d = 0.0f;
        dist[k] = d;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    if (hi < 0.0f)
        return kInside;
    if (lo > 0.0f)
        return kOutside;
    // By here a lone point has distance 0, so it stays.
    if (n == 1)
        return kInside;
    const uint8_t onPlane = static_cast<uint8_t>(kPlaneLabel | planeIndex);
    CutPolygon out;
    for (size_t k = 0, prev = n - 1; k < n; prev = k++)
    {
        const Vector3f& p = poly.verts[prev];
        const Vector3f& c = poly.verts[k];
        const float dp = dist[prev], dc = dist[k];
        // Distances 3 and -1 put the crossing at 3 / 4 of the way. On entering, the edge that ends
        // at the crossing runs along the plane; on leaving, it is what remains of the source edge.
        if ((dc < 0.0f && dp > 0.0f) || (dp < 0.0f && dc > 0.0f))
        {
            out.verts.push_back(Lerp(p, c, dp / (dp - dc)));
            out.labels.push_back(dc < 0.0f ? onPlane : poly.labels[k]);
        }
        if (dc <= 0.0f)
        {
            // Coming from outside onto a corner at distance 0 adds no crossing, so the corner
            // itself ends the edge along the plane.
            out.verts.push_back(c);
            out.labels.push_back(dp > 0.0f && dc == 0.0f ? onPlane : poly.labels[k]);
        }
    }
    poly = out;
    return kSplit;
}

// The part of the polygon inside the hull; false when there is none.
bool IntersectHull(CutPolygon& poly, const Hull& hull, float q)
{
    for (size_t i = 0; i < hull.size(); ++i)
        if (SplitByPlane(poly, hull[i], static_cast<uint8_t>(i), q) == kOutside)
            return false;
    return !poly.verts.empty();
}

class Subtraction
{
  public:
    Subtraction(const PolygonSoup& soup, std::vector<Piece>& out) : m_Soup(soup), m_Out(out) {}

    // A triangle with a zero cross product, before or after its cut vertices snap, is dropped.
    bool Emit(Vector3f a, Vector3f b, Vector3f d, bool snapB)
    {
        if (CrossLengthSq(a, b, d) == 0.0f)
            return false;
        a = m_Soup.Snap(a);
        if (snapB)
            b = m_Soup.Snap(b);
        if (CrossLengthSq(a, b, d) == 0.0f)
            return false;
        m_Out.push_back({a, b, d});
        return true;
    }

    // Triangles covering the convex polygon p minus the cut c.
    void Run(const std::vector<Vector3f>& p, const CutPolygon& c, const Hull& hull)
    {
        // Example: the square p0 (0,0), p1 (0,1), p2 (1,1), p3 (1,0) as (x, z), cut by z <= 0.5,
        // leaves p0, a (0,0.5), b (1,0.5), p3. Edge a-b is on the plane and p1 is its apex, giving
        // b-a-p1; the walk from p1 adds b-p1-p2 and stops at the edge into p3, which the cut still
        // uses.
        const int n = static_cast<int>(p.size()), m = static_cast<int>(c.verts.size());
        std::vector<bool> used(static_cast<size_t>(n), false);
        // used[k] stands for the source edge from k - 1 to k: part of it borders the cut, or a
        // triangle already covers it.
        for (uint8_t label : c.labels)
            if (label < kPlaneLabel && label < n)
                used[label] = true;
        // Contact in one point fans the polygon around it; where the point is a corner, the
        // triangles on its two edges are degenerate and Emit drops them.
        if (m == 1)
        {
            for (int k = 0; k < n; ++k)
                if (!used[static_cast<size_t>(k)])
                    Emit(c.verts[0], p[static_cast<size_t>(k)], p[static_cast<size_t>((k + 1) % n)], false);
            return;
        }
        // For each cut vertex, the apex of the plane edge ending there and of the one starting
        // there; -1 where that edge is no plane edge or has no source corner beyond it.
        std::vector<int> start(static_cast<size_t>(m), -1), end(static_cast<size_t>(m), -1);
        for (int i = 0; i < m; ++i)
        {
            const uint8_t label = c.labels[static_cast<size_t>(i)];
            if (!(label & kPlaneLabel))
                continue;
            const HullPlane& plane = hull[label & ~kPlaneLabel];
            const int f = (i + m - 1) % m;
            int best = -1;
            float bestDist = 0.0f;
            for (int k = 0; k < n; ++k)
            {
                const float d = Dot(plane.normal, p[static_cast<size_t>(k)]) + plane.d;
                if (d > 0.0f && (best == -1 || d > bestDist))
                {
                    best = k;
                    bestDist = d;
                }
            }
            if (best == -1)
                continue;
            start[static_cast<size_t>(i)] = best;
            end[static_cast<size_t>(f)] = best;
            Emit(c.verts[static_cast<size_t>(i)], c.verts[static_cast<size_t>(f)], p[static_cast<size_t>(best)], true);
        }
        // Fills the gaps between neighbouring apexes, forward from s and then backward from e. A
        // refused triangle ends the walk with its edge unmarked, so another walk may still cover
        // it.
        for (int i = 0; i < m; ++i)
        {
            const int s = start[static_cast<size_t>(i)], e = end[static_cast<size_t>(i)];
            const Vector3f& ci = c.verts[static_cast<size_t>(i)];
            if (s != -1 && s != e)
                for (int h = s;;)
                {
                    const int next = (h + 1) % n;
                    if (used[static_cast<size_t>(next)] ||
                        !Emit(ci, p[static_cast<size_t>(h)], p[static_cast<size_t>(next)], false))
                        break;
                    used[static_cast<size_t>(next)] = true;
                    h = next;
                    if (h == e)
                        break;
                }
            if (e != -1 && e != s)
                for (int h = e;;)
                {
                    if (used[static_cast<size_t>(h)])
                        break;
                    const int prev = (h + n - 1) % n;
                    if (!Emit(ci, p[static_cast<size_t>(prev)], p[static_cast<size_t>(h)], false))
                        break;
                    used[static_cast<size_t>(h)] = true;
                    h = prev;
                    if (h == s)
                        break;
                }
        }
    }

  private:
    const PolygonSoup& m_Soup;
    std::vector<Piece>& m_Out;
};

// Greedy, one pass per piece: a candidate refused once is not tried again after current has grown.
// Going backwards keeps j valid across the erase.
void MergeList(std::vector<Piece>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        Piece current = pieces[i];
        for (size_t j = pieces.size() - 1; j > i; --j)
        {
            Piece merged;
            if (MergeCarvePieces(current, pieces[j], merged))
            {
                current.swap(merged);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
        pieces[i].swap(current);
    }
}
} // namespace

bool PolygonSoup::CutHulls(const std::vector<Hull>& hulls)
{
    bool cutAny = false;
    for (const Hull& hull : hulls)
    {
        // Fixed before the pieces are added, so this hull does not cut its own results, while the
        // next hull does see them.
        const size_t count = m_Polygons.size();
        size_t removed = 0;
        for (size_t d = 0; d < count; ++d)
        {
            const SoupPolygon source = m_Polygons[d];
            // Copied because slot d may be overwritten before the pieces take the tag.
            const int32_t tag = m_Tags[d];
            std::vector<Vector3f> positions;
            CutPolygon cut;
            for (int k = 0; k < source.vertCount; ++k)
            {
                positions.push_back(m_Vertices[source.verts[k]]);
                cut.labels.push_back(static_cast<uint8_t>(k));
            }
            cut.verts = positions;
            if (!IntersectHull(cut, hull, m_Quantum))
                continue;
            // Stays empty for a polygon wholly inside the hull, which then simply disappears.
            std::vector<Piece> pieces;
            Subtraction(*this, pieces).Run(positions, cut, hull);
            MergeList(pieces);
            // Slots below `removed` are dropped after this hull; the one they held moves into d.
            if (d != removed)
            {
                // With 4 polygons and 1 and 3 hit, polygon 0 moves to slot 1, then to slot 3;
                // dropping the first two slots leaves 2, 0. The order of the survivors is not
                // kept.
                m_Polygons[d] = m_Polygons[removed];
                m_Tags[d] = m_Tags[removed];
            }
            ++removed;
            for (const Piece& piece : pieces)
                AddWeldedPolygon(piece.data(), static_cast<int>(piece.size()), tag);
            cutAny = true;
        }
        m_Polygons.erase(m_Polygons.begin(), m_Polygons.begin() + static_cast<std::ptrdiff_t>(removed));
        m_Tags.erase(m_Tags.begin(), m_Tags.begin() + static_cast<std::ptrdiff_t>(removed));
    }
    return cutAny;
}
