#pragma once
// dtPolyCorridor: the path of one crowd member, from the polygon it stands on (position) to the one
// holding its target. The crowd keeps it current with short surface moves and merges instead of new
// searches, shortens it by visibility and topology, and asks it for the next corners. The change stamp
// is the mesh's when the path was made; 0 or another stamp means the mesh changed under it (stale).
//
// Owns its path buffer (InitCorridor/FreeCorridor); the mesh is not owned and must outlive it. Queries
// passed in are used for the call only.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"

class dtNavMesh;
class dtNavMeshQuery;
struct dtQueryFilter;

const uint8_t kCorridorValid = 1;
const uint8_t kCorridorPartial = 2;

class dtPolyCorridor
{
  public:
    dtPolyCorridor() = default;
    ~dtPolyCorridor() { FreeCorridor(); }
    dtPolyCorridor(const dtPolyCorridor&) = delete;
    dtPolyCorridor& operator=(const dtPolyCorridor&) = delete;

    bool InitCorridor(const dtNavMesh* mesh, int maxPath);
    void FreeCorridor();
    void ResetCorridor(PolyRef polygon, const float* point);
    void SetCorridor(const float* target, const dtNavMeshQuery* query, const PolyRef* polygons, int n, bool partial);
    void CollapseToTarget();
    void SetValid(bool valid) { setFlag(kCorridorValid, valid); }
    void SetPartial(bool partial) { setFlag(kCorridorPartial, partial); }
    void MarkStale(bool stale);
    bool IsCorridorStale() const;
    void SetChangeStamp(uint32_t stamp) { m_ChangeStamp = stamp; }

    // At most max corners of the straight path; cut after the first off-mesh connection start.
    NavStatus FindCorners(float* cornerPoints, uint8_t* cornerFlags, PolyRef* cornerPolys, int* count, int max,
                          const dtNavMeshQuery* query) const;
    void OptimizeVisibility(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    // At most 8 search iterations on the given query (which must not be mid-search for anyone else).
    bool OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool MoveOverConnection(PolyRef link, float* linkStart, float* linkEnd, const dtNavMeshQuery* query);
    void MovePosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void MoveTargetPosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);

    const float* position() const { return m_Pos; }
    const float* target() const { return m_Target; }
    const PolyRef* path() const { return m_Path; }
    int pathCount() const { return m_PathCount; }
    int maxPath() const { return m_MaxPath; }
    PolyRef firstPoly() const { return m_PathCount ? m_Path[0] : 0; }
    PolyRef lastPoly() const { return m_PathCount ? m_Path[m_PathCount - 1] : 0; }
    bool isValid() const { return (m_Flags & kCorridorValid) != 0; }
    bool isPartial() const { return (m_Flags & kCorridorPartial) != 0; }
    uint8_t flags() const { return m_Flags; }
    uint32_t changeStamp() const { return m_ChangeStamp; }
    const dtNavMesh* mesh() const { return m_Mesh; }
    void setPosition(const float* p);

  private:
    // The index of the first corridor polygon past the start that holds point when reached lies off the
    // corridor; -1 otherwise.
    int corridorPolygonHolding(PolyRef reached, const float* point, const dtNavMeshQuery* query) const;
    void setFlag(uint8_t bit, bool on) { m_Flags = on ? (m_Flags | bit) : (m_Flags & ~bit); }
    uint32_t meshStamp() const;

    // The flags lead: the agents' frame step reads them for every member each frame, together with the
    // fields that precede the corridor in the member record.
    uint8_t m_Flags = 0;
    uint32_t m_ChangeStamp = 0;
    float m_Pos[3] = {};
    float m_Target[3] = {};
    const dtNavMesh* m_Mesh = nullptr;
    PolyRef* m_Path = nullptr;
    int m_PathCount = 0;
    int m_MaxPath = 0;
};
