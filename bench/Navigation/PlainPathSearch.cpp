/*
 * Runs an A* search over a flat copy of a navigation mesh. The constructor numbers the polygons of
 * every loaded tile consecutively and stores each one's outline, links and portal ends, so a
 * search reads these arrays and never the mesh, and later changes to the mesh go unseen. A search
 * keeps its cost, position, parent and state per polygon in arrays under the same numbers, with a
 * binary heap of open polygons ordered by total. Those arrays are reused from one search to the
 * next, so one object can run only one search at a time.
 */
#include "PlainPathSearch.h"

#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

PlainPathSearch::PlainPathSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query)
{
    m_PolyBits = mesh.polyBits();
    m_TileBits = mesh.tileBits();
    m_IndexBySlot.assign(static_cast<size_t>(mesh.slotCount()), -1);
    for (int s = 0; s < mesh.slotCount(); ++s)
    {
        const dtMeshTile* tile = mesh.tileSlot(s);
        if (!tile->header)
            continue;
        // A tile's polygons take consecutive numbers from here, which lets indexOf add the
        // polygon's place in its tile to one stored base. Slots without a tile keep -1.
        m_IndexBySlot[static_cast<size_t>(s)] = static_cast<int>(m_Polys.size());
        for (int i = 0; i < tile->header->polyCount; ++i)
        {
            Polygon p = {};
            p.ref = mesh.tileRefOf(tile) | static_cast<uint32_t>(i);
            p.vertCount = copyPolygonVerts(tile, &tile->polys[i], p.verts);
            p.cost = 1.0f;
            m_Polys.push_back(p);
        }
    }
    // Links need a second pass: a link may lead to a tile in a later slot, whose base number is
    // known only once the first pass is over.
    for (Polygon& p : m_Polys)
    {
        const dtMeshTile* tile = mesh.tileByRef(p.ref);
        const NavPoly& poly = tile->polys[mesh.polyIndexOf(p.ref)];
        p.firstEdge = static_cast<int>(m_Edges.size());
        for (uint32_t l = poly.firstLink; l != kNullLink; l = tile->links[l].next)
        {
            Edge e = {};
            e.to = indexOf(tile->links[l].ref);
            query.portalPoints(p.ref, tile->links[l].ref, e.left, e.right, nullptr, nullptr);
            m_Edges.push_back(e);
        }
        p.edgeCount = static_cast<int>(m_Edges.size()) - p.firstEdge;
    }
    const size_t n = m_Polys.size();
    m_Cost.resize(n);
    m_Total.resize(n);
    m_Pos.resize(n * 3);
    m_Parent.resize(n);
    m_HeapAt.resize(n);
    m_State.resize(n);
    // A polygon is in the heap at most once, so this capacity suffices and push never reallocates
    // during a search.
    m_Heap.reserve(n);
}

int PlainPathSearch::indexOf(PolyRef ref) const
{
    // Bits above the tile bits are masked off. With 2 polygon bits, low bits 1101 mean slot 3,
    // polygon 1; if that tile's base is 10, the result is 11.
    const uint32_t slot = (ref >> m_PolyBits) & ((1u << m_TileBits) - 1u);
    return m_IndexBySlot[slot] + static_cast<int>(ref & ((1u << m_PolyBits) - 1u));
}

void PlainPathSearch::closestPoint(const Polygon& poly, const float* pos, float* closest) const
{
    float ed[6], et[6];
    if (polyEdgeDistancesSq2D(pos, poly.verts, poly.vertCount, ed, et))
        navCopy(closest, pos);
    else
    {
        int imin = 0;
        for (int i = 1; i < poly.vertCount; ++i)
            if (ed[i] < ed[imin])
                imin = i;
        // Edge i runs from vertex i to the next, and the modulo closes the outline from the last
        // vertex to the first.
        navLerp(closest, &poly.verts[imin * 3], &poly.verts[((imin + 1) % poly.vertCount) * 3], et[imin]);
    }
    // The point's height comes from the first triangle of the fan around vertex 0 that contains
    // it; if none does, the height stays as it was.
    for (int i = 2; i < poly.vertCount; ++i)
    {
        float h;
        if (heightOnTriangle(closest, &poly.verts[0], &poly.verts[(i - 1) * 3], &poly.verts[i * 3], h))
        {
            closest[1] = h;
            break;
        }
    }
}

void PlainPathSearch::moveUp(int at)
{
    const int item = m_Heap[static_cast<size_t>(at)];
    while (at > 0)
    {
        const int parent = (at - 1) / 2;
        // Stopping on equality leaves a newcomer below an equal total. Changing how ties fall
        // changes the order polygons are taken in, and possibly the path.
        if (m_Total[static_cast<size_t>(m_Heap[static_cast<size_t>(parent)])] <= m_Total[static_cast<size_t>(item)])
            break;
        m_Heap[static_cast<size_t>(at)] = m_Heap[static_cast<size_t>(parent)];
        m_HeapAt[static_cast<size_t>(m_Heap[static_cast<size_t>(at)])] = at;
        at = parent;
    }
    m_Heap[static_cast<size_t>(at)] = item;
    m_HeapAt[static_cast<size_t>(item)] = at;
}

void PlainPathSearch::moveDown(int at)
{
    const int size = static_cast<int>(m_Heap.size());
    const int item = m_Heap[static_cast<size_t>(at)];
    for (;;)
    {
        int child = at * 2 + 1;
        if (child >= size)
            break;
        if (child + 1 < size && m_Total[static_cast<size_t>(m_Heap[static_cast<size_t>(child + 1)])] <
                                    m_Total[static_cast<size_t>(m_Heap[static_cast<size_t>(child)])])
            ++child;
        if (m_Total[static_cast<size_t>(m_Heap[static_cast<size_t>(child)])] >= m_Total[static_cast<size_t>(item)])
            break;
        m_Heap[static_cast<size_t>(at)] = m_Heap[static_cast<size_t>(child)];
        m_HeapAt[static_cast<size_t>(m_Heap[static_cast<size_t>(at)])] = at;
        at = child;
    }
    m_Heap[static_cast<size_t>(at)] = item;
    m_HeapAt[static_cast<size_t>(item)] = at;
}

void PlainPathSearch::push(int i)
{
    m_Heap.push_back(i);
    moveUp(static_cast<int>(m_Heap.size()) - 1);
}

int PlainPathSearch::pop()
{
    const int top = m_Heap[0];
    m_Heap[0] = m_Heap.back();
    m_Heap.pop_back();
    if (!m_Heap.empty())
        moveDown(0);
    return top;
}

int PlainPathSearch::search(PolyRef startRef, PolyRef endRef, const float* startPos, const float* endPos, PolyRef* path,
                            int maxPath)
{
    // State 0 is unreached, 1 is in the heap, 2 is taken. Clearing the states is enough, as the
    // other arrays are read only for polygons already reached in this search.
    std::fill(m_State.begin(), m_State.end(), 0);
    m_Heap.clear();
    const int start = indexOf(startRef), end = indexOf(endRef);
    float c[3];
    closestPoint(m_Polys[static_cast<size_t>(start)], endPos, c);
    m_Cost[static_cast<size_t>(start)] = 0.0f;
    m_Total[static_cast<size_t>(start)] = navDist(endPos, c) * 0.999f;
    navCopy(&m_Pos[static_cast<size_t>(start) * 3], startPos);
    m_Parent[static_cast<size_t>(start)] = -1;
    m_State[static_cast<size_t>(start)] = 1;
    push(start);
    int best = start;
    float bestH = m_Total[static_cast<size_t>(start)];
    while (!m_Heap.empty())
    {
        const int b = pop();
        m_State[static_cast<size_t>(b)] = 2;
        if (b == end)
        {
            best = b;
            break;
        }
        const Polygon& poly = m_Polys[static_cast<size_t>(b)];
        const float* bpos = &m_Pos[static_cast<size_t>(b) * 3];
        const int parent = m_Parent[static_cast<size_t>(b)];
        for (int e = poly.firstEdge; e < poly.firstEdge + poly.edgeCount; ++e)
        {
            const Edge& edge = m_Edges[static_cast<size_t>(e)];
            const int n = edge.to;
            if (n == parent)
                continue;
            float* npos = &m_Pos[static_cast<size_t>(n) * 3];
            // The entry point is fixed when a polygon is first reached; a cheaper parent found
            // later is costed to that same point.
            if (m_State[static_cast<size_t>(n)] == 0)
            {
                const float d[3] = {edge.right[0] - edge.left[0], edge.right[1] - edge.left[1],
                                    edge.right[2] - edge.left[2]};
                const float lenSq = navDot(d, d);
                if (lenSq > 0.0001f)
                {
                    const float rel[3] = {bpos[0] - edge.left[0], bpos[1] - edge.left[1], bpos[2] - edge.left[2]};
                    float t = navDot(rel, d) / lenSq;
                    // On a portal 2 long, a parent projecting to 3 gives t = 1.5, held to 0.95, so
                    // the point lies 1.9 from the left end.
                    t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
                    navLerp(npos, edge.left, edge.right, t);
                }
                else
                    navCopy(npos, edge.left);
            }
            float cost = m_Cost[static_cast<size_t>(b)] + navDist(bpos, npos) * poly.cost;
            // The goal's cost includes the last leg to the end position, so its heuristic is 0.
            if (n == end)
                cost += navDist(npos, endPos) * m_Polys[static_cast<size_t>(n)].cost;
            // As in the query: a polygon reached before at no higher cost cannot change anything.
            if (m_State[static_cast<size_t>(n)] != 0 && cost >= m_Cost[static_cast<size_t>(n)])
                continue;
            float h = 0.0f;
            if (n != end)
            {
                closestPoint(m_Polys[static_cast<size_t>(n)], endPos, c);
                h = navDist(endPos, c) * 0.999f;
            }
            // Remembers the polygon nearest the goal, where the path ends if the heap runs empty
            // first.
            if (h < bestH)
            {
                bestH = h;
                best = n;
            }
            const float total = cost + h;
            const uint8_t state = m_State[static_cast<size_t>(n)];
            if (state != 0 && total >= m_Total[static_cast<size_t>(n)])
                continue;
            m_Parent[static_cast<size_t>(n)] = b;
            m_Cost[static_cast<size_t>(n)] = cost;
            m_Total[static_cast<size_t>(n)] = total;
            m_State[static_cast<size_t>(n)] = 1;
            // An open polygon's total has only fallen, so it can only move up. A taken one has
            // left the heap and its heap place is stale, so it is pushed again.
            if (state == 1)
                moveUp(m_HeapAt[static_cast<size_t>(n)]);
            else
                push(n);
        }
    }
    int count = 0;
    for (int i = best; i >= 0; i = m_Parent[static_cast<size_t>(i)])
        ++count;
    count = count < maxPath ? count : maxPath;
    // Parents lead from the last polygon back to the start, so the path is filled from its end.
    int at = count;
    for (int i = best; i >= 0 && at > 0; i = m_Parent[static_cast<size_t>(i)])
        path[--at] = m_Polys[static_cast<size_t>(i)].ref;
    return count;
}
