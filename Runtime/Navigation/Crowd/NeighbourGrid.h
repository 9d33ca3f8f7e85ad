#pragma once
// dtNeighbourGrid: the spatial hash in which the crowd files each active member and obstacle once per
// update by the box it may sweep, so that neighbour searches look at nearby items only. Ids are 16-bit;
// the crowd gives them their meaning. Created with a fixed item pool (CreateGrid/DestroyGrid); nothing
// is allocated afterwards. A full pool drops the rest of an item's cells silently.
#include <cstdint>

class dtNeighbourGrid
{
  public:
    static dtNeighbourGrid* CreateGrid(int poolSize);
    static void DestroyGrid(dtNeighbourGrid* grid);

    void ClearGrid(float cellWidth, float cellDepth);
    void AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Scan flags: bit 0 runs x downward, bit 1 runs z downward (so the far end is left out when full).
    int QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds, int scanFlags) const;

    int itemCount() const { return m_ItemCount; }
    int poolSize() const { return m_PoolSize; }

  private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t z;
    };
    dtNeighbourGrid() = default;
    ~dtNeighbourGrid();
    int bucketOf(int x, int z) const;
    void resetBounds();

    float m_InvCellWidth = 1.0f;
    float m_InvCellDepth = 1.0f;
    Item* m_Pool = nullptr;
    int m_ItemCount = 0;
    int m_PoolSize = 0;
    uint16_t* m_Buckets = nullptr;
    int m_BucketCount = 0;
    int m_Bounds[4] = {};
};
