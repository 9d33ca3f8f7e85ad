#pragma once
// dtNavMeshQuery: questions about one dtNavMesh (not owned). The sliced A* path search runs a bounded
// number of iterations per call so that a frame keeps its budget; the straight path pulls a polygon
// path taut through its portals. The local queries (nearest polygon, heights, ray casts, walls, the
// closest edge) use the small node pool, except findClosestEdge, which uses the search's pool and so
// must not run between the begin and the finish of a sliced search on the same query.
//
//   dtNavMeshQuery* query = createNavMeshQuery(mesh, 2048);
//   query->beginPathSearch(start, end, startPos, endPos, &filter);
//   while (NavInProgress(query->continuePathSearch(64, nullptr))) { ...next frame... }
//   query->finishPathSearch(path, &count, maxPath);
//
// Memory: the pools and the open list are allocated by init; nothing is allocated during a query.
// One thread at a time per query; the mesh is read-only while queries run.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Navigation/TileMesh/SearchNodePool.h"

class dtNavMesh;
class dtHeightQuery;
struct dtMeshTile;
struct dtQueryFilter;
struct NavPoly;
struct NavLink;
struct PolySearchRecord;

// Straight-path point flags.
const uint8_t kStraightPathStart = 1;
const uint8_t kStraightPathEnd = 2;
const uint8_t kStraightPathOffMeshConnection = 4;

class dtNavMeshQuery
{
  public:
    dtNavMeshQuery() = default;
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    // maxNodes 0 leaves only the local queries on the small pool usable.
    NavStatus init(const dtNavMesh* nav, int maxNodes);
    const dtNavMesh* navMesh() const { return m_Nav; }
    // Not owned; null uses the tiles' detail meshes.
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }

    // Path search (NavMeshPathSearch.cpp).
    NavStatus beginPathSearch(PolyRef startRef, PolyRef endRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter);
    NavStatus continuePathSearch(int maxIter, int* doneIters);
    NavStatus finishPathSearch(PolyRef* path, int* pathCount, int maxPath);
    NavStatus finishPathSearchPartial(const PolyRef* existing, int existingSize, PolyRef* path, int* pathCount,
                                      int maxPath);
    // flags and refs are optional.
    NavStatus buildStraightPath(const float* startPos, const float* endPos, const PolyRef* path, int pathSize,
                                float* straightPath, uint8_t* straightPathFlags, PolyRef* straightPathRefs,
                                int* straightPathCount, int maxStraightPath) const;
    // Polygon types: 0 ground, 1 off-mesh connection (a run-time connection counts as 1).
    NavStatus portalPoints(PolyRef from, PolyRef to, float* left, float* right, uint8_t* fromType,
                           uint8_t* toType) const;
    bool passesFilter(PolyRef ref, const dtQueryFilter* filter) const;
    float traversalCost(PolyRef ref, const dtQueryFilter* filter) const;

    // Local queries (NavMeshLocalQueries.cpp, NavMeshRayCasts.cpp, NavMeshNeighbourhood.cpp).
    NavStatus findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                              PolyRef* nearestRef, float* nearestPt) const;
    NavStatus closestPointOnPolygon(PolyRef ref, const float* pos, float* closest) const;
    NavStatus closestPointOnPolygonBoundary(PolyRef ref, const float* pos, float* closest) const;
    NavStatus polygonHeight(PolyRef ref, const float* pos, float* height) const;
    NavStatus walkAlongSurface(PolyRef startRef, const float* startPos, const float* endPos,
                               const dtQueryFilter* filter, float* resultPos, PolyRef* visited, int* visitedCount,
                               int maxVisited);
    NavStatus castRay(PolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                      float* t, float* hitPos, float* hitNormal, PolyRef* path, int* pathCount, int maxPath) const;
    NavStatus castRayWithCost(PolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                              float* t, float* hitNormal, uint32_t* hitMask, float* pathCost, float* hitHeight) const;
    NavStatus collectLocalNeighbourhood(PolyRef startRef, const float* centerPos, float radius,
                                        const dtQueryFilter* filter, PolyRef* resultRefs, PolyRef* resultParents,
                                        int* resultCount, int maxResult);
    NavStatus collectWallSegments(PolyRef ref, const dtQueryFilter* filter, float* segmentVerts, PolyRef* segmentRefs,
                                  int* segmentCount, int maxSegments) const;
    NavStatus findClosestEdge(PolyRef startRef, const float* centerPos, const dtQueryFilter* filter, uint32_t* hitMask,
                              float* hitNormal, float* hitPos);
    bool polygonEdge(PolyRef ref, int edge, float* va, float* vb) const;
    uint32_t polygonFlags(PolyRef ref) const;

    // The last search's nodes, kept until the next begin (for tests and debug views).
    const SearchNodePool& searchNodes() const { return m_NodePool; }

  private:
    struct SearchState
    {
        NavStatus status;
        SearchNode* bestNode;
        float bestHeuristic;
        PolyRef startRef;
        PolyRef endRef;
        float startPos[3];
        float endPos[3];
        const dtQueryFilter* filter;
    };

    // The node being expanded, resolved once for all its links (tile and poly null for a run-time connection).
    // The mesh's reference layout, read once a slice: a store into a node might be a store into the mesh's own
    // fields for all the compiler knows, and every link followed would load them again.
    struct RefLayout
    {
        const dtMeshTile* tiles;
        uint32_t polyBits, tileMask, polyMask;
    };
    struct Expansion
    {
        SearchNode* node;
        PolyRef parentRef;
        const dtMeshTile* tile;
        const NavPoly* poly;
        float cost; // its traversal cost
        RefLayout layout;
        // The search's goal and filter mask, read once a slice for the same reason as the layout.
        PolyRef endRef;
        uint32_t includeMask;
    };
    void clearSearch();
    [[gnu::always_inline]] inline void expandLink(const Expansion& from, PolyRef n, const NavLink* storedLink);
    // The portal of a link between two stored polygons; to is the link's target.
    NavStatus linkPortal(const dtMeshTile* fromTile, const NavPoly* fromPoly, const NavLink& link,
                         const dtMeshTile* toTile, const NavPoly* toPoly, PolyRef from, float* left,
                         float* right) const;
    float storedPolygonCost(PolyRef ref, const NavPoly* poly, const dtQueryFilter* filter) const;
    // The search's heuristic for a stored polygon: its closest point's distance to the goal, scaled.
    float storedPolygonHeuristic(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref) const;
    // Writes the path ending at last (or the one polygon when start = end) and clears the search.
    NavStatus finishFrom(SearchNode* last, PolyRef* path, int* pathCount, int maxPath);
    void closestPointOnGroundPolygon(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref, const float* pos,
                                     float* closest) const;
    // The distance from pos to the point closestPointOnGroundPolygon gives, sparing the detail heights where
    // the polygon is flat and pos lies outside its outline.
    float groundPolygonDistance(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref, const float* pos) const;
    // groundPolygonDistance over the polygon's laid-out record.
    float recordPolygonDistance(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref, const PolySearchRecord& r,
                                const float* pos) const;
    NavStatus tilePolygonHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* height) const;
    friend class NearestQuery;

    const dtNavMesh* m_Nav = nullptr;
    const dtHeightQuery* m_HeightQuery = nullptr;
    SearchState m_Search = {};
    SearchNodePool m_SmallNodePool;
    SearchNodePool m_NodePool;
    SearchNodeQueue m_OpenList;
};

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* nav, int maxNodes);
void destroyNavMeshQuery(dtNavMeshQuery* query);
