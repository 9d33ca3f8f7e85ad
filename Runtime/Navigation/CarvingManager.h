#pragma once
// Carving: obstacles with "m_Carve" set are cut out of the scene's navigation mesh, so that agents plan
// round them. Each frame's navigation step asks the manager to update: tiles touched by an obstacle
// that moved (or left) are restored from the asset's baked tile set and the obstacles overlapping
// them now are cut out again, all in the same frame. A stored off-mesh connection of a restored tile
// keeps the owner, cost and switch its link component gave it. Owned by the navigation manager; main thread.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

class NavMeshObstacle;
class NavMesh;

class CarvingManager
{
  public:
    // The entry's index is written to handle; the obstacle carves at the next update.
    void AddObstacle(NavMeshObstacle& obstacle, int& handle);
    // The area carved last is restored at the next update; handle becomes -1.
    void RemoveObstacle(int& handle);
    // True when a tile was restored or rebuilt.
    bool Update();

    int obstacleCount() const { return static_cast<int>(m_Entries.size()); }

  private:
    struct Entry
    {
        Matrix4x4f shape; // columns 0-2 the box axes, column 3 its centre
        Vector3f extents; // half extents along the box axes
        MinMaxAABB bounds;
        bool carved; // bounds hold what was applied last
        NavMeshObstacle* obstacle;
    };
    enum Classification
    {
        kUntouched,
        kRestore,
        kCarve
    };
    Classification Classify(const MinMaxAABB& tileBox, const std::vector<int>& changed,
                            std::vector<const Entry*>& collected) const;
    void RebuildTile(NavMesh& asset, int slot, const std::vector<const Entry*>& obstacles);

    // What the link components set on a tile's stored connections, by connection index.
    struct StoredConnectionState
    {
        uint32_t userId;
        float cost;
        bool active;
    };

    std::vector<Entry> m_Entries;
    std::vector<MinMaxAABB> m_DirtyBounds;
    std::vector<StoredConnectionState> m_Connections; // scratch of one tile's rebuild
};
