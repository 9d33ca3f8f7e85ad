/*
 * Files items by the cells their boxes cover and finds them again by box. AddItem takes one pool
 * entry per covered cell and links it into the chain of that cell's bucket; QueryItems walks the
 * chains of the cells it needs. ClearGrid empties the grid and sets the cell size, so it comes
 * before the items of a new round.
 */
#include "Runtime/Navigation/Crowd/NeighbourGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
// Ends a chain. No pool index can equal it, since the pool holds at most 65535 items, the last at
// 65534.
const uint16_t kGridNone = 0xFFFF;
const int kGridMaxItems = 65535;

void* GridAlloc(size_t bytes)
{
    return MallocWithLabel(bytes, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}
} // namespace

dtNeighbourGrid* dtNeighbourGrid::CreateGrid(int poolSize)
{
    void* memory = GridAlloc(sizeof(dtNeighbourGrid));
    if (!memory)
        return nullptr;
    dtNeighbourGrid* grid = new (memory) dtNeighbourGrid();
    const int size = std::max(1, std::min(poolSize, kGridMaxItems));
    // A power of two, so that bucketOf can use a mask: a pool of 100 gets 128 buckets.
    int buckets = 1;
    while (buckets < size)
        buckets <<= 1;
    grid->m_PoolSize = size;
    grid->m_BucketCount = buckets;
    grid->m_Pool = static_cast<Item*>(GridAlloc(sizeof(Item) * size));
    grid->m_Buckets = static_cast<uint16_t*>(GridAlloc(sizeof(uint16_t) * buckets));
    if (!grid->m_Pool || !grid->m_Buckets)
    {
        DestroyGrid(grid);
        return nullptr;
    }
    // The bucket memory holds no valid chains until this marks each one empty.
    grid->ClearGrid(1.0f, 1.0f);
    return grid;
}

void dtNeighbourGrid::DestroyGrid(dtNeighbourGrid* grid)
{
    if (!grid)
        return;
    grid->~dtNeighbourGrid();
    NORVO_FREE(kMemNavigation, grid);
}

dtNeighbourGrid::~dtNeighbourGrid()
{
    NORVO_FREE(kMemNavigation, m_Pool);
    NORVO_FREE(kMemNavigation, m_Buckets);
}

void dtNeighbourGrid::resetBounds()
{
    // Inverted on purpose: until an item is added, a query gets x1 < x0 and returns 0.
    m_Bounds[0] = m_Bounds[1] = 65535;
    m_Bounds[2] = m_Bounds[3] = -65535;
}

void dtNeighbourGrid::ClearGrid(float cellWidth, float cellDepth)
{
    // Bytes of 0xFF make each uint16_t head equal kGridNone.
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * m_BucketCount);
    m_ItemCount = 0;
    resetBounds();
    m_InvCellWidth = 1.0f / cellWidth;
    m_InvCellDepth = 1.0f / cellDepth;
}

int dtNeighbourGrid::bucketOf(int x, int z) const
{
    // Unsigned arithmetic lets negative cells wrap without overflow. Different cells may share a
    // bucket, which is why items carry their own x and z.
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u);
    return static_cast<int>(h & static_cast<uint32_t>(m_BucketCount - 1));
}

void dtNeighbourGrid::AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    // A plain cast would round -0.5 to cell 0, while floor puts it in cell -1. With cells 2 wide,
    // a box from 1 to 5 covers cells 0 to 2, three entries per row.
    const int x0 = static_cast<int>(std::floor(minX * m_InvCellWidth));
    const int z0 = static_cast<int>(std::floor(minZ * m_InvCellDepth));
    const int x1 = static_cast<int>(std::floor(maxX * m_InvCellWidth));
    const int z1 = static_cast<int>(std::floor(maxZ * m_InvCellDepth));
    m_Bounds[0] = std::min(m_Bounds[0], x0);
    m_Bounds[1] = std::min(m_Bounds[1], z0);
    m_Bounds[2] = std::max(m_Bounds[2], x1);
    m_Bounds[3] = std::max(m_Bounds[3], z1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            if (m_ItemCount >= m_PoolSize)
                return;
            const int bucket = bucketOf(x, z);
            Item& item = m_Pool[m_ItemCount];
            item.id = id;
            item.next = m_Buckets[bucket];
            item.x = static_cast<int16_t>(x);
            item.z = static_cast<int16_t>(z);
            m_Buckets[bucket] = static_cast<uint16_t>(m_ItemCount);
            ++m_ItemCount;
        }
}

int dtNeighbourGrid::QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds,
                                int scanFlags) const
{
    // Clamping to the filled area spares a large box the visits to cells outside it.
    const int x0 = std::max(static_cast<int>(std::floor(minX * m_InvCellWidth)), m_Bounds[0]);
    const int z0 = std::max(static_cast<int>(std::floor(minZ * m_InvCellDepth)), m_Bounds[1]);
    const int x1 = std::min(static_cast<int>(std::floor(maxX * m_InvCellWidth)), m_Bounds[2]);
    const int z1 = std::min(static_cast<int>(std::floor(maxZ * m_InvCellDepth)), m_Bounds[3]);
    if (x1 < x0 || z1 < z0 || maxIds <= 0)
        return 0;
    int n = 0;
    if (x0 == x1 && z0 == z1)
    {
        // One AddItem call files an id once per cell, so a single cell needs no duplicate check,
        // and scanFlags has no effect here.
        for (uint16_t i = m_Buckets[bucketOf(x0, z0)]; i != kGridNone && n < maxIds; i = m_Pool[i].next)
            if (m_Pool[i].x == x0 && m_Pool[i].z == z0)
                ids[n++] = m_Pool[i].id;
        return n;
    }
    const bool xDown = (scanFlags & 1) != 0, zDown = (scanFlags & 2) != 0;
    for (int zi = 0; zi <= z1 - z0; ++zi)
    {
        const int z = zDown ? z1 - zi : z0 + zi;
        for (int xi = 0; xi <= x1 - x0; ++xi)
        {
            const int x = xDown ? x1 - xi : x0 + xi;
            for (uint16_t i = m_Buckets[bucketOf(x, z)]; i != kGridNone; i = m_Pool[i].next)
            {
                const Item& item = m_Pool[i];
                if (item.x != x || item.z != z)
                    continue;
                // An item that spans several cells turns up in each of them but is reported once.
                if (std::find(ids, ids + n, item.id) != ids + n)
                    continue;
                ids[n++] = item.id;
                if (n >= maxIds)
                    return n;
            }
        }
    }
    return n;
}
