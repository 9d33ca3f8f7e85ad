#pragma once
// dtNearbyWalls: the wall segments nearest to one crowd member, sorted by squared horizontal distance
// from where they were collected, at most 8. The member phases collect them again once the member has
// moved a quarter of the range away from the centre. Plain data; no allocation.
#include "Runtime/Navigation/TileMesh/NavStatus.h"

class dtNavMeshQuery;
struct dtQueryFilter;

const int kMaxNearbyWalls = 8;

struct dtWallSegment
{
    float start[3];
    float end[3];
    float distance; // squared, horizontal
};

class dtNearbyWalls
{
  public:
    dtNearbyWalls() { ResetWalls(); }
    void ResetWalls();
    void CollectWalls(PolyRef polygon, const float* position, float range, dtNavMeshQuery* query,
                      const dtQueryFilter* filter);
    // segment: start then end, 6 floats. Keeps the nearest 8; equal distances go before, except after the last.
    void InsertWall(float distance, const float* segment);

    const float* centre() const { return m_Centre; }
    int count() const { return m_Count; }
    const dtWallSegment& wall(int i) const { return m_Walls[i]; }

  private:
    float m_Centre[3];
    dtWallSegment m_Walls[kMaxNearbyWalls];
    int m_Count;
};
