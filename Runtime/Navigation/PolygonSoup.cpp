/*
 * Stores the polygons of one tile with their vertices snapped to a grid, so that equal corners can
 * be found by exact comparison. Create must come first, since it sets the quantum and the hash
 * tables that every vertex goes through. CompactVertices renumbers the vertices but not the hash
 * chains, so no vertex may be added or welded after it until Create runs again. Polygons and tags
 * grow together and share their index.
 */
#include "Runtime/Navigation/PolygonSoup.h"

#include <cmath>
#include <cstring>

namespace
{
const int kBucketCount = 4096;
// One entry for each 16-bit index, so a chain lookup by vertex never leaves the array.
const int kChainSize = 65536;
const float kMaxTileWidth = 16384.0f;

// Rounds to the nearest grid line, halves upwards: with q = 0.25, 0.3 gives floor(1.7) = 1 and
// -0.3 gives floor(-0.7) = -1.
int32_t GridIndex(float v, float q)
{
    return static_cast<int32_t>(std::floor(v / q + 0.5f));
}
} // namespace

bool PolygonSoup::Create(float tileWidth)
{
    m_Polygons.clear();
    m_Vertices.clear();
    m_Tags.clear();
    m_Overflowed = false;
    m_Buckets.assign(kBucketCount, kNoVertex);
    m_Chain.assign(kChainSize, kNoVertex);
    // Written as a negated range so that NaN is refused too.
    if (!(tileWidth > 0.0f && tileWidth <= kMaxTileWidth))
    {
        m_Quantum = 0.0f;
        return false;
    }
    // The width limit keeps the quotient at 1 or more, so the divisor is never 0. A width of 100
    // gives 163.84, truncated to 163, and a quantum of 1/163.
    m_Quantum = 1.0f / std::trunc(kMaxTileWidth / tileWidth);
    return true;
}

void PolygonSoup::Reserve(int vertexCount, int polygonCount)
{
    m_Vertices.reserve(static_cast<size_t>(vertexCount));
    m_Polygons.reserve(static_cast<size_t>(polygonCount));
    m_Tags.reserve(static_cast<size_t>(polygonCount));
}

Vector3f PolygonSoup::Snap(const Vector3f& v) const
{
    const float q = m_Quantum;
    return Vector3f(q * std::floor(v.x / q + 0.5f), q * std::floor(v.y / q + 0.5f), q * std::floor(v.z / q + 0.5f));
}

uint32_t PolygonSoup::bucketOf(const Vector3f& snapped) const
{
    const uint32_t ix = static_cast<uint32_t>(GridIndex(snapped.x, m_Quantum));
    const uint32_t iy = static_cast<uint32_t>(GridIndex(snapped.y, m_Quantum));
    const uint32_t iz = static_cast<uint32_t>(GridIndex(snapped.z, m_Quantum));
    // Negative grid indices wrap as unsigned numbers, and the mask works only while the bucket
    // count is a power of two.
    return (ix * 0x8DA6B343u + iy * 0xD8163841u + iz * 0xCB1AB31Fu) & (kBucketCount - 1);
}

uint16_t PolygonSoup::link(const Vector3f& snapped)
{
    // The last index given out is 65534, which keeps 65535 free as kNoVertex. The caller's polygon
    // still receives that marker, so overflowed() has to be checked before the soup is used.
    if (static_cast<int>(m_Vertices.size()) >= kMaxVertices)
    {
        m_Overflowed = true;
        return kNoVertex;
    }
    const uint16_t index = static_cast<uint16_t>(m_Vertices.size());
    m_Vertices.push_back(snapped);
    const uint32_t bucket = bucketOf(snapped);
    // New vertices go to the head of the chain, so among equal ones WeldVertex finds the newest.
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return index;
}

uint16_t PolygonSoup::AppendVertex(const Vector3f& position)
{
    return link(Snap(position));
}

uint16_t PolygonSoup::WeldVertex(const Vector3f& position)
{
    const Vector3f snapped = Snap(position);
    for (uint16_t i = m_Buckets[bucketOf(snapped)]; i != kNoVertex; i = m_Chain[i])
    {
        const Vector3f& v = m_Vertices[i];
        if (v.x == snapped.x && v.y == snapped.y && v.z == snapped.z)
            return i;
    }
    return link(snapped);
}

void PolygonSoup::AddPolygon(const uint16_t* verts, int count, int tag)
{
    SoupPolygon p;
    // Clears the neighbours to 0 (none) and the unused vertex slots; count must not exceed 6.
    std::memset(&p, 0, sizeof(p));
    p.vertCount = static_cast<uint8_t>(count);
    for (int k = 0; k < count; ++k)
        p.verts[k] = verts[k];
    m_Polygons.push_back(p);
    m_Tags.push_back(tag);
}

void PolygonSoup::AddWeldedPolygon(const Vector3f* positions, int count, int tag)
{
    uint16_t verts[6];
    for (int k = 0; k < count; ++k)
        verts[k] = WeldVertex(positions[k]);
    AddPolygon(verts, count, tag);
    m_Polygons.back().carved = 1;
}

// Polygons using 7, 3, 9 and then 9, 3, 4 end up with 0, 1, 2 and 2, 1, 3.
void PolygonSoup::CompactVertices()
{
    std::vector<uint16_t> remap(m_Vertices.size(), kNoVertex);
    std::vector<Vector3f> compacted;
    compacted.reserve(m_Vertices.size());
    for (SoupPolygon& p : m_Polygons)
        for (int k = 0; k < p.vertCount; ++k)
        {
            uint16_t& v = p.verts[k];
            // A refused vertex keeps its marker, which would be out of range as an index.
            if (v == kNoVertex)
                continue;
            if (remap[v] == kNoVertex)
            {
                remap[v] = static_cast<uint16_t>(compacted.size());
                compacted.push_back(m_Vertices[v]);
            }
            v = remap[v];
        }
    m_Vertices.swap(compacted);
}

// Matches each edge running from a lower to a higher index with one running back, so neighbours
// must share the same winding. For polygons 0 (0, 1, 2) and 1 (2, 1, 3), edge 1 of the first meets
// edge 0 of the second, and they store 2 and 1.
void PolygonSoup::BuildAdjacency()
{
    struct Edge
    {
        uint16_t start, end;
        int polygon, edge;
        int otherPolygon, otherEdge;
        int next; // chain by start index
    };
    std::vector<Edge> edges;
    std::vector<int> firstByStart(m_Vertices.size(), -1);
    for (int j = 0; j < static_cast<int>(m_Polygons.size()); ++j)
    {
        const SoupPolygon& p = m_Polygons[static_cast<size_t>(j)];
        for (int k = 0; k < p.vertCount; ++k)
        {
            const uint16_t a = p.verts[k], b = p.verts[(k + 1) % p.vertCount];
            if (a < b)
            {
                edges.push_back({a, b, j, k, -1, -1, firstByStart[a]});
                firstByStart[a] = static_cast<int>(edges.size()) - 1;
            }
        }
    }
    for (int j = 0; j < static_cast<int>(m_Polygons.size()); ++j)
    {
        const SoupPolygon& p = m_Polygons[static_cast<size_t>(j)];
        for (int k = 0; k < p.vertCount; ++k)
        {
            const uint16_t a = p.verts[k], b = p.verts[(k + 1) % p.vertCount];
            // Edges running upwards were recorded in the first pass; an edge with equal ends is
            // skipped in both.
            if (a <= b)
                continue;
            // The chain runs newest first: the first recorded match is the last one found.
            int found = -1;
            for (int e = firstByStart[b]; e != -1; e = edges[static_cast<size_t>(e)].next)
                if (edges[static_cast<size_t>(e)].end == a)
                    found = e;
            if (found != -1)
            {
                // If several polygons match the same record, the last one replaces the earlier
                // ones.
                edges[static_cast<size_t>(found)].otherPolygon = j;
                edges[static_cast<size_t>(found)].otherEdge = k;
            }
        }
    }
    for (const Edge& e : edges)
        if (e.otherPolygon != -1)
        {
            m_Polygons[static_cast<size_t>(e.polygon)].neighbours[e.edge] = static_cast<uint16_t>(e.otherPolygon + 1);
            m_Polygons[static_cast<size_t>(e.otherPolygon)].neighbours[e.otherEdge] =
                static_cast<uint16_t>(e.polygon + 1);
        }
}
