/*
 * Cuts convex polygons by planes and derives bounds, spheres and point sets from what remains.
 * ClipPolygonByPlane is the shared step: the projected bounds run it once per polygon, the shadow
 * focus points once per polygon for each of the six box planes. Polygon sets are packed, with all
 * vertices in one array and a byte count per polygon, so a loop over them must advance its vertex
 * pointer by each count, even for a polygon that was clipped away. The slice sphere tries two
 * cheap spheres before solving for the one through four points.
 */
#include "Runtime/CameraRendering/Lighting/LightVolumeGeometry.h"

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

namespace
{
// The clip of an n-gon emits at most two vertices per edge; the counts are bytes.
constexpr int kMaxClipInput = 127;

// The frustum's faces as vertex loops of the corner numbering.
const uint8_t kFrustumFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                     {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

// Packed polygons in fixed scratch space. counts[i] vertices belong to polygon i and follow those
// of polygon i - 1; only the first polygonCount and vertexCount entries hold data.
struct PolygonSet
{
    Vector3f vertices[kFocusMaxPolygonVertices];
    uint8_t counts[kFocusMaxPolygons];
    int polygonCount = 0;
    int vertexCount = 0;

    // Takes a polygon whole or not at all, so a full set stays consistent. count must fit a byte.
    bool Add(const Vector3f* points, int count)
    {
        if (polygonCount >= kFocusMaxPolygons || vertexCount + count > kFocusMaxPolygonVertices)
            return false;
        std::memcpy(vertices + vertexCount, points, sizeof(Vector3f) * size_t(count));
        counts[polygonCount++] = uint8_t(count);
        vertexCount += count;
        return true;
    }
};

// Copies the rows into the column-major order of Matrix4x4f.
float Det4(const float rows[4][4])
{
    float m[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r + c * 4] = rows[r][c];
    return float(Matrix4x4f(m).GetDeterminant());
}

// Upper end of where p - t dir stays inside the box, t >= 0; false when the ray never is.
bool ExitParameter(const Vector3f& p, const Vector3f& dir, const MinMaxAABB& box, float& exit)
{
    // Slab test: each axis narrows [lo, hi] to the t for which p - t dir lies between its two
    // faces. Example for y: p 3, box 0..10, dir -1 gives t0 -3 and t1 7, so the exit is t = 7, at
    // y = 10. Starting lo at 0 rejects boxes that lie only at negative t.
    float lo = 0, hi = 1e30f;
    for (int axis = 2; axis >= 0; --axis)
    {
        // An axis with almost no movement would divide by about zero; there the point must already
        // be between the faces, and the axis sets no limit on t.
        if (std::fabs(dir[axis]) > 1e-10f)
        {
            float t0 = (p[axis] - box.m_Min[axis]) / dir[axis];
            float t1 = (p[axis] - box.m_Max[axis]) / dir[axis];
            if (t0 > t1)
                std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
            if (lo > hi)
                return false;
        }
        else if (p[axis] < box.m_Min[axis] || p[axis] > box.m_Max[axis])
            return false;
    }
    exit = hi;
    return true;
}
} // namespace

// Walks the edges i to j and emits for each its crossing, if any, then its end vertex if that is
// inside. A triangle with only vertex 0 outside becomes hit, v1, v2, hit: four vertices. out must
// not overlap vertices, which are still read while out is written. cutCount is not reset here, so
// that a caller can collect the cuts of several polygons.
bool ClipPolygonByPlane(uint8_t count, const Vector3f* vertices, const Plane& plane, uint8_t* outCount, Vector3f* out,
                        uint8_t* cutCount, Vector3f* cutPoints)
{
    *outCount = 0;
    if (count < 3)
        return false;
    if (count > kMaxClipInput)
    {
        NORVO_ERROR("ClipPolygonByPlane: a polygon has more vertices than a clip can hold");
        return false;
    }
    bool outside[256];
    // A vertex exactly on the plane has distance 0 and counts as inside.
    for (int i = 0; i < count; ++i)
        outside[i] = plane.GetDistanceToPoint(vertices[i]) < 0;
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        const int j = (i + 1) % count;
        if (!outside[i] && !outside[j])
        {
            out[n++] = vertices[j];
            continue;
        }
        if (outside[i] && outside[j])
            continue;
        Vector3f hit;
        if (IntersectSegmentPlane(vertices[i], vertices[j], plane, &hit))
        {
            out[n++] = hit;
            // Stops the byte from wrapping to 0, which would overwrite the first cuts.
            if (*cutCount < 255)
                cutPoints[(*cutCount)++] = hit;
        }
        if (outside[i])
            out[n++] = vertices[j];
    }
    *outCount = uint8_t(n);
    return n != 0;
}

// Only grows bounds, so the caller must initialise them first. A refused input leaves them
// untouched.
void CalculateProjectedPolygonBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds)
{
    // A convex polygon gains at most one vertex from one plane; refuse what the scratch cannot take.
    int inputVertices = 0;
    // Counts one spare vertex per polygon for the clip: six quads need 6 x 5 = 30.
    for (int i = 0; i < polygonCount; ++i)
        inputVertices += counts[i] + 1;
    if (polygonCount > kProjectedBoundsMaxPolygons || inputVertices > kProjectedBoundsMaxVertices)
    {
        NORVO_ERROR("CalculateProjectedPolygonBounds: more polygons or vertices than its scratch space holds");
        return;
    }
    Vector3f clipped[2 * kProjectedBoundsMaxVertices];
    Vector3f cuts[2 * kProjectedBoundsMaxVertices];
    int clippedCount = 0;
    uint8_t cutCount = 0;
    for (int i = 0; i < polygonCount; ++i)
    {
        uint8_t n = 0;
        ClipPolygonByPlane(counts[i], vertices, plane, &n, clipped + clippedCount, &cutCount, cuts);
        clippedCount += n;
        vertices += counts[i];
        // The cuts are not used here; resetting the count lets each polygon reuse the array from
        // its start.
        cutCount = 0;
    }
    for (int i = 0; i < clippedCount; ++i)
    {
        const Vector3f& p = clipped[i];
        float q[4];
        for (int r = 0; r < 4; ++r)
            q[r] = matrix[r] * p.x + matrix[4 + r] * p.y + matrix[8 + r] * p.z + matrix[12 + r];
        Vector3f projected(0, 0, 0);
        if (std::fabs(q[3]) > 1e-7f)
            projected = Vector3f(q[0], q[1], q[2]) * (1.0f / q[3]);
        for (int a = 0; a < 3; ++a)
        {
            if (projected[a] < bounds.m_Min[a])
                bounds.m_Min[a] = projected[a];
            if (projected[a] > bounds.m_Max[a])
                bounds.m_Max[a] = projected[a];
        }
    }
    // z keeps its full range; only x and y are limited to the screen. Each side is clamped alone,
    // so x bounds of 2..3 end as min 2 and max 1.
    for (int a = 0; a < 2; ++a)
    {
        if (bounds.m_Min[a] < -1)
            bounds.m_Min[a] = -1;
        if (bounds.m_Max[a] > 1)
            bounds.m_Max[a] = 1;
    }
}

void CalculateSpotLightPyramid(float range, float cotangent, const Matrix4x4f& lightToWorld, Vector3f out[5])
{
    const Vector3f x(lightToWorld[0], lightToWorld[1], lightToWorld[2]);
    const Vector3f y(lightToWorld[4], lightToWorld[5], lightToWorld[6]);
    const Vector3f z(lightToWorld[8], lightToWorld[9], lightToWorld[10]);
    const Vector3f p = lightToWorld.GetPosition();
    // Half the side of the base at distance range: range 10 and cotangent 2 give h = 5. cotangent
    // must not be 0. Any scale in the matrix axes scales the pyramid too.
    const float h = range / cotangent;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    out[0] = p;
    for (int i = 0; i < 4; ++i)
        out[i + 1] = p + z * range + (x * signs[i][0] + y * signs[i][1]) * h;
}

void CalculateFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f out[8])
{
    // out must be a separate array: out[i] is written before corners[i] is read again for the far
    // point. With a = 0.25, an edge running from depth 0 to 100 starts at 25.
    for (int i = 0; i < 4; ++i)
    {
        out[i] = corners[i] * (1 - a) + corners[i + 4] * a;
        out[i + 4] = corners[i] * (1 - b) + corners[i + 4] * b;
    }
}

void CalculateFrustumSliceSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    // Two near corners and two opposite far corners stand for all eight.
    const Vector3f p[4] = {corners[0], corners[3], corners[5], corners[7]};
    // First tries the sphere whose diameter joins far corners 5 and 7, then the one on corners 0
    // and 3, and takes it when the other two points fit. Example: far corners 10 from the axis
    // give r2 = 100; near corners 2 from the axis and 6 in front of the centre are at 4 + 36 = 40,
    // so the first sphere is used.
    for (int pair = 0; pair < 2; ++pair)
    {
        const Vector3f& a = pair == 0 ? p[2] : p[0];
        const Vector3f& b = pair == 0 ? p[3] : p[1];
        const Vector3f& c = pair == 0 ? p[0] : p[2];
        const Vector3f& d = pair == 0 ? p[1] : p[3];
        const Vector3f mid = (a + b) * 0.5f;
        const float r2 = SqrMagnitude(a - mid);
        if (SqrMagnitude(c - mid) <= r2 && SqrMagnitude(d - mid) <= r2)
        {
            center = mid;
            radius = std::sqrt(r2);
            return;
        }
    }
    CalculateSphereFrom4Points(p, center, radius);
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Each point satisfies s = 2 c.v - k, with s = |v|^2 and k = |c|^2 - r^2. That is a linear
    // system in 2c and -k, solved by Cramer's rule: s replaces the x, y or z column in turn.
    // Column order matters, since swapping two columns flips the sign of a determinant.
    float a[4][4], dx[4][4], dy[4][4], dz[4][4], c[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& v = points[i];
        const float s = SqrMagnitude(v);
        const float rowA[4] = {v.x, v.y, v.z, 1}, rowX[4] = {s, v.y, v.z, 1}, rowY[4] = {v.x, s, v.z, 1},
                    rowZ[4] = {v.x, v.y, s, 1}, rowC[4] = {s, v.x, v.y, v.z};
        std::memcpy(a[i], rowA, sizeof(rowA));
        std::memcpy(dx[i], rowX, sizeof(rowX));
        std::memcpy(dy[i], rowY, sizeof(rowY));
        std::memcpy(dz[i], rowZ, sizeof(rowZ));
        std::memcpy(c[i], rowC, sizeof(rowC));
    }
    const float detA = Det4(a);
    const double scale = 0.5 / double(detA);
    center = Vector3f(float(Det4(dx) * scale), float(Det4(dy) * scale), float(Det4(dz) * scale));
    radius = std::sqrt(SqrMagnitude(center) - Det4(c) / detA);
}

// Clips the six frustum faces by each box plane in turn, swapping between two sets so that one is
// read while the other is filled. Results are appended to out, which is not cleared; a frustum
// that misses the box adds nothing.
void CalculateShadowFocusPoints(const Vector3f corners[8], const Vector3f& dir, const MinMaxAABB& box,
                                std::vector<Vector3f>& out)
{
    PolygonSet sets[2];
    for (const uint8_t* face : kFrustumFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        sets[0].Add(quad, 4);
    }
    // Normals point into the box, so the kept side is distance >= 0: the first plane keeps y -
    // min.y >= 0.
    const Plane planes[6] = {{{0, 1, 0}, -box.m_Min.y}, {{0, -1, 0}, box.m_Max.y}, {{1, 0, 0}, -box.m_Min.x},
                             {{-1, 0, 0}, box.m_Max.x}, {{0, 0, 1}, -box.m_Min.z}, {{0, 0, -1}, box.m_Max.z}};
    int current = 0;
    for (int p = 0; p < 6; ++p)
    {
        PolygonSet& from = sets[current];
        PolygonSet& to = sets[1 - current];
        to.polygonCount = to.vertexCount = 0;
        Vector3f cuts[kFocusMaxCutPoints];
        uint8_t cutCount = 0;
        const Vector3f* vertices = from.vertices;
        for (int i = 0; i < from.polygonCount; ++i)
        {
            Vector3f clipped[2 * kMaxClipInput + 2];
            uint8_t n = 0;
            if (ClipPolygonByPlane(from.counts[i], vertices, planes[p], &n, clipped, &cutCount, cuts))
                to.Add(clipped, n);
            vertices += from.counts[i];
        }
        // The cuts of all faces form a new polygon that closes the hole this plane opened, so
        // later planes can clip it as well. After the last plane it would only repeat points,
        // because each cut is already a vertex of a clipped face.
        if (p < 5 && cutCount)
            to.Add(cuts, cutCount);
        current = 1 - current;
    }
    const PolygonSet& result = sets[current];
    if (!result.polygonCount)
        return;
    out.reserve(out.size() + size_t(2 * result.vertexCount));
    for (int i = 0; i < result.vertexCount; ++i)
    {
        const Vector3f& p = result.vertices[i];
        out.push_back(p);
        float exit;
        // Rounding can leave a vertex slightly outside the box; if the test then fails, it gets no
        // exit point.
        if (ExitParameter(p, dir, box, exit))
            out.push_back(p - dir * exit);
    }
}
