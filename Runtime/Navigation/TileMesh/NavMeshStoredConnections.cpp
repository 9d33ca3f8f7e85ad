// Access to off-mesh connections: the stored ones by the reference of their polygon, and the operations
// that take either kind (run-time first).
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

// Resolves the reference, then turns the polygon's index into a connection index: connection
// polygons are numbered in one run from firstOffMeshPoly, in the order of offMeshConnections. With
// firstOffMeshPoly 40 and offMeshCount 3, polygon 41 gives connection 1 and polygon 43 gives 3,
// which is out of range and answers null. poly may be null and is written only on success.
TileOffMeshConnection* dtNavMesh::storedConnection(PolyRef ref, NavPoly** poly) const
{
    dtMeshTile* tile = nullptr;
    NavPoly* p = nullptr;
    if (NavFailed(resolveOwnRef(ref, &tile, &p)) || p->type() != kPolyTypeOffMeshConnection)
        return nullptr;
    const int index = static_cast<int>(polyIndexOf(ref)) - tile->header->firstOffMeshPoly;
    if (index < 0 || index >= tile->header->offMeshCount)
        return nullptr;
    if (poly)
        *poly = p;
    return &tile->offMeshConnections[index];
}

const TileOffMeshConnection* dtNavMesh::getStoredOffMeshConnection(PolyRef ref, const NavPoly** poly) const
{
    NavPoly* p = nullptr;
    const TileOffMeshConnection* con = storedConnection(ref, &p);
    if (con && poly)
        *poly = p;
    return con;
}

// The check comes first because m_Tiles and its header are then read without a further test.
int dtNavMesh::getStoredOffMeshConnectionIndex(PolyRef ref) const
{
    if (!storedConnection(ref, nullptr))
        return -1;
    return static_cast<int>(polyIndexOf(ref)) - m_Tiles[tileIndexOf(ref)].header->firstOffMeshPoly;
}

// The inverse of getStoredOffMeshConnectionIndex. The reference carries the slot's current salt,
// so it names the tile there now; an empty slot gives 0. Only the slot is checked: the caller
// keeps i below the tile's offMeshCount.
PolyRef dtNavMesh::getStoredOffMeshConnectionRef(int tileIndex, int i) const
{
    if (tileIndex < 0 || tileIndex >= m_SlotCount || !m_Tiles[tileIndex].header)
        return 0;
    const dtMeshTile& tile = m_Tiles[tileIndex];
    return encodeRef(tile.salt, static_cast<uint32_t>(tileIndex),
                     static_cast<uint32_t>(i + tile.header->firstOffMeshPoly));
}

NavStatus dtNavMesh::setOffMeshConnectionUserId(PolyRef ref, uint32_t value)
{
    TileOffMeshConnection* con = storedConnection(ref, nullptr);
    if (!con)
        return kNavFailure;
    con->userId = value;
    return kNavSuccess;
}

// Only the value 1 switches the connection on; any other value clears its flags.
NavStatus dtNavMesh::setOffMeshConnectionActive(PolyRef ref, int active)
{
    NavPoly* poly = nullptr;
    if (!storedConnection(ref, &poly))
        return kNavFailure;
    // Switching on replaces the flags with the single bit of the area: area 3 gives 8. The bound
    // keeps the shift below the 32 bits of the word.
    if (active == 1)
        poly->flags = poly->area() < 32 ? (1u << poly->area()) : 0u;
    else if (poly->flags != 0)
        poly->flags = 0;
    bumpChangeStamp();
    return kNavSuccess;
}

NavStatus dtNavMesh::setOffMeshConnectionCost(PolyRef ref, float cost)
{
    // Every negative cost is stored as -1, and so is NaN, which fails the comparison.
    const float stored = cost >= 0.0f ? cost : -1.0f;
    if (DynamicOffMeshConnection* con = runTimeConnection(ref))
        con->cost = stored;
    else if (TileOffMeshConnection* con = storedConnection(ref, nullptr))
        con->cost = stored;
    else
        return kNavFailure;
    bumpChangeStamp();
    return kNavSuccess;
}

// With a null userId this only tells whether the reference names a connection of either kind.
NavStatus dtNavMesh::getOffMeshConnectionUserId(PolyRef ref, uint32_t* userId) const
{
    if (const DynamicOffMeshConnection* con = runTimeConnection(ref))
    {
        if (userId)
            *userId = con->userId;
        return kNavSuccess;
    }
    if (const TileOffMeshConnection* con = storedConnection(ref, nullptr))
    {
        if (userId)
            *userId = con->userId;
        return kNavSuccess;
    }
    return kNavFailure;
}

// A run-time connection answers link type 0 and active. For a stored one, active is read back from
// the flags that setOffMeshConnectionActive writes. Nothing is written when the result is false.
bool dtNavMesh::getOffMeshConnectionInfo(PolyRef ref, uint32_t* userId, uint16_t* linkType, bool* active) const
{
    if (const DynamicOffMeshConnection* con = runTimeConnection(ref))
    {
        if (userId)
            *userId = con->userId;
        if (linkType)
            *linkType = 0;
        if (active)
            *active = true;
        return true;
    }
    NavPoly* poly = nullptr;
    if (const TileOffMeshConnection* con = storedConnection(ref, &poly))
    {
        if (userId)
            *userId = con->userId;
        // The link type sits in the last vertex slot of the connection's polygon, not in the
        // connection itself.
        if (linkType)
            *linkType = poly->verts[5];
        if (active)
            *active = poly->flags != 0;
        return true;
    }
    return false;
}
