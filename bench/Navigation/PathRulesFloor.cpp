// The path search's floor (see PathRulesFloor.h).
#include "PathRulesFloor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Copies a mesh's polygons and links once into flat arrays, runs an A* search over them and pulls
// the resulting polygon path into corners. SearchPathByRules turns references into array indices,
// searches, and writes references again; StraightPathByRules takes those and walks the same
// portals. The copy still points into the mesh's tiles for detail heights and for the check that a
// tile is unchanged, so the mesh must outlive it. Nodes, heap and stamp belong to the floor, so it
// can run one search at a time, while the straight path only reads it.
const uint32_t kNone = 0xffffffffu;
// Keeps the estimate just under the straight distance, so rounding does not lift it above the true
// cost: a goal 10 m away weighs 9.99.
const float kHeuristicScale = 0.999f;
// Share of a portal's length kept free at both ends: on a 2 m portal a node lies between 0.1 and
// 1.9 m.
const float kPortalEndMargin = 0.05f;

// One way out of a polygon: the stretch of its edge shared with target. Left and right follow the
// edge's vertex order, which the straight path relies on for its sides.
struct Portal
{
    uint32_t target; // polygon index
    float left[3], right[3];
};

// What a search reads of a flat polygon fills the first 64 bytes: links, flags and outline.
struct alignas(64) Polygon
{
    // The fields up to flat take 16 bytes with padding, and x and z 24 bytes each, 64 together. A
    // field added before z would push part of the outline into the next cache line.
    uint32_t firstPortal, endPortal;
    uint16_t flags; // 0 for an off-mesh connection, which the floor never enters
    uint8_t area, vertCount;
    bool flat; // outline and detail all at one height
    float x[DT_VERTS_PER_POLYGON], z[DT_VERTS_PER_POLYGON];
    // Edge j, from vertex j to the next: its run in x and z and its squared length, as the closest point sums
    // them, ready before the division that waits on them.
    float dx[DT_VERTS_PER_POLYGON], dz[DT_VERTS_PER_POLYGON], lengthSq[DT_VERTS_PER_POLYGON];
    // Read only when the goal lies outside the outline, hence behind the fields above.
    float y[DT_VERTS_PER_POLYGON];
    const dtMeshTile* tile;
    const dtPoly* poly;
};

// A polygon has at most one node per search. The position is set when the polygon is first reached
// and stays there, even if a cheaper parent is found later.
struct Node
{
    float pos[3];
    float cost, total, heuristic;
    uint32_t polygon;
    // The 16 bits are why the pool is capped at 65535 nodes: the last index, 65534, is stored as
    // 65535.
    uint16_t parent; // pool index + 1, 0 for none
    uint8_t state;   // 0 new, 1 open, 2 closed
};

// Says which node a polygon has. It counts only while its stamp equals the floor's, so a new
// search drops all slots by raising one number.
struct Slot
{
    uint32_t stamp, node;
};

// A copy of the node's total, so sifting reads the heap alone. When a node's total changes,
// reposition must refresh its entry.
struct Entry
{
    float total;
    uint32_t node;
};

float Distance(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Lerp(float* out, const float* a, const float* b, float t)
{
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] + (b[k] - a[k]) * t;
}

// The height of triangle abc over p's x and z, when p lies over it (a little slack on every side).
bool TriangleHeight(const float* p, const float* a, const float* b, const float* c, float& h)
{
    // Solves for p as a + s * ab + r * ac. With a (0,1,0), b (4,3,0), c (0,1,4) and p at x 1, z 2,
    // s is 0.25 and r 0.5, so the height is 1 + 0.25 * 2 = 1.5.
    const float u0x = b[0] - a[0], u0z = b[2] - a[2], u1x = c[0] - a[0], u1z = c[2] - a[2];
    const float wx = p[0] - a[0], wz = p[2] - a[2];
    const float d00 = u0x * u0x + u0z * u0z, d01 = u0x * u1x + u0z * u1z, d11 = u1x * u1x + u1z * u1z;
    const float d0p = u0x * wx + u0z * wz, d1p = u1x * wx + u1z * wz;
    // A triangle without area in x and z divides by zero here; the infinite or NaN results fail
    // the test below, so it covers no point.
    const float inv = 1.0f / (d00 * d11 - d01 * d01);
    const float s = (d11 * d0p - d01 * d1p) * inv, r = (d00 * d1p - d01 * d0p) * inv;
    if (s >= -0.0001f && r >= -0.0001f && s + r <= 1.0001f)
    {
        h = a[1] + s * (b[1] - a[1]) + r * (c[1] - a[1]);
        return true;
    }
    return false;
}
} // namespace

// Polygons, refs and slots share one index: tile slot * stride + polygon in tile. With a stride of
// 50, polygon 7 of tile 3 is 157. Tiles with fewer polygons leave gaps, whose reference is 0.
struct PathRulesFloor
{
    const dtNavMesh* nav = nullptr;
    uint32_t stride = 0; // polygon indices of one tile
    std::vector<Polygon> polygons;
    std::vector<dtPolyRef> refs;
    std::vector<Portal> portals;
    std::vector<Slot> slots;
    // Sized once and never grown during a search, so node pointers and references stay valid while
    // others are acquired.
    std::vector<Node> nodes;
    // A binary heap with the lowest total at index 0; only the first heapSize entries count.
    std::vector<Entry> heap;
    // Slots begin with stamp 0 and a search runs with 1 or more, so a fresh slot never looks used.
    uint32_t stamp = 0, nodeCount = 0, heapSize = 0, maxNodes = 0;
    float goal[3] = {0, 0, 0};

    uint32_t indexOf(dtPolyRef ref) const
    {
        unsigned int salt = 0, it = 0, ip = 0;
        // decodePolyId splits the bits without checking them. A polygon number past the stride
        // lands in another tile's range (stride 50, tile 3, polygon 60 gives 210, tile 4's polygon
        // 10), so the stored reference has to match as well. That also turns down stale salts and
        // gaps.
        nav->decodePolyId(ref, salt, it, ip);
        const uint32_t g = it * stride + ip;
        return ref && g < refs.size() && refs[g] == ref ? g : kNone;
    }

    // The checks a search makes of a mesh that may change between its slices: the polygon's tile still the one its
    // reference names.
    bool live(uint32_t g) const
    {
        const Polygon& p = polygons[g];
        // Detour clears the header and changes the salt when it removes a tile. The tile object
        // itself stays in the mesh's array, so the pointer may still be read.
        return p.tile->header && p.tile->salt == nav->decodePolyIdSalt(refs[g]);
    }

    // The goal's distance to the polygon's closest point: the goal itself over the polygon, else the nearest point
    // of the outline (the first edge on ties); its height from the first detail triangle over it, kept where none is.
    float heuristic(uint32_t g) const
    {
        const Polygon& p = polygons[g];
        const int n = p.vertCount;
        bool inside = false;
        float bestSq = 0.0f, bestT = 0.0f;
        int best = 0;
        // The edge that starts at vertex j, in index order: the first of equal distances stays.
        for (int j = 0; j < n; ++j)
        {
            const int i = j + 1 < n ? j + 1 : 0;
            // Toggles for each edge that a ray from the goal towards +x crosses, so an odd number
            // means inside. The first condition is false for an edge of constant z, which keeps
            // the division below from a zero divisor.
            if ((goal[2] < p.z[i]) != (goal[2] < p.z[j]) &&
                goal[0] < (p.x[j] - p.x[i]) * (goal[2] - p.z[i]) / (p.z[j] - p.z[i]) + p.x[i])
                inside = !inside;
            const float dx = p.dx[j], dz = p.dz[j];
            const float lenSq = p.lengthSq[j];
            // An edge of no length keeps t at 0, its start vertex.
            float t = 0.0f;
            if (lenSq > 0.0f)
            {
                // Clamped without a branch: which side of an edge the goal lies is a coin toss.
                t = std::min(std::max(((goal[0] - p.x[j]) * dx + (goal[2] - p.z[j]) * dz) / lenSq, 0.0f), 1.0f);
            }
            // For an edge from (0,0) to (4,0) and the goal at (5,3), t is 20 / 16, clamped to 1;
            // the nearest point is (4,0) and the squared distance 1 + 9 = 10.
            const float ex = p.x[j] + dx * t - goal[0], ez = p.z[j] + dz * t - goal[2];
            const float sq = ex * ex + ez * ez;
            if (j == 0 || sq < bestSq)
            {
                bestSq = sq;
                bestT = t;
                best = j;
            }
        }
        float closest[3];
        if (inside)
        {
            // The height is the goal's own for now. The detail triangles below replace it, so even
            // a flat polygon cannot return early in this case.
            closest[0] = goal[0], closest[1] = goal[1], closest[2] = goal[2];
        }
        else
        {
            const int i = best + 1 < n ? best + 1 : 0;
            closest[0] = p.x[best] + (p.x[i] - p.x[best]) * bestT;
            closest[1] = p.y[best] + (p.y[i] - p.y[best]) * bestT;
            closest[2] = p.z[best] + (p.z[i] - p.z[best]) * bestT;
            // With everything at one height, the outline point already has the height the
            // triangles would give.
            if (p.flat)
                return Distance(goal, closest) * kHeuristicScale;
        }
        const dtMeshTile* tile = p.tile;
        const dtPolyDetail& pd = tile->detailMeshes[p.poly - tile->polys];
        for (int k = 0; k < pd.triCount; ++k)
        {
            const unsigned char* t = &tile->detailTris[(pd.triBase + k) * 4];
            const float* v[3];
            // Indices below the polygon's vertex count name its own vertices, the rest its extra
            // detail vertices: with 4 vertices, index 5 is detail vertex vertBase + 1. Triangles
            // are 4 bytes apart, the fourth byte not being a vertex.
            for (int m = 0; m < 3; ++m)
                v[m] =
                    t[m] < n ? &tile->verts[p.poly->verts[t[m]] * 3] : &tile->detailVerts[(pd.vertBase + t[m] - n) * 3];
            float h;
            if (TriangleHeight(closest, v[0], v[1], v[2], h))
            {
                closest[1] = h;
                break;
            }
        }
        return Distance(goal, closest) * kHeuristicScale;
    }

    // The polygon's node, new (state 0) when it had none this search; null when the pool is full.
    Node* acquire(uint32_t g)
    {
        Slot& slot = slots[g];
        // A matching stamp means this search has already met the polygon.
        if (slot.stamp == stamp)
            return &nodes[slot.node];
        // The slot is left untouched, so the polygon still counts as unmet.
        if (nodeCount >= maxNodes)
            return nullptr;
        slot.stamp = stamp;
        slot.node = nodeCount;
        Node& node = nodes[nodeCount++];
        // The position and heuristic still hold an earlier search's values. The caller has to fill
        // them when it sees state 0.
        node.cost = node.total = 0.0f;
        node.parent = 0;
        node.state = 0;
        node.polygon = g;
        return &node;
    }

    // Up past strictly larger parents only, as the engine's open list.
    void bubbleUp(uint32_t i, Entry e)
    {
        while (i > 0 && heap[(i - 1) / 2].total > e.total)
        {
            heap[i] = heap[(i - 1) / 2];
            i = (i - 1) / 2;
        }
        heap[i] = e;
    }
    // The node's total must be set before this. A node is in the heap at most once, so the heap
    // never holds more than maxNodes entries.
    void push(uint32_t node) { bubbleUp(heapSize++, {nodes[node].total, node}); }
    uint32_t pop()
    {
        // Moves the gap at the top down to a leaf, lifting the smaller child (the left on ties),
        // then lets the last entry rise from there. Totals 1, 3, 2, 5 become 2, 3, 5. The heap
        // must not be empty. Another way of sifting could return equal totals in a different order
        // and so change the path.
        const uint32_t top = heap[0].node;
        const Entry last = heap[--heapSize];
        uint32_t i = 0, child = 1;
        while (child < heapSize)
        {
            if (child + 1 < heapSize && heap[child].total > heap[child + 1].total)
                ++child;
            heap[i] = heap[child];
            i = child;
            child = i * 2 + 1;
        }
        bubbleUp(i, last);
        return top;
    }
    void reposition(uint32_t node)
    {
        // A linear scan, as nodes do not record their heap place. The entry can only rise, so the
        // node's total must have fallen.
        for (uint32_t i = 0; i < heapSize; ++i)
            if (heap[i].node == node)
                return bubbleUp(i, {nodes[node].total, node});
    }
};

PathRulesFloor* CreatePathRulesFloor(const dtNavMesh& nav, int maxNodes)
{
    PathRulesFloor* floor = new PathRulesFloor;
    floor->nav = &nav;
    // The largest polygon count of a tile becomes the stride and has to be known before an index
    // can be formed.
    for (int t = 0; t < nav.getMaxTiles(); ++t)
        if (const dtMeshTile* tile = nav.getTile(t))
            if (tile->header && static_cast<uint32_t>(tile->header->polyCount) > floor->stride)
                floor->stride = static_cast<uint32_t>(tile->header->polyCount);
    if (floor->stride == 0)
    {
        delete floor;
        return nullptr;
    }
    const size_t count = static_cast<size_t>(nav.getMaxTiles()) * floor->stride;
    floor->polygons.assign(count, Polygon());
    floor->refs.assign(count, 0);
    floor->slots.assign(count, Slot{0, 0});
    for (int t = 0; t < nav.getMaxTiles(); ++t)
    {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header)
            continue;
        for (int ip = 0; ip < tile->header->polyCount; ++ip)
        {
            const uint32_t g = static_cast<uint32_t>(t) * floor->stride + static_cast<uint32_t>(ip);
            const dtPoly& poly = tile->polys[ip];
            // The tile's base reference carries its salt and slot; the polygon number fills the
            // low bits, so OR is enough.
            floor->refs[g] = nav.getPolyRefBase(tile) | static_cast<dtPolyRef>(ip);
            Polygon& p = floor->polygons[g];
            p.tile = tile;
            p.poly = &poly;
            p.flags = poly.getType() == DT_POLYTYPE_GROUND ? poly.flags : 0;
            p.area = poly.getArea();
            p.vertCount = poly.vertCount;
            p.flat = true;
            for (int k = 0; k < poly.vertCount; ++k)
            {
                const float* v = &tile->verts[poly.verts[k] * 3];
                p.x[k] = v[0], p.y[k] = v[1], p.z[k] = v[2];
                // Compares exactly, without tolerance. At k 0 the height has just been stored and
                // equals itself.
                p.flat &= v[1] == p.y[0];
            }
            for (int j = 0; j < poly.vertCount; ++j)
            {
                const int i = j + 1 < poly.vertCount ? j + 1 : 0;
                p.dx[j] = p.x[i] - p.x[j];
                p.dz[j] = p.z[i] - p.z[j];
                p.lengthSq[j] = p.dx[j] * p.dx[j] + p.dz[j] * p.dz[j];
            }
            const dtPolyDetail& pd = tile->detailMeshes[ip];
            // The detail vertices count too: a bump inside a level outline makes the polygon not
            // flat.
            for (int k = 0; k < pd.vertCount; ++k)
                p.flat &= tile->detailVerts[(pd.vertBase + k) * 3 + 1] == p.y[0];
        }
    }
    // Every link's portal, in the order of the polygon's own link chain.
    for (int t = 0; t < nav.getMaxTiles(); ++t)
    {
        // A second pass, because indexOf knows a link's target only once that tile's references
        // are stored. In one pass, links to later tiles would be lost.
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header)
            continue;
        for (int ip = 0; ip < tile->header->polyCount; ++ip)
        {
            Polygon& p = floor->polygons[static_cast<uint32_t>(t) * floor->stride + static_cast<uint32_t>(ip)];
            const dtPoly& poly = tile->polys[ip];
            p.firstPortal = static_cast<uint32_t>(floor->portals.size());
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
            {
                const dtLink& link = tile->links[l];
                Portal portal = {floor->indexOf(link.ref), {0, 0, 0}, {0, 0, 0}};
                if (portal.target == kNone)
                    continue;
                const float* v0 = &tile->verts[poly.verts[link.edge] * 3];
                const float* v1 = &tile->verts[poly.verts[(link.edge + 1) % poly.vertCount] * 3];
                // Side 0xff marks a link inside the tile, which spans the whole edge, as does a
                // border link covering 0 to 255.
                if (link.side == 0xff || (link.bmin == 0 && link.bmax == 255))
                {
                    for (int k = 0; k < 3; ++k)
                        portal.left[k] = v0[k], portal.right[k] = v1[k];
                }
                else
                {
                    // The factor is 1 / 255. A border link from 51 to 204 on a 10 m edge gives 0.2
                    // and 0.8, so a portal from 2 m to 8 m.
                    const float tmin = link.bmin * 0.003921569f, tmax = link.bmax * 0.003921569f;
                    Lerp(portal.left, v0, v1, tmin > 0.0f ? tmin : 0.0f);
                    Lerp(portal.right, v0, v1, tmax < 1.0f ? tmax : 1.0f);
                }
                floor->portals.push_back(portal);
            }
            // Portals of one polygon lie side by side from firstPortal up to this. Both are
            // indices, since the vector moves as it grows.
            p.endPortal = static_cast<uint32_t>(floor->portals.size());
        }
    }
    floor->maxNodes = static_cast<uint32_t>(maxNodes < 65535 ? maxNodes : 65535);
    floor->nodes.resize(floor->maxNodes);
    floor->heap.resize(floor->maxNodes + 1);
    return floor;
}

void DestroyPathRulesFloor(PathRulesFloor* floor)
{
    delete floor;
}

int PathRulesFloorNodes(const PathRulesFloor& floor)
{
    return static_cast<int>(floor.nodeCount);
}

// Returns the number of polygons written, or 0 for an unknown reference, no room, or a tile
// changed meanwhile. When the end is not reached, the path leads to the polygon with the lowest
// estimate. Of the filter it reads the include flags and the area costs.
int SearchPathByRules(PathRulesFloor& f, dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                      const float* endPos, const dtQueryFilter& filter, dtPolyRef* path, int maxPath)
{
    const uint32_t start = f.indexOf(startRef), end = f.indexOf(endRef);
    if (start == kNone || end == kNone || maxPath < 1)
        return 0;
    // Answered without a search, so the node count of the previous search stays.
    if (start == end)
    {
        path[0] = startRef;
        return 1;
    }
    // When the counter wraps to 0, old stamps could match again, so the slots are cleared and
    // counting restarts at 1.
    if (++f.stamp == 0)
    {
        for (Slot& s : f.slots)
            s.stamp = 0;
        f.stamp = 1;
    }
    f.nodeCount = f.heapSize = 0;
    for (int k = 0; k < 3; ++k)
        f.goal[k] = endPos[k];
    const unsigned short include = filter.getIncludeFlags();
    // The result is used untested: the pool has just been emptied, and maxNodes has to be at least
    // 1.
    Node* s = f.acquire(start);
    for (int k = 0; k < 3; ++k)
        s->pos[k] = startPos[k];
    s->heuristic = s->total = f.heuristic(start);
    s->state = 1;
    // The start is the first node acquired since the reset, so its pool index is 0.
    f.push(0);
    const Polygon* polygons = f.polygons.data();
    const Portal* portals = f.portals.data();
    // The fallback if the end is never reached, beginning with the start itself.
    uint32_t best = 0;
    float bestHeuristic = s->total;
    if (!f.live(start) || !f.live(end))
        return 0;
    while (f.heapSize)
    {
        const uint32_t b = f.pop();
        Node& from = f.nodes[b];
        from.state = 2;
        // Stops when the end leaves the heap, not when it is first met, so a cheaper way in found
        // in between still counts.
        if (from.polygon == end)
        {
            best = b;
            break;
        }
        // The polygon this one was entered from, skipped below so the search does not step
        // straight back.
        const uint32_t parent = from.parent ? f.nodes[from.parent - 1u].polygon : kNone;
        if (!f.live(from.polygon) || (parent != kNone && !f.live(parent)))
            return 0;
        const Polygon& poly = polygons[from.polygon];
        const float areaCost = filter.getAreaCost(poly.area);
        for (const Portal* portal = portals + poly.firstPortal; portal < portals + poly.endPortal; ++portal)
        {
            const uint32_t n = portal->target;
            if (n == parent || !(polygons[n].flags & include))
                continue;
            Node* node = f.acquire(n);
            // With a full pool, new polygons are passed over while those already met can still
            // improve, so the search goes on to a possibly partial path.
            if (!node)
                continue;
            const bool reached = node->state != 0;
            if (!reached)
            {
                const float d[3] = {portal->right[0] - portal->left[0], portal->right[1] - portal->left[1],
                                    portal->right[2] - portal->left[2]};
                const float lenSq = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                // Below a squared length of 0.0001, a portal under 1 cm, the left end serves as
                // the position.
                if (lenSq > 0.0001f)
                {
                    // Projects the parent's position onto the portal. On a portal from x 0 to x 2
                    // with the parent at x 3, t is 1.5, clamped to 0.95, so the node lies at x
                    // 1.9.
                    float t = ((from.pos[0] - portal->left[0]) * d[0] + (from.pos[1] - portal->left[1]) * d[1] +
                               (from.pos[2] - portal->left[2]) * d[2]) /
                              lenSq;
                    t = t < kPortalEndMargin ? kPortalEndMargin
                                             : (t > 1.0f - kPortalEndMargin ? 1.0f - kPortalEndMargin : t);
                    Lerp(node->pos, portal->left, portal->right, t);
                }
                else
                    for (int k = 0; k < 3; ++k)
                        node->pos[k] = portal->left[k];
            }
            float cost = from.cost + Distance(from.pos, node->pos) * areaCost;
            // The end's cost includes the last leg from its portal to the goal, so its estimate
            // below is 0. At cost 5, with 3 m to the portal and 2 m beyond, both at area cost 1,
            // the total is 10.
            if (n == end)
                cost += Distance(node->pos, endPos) * filter.getAreaCost(polygons[n].area);
            // Reached before at no higher cost: the same heuristic was weighed then, and the total cannot fall.
            if (reached && cost >= node->cost)
                continue;
            const float h = n == end ? 0.0f : (reached ? node->heuristic : f.heuristic(n));
            const uint32_t index = static_cast<uint32_t>(node - f.nodes.data());
            // Strictly lower, so of equal estimates the polygon met first stays the fallback.
            if (h < bestHeuristic)
            {
                bestHeuristic = h;
                best = index;
            }
            const float total = cost + h;
            // The cost fell, but by so little that the rounded total may be unchanged; the earlier
            // parent then stays.
            if (reached && total >= node->total)
                continue;
            node->parent = static_cast<uint16_t>(b + 1);
            node->cost = cost;
            node->total = total;
            node->heuristic = h;
            // An open node moves up in the heap. A new one is pushed, and so is a closed one
            // reached more cheaply, which is then expanded again.
            if (node->state == 1)
                f.reposition(index);
            else
            {
                node->state = 1;
                f.push(index);
            }
        }
    }
    // The chain from the start, cut after maxPath polygons.
    int length = 0;
    for (uint32_t i = best + 1; i; i = f.nodes[i - 1].parent)
        ++length;
    const int count = length < maxPath ? length : maxPath;
    int at = length;
    // Walks from the goal's end back, so the far polygons are the ones dropped. With length 5 and
    // maxPath 3, places 4 and 3 are skipped and 2, 1 and 0 written.
    for (uint32_t i = best + 1; i; i = f.nodes[i - 1].parent)
        if (--at < count)
            path[at] = f.refs[f.nodes[i - 1].polygon];
    return count;
}

namespace
{
// Twice the signed area of abc in x and z.
float TriArea2D(const float* a, const float* b, const float* c)
{
    // The sign tells the side: from a (0,0) towards b at z 1, a c at x 1 gives +1 and one at x -1
    // gives -1.
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

bool SamePoint(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    // The limit is (1 / 16384) squared, so points closer than about 0.00006 count as one.
    return dx * dx + dy * dy + dz * dz < 3.7252903e-9f;
}

float SegmentDistanceSq2D(const float* p, const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    const float lenSq = dx * dx + dz * dz;
    // A segment of no length is treated as the point a.
    float t = lenSq > 0.0f ? ((p[0] - a[0]) * dx + (p[2] - a[2]) * dz) / lenSq : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float ex = a[0] + dx * t - p[0], ez = a[2] + dz * t - p[2];
    return ex * ex + ez * ez;
}

// Appends to the caller's buffer. Callers stop as soon as add returns true, so it is not called
// with a full buffer.
struct Corners
{
    float* points;
    int count, max;
    // True when the walk is over: the end appended or no room left. A point on the last one is not appended.
    bool add(const float* p, bool end)
    {
        if (count > 0 && SamePoint(&points[(count - 1) * 3], p))
            return false;
        for (int k = 0; k < 3; ++k)
            points[count * 3 + k] = p[k];
        ++count;
        return end || count >= max;
    }
};
} // namespace

// Pulls a string through the portals: a funnel from the apex is narrowed portal by portal, and
// where one side crosses the other, that other side's point becomes a corner and the new apex.
// Returns 0 when two polygons in a row have no portal between them. A full buffer ends the walk
// early with the corners found so far.
int StraightPathByRules(const PathRulesFloor& f, const float* startPos, const float* endPos, const dtPolyRef* path,
                        int pathSize, float* corners, int maxCorners)
{
    if (pathSize < 1 || maxCorners < 1)
        return 0;
    Corners out = {corners, 0, maxCorners};
    if (out.add(startPos, false))
        return out.count;
    if (pathSize >= 2)
    {
        float apex[3], left[3], right[3];
        // The funnel starts closed on the start point, which the SamePoint tests below recognise
        // as still to be opened.
        for (int k = 0; k < 3; ++k)
            apex[k] = left[k] = right[k] = startPos[k];
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        bool leftEnd = false, rightEnd = false;
        uint32_t from = f.indexOf(path[0]);
        for (int i = 0; i < pathSize; ++i)
        {
            // On the last turn both sides are the goal, a portal of no width that closes the
            // funnel.
            const float* l = endPos;
            const float* r = endPos;
            const bool last = i + 1 >= pathSize;
            if (!last)
            {
                const uint32_t to = f.indexOf(path[i + 1]);
                if (from == kNone || to == kNone)
                    return 0;
                const Polygon& p = f.polygons[from];
                // Holds the index of path[i + 1] for the next turn, so a polygon is normally
                // looked up once.
                from = to;
                const Portal* portal = nullptr;
                for (uint32_t k = p.firstPortal; k < p.endPortal && !portal; ++k)
                    portal = f.portals[k].target == to ? &f.portals[k] : nullptr;
                if (!portal)
                    return 0;
                l = portal->left;
                r = portal->right;
                // A start within 0.001 of the first portal would open the funnel almost flat, so
                // that portal is skipped.
                if (i == 0 && SegmentDistanceSq2D(apex, l, r) < 1.0000001e-6f)
                    continue;
            }
            // The new right point does not widen the funnel; one that would is ignored and the old
            // side stays.
            if (TriArea2D(apex, right, r) <= 0.0f)
            {
                if (SamePoint(apex, right) || TriArea2D(apex, left, r) > 0.0f)
                {
                    for (int k = 0; k < 3; ++k)
                        right[k] = r[k];
                    // Remembers that this side is the goal, so a corner made from it ends the
                    // walk.
                    rightEnd = last;
                    rightIndex = i;
                }
                else
                {
                    // The right side has crossed the left, so the path bends at the left point and
                    // the funnel closes onto it.
                    for (int k = 0; k < 3; ++k)
                        apex[k] = right[k] = left[k];
                    if (out.add(apex, leftEnd))
                        return out.count;
                    rightEnd = leftEnd;
                    apexIndex = rightIndex = leftIndex;
                    // Goes back to the portal that gave the corner, as those after it must be seen
                    // from the new apex. With leftIndex 2 the loop goes on at i 3, so from has to
                    // be path[3]; the clamp covers a corner on the last turn.
                    i = apexIndex;
                    from = f.indexOf(path[i + 1 < pathSize ? i + 1 : i]);
                    continue;
                }
            }
            // The mirror of the right side, with the signs turned round.
            if (TriArea2D(apex, left, l) >= 0.0f)
            {
                if (SamePoint(apex, left) || TriArea2D(apex, right, l) < 0.0f)
                {
                    for (int k = 0; k < 3; ++k)
                        left[k] = l[k];
                    leftEnd = last;
                    leftIndex = i;
                }
                else
                {
                    for (int k = 0; k < 3; ++k)
                        apex[k] = left[k] = right[k];
                    if (out.add(apex, rightEnd))
                        return out.count;
                    leftEnd = rightEnd;
                    apexIndex = leftIndex = rightIndex;
                    i = apexIndex;
                    from = f.indexOf(path[i + 1 < pathSize ? i + 1 : i]);
                    continue;
                }
            }
        }
    }
    // A last corner within the tolerance of the goal is taken off and replaced by the goal itself,
    // so the end is exact. With the start on the goal, one corner remains.
    if (out.count > 0 && SamePoint(&corners[(out.count - 1) * 3], endPos))
        --out.count;
    if (out.count < maxCorners)
        out.add(endPos, true);
    return out.count;
}
