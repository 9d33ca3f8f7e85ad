#pragma once
// dtNavMesh: the run-time navigation mesh. A table of tile slots on a square grid, a hash from grid
// position to tiles, polygon references (salt, tile index, polygon index) and the links inside tiles,
// across borders and through off-mesh connections; the run-time connections live in a per-slot store
// (TileDynamicLinks). Tiles come and go while the game runs, so every reference carries the salt of its
// slot, which changes when the tile is removed: checked lookups tell a stale reference from a live one.
//
//   dtNavMesh* mesh = createNavMesh();
//   if (NavSucceeded(mesh->initFromTileSet(bytes, size))) ... dtNavMeshQuery over it ...
//   destroyNavMesh(mesh);
//
// Ownership: a block added with kTileFreeData is the mesh's (copied by the tile-set readers); other
// blocks stay the caller's, must be writable (links, flags and connection vertices are written into
// them) and must outlive the tile. A block's polygons, vertices and detail meshes stay as they are while
// its tile is in the mesh: the search's per-polygon records are laid out from them when the tile comes in
// (replace the tile to change them). No locks: changes and queries run on the main thread.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Navigation/TileMesh/TileFormat.h"

struct TileDynamicLinks;
struct DynamicOffMeshConnection;
struct PolySearchRecord;

struct dtMeshTile
{
    uint32_t salt;
    uint32_t freeLinkHead; // kNullLink when empty
    TileHeader* header;    // null while the slot is free
    NavPoly* polys;
    float* verts;
    NavLink* links;
    DetailMeshInfo* detailMeshes;
    float* detailVerts;
    DetailTriangle* detailTris;
    BVNode* tree; // null when the tile has no nodes
    TileOffMeshConnection* offMeshConnections;
    PolySearchRecord* searchRecords; // by polygon index; null when the search reads the block alone
    unsigned char* data;
    int32_t dataSize;
    uint32_t flags;   // kTileFreeData
    dtMeshTile* next; // hash bucket chain or free list
};

// Receives the polygons a box search finds, in batches of 1..32.
class dtQueryCallback
{
  public:
    virtual ~dtQueryCallback() {}
    virtual void onPolygons(const dtMeshTile* tile, const PolyRef* refs, const NavPoly* const* polys, int count) = 0;
};

class dtNavMesh
{
  public:
    dtNavMesh();
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    // slotCount tile slots; params.maxTiles and maxPolys only size the reference bits.
    NavStatus init(const TiledMeshParams& params, int slotCount);
    // A tile-set block of size bytes; each tile is copied into a block the mesh owns.
    NavStatus initFromTileSet(const unsigned char* data, int size);
    // Puts record n of a tile-set block back into slot n (restoring a carved tile).
    NavStatus reloadTileFromTileSet(const unsigned char* data, int size, int n);
    // lastRef 0 takes the head of the free list; otherwise the slot (and salt) that reference names.
    NavStatus insertTile(unsigned char* data, int dataSize, uint32_t flags, PolyRef lastRef, PolyRef* result);
    // An owned block is freed (data, dataSize get null, 0); otherwise handed back for the caller to free.
    NavStatus eraseTile(PolyRef ref, unsigned char** data, int* dataSize);

    dtMeshTile* tileSlot(int i) { return &m_Tiles[i]; }
    const dtMeshTile* tileSlot(int i) const { return &m_Tiles[i]; }
    int slotCount() const { return m_SlotCount; }
    int tileCount() const { return m_TileCount; }
    // Stored polygons of all tiles now in the mesh: the step bound of the polygon walks.
    int polygonCount() const { return m_PolyCount; }
    PolyRef tileRefOf(const dtMeshTile* tile) const;
    void tileCoordOf(const float* pos, int& tx, int& ty) const;
    dtMeshTile* tileAt(int x, int y, int layer) const;
    int tilesAt(int x, int y, dtMeshTile** tiles, int maxCount) const;
    int neighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxCount) const;

    // Tile and polygon bits take at most 22 bits together (init refuses more), so no shift reaches 32.
    PolyRef encodeRef(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const
    {
        return (salt << (m_PolyBits + m_TileBits)) | (tileIndex << m_PolyBits) | polyIndex;
    }
    uint32_t saltOf(PolyRef ref) const { return (ref >> (m_PolyBits + m_TileBits)) & m_SaltMask; }
    uint32_t tileIndexOf(PolyRef ref) const { return (ref >> m_PolyBits) & m_TileMask; }
    uint32_t polyIndexOf(PolyRef ref) const { return ref & m_PolyMask; }
    uint32_t saltBits() const { return m_SaltBits; }
    uint32_t tileBits() const { return m_TileBits; }
    uint32_t polyBits() const { return m_PolyBits; }

    dtMeshTile* tileByRef(PolyRef ref) const;
    NavStatus resolveRef(PolyRef ref, const dtMeshTile** tile, const NavPoly** poly) const
    {
        dtMeshTile* t = nullptr;
        NavPoly* p = nullptr;
        const NavStatus status = resolveOwnRef(ref, &t, &p);
        *tile = t;
        *poly = p;
        return status;
    }
    // No checks: only for references already validated or taken from a link.
    void resolveRefUnchecked(PolyRef ref, const dtMeshTile** tile, const NavPoly** poly) const
    {
        const dtMeshTile* t = &m_Tiles[tileIndexOf(ref)];
        *tile = t;
        *poly = &t->polys[polyIndexOf(ref)];
    }
    bool isLiveRef(PolyRef ref) const
    {
        dtMeshTile* t = nullptr;
        NavPoly* p = nullptr;
        return NavSucceeded(resolveOwnRef(ref, &t, &p));
    }
    NavStatus offMeshConnectionEnds(PolyRef prevRef, PolyRef polyRef, float* startPos, float* endPos) const;

    void collectTilePolysInBox(const dtMeshTile* tile, const float* center, const float* extents,
                               dtQueryCallback& callback) const;
    NavStatus collectPolysInBox(const float* center, const float* extents, dtQueryCallback& callback) const;
    PolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                  float* nearestPt) const;
    void closestPointOnTilePoly(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* closest) const;

    // Run-time off-mesh connections (kept in the per-slot stores).
    PolyRef addRunTimeOffMeshConnection(const float* start, const float* end, uint32_t userId, bool bidirectional,
                                        uint8_t area);
    void removeRunTimeOffMeshConnection(PolyRef ref);
    const DynamicOffMeshConnection* getRunTimeOffMeshConnection(PolyRef ref) const;
    NavStatus getRunTimeOffMeshConnectionEndPoints(PolyRef prevRef, PolyRef ref, float* startPos, float* endPos) const;
    // Until the first run-time connection a search never reads the per-slot stores.
    const NavLink* firstRunTimeLink(const dtMeshTile* tile, PolyRef ref) const
    {
        return m_HadRunTimeConnection ? firstStoredRunTimeLink(tile, ref) : nullptr;
    }
    const NavLink* nextRunTimeLink(const dtMeshTile* tile, const NavLink* link) const;
    bool hasRunTimeLinkTo(PolyRef polyRef, PolyRef connectionRef) const;
    void resetRunTimeOffMeshConnections();
    const TileDynamicLinks& dynamicLinks(int slot) const;

    // Stored connections, by the reference of their polygon.
    const TileOffMeshConnection* getStoredOffMeshConnection(PolyRef ref, const NavPoly** poly = nullptr) const;
    int getStoredOffMeshConnectionIndex(PolyRef ref) const;
    PolyRef getStoredOffMeshConnectionRef(int tileIndex, int i) const;
    NavStatus setOffMeshConnectionUserId(PolyRef ref, uint32_t value);
    NavStatus setOffMeshConnectionActive(PolyRef ref, int active);
    // Both kinds: run-time first, then stored.
    NavStatus setOffMeshConnectionCost(PolyRef ref, float cost);
    NavStatus getOffMeshConnectionUserId(PolyRef ref, uint32_t* userId) const;
    bool getOffMeshConnectionInfo(PolyRef ref, uint32_t* userId, uint16_t* linkType, bool* active) const;

    // Advanced on every change of an off-mesh connection; never 0.
    uint32_t changeStamp() const { return m_ChangeStamp; }
    void setChangeStampForTesting(uint32_t stamp) { m_ChangeStamp = stamp; }
    const float* origin() const { return m_Orig; }
    float tileWidth() const { return m_TileWidth; }
    float tileHeight() const { return m_TileHeight; }

  private:
    void release();
    void bumpChangeStamp();
    int bucketOf(int x, int y) const;
    uint32_t slotIndex(const dtMeshTile* tile) const { return static_cast<uint32_t>(tile - m_Tiles); }
    NavStatus resolveOwnRef(PolyRef ref, dtMeshTile** tile, NavPoly** poly) const
    {
        if (!ref)
            return kNavFailure;
        const uint32_t index = tileIndexOf(ref);
        if (index >= static_cast<uint32_t>(m_SlotCount))
            return kNavFailure | kNavInvalidParam;
        dtMeshTile* t = &m_Tiles[index];
        const uint32_t ip = polyIndexOf(ref);
        if (t->salt != saltOf(ref) || !t->header || ip >= static_cast<uint32_t>(t->header->polyCount))
            return kNavFailure | kNavInvalidParam;
        *tile = t;
        *poly = &t->polys[ip];
        return kNavSuccess;
    }
    const NavLink* firstStoredRunTimeLink(const dtMeshTile* tile, PolyRef ref) const;
    TileOffMeshConnection* storedConnection(PolyRef ref, NavPoly** poly) const;
    DynamicOffMeshConnection* runTimeConnection(PolyRef ref) const;

    // Linking (NavMeshLinking.cpp).
    uint32_t allocLink(dtMeshTile* tile);
    void freeLink(dtMeshTile* tile, uint32_t link);
    // Pushes a link (bmin = bmax = 0) at the head of the polygon's chain; false when the tile has none left.
    bool pushLink(dtMeshTile* tile, NavPoly& poly, PolyRef ref, uint8_t edge, uint8_t side);
    void connectIntLinks(dtMeshTile* tile);
    void baseOffMeshLinks(dtMeshTile* tile);
    void connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void unconnectLinks(dtMeshTile* tile, dtMeshTile* target);
    int findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, PolyRef* con,
                            float* conarea, int maxcon) const;
    void dropRunTimeLinksOf(dtMeshTile* tile);

    TileDynamicLinks* m_DynamicLinks;
    float m_Orig[3];
    float m_TileWidth;
    float m_TileHeight;
    int32_t m_SlotCount;
    int32_t m_BucketCount;
    int32_t m_BucketMask;
    int32_t m_TileCount;
    int32_t m_PolyCount;
    dtMeshTile** m_BucketHeads;
    dtMeshTile* m_FreeSlotHead;
    dtMeshTile* m_Tiles;
    uint32_t m_SaltBits;
    uint32_t m_TileBits;
    uint32_t m_PolyBits;
    uint32_t m_SaltMask;
    uint32_t m_TileMask;
    uint32_t m_PolyMask;
    uint32_t m_ChangeStamp;
    int32_t m_TileMinX;
    int32_t m_TileMinY;
    int32_t m_TileMaxX;
    int32_t m_TileMaxY;
    bool m_HadRunTimeConnection; // set by the first add, kept: only a hint that stores may hold links
};

// Copies the polygon's vertices (at most kMaxPolyVerts) into verts as x, y, z; returns their count.
inline int copyPolygonVerts(const dtMeshTile* tile, const NavPoly* poly, float* verts)
{
    for (int i = 0; i < poly->vertCount; ++i)
    {
        const float* v = &tile->verts[poly->verts[i] * 3];
        verts[i * 3] = v[0];
        verts[i * 3 + 1] = v[1];
        verts[i * 3 + 2] = v[2];
    }
    return poly->vertCount;
}

dtNavMesh* createNavMesh();
void destroyNavMesh(dtNavMesh* mesh);
