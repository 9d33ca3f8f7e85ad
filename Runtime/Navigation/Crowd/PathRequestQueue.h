#pragma once
// dtPathRequestQueue: runs up to 8 path searches for the crowd a slice at a time, within one budget of
// search iterations per update shared by all of them, and keeps each finished result for the crowd to
// fetch (three updates at most). Handles are never 0; after 0xFFFFFFFF comes 1. Each search records the
// mesh's change stamp when it starts, so a path found while the mesh changed is recognised as stale.
//
// Owns its query and path buffers (InitQueue/DestroyQueue); the mesh is not owned. Main thread only.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtHeightQuery;

const int kPathQueueSlots = 8;

class dtPathRequestQueue
{
  public:
    dtPathRequestQueue() = default;
    ~dtPathRequestQueue() { DestroyQueue(); }
    dtPathRequestQueue(const dtPathRequestQueue&) = delete;
    dtPathRequestQueue& operator=(const dtPathRequestQueue&) = delete;

    bool InitQueue(int maxPath, int maxNodes, const dtNavMesh* mesh);
    void DestroyQueue();
    // 0 when all 8 slots are busy.
    uint32_t RequestPath(PolyRef startRef, PolyRef endRef, const float* startPos, const float* endPos,
                         const dtQueryFilter* filter);
    void UpdateQueue(int maxIterations);
    NavStatus GetRequestStatus(uint32_t handle) const;
    NavStatus GetPathResult(uint32_t handle, PolyRef* path, int* count, uint32_t* changeStamp, int max);
    void MarkRequestStale(uint32_t handle);

    dtNavMeshQuery* query() const { return m_Query; }
    void setHeightQuery(const dtHeightQuery* heightQuery);
    // For tests of the handle sequence.
    void setNextHandleForTesting(uint32_t handle) { m_NextHandle = handle; }

  private:
    struct Slot
    {
        uint32_t handle;
        float startPos[3];
        float endPos[3];
        PolyRef startRef;
        PolyRef endRef;
        PolyRef* path;
        int pathCount;
        NavStatus status;
        int keepAlive;
        uint32_t changeStamp;
        bool markedStale;
        dtQueryFilter filter;
    };
    Slot* slotOf(uint32_t handle);
    const Slot* slotOf(uint32_t handle) const;

    Slot m_Slots[kPathQueueSlots] = {};
    uint32_t m_NextHandle = 1;
    int m_MaxPath = 0;
    int m_QueueHead = 0;
    dtNavMeshQuery* m_Query = nullptr;
    const dtNavMesh* m_Mesh = nullptr;
};
