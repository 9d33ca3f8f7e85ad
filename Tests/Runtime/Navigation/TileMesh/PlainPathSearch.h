/*
 * Builds the expected results for navigation queries in two stages: an A* search over polygon
 * links yields a polygon path, and a funnel pass over that path's portals turns it into corners.
 * The search keeps its nodes in a vector in order of discovery, and its open list is a binary heap
 * of indices into that vector, so the vector can grow without upsetting the heap. The nodes stay
 * filled after a run so that they can be compared with the query's pool, which must still hold the
 * same search at that moment. The funnel needs only the polygon path and the query's portals.
 */
#pragma once
// The path search and the straight path written out plainly, step for step, from the polygons' links and the
// query's own portal, filter, cost and closest-point answers, for the tests that hold the engine's query to
// them bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

// The search written out plainly, step for step, from the polygons' links and the query's own portal, filter,
// cost and closest-point answers: no cached heuristics, no early outs, no prefetching. The engine's search
// must reach the same nodes with the same positions, costs and totals, bit for bit, and so the same paths.
class PlainSearch
{
  public:
    // A node that is neither open nor closed has just been made, and its cost and total mean
    // nothing yet. A closed node is opened again when a cheaper way to it turns up.
    struct Node
    {
        // The point where the path enters the polygon, set when the node is first reached and kept
        // from then on. The start node holds the start position.
        float pos[3];
        float cost, total;
        uint32_t parent; // index + 1, 0 for none
        bool open, closed;
        PolyRef id;
    };
    PlainSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter, size_t maxNodes)
        : m_Mesh(mesh), m_Query(query), m_Filter(filter), m_MaxNodes(maxNodes)
    {
    }

    // The polygon path from start to the goal, or to the node of the lowest heuristic when the goal is out of reach.
    std::vector<PolyRef> run(PolyRef start, PolyRef end, const float* startPos, const float* endPos)
    {
        nodes.clear();
        m_Heap.clear();
        float c[3];
        m_Query.closestPointOnPolygon(start, endPos, c);
        // The start always lands at index 0, which push(0) and the first value of best rely on.
        // The reference holds only until acquire next grows the vector.
        Node& s = *acquire(start);
        std::memcpy(s.pos, startPos, sizeof(s.pos));
        // The estimate runs from the goal to the nearest point of the polygon, not from the node's
        // position, so it depends on the polygon alone.
        s.total = navDist(endPos, c) * 0.999f;
        s.open = true;
        push(0);
        size_t best = 0;
        // Only a strictly lower heuristic replaces it, so the first of several equals wins and the
        // start remains when nothing gets closer.
        float bestH = s.total;
        while (!m_Heap.empty())
        {
            const size_t b = pop();
            nodes[b].open = false;
            nodes[b].closed = true;
            // The goal counts when it is popped, not when it is first reached: until then a
            // cheaper way may still lower its total.
            if (nodes[b].id == end)
            {
                best = b;
                break;
            }
            const PolyRef bRef = nodes[b].id;
            const PolyRef parentRef = nodes[b].parent ? nodes[nodes[b].parent - 1].id : 0;
            const dtMeshTile* tile = nullptr;
            const NavPoly* poly = nullptr;
            m_Mesh.resolveRef(bRef, &tile, &poly);
            for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next)
            {
                const PolyRef n = tile->links[i].ref;
                if (!n || n == parentRef || !m_Query.passesFilter(n, &m_Filter))
                    continue;
                // A full pool turns away new polygons only; known ones are still found and can
                // still improve. The call may move the vector, so the nodes are addressed by the
                // indices b and ni, never by a pointer kept from before.
                Node* node = acquire(n);
                if (!node)
                    continue;
                const size_t ni = static_cast<size_t>(node - nodes.data());
                const bool had = node->open || node->closed;
                if (!had)
                {
                    // Later visits skip this, so rival ways to a node are compared at the same
                    // point.
                    float left[3], right[3];
                    m_Query.portalPoints(bRef, n, left, right, nullptr, nullptr);
                    const float d[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
                    const float lenSq = navDot(d, d);
                    if (lenSq > 0.0001f)
                    {
                        const float rel[3] = {nodes[b].pos[0] - left[0], nodes[b].pos[1] - left[1],
                                              nodes[b].pos[2] - left[2]};
                        // The point nearest the previous position, kept off the portal's ends.
                        // With left at x = 0, right at x = 2 and the position at x = 3, t is 6 / 4
                        // = 1.5, cut to 0.95, which gives x = 1.9.
                        const float t = std::min(0.95f, std::max(0.05f, navDot(rel, d) / lenSq));
                        navLerp(node->pos, left, right, t);
                    }
                    else
                        navCopy(node->pos, left);
                }
                // The leg crosses the polygon being left, so that polygon's cost applies: 3 so far
                // and a leg of 2 at a cost of 1.5 make 6.
                float cost = nodes[b].cost + navDist(nodes[b].pos, node->pos) * m_Query.traversalCost(bRef, &m_Filter);
                float h = 0.0f;
                // The goal also pays for the last leg inside its own polygon and has no heuristic,
                // so its total is the full price of the path.
                if (n == end)
                    cost += navDist(node->pos, endPos) * m_Query.traversalCost(n, &m_Filter);
                else
                {
                    m_Query.closestPointOnPolygon(n, endPos, c);
                    h = navDist(endPos, c) * 0.999f;
                }
                if (h < bestH)
                {
                    bestH = h;
                    best = ni;
                }
                const float total = cost + h;
                // A tie keeps the earlier parent. A new node must bypass this test, since its
                // total is still 0 and would beat any real one.
                if (had && total >= node->total)
                    continue;
                // Parent, cost and total are written before the heap is touched, because push and
                // reposition sort by the total stored in the node.
                node->parent = static_cast<uint32_t>(b + 1);
                node->cost = cost;
                node->total = total;
                node->closed = false;
                if (node->open)
                    reposition(ni);
                else
                {
                    node->open = true;
                    push(ni);
                }
            }
        }
        std::vector<PolyRef> path;
        for (size_t i = best + 1; i; i = nodes[i - 1].parent)
            path.insert(path.begin(), nodes[i - 1].id);
        return path;
    }

    std::vector<Node> nodes;

  private:
    // Finds the node of a polygon or appends one, null when the limit is reached. The pointer is
    // good only until the next append.
    Node* acquire(PolyRef ref)
    {
        for (Node& n : nodes)
            if (n.id == ref)
                return &n;
        if (nodes.size() >= m_MaxNodes)
            return nullptr;
        nodes.push_back(Node{{0, 0, 0}, 0.0f, 0.0f, 0, false, false, ref});
        return &nodes.back();
    }
    float key(size_t at) const { return nodes[m_Heap[at]].total; }
    // The open list's order, equal totals included: a node moves up past strictly larger parents only.
    void bubbleUp(size_t i, size_t node)
    {
        // Slot i is treated as a hole: its old content is not read, and parents slide down into it
        // until the node fits.
        while (i > 0 && nodes[m_Heap[(i - 1) / 2]].total > nodes[node].total)
        {
            m_Heap[i] = m_Heap[(i - 1) / 2];
            i = (i - 1) / 2;
        }
        m_Heap[i] = node;
    }
    void push(size_t node)
    {
        m_Heap.push_back(node);
        bubbleUp(m_Heap.size() - 1, node);
    }
    // Needs a heap that is not empty. The hole at the top sinks all the way to a leaf, then the
    // last entry rises from there. Totals 1, 3, 2, 5, 4 give up 1: 2 moves to the top, 4 fills its
    // slot, leaving 2, 3, 4, 5.
    size_t pop()
    {
        const size_t top = m_Heap[0], last = m_Heap.back();
        m_Heap.pop_back();
        if (m_Heap.empty())
            return top;
        size_t i = 0, child = 1;
        while (child < m_Heap.size())
        {
            // Of two equal children the left one moves up. This decides which of several equal
            // nodes is expanded first, and so can change the path.
            if (child + 1 < m_Heap.size() && key(child) > key(child + 1))
                ++child;
            m_Heap[i] = m_Heap[child];
            i = child;
            child = i * 2 + 1;
        }
        bubbleUp(i, last);
        return top;
    }
    // Moving up is enough, because an open node's total is only ever lowered.
    void reposition(size_t node)
    {
        for (size_t i = 0; i < m_Heap.size(); ++i)
            if (m_Heap[i] == node)
                return bubbleUp(i, node);
    }

    const dtNavMesh& m_Mesh;
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter& m_Filter;
    size_t m_MaxNodes;
    std::vector<size_t> m_Heap;
};

// The query's pool holds every node of the plain search at the same place, cost and total, and no more.
inline void ExpectSameNodes(const dtNavMeshQuery& query, const PlainSearch& plain, int q)
{
    for (const PlainSearch::Node& n : plain.nodes)
    {
        const SearchNode* e = query.searchNodes().lookupNode(n.id);
        // A missing node leaves this function only; the calling test carries on.
        ASSERT_NE(e, nullptr) << "query " << q;
        // The positions are compared byte by byte, so even 0 and -0 differ; cost and total are
        // compared as floats without tolerance.
        EXPECT_EQ(std::memcmp(e->pos, n.pos, sizeof(n.pos)), 0) << "query " << q;
        EXPECT_EQ(e->cost, n.cost) << "query " << q;
        EXPECT_EQ(e->total, n.total) << "query " << q;
    }
    // Every plain node was found above, so equal counts rule out extra nodes in the pool.
    EXPECT_EQ(query.searchNodes().count(), static_cast<int>(plain.nodes.size())) << "query " << q;
}

// One corner of a straight path.
struct PlainCorner
{
    float pos[3];
    uint8_t flags;
    // The polygon entered at this corner: path[0] at the start, 0 at the end.
    PolyRef ref;
};

// The funnel over the portals of a polygon path, as plainly: the corners from the start to the end, or to the
// closest boundary point of the last polygon whose portal to the next one is missing. Room without end.
inline std::vector<PlainCorner> PlainStraightPath(const dtNavMeshQuery& query, const float* startPos,
                                                  const float* endPos, const std::vector<PolyRef>& path)
{
    // The limit is on the squared distance, so points less than about 0.00006 apart count as one.
    const auto same = [](const float* a, const float* b) { return navDistSq(a, b) < 3.7252903e-9f; };
    // Twice the signed area in the xz plane, height ignored. With a at the origin, b at z = 2 and
    // c at x = 1 it is 2; its sign tells on which side of the line from a to b the point c lies.
    const auto area = [](const float* a, const float* b, const float* c)
    { return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]); };
    std::vector<PlainCorner> corners;
    // True when the point ends the path.
    const auto add = [&](const float* p, uint8_t flags, PolyRef ref)
    {
        // A repeated point updates the last corner and returns false even with the end flag, so
        // the funnel carries on and the closing lines finish the path.
        if (!corners.empty() && same(corners.back().pos, p))
        {
            corners.back().flags = flags;
            corners.back().ref = ref;
            return false;
        }
        corners.push_back(PlainCorner{{p[0], p[1], p[2]}, flags, ref});
        return flags == kStraightPathEnd;
    };
    // The path must hold at least one polygon.
    corners.push_back(PlainCorner{{startPos[0], startPos[1], startPos[2]}, kStraightPathStart, path[0]});
    const int n = static_cast<int>(path.size());
    if (n >= 2)
    {
        float apex[3], left[3], right[3];
        navCopy(apex, startPos);
        navCopy(left, startPos);
        navCopy(right, startPos);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        uint8_t leftType = 0, rightType = 0;
        PolyRef leftRef = path[0], rightRef = path[0];
        for (int i = 0; i < n; ++i)
        {
            float l[3], r[3];
            uint8_t fromType = 0, toType = 0;
            if (i + 1 < n)
            {
                if (NavFailed(query.portalPoints(path[size_t(i)], path[size_t(i + 1)], l, r, &fromType, &toType)))
                {
                    float c[3];
                    query.closestPointOnPolygonBoundary(path[size_t(i)], endPos, c);
                    // Pushed directly, not through add, so this point becomes a corner even when
                    // it equals the last one, and the path closes without an end flag.
                    corners.push_back(PlainCorner{{c[0], c[1], c[2]}, 0, path[size_t(i)]});
                    return corners;
                }
                float t;
                // A start within 0.001 of the first portal would open a funnel with no usable
                // width, so that portal is passed over.
                if (i == 0 && segmentDistanceSq2D(apex, l, r, t) < 1.0000001e-6f)
                    continue;
            }
            else
            {
                // Both sides close on the goal, and next becomes 0 below, which marks a corner
                // taken from here as the end.
                navCopy(l, endPos);
                navCopy(r, endPos);
                toType = 0;
            }
            const PolyRef next = i + 1 < n ? path[size_t(i + 1)] : 0;
            // The new right point narrows the funnel or crosses its left side. In x and z, with
            // the apex at (0, 0), left (1, 1), right (2, 1) and r (0, 2), the areas are -4 and -2:
            // r has crossed, and left becomes a corner.
            if (area(apex, right, r) <= 0.0f)
            {
                if (same(apex, right) || area(apex, left, r) > 0.0f)
                {
                    navCopy(right, r);
                    rightRef = next;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    navCopy(apex, left);
                    if (add(apex,
                            leftRef == 0 ? kStraightPathEnd : (leftType == 1 ? kStraightPathOffMeshConnection : 0),
                            leftRef))
                        return corners;
                    navCopy(left, apex);
                    navCopy(right, apex);
                    // The scan goes back to the portal that gave the corner, and the loop's
                    // increment moves on to the one after it. Both sides now sit on the apex, so
                    // that next portal replaces them whatever its position.
                    apexIndex = rightIndex = leftIndex;
                    i = apexIndex;
                    continue;
                }
            }
            // The mirror of the right side, with the signs turned round. It tests against the
            // right point as just narrowed, so the order of the two blocks matters.
            if (area(apex, left, l) >= 0.0f)
            {
                if (same(apex, left) || area(apex, right, l) < 0.0f)
                {
                    navCopy(left, l);
                    leftRef = next;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    navCopy(apex, right);
                    if (add(apex,
                            rightRef == 0 ? kStraightPathEnd : (rightType == 1 ? kStraightPathOffMeshConnection : 0),
                            rightRef))
                        return corners;
                    navCopy(left, apex);
                    navCopy(right, apex);
                    apexIndex = leftIndex = rightIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    // The end replaces a corner at the same place, so a path whose start is also its end has a
    // single corner, flagged as the end.
    if (same(corners.back().pos, endPos))
        corners.pop_back();
    corners.push_back(PlainCorner{{endPos[0], endPos[1], endPos[2]}, kStraightPathEnd, 0});
    return corners;
}
