/*
 * Init builds the adjacency, and Compute walks the triangles from fewest to most neighbours,
 * growing a strip from each one not yet used. ComputeBestStrip appends the winning strip's
 * vertices and length to two lists, which ConnectAllStrips joins into the array the result points
 * at. The tags in m_Used keep a triangle from entering two strips. The lists and the strip count
 * only grow, which is why one object serves one run.
 */
#include "Runtime/Objects/Geometry/TriangleStripifier.h"

#include <algorithm>

#include "Runtime/Objects/Geometry/RadixRanker.h"

bool TriangleStripifier::Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16)
{
    // Having no indices at all is accepted only for zero triangles, which give an empty strip.
    m_HasAdjacency = (indices32 || indices16 || triangleCount == 0) &&
                     m_Adjacency.CreateDatabase(triangleCount, indices32, indices16);
    return m_HasAdjacency;
}

bool TriangleStripifier::Compute(Result& result)
{
    if (!m_HasAdjacency)
        return false;
    const uint32_t triangleCount = m_Adjacency.GetTriangleCount();
    std::vector<uint32_t> neighbours(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
        for (uint32_t link : m_Adjacency.GetTriangle(t).links)
            neighbours[t] += link != TriangleAdjacency::kNoNeighbour;
    // Lonely triangles first; equal counts keep the triangle order.
    RadixRanker ranker;
    ranker.Sort(neighbours.data(), triangleCount);
    const uint32_t* order = ranker.GetRanks();

    m_Used.assign(triangleCount, 0);
    uint32_t faces = 0;
    for (uint32_t i = 0; i < triangleCount && faces < triangleCount; ++i)
    {
        if (m_Used[order[i]])
            continue;
        faces += ComputeBestStrip(order[i]);
        ++m_StripCount;
    }
    std::vector<uint8_t>().swap(m_Used);

    const uint32_t* lengths = m_StripLengths.Collapse();
    const uint32_t* vertices = m_StripVertices.Collapse();
    ConnectAllStrips(lengths, vertices);
    result.stripCount = 1;
    result.lengths = &m_JoinedLength;
    result.indices = m_Joined.data();
    return true;
}

uint32_t TriangleStripifier::TrackStrip(uint32_t triangle, uint32_t a, uint32_t b, int parity,
                                        std::vector<uint8_t>& tags, std::vector<uint32_t>& strip, size_t stripAt,
                                        std::vector<uint32_t>& visited, size_t visitedAt) const
{
    // Cuts off what lies past the start positions, so the backward run replaces the first
    // triangle's entries instead of doubling them.
    strip.resize(stripAt);
    visited.resize(visitedAt);
    strip.push_back(a);
    strip.push_back(b);
    for (;;)
    {
        const uint32_t c = m_Adjacency.OppositeVertex(triangle, a, b);
        strip.push_back(c);
        visited.push_back(triangle);
        tags[triangle] = 1;
        // The strip goes on over the edge between its last two vertices.
        const int edge = m_Adjacency.FindEdge(triangle, b, c);
        if (edge < 0)
            break;
        const uint32_t link = m_Adjacency.GetTriangle(triangle).links[edge];
        if (link == TriangleAdjacency::kNoNeighbour)
            break;
        // In an even triangle (a, b, c) the shared edge runs b to c, so the neighbour must run c
        // to b; in an odd one, drawn as (b, a, c), the roles swap.
        const uint32_t next = link & TriangleAdjacency::kTriangleMask;
        // The neighbour keeps the winding only when it runs along the shared edge the other way.
        if (tags[next] ||
            !(parity == 0 ? m_Adjacency.HasOrientedEdge(next, c, b) : m_Adjacency.HasOrientedEdge(next, b, c)))
            break;
        a = b;
        b = c;
        parity ^= 1;
        triangle = next;
    }
    return static_cast<uint32_t>(strip.size() - stripAt);
}

uint32_t TriangleStripifier::ComputeBestStrip(uint32_t triangle)
{
    const uint32_t* v = m_Adjacency.GetTriangle(triangle).vertices;
    // Three rotations of the triangle, so each start keeps its winding: from (v[2], v[0]) the
    // opposite vertex is v[1].
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    std::vector<uint32_t> best, bestVisited, strip, visited;
    uint32_t bestForward = 0;
    for (const auto& start : starts)
    {
        // Each candidate tags into the used tags and takes its tags back afterwards, which is a fresh
        // copy per candidate without copying every tag for every strip.
        const uint32_t forward = TrackStrip(triangle, start[0], start[1], 0, m_Used, strip, 0, visited, 0);
        // Reversed, the strip ends with the first triangle, from which it can grow the other way.
        std::reverse(strip.begin(), strip.end());
        std::reverse(visited.begin(), visited.end());
        // Backward from the same triangle, over the reversed strip's last three vertices.
        const size_t at = strip.size() - 3;
        // The first triangle (a, b, c) now reads (c, b, a), the opposite winding, hence parity 1.
        TrackStrip(triangle, strip[at], strip[at + 1], 1, m_Used, strip, at, visited, visited.size() - 1);
        for (uint32_t t : visited)
            m_Used[t] = 0;
        if (strip.size() > best.size())
        {
            best.swap(strip);
            bestVisited.swap(visited);
            bestForward = forward;
        }
    }
    for (uint32_t t : bestVisited)
        m_Used[t] = 1;

    // An odd forward length leaves the first triangle with the wrong winding.
    if (bestForward % 2)
    {
        // One or two triangles need only the middle pair swapped: (x, y, z, w) becomes (x, z, y,
        // w), which turns both.
        if (best.size() <= 4)
            std::swap(best[1], best[2]);
        else
        {
            std::reverse(best.begin(), best.end());
            // Reversing back puts the first triangle at index size - forward. With 8 vertices and
            // a forward length of 5 that is 3, an odd place, so a doubled first vertex shifts it
            // to 4.
            if ((best.size() - bestForward) % 2)
                best.insert(best.begin(), best.front());
        }
    }
    for (uint32_t vertex : best)
        m_StripVertices.Add(vertex);
    m_StripLengths.Add(static_cast<uint32_t>(best.size()));
    return static_cast<uint32_t>(bestVisited.size());
}

void TriangleStripifier::ConnectAllStrips(const uint32_t* lengths, const uint32_t* vertices)
{
    m_Joined.clear();
    const uint32_t* strip = vertices;
    for (uint32_t s = 0; s < m_StripCount; ++s)
    {
        uint32_t length = lengths[s];
        const uint32_t* begin = strip;
        strip += length;
        if (s > 0)
        {
            // Two bridge indices leave the parity as it was. After 5 vertices the next strip would
            // begin at 7, so a third index moves it to 8.
            const bool odd = m_Joined.size() % 2 != 0;
            const uint32_t previousLast = m_Joined.back();
            m_Joined.push_back(previousLast);
            m_Joined.push_back(begin[0]);
            // The strip must start at an even position to keep its winding.
            if (odd)
            {
                // A strip that already begins with a doubled vertex gives up one copy instead; the
                // bridge's begin[0] stands in for it at an even place.
                if (length >= 2 && begin[0] == begin[1])
                {
                    ++begin;
                    --length;
                }
                else
                    m_Joined.push_back(begin[0]);
            }
        }
        m_Joined.insert(m_Joined.end(), begin, begin + length);
    }
    m_JoinedLength = static_cast<uint32_t>(m_Joined.size());
}
