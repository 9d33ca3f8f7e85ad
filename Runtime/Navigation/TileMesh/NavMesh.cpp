/*
 * Keeps the mesh's table of tile slots: sizes it, puts tile blocks in, takes them out and finds
 * them by grid cell or reference. The tile-set readers feed insertTile with copies of the stored
 * blocks. A slot is either on the free list or in one bucket chain, both strung through the same
 * next field. insertTile points the slot into the block and links it with its neighbours in both
 * directions; eraseTile undoes that and advances the salt, so older references stop matching.
 */
#include "Runtime/Navigation/TileMesh/NavMesh.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/TileMesh/PolySearchRecords.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"
#include "Runtime/Navigation/TileMesh/TileValidation.h"

namespace
{
// Smears the top bit of v - 1 downwards and adds one: 5 becomes 4, then 7, then 8, while 8 stays
// 8. Zero wraps round and comes back as 0.
uint32_t NextPow2(uint32_t v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

uint32_t Log2(uint32_t v)
{
    uint32_t r = 0;
    while (v > 1)
    {
        v >>= 1;
        ++r;
    }
    return r;
}

// Masks of width 32 or more are all ones.
uint32_t Mask(uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

void* NavAlloc(size_t bytes)
{
    return MallocWithLabel(bytes, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

// Walks the records of a tile-set block; false when a record runs past the block.
bool RecordAt(const unsigned char* data, int size, int n, TileSetRecordHeader& record, int& offset)
{
    // Records vary in length, so record n is reached by stepping over those before it. The
    // position is 64 bits wide so that adding a large dataSize cannot overflow before the
    // comparison with size.
    int64_t at = sizeof(TileSetHeader);
    for (int i = 0;; ++i)
    {
        if (at + static_cast<int64_t>(sizeof(TileSetRecordHeader)) > size)
            return false;
        std::memcpy(&record, data + at, sizeof(record));
        if (record.dataSize < 0 || at + 8 + record.dataSize > size)
            return false;
        if (i == n)
        {
            offset = static_cast<int>(at + 8);
            return true;
        }
        at += 8 + record.dataSize;
    }
}

NavStatus CheckTileSetHeader(const unsigned char* data, int size, TileSetHeader& header)
{
    if (!data || size < static_cast<int>(sizeof(TileSetHeader)))
        return kNavFailure | kNavInvalidParam;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kTileSetMagic)
        return kNavFailure | kNavWrongMagic;
    if (header.version != kTileSetVersion)
        return kNavFailure | kNavWrongVersion;
    // Every record takes at least its 8 header bytes: a count the block cannot hold would size the
    // tile table from a lie.
    if (header.tileCount < 0 || header.tileCount > (size - static_cast<int>(sizeof(TileSetHeader))) /
                                                       static_cast<int>(sizeof(TileSetRecordHeader)))
        return kNavFailure | kNavInvalidParam;
    return kNavSuccess;
}
} // namespace

dtNavMesh* createNavMesh()
{
    void* memory = NewWithLabel(sizeof(dtNavMesh), kMemNavigation, true, 16, __FILE__, __LINE__);
    return new (memory) dtNavMesh();
}

void destroyNavMesh(dtNavMesh* mesh)
{
    NORVO_DELETE(mesh, kMemNavigation);
}

// No tables exist until init, and the lookups cope with that. The tile bounds begin inside out, so
// the first tile inserted sets all four.
dtNavMesh::dtNavMesh()
    : m_DynamicLinks(nullptr), m_Orig{0, 0, 0}, m_TileWidth(0), m_TileHeight(0), m_SlotCount(0), m_BucketCount(0),
      m_BucketMask(0), m_TileCount(0), m_PolyCount(0), m_BucketHeads(nullptr), m_FreeSlotHead(nullptr),
      m_Tiles(nullptr), m_SaltBits(0), m_TileBits(0), m_PolyBits(0), m_SaltMask(0), m_TileMask(0), m_PolyMask(0),
      m_ChangeStamp(1), m_TileMinX(2147483647), m_TileMinY(2147483647), m_TileMaxX(-2147483647 - 1),
      m_TileMaxY(-2147483647 - 1), m_HadRunTimeConnection(false)
{
}

dtNavMesh::~dtNavMesh()
{
    release();
}

// Returns the mesh to the empty state. init calls it first, so it must also work without tables.
// The change stamp and the reference bit widths are kept.
void dtNavMesh::release()
{
    for (int i = 0; i < m_SlotCount; ++i)
    {
        if (m_DynamicLinks)
            destroyDynamicLinks(m_DynamicLinks[i]);
        if (m_Tiles)
            freePolySearchRecords(m_Tiles[i].searchRecords);
        // Blocks without kTileFreeData belong to the caller and are left alone.
        if (m_Tiles && (m_Tiles[i].flags & kTileFreeData))
            NORVO_FREE(kMemNavigation, m_Tiles[i].data);
    }
    NORVO_FREE(kMemNavigation, m_DynamicLinks);
    NORVO_FREE(kMemNavigation, m_BucketHeads);
    NORVO_FREE(kMemNavigation, m_Tiles);
    m_DynamicLinks = nullptr;
    m_BucketHeads = nullptr;
    m_Tiles = nullptr;
    m_FreeSlotHead = nullptr;
    m_SlotCount = m_BucketCount = m_BucketMask = m_TileCount = m_PolyCount = 0;
}

void dtNavMesh::bumpChangeStamp()
{
    m_ChangeStamp = m_ChangeStamp == 0xFFFFFFFFu ? 1u : m_ChangeStamp + 1u;
}

// Starts from an empty mesh, so a refused parameter or a failed allocation also loses the tiles
// that were there.
NavStatus dtNavMesh::init(const TiledMeshParams& params, int slotCount)
{
    release();
    if (slotCount < 0 || !(params.tileWidth > 0.0f) || !(params.tileHeight > 0.0f) || !std::isfinite(params.orig[0]) ||
        !std::isfinite(params.orig[2]))
        return kNavFailure | kNavInvalidParam;
    std::memcpy(m_Orig, params.orig, sizeof(m_Orig));
    m_TileWidth = params.tileWidth;
    m_TileHeight = params.tileHeight;

    // The limits are rounded up to powers of two: 1000 tiles take 10 bits and 3000 polygons 12,
    // which makes 22 and leaves 10 for the salt.
    const uint32_t tileBits = Log2(NextPow2(params.maxTiles > 0 ? static_cast<uint32_t>(params.maxTiles) : 0u));
    const uint32_t polyBits = Log2(NextPow2(params.maxPolys > 0 ? static_cast<uint32_t>(params.maxPolys) : 0u));
    if (tileBits + polyBits > 22) // fewer than 10 salt bits (also more than 32 bits together)
        return kNavFailure | kNavInvalidParam;
    m_TileBits = tileBits;
    m_PolyBits = polyBits;
    m_SaltBits = 32 - tileBits - polyBits > 31 ? 31 : 32 - tileBits - polyBits;
    m_SaltMask = Mask(m_SaltBits);
    m_TileMask = Mask(m_TileBits);
    m_PolyMask = Mask(m_PolyBits);

    const int quarter = slotCount / 4;
    // Roughly one bucket for four slots, as a power of two so that bucketOf can mask: 100 slots
    // give 25, then 32 buckets and mask 31.
    m_BucketCount = quarter > 0 ? static_cast<int32_t>(NextPow2(static_cast<uint32_t>(quarter))) : 1;
    m_BucketMask = m_BucketCount - 1;
    const size_t slots = slotCount > 0 ? static_cast<size_t>(slotCount) : 1;
    m_DynamicLinks = static_cast<TileDynamicLinks*>(NavAlloc(sizeof(TileDynamicLinks) * slots));
    m_Tiles = static_cast<dtMeshTile*>(NavAlloc(sizeof(dtMeshTile) * slots));
    m_BucketHeads = static_cast<dtMeshTile**>(NavAlloc(sizeof(dtMeshTile*) * static_cast<size_t>(m_BucketCount)));
    if (!m_DynamicLinks || !m_Tiles || !m_BucketHeads)
    {
        NORVO_FREE(kMemNavigation, m_DynamicLinks);
        NORVO_FREE(kMemNavigation, m_Tiles);
        NORVO_FREE(kMemNavigation, m_BucketHeads);
        m_DynamicLinks = nullptr;
        m_Tiles = nullptr;
        m_BucketHeads = nullptr;
        return kNavFailure | kNavOutOfMemory;
    }
    // Set only now that all three tables exist, because release walks m_SlotCount entries.
    m_SlotCount = slotCount;
    std::memset(m_Tiles, 0, sizeof(dtMeshTile) * slots);
    std::memset(m_BucketHeads, 0, sizeof(dtMeshTile*) * static_cast<size_t>(m_BucketCount));
    m_FreeSlotHead = nullptr;
    // Backwards, so slot 0 ends up at the head of the free list and a new mesh hands out slots in
    // rising order. The salt starts at 1: with 0, the reference of slot 0's first polygon would be
    // 0, which means no reference.
    for (int i = slotCount - 1; i >= 0; --i)
    {
        new (&m_DynamicLinks[i]) TileDynamicLinks();
        m_Tiles[i].salt = 1;
        m_Tiles[i].freeLinkHead = kNullLink;
        m_Tiles[i].next = m_FreeSlotHead;
        m_FreeSlotHead = &m_Tiles[i];
    }
    return kNavSuccess;
}

// A bad header leaves the present mesh untouched; an empty set clears it and succeeds. A failure
// in a later record returns with the tiles inserted up to then still in place.
NavStatus dtNavMesh::initFromTileSet(const unsigned char* data, int size)
{
    TileSetHeader header;
    const NavStatus headerStatus = CheckTileSetHeader(data, size, header);
    if (NavFailed(headerStatus))
        return headerStatus;
    if (header.tileCount == 0)
    {
        release();
        return kNavSuccess;
    }
    const NavStatus status = init(header.params, header.tileCount);
    if (NavFailed(status))
        return status;
    int64_t at = sizeof(TileSetHeader);
    for (int i = 0; i < header.tileCount; ++i)
    {
        TileSetRecordHeader record;
        if (at + static_cast<int64_t>(sizeof(record)) > size)
            return kNavFailure | kNavInvalidParam;
        std::memcpy(&record, data + at, sizeof(record));
        if (record.dataSize < 0 || at + 8 + record.dataSize > size)
            return kNavFailure | kNavInvalidParam;
        const unsigned char* block = data + at + 8;
        at += 8 + record.dataSize;
        if (record.tileRef == 0 || record.dataSize == 0)
            continue;
        unsigned char* copy = static_cast<unsigned char*>(NavAlloc(static_cast<size_t>(record.dataSize)));
        if (!copy)
            return kNavFailure | kNavOutOfMemory;
        std::memcpy(copy, block, static_cast<size_t>(record.dataSize));
        // Inserted under the stored reference, so the tile gets the slot and salt which that names
        // and references built from them resolve. Until insertTile succeeds, the copy belongs to
        // this function.
        const NavStatus added = insertTile(copy, record.dataSize, kTileFreeData, record.tileRef, nullptr);
        if (NavFailed(added))
        {
            NORVO_FREE(kMemNavigation, copy);
            return added;
        }
    }
    return kNavSuccess;
}

// The record is located before the old tile is erased, so a bad index or a truncated record leaves
// the slot as it was. Past that point a failure, or an empty record, leaves slot n free.
NavStatus dtNavMesh::reloadTileFromTileSet(const unsigned char* data, int size, int n)
{
    TileSetHeader header;
    const NavStatus headerStatus = CheckTileSetHeader(data, size, header);
    if (NavFailed(headerStatus))
        return headerStatus;
    if (n < 0 || n >= header.tileCount)
        return kNavFailure;
    if (n >= m_SlotCount)
        return kNavFailure | kNavInvalidParam;
    TileSetRecordHeader record;
    int offset = 0;
    if (!RecordAt(data, size, n, record, offset))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile& slot = m_Tiles[n];
    if (slot.header)
        eraseTile(encodeRef(slot.salt, static_cast<uint32_t>(n), 0), nullptr, nullptr);
    if (record.tileRef == 0 || record.dataSize == 0)
        return kNavFailure;
    unsigned char* copy = static_cast<unsigned char*>(NavAlloc(static_cast<size_t>(record.dataSize)));
    if (!copy)
        return kNavFailure | kNavOutOfMemory;
    std::memcpy(copy, data + offset, static_cast<size_t>(record.dataSize));
    // Named by slot n's own reference, so the block lands in slot n even when the slot was already free.
    const NavStatus added =
        insertTile(copy, record.dataSize, kTileFreeData, encodeRef(slot.salt, static_cast<uint32_t>(n), 0), nullptr);
    if (NavFailed(added))
        NORVO_FREE(kMemNavigation, copy);
    return added;
}

// Unsigned arithmetic lets negative coordinates wrap in a defined way. Different cells can share a
// bucket, so the lookups compare x and y again.
int dtNavMesh::bucketOf(int x, int y) const
{
    const uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u - static_cast<uint32_t>(y) * 669632447u;
    return static_cast<int>(h & static_cast<uint32_t>(m_BucketMask));
}

// Every refusal comes before the slot leaves the free list, and the mesh takes over the block only
// on success; after a failure the caller still has to deal with it.
NavStatus dtNavMesh::insertTile(unsigned char* data, int dataSize, uint32_t flags, PolyRef lastRef, PolyRef* result)
{
    const NavStatus valid = ValidateTileData(data, dataSize);
    if (NavFailed(valid))
        return valid;
    TileHeader* header = reinterpret_cast<TileHeader*>(data);
    // Polygon indices beyond the polygon bits would spill into the tile bits of their references.
    if (static_cast<uint64_t>(header->polyCount) > static_cast<uint64_t>(m_PolyMask) + 1u)
        return kNavFailure | kNavInvalidParam;
    // No position maps to a cell beyond +-2^24, and the neighbour cells of such a tile would overflow.
    if (header->x < -16777216 || header->x > 16777216 || header->y < -16777216 || header->y > 16777216)
        return kNavFailure | kNavInvalidParam;
    if (m_SlotCount == 0)
        return kNavFailure | kNavOutOfMemory;
    if (tileAt(header->x, header->y, header->layer))
        return kNavFailure;

    dtMeshTile* tile = nullptr;
    if (lastRef)
    {
        const uint32_t index = tileIndexOf(lastRef);
        if (index >= static_cast<uint32_t>(m_SlotCount))
            return kNavFailure | kNavOutOfMemory;
        dtMeshTile* prev = nullptr;
        // Searching the free list also proves that the slot is free: one in use is not on it and
        // ends in the failure below.
        for (dtMeshTile* t = m_FreeSlotHead; t; prev = t, t = t->next)
            if (t == &m_Tiles[index])
            {
                tile = t;
                break;
            }
        if (!tile)
            return kNavFailure | kNavOutOfMemory;
        // Prepared before the slot is unlinked, so running out of memory leaves the free list
        // whole.
        if (!prepareDynamicLinks(m_DynamicLinks[index], header->polyCount))
            return kNavFailure | kNavOutOfMemory;
        (prev ? prev->next : m_FreeSlotHead) = tile->next;
        // Takes the salt from the reference, so references handed out under this slot and salt
        // earlier match again.
        tile->salt = saltOf(lastRef);
    }
    else
    {
        tile = m_FreeSlotHead;
        if (!tile)
            return kNavFailure | kNavOutOfMemory;
        if (!prepareDynamicLinks(m_DynamicLinks[slotIndex(tile)], header->polyCount))
            return kNavFailure | kNavOutOfMemory;
        m_FreeSlotHead = tile->next;
    }
    tile->next = nullptr;
    const int bucket = bucketOf(header->x, header->y);
    tile->next = m_BucketHeads[bucket];
    m_BucketHeads[bucket] = tile;

    // The arrays lie back to back behind the header in this order, so each start follows from the
    // counts before it: with 4 vertices and 2 polygons, the polygons begin 48 bytes after the
    // header and the links at 48 + 72 = 120. A changed step shifts every pointer after it.
    unsigned char* d = data + sizeof(TileHeader);
    tile->header = header;
    tile->verts = reinterpret_cast<float*>(d);
    d += 12 * header->vertCount;
    tile->polys = reinterpret_cast<NavPoly*>(d);
    d += 36 * header->polyCount;
    tile->links = reinterpret_cast<NavLink*>(d);
    d += 12 * header->linkCapacity;
    tile->detailMeshes = reinterpret_cast<DetailMeshInfo*>(d);
    d += 12 * header->detailMeshCount;
    tile->detailVerts = reinterpret_cast<float*>(d);
    d += 12 * header->detailVertCount;
    tile->detailTris = reinterpret_cast<DetailTriangle*>(d);
    d += 8 * header->detailTriCount;
    tile->tree = header->treeNodeCount ? reinterpret_cast<BVNode*>(d) : nullptr;
    d += 16 * header->treeNodeCount;
    tile->offMeshConnections = reinterpret_cast<TileOffMeshConnection*>(d);

    // Threads all links into a free list by index, whatever next values the block came with:
    // capacity 3 gives 0, 1, 2, kNullLink.
    tile->freeLinkHead = header->linkCapacity > 0 ? 0 : kNullLink;
    for (int i = 0; i < header->linkCapacity; ++i)
        tile->links[i].next = i + 1 < header->linkCapacity ? static_cast<uint32_t>(i + 1) : kNullLink;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    tile->searchRecords = buildPolySearchRecords(*tile);

    connectIntLinks(tile);
    baseOffMeshLinks(tile);

    // Other layers of the same cell, marked by side -1. The new tile is already in its bucket, so
    // it can turn up in the list and is skipped.
    dtMeshTile* neighbours[32];
    int count = tilesAt(header->x, header->y, neighbours, 32);
    for (int j = 0; j < count; ++j)
    {
        if (neighbours[j] == tile)
            continue;
        connectExtLinks(tile, neighbours[j], -1);
        connectExtLinks(neighbours[j], tile, -1);
        connectExtOffMeshLinks(tile, neighbours[j], -1);
        connectExtOffMeshLinks(neighbours[j], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = neighbourTilesAt(header->x, header->y, side, neighbours, 32);
        for (int j = 0; j < count; ++j)
        {
            connectExtLinks(tile, neighbours[j], side);
            // Seen from the neighbour, the shared border is the opposite side: 1 becomes 5 and 6
            // becomes 2.
            connectExtLinks(neighbours[j], tile, (side + 4) % 8);
            connectExtOffMeshLinks(tile, neighbours[j], side);
            connectExtOffMeshLinks(neighbours[j], tile, (side + 4) % 8);
        }
    }
    if (result)
        *result = tileRefOf(tile);

    ++m_TileCount;
    m_PolyCount += header->polyCount;
    m_TileMinX = header->x < m_TileMinX ? header->x : m_TileMinX;
    m_TileMinY = header->y < m_TileMinY ? header->y : m_TileMinY;
    m_TileMaxX = header->x > m_TileMaxX ? header->x : m_TileMaxX;
    m_TileMaxY = header->y > m_TileMaxY ? header->y : m_TileMaxY;
    return kNavSuccess;
}

// Only the slot and salt of ref count, so a reference to any polygon of the tile will do. The
// bucket and the neighbours are found through the header, which lies in the block, so the block is
// given up after them.
NavStatus dtNavMesh::eraseTile(PolyRef ref, unsigned char** data, int* dataSize)
{
    if (!ref)
        return kNavFailure | kNavInvalidParam;
    const uint32_t index = tileIndexOf(ref);
    if (index >= static_cast<uint32_t>(m_SlotCount))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile* tile = &m_Tiles[index];
    if (tile->salt != saltOf(ref) || !tile->header)
        return kNavFailure | kNavInvalidParam;

    dropRunTimeLinksOf(tile);
    m_PolyCount -= tile->header->polyCount;

    const TileHeader* header = tile->header;
    const int bucket = bucketOf(header->x, header->y);
    dtMeshTile* prev = nullptr;
    for (dtMeshTile* t = m_BucketHeads[bucket]; t; prev = t, t = t->next)
        if (t == tile)
        {
            (prev ? prev->next : m_BucketHeads[bucket]) = tile->next;
            break;
        }

    // Only the neighbours' links to this tile are taken out; the tile's own links lie in its block
    // and go with it.
    dtMeshTile* neighbours[32];
    int count = tilesAt(header->x, header->y, neighbours, 32);
    for (int j = 0; j < count; ++j)
        if (neighbours[j] != tile)
            unconnectLinks(neighbours[j], tile);
    for (int side = 0; side < 8; ++side)
    {
        count = neighbourTilesAt(header->x, header->y, side, neighbours, 32);
        for (int j = 0; j < count; ++j)
            unconnectLinks(neighbours[j], tile);
    }

    if (tile->flags & kTileFreeData)
    {
        NORVO_FREE(kMemNavigation, tile->data);
        if (data)
            *data = nullptr;
        if (dataSize)
            *dataSize = 0;
    }
    else
    {
        if (data)
            *data = tile->data;
        if (dataSize)
            *dataSize = tile->dataSize;
    }
    // A null header marks the slot as free, and cleared flags keep release from treating the block
    // as still owned.
    tile->flags = 0;
    tile->data = nullptr;
    tile->dataSize = 0;
    tile->header = nullptr;
    tile->polys = nullptr;
    tile->verts = nullptr;
    tile->links = nullptr;
    tile->detailMeshes = nullptr;
    tile->detailVerts = nullptr;
    tile->detailTris = nullptr;
    tile->tree = nullptr;
    tile->offMeshConnections = nullptr;
    freePolySearchRecords(tile->searchRecords);
    tile->searchRecords = nullptr;
    tile->freeLinkHead = kNullLink;

    // Makes references to the old tile stale. Zero is stepped over: with 10 salt bits, 1023 is
    // followed by 1024 & 1023 = 0, hence 1.
    tile->salt = (tile->salt + 1) & m_SaltMask;
    if (tile->salt == 0)
        tile->salt = 1;
    tile->next = m_FreeSlotHead;
    m_FreeSlotHead = tile;
    --m_TileCount;
    return kNavSuccess;
}

PolyRef dtNavMesh::tileRefOf(const dtMeshTile* tile) const
{
    if (!tile)
        return 0;
    return encodeRef(tile->salt, slotIndex(tile), 0);
}

void dtNavMesh::tileCoordOf(const float* pos, int& tx, int& ty) const
{
    const float limit = 16777216.0f;
    float qx = (pos[0] - m_Orig[0]) / m_TileWidth;
    float qz = (pos[2] - m_Orig[2]) / m_TileHeight;
    // NaN stays out of the float-to-int conversion too.
    qx = qx > -limit ? (qx < limit ? qx : limit) : -limit;
    qz = qz > -limit ? (qz < limit ? qz : limit) : -limit;
    tx = static_cast<int>(std::floor(qx));
    ty = static_cast<int>(std::floor(qz));
}

dtMeshTile* dtNavMesh::tileAt(int x, int y, int layer) const
{
    if (!m_BucketHeads)
        return nullptr;
    for (dtMeshTile* t = m_BucketHeads[bucketOf(x, y)]; t; t = t->next)
        if (t->header && t->header->x == x && t->header->y == y && t->header->layer == layer)
            return t;
    return nullptr;
}

// Gives the cell's tiles of all layers, latest inserted first, and stops at maxCount without a
// sign that more exist.
int dtNavMesh::tilesAt(int x, int y, dtMeshTile** tiles, int maxCount) const
{
    if (!m_BucketHeads)
        return 0;
    int n = 0;
    for (dtMeshTile* t = m_BucketHeads[bucketOf(x, y)]; t && n < maxCount; t = t->next)
        if (t->header && t->header->x == x && t->header->y == y)
            tiles[n++] = t;
    return n;
}

int dtNavMesh::neighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxCount) const
{
    // Steps for sides 0 to 7, numbered as in outsideSideOf: side 0 is +x, side 3 is -x and +z.
    static const int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    if (side < 0 || side > 7)
        return 0;
    return tilesAt(x + kDx[side], y + kDy[side], tiles, maxCount);
}

// Tests the salt but not the header, so a reference made for a free slot yields that slot with a
// null header. The polygon index is not looked at.
dtMeshTile* dtNavMesh::tileByRef(PolyRef ref) const
{
    if (!ref)
        return nullptr;
    const uint32_t index = tileIndexOf(ref);
    if (index >= static_cast<uint32_t>(m_SlotCount) || m_Tiles[index].salt != saltOf(ref))
        return nullptr;
    return &m_Tiles[index];
}

// Unchecked: slot must lie in 0..slotCount() - 1.
const TileDynamicLinks& dtNavMesh::dynamicLinks(int slot) const
{
    return m_DynamicLinks[slot];
}
