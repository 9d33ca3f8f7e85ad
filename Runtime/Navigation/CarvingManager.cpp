/*
 * Turns obstacle changes into edits of single mesh tiles. Update refreshes the shape and bounds of
 * the entries that ask for it, then classifies each occupied slot against those entries and the
 * areas in m_DirtyBounds. A touched tile goes back to its baked form first and is cut afterwards
 * with the carved obstacles overlapping it, so cuts do not pile up on an already cut tile. Handles
 * are indices into m_Entries, so a removal has to tell the obstacle that changes place its new
 * index.
 */
#include "Runtime/Navigation/CarvingManager.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/CarveHull.h"
#include "Runtime/Navigation/CarvedTileWriter.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PolygonSoup.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
// Area-and-type bytes from this value up are off-mesh connection polygons.
const uint8_t kConnectionAreaAndType = 64;

AABB ToCenterExtent(const MinMaxAABB& box)
{
    // The second argument is half the size: min 2 and max 6 on an axis give centre 4 and extent 2.
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

bool Overlap(const MinMaxAABB& a, const MinMaxAABB& b)
{
    return IntersectAABBAABBStrict(ToCenterExtent(a), ToCenterExtent(b));
}

float LengthSq(const Vector3f& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
} // namespace

void CarvingManager::AddObstacle(NavMeshObstacle& obstacle, int& handle)
{
    // Zeroed, so carved starts false and the first update has no old area to restore. The entry
    // keeps a plain pointer, so the obstacle must stay alive until it is removed.
    Entry entry = {};
    entry.obstacle = &obstacle;
    handle = static_cast<int>(m_Entries.size());
    m_Entries.push_back(entry);
}

void CarvingManager::RemoveObstacle(int& handle)
{
    // A handle of -1, as an earlier removal leaves it, makes the call a no-op.
    if (handle < 0 || handle >= static_cast<int>(m_Entries.size()))
        return;
    if (m_Entries[static_cast<size_t>(handle)].carved)
        m_DirtyBounds.push_back(m_Entries[static_cast<size_t>(handle)].bounds);
    // The last entry fills the gap. With five entries, removing handle 1 moves entry 4 to index 1
    // and its obstacle is told 1. Removing the last entry moves nothing, and the size check below
    // then skips the notice.
    m_Entries[static_cast<size_t>(handle)] = m_Entries.back();
    m_Entries.pop_back();
    if (handle < static_cast<int>(m_Entries.size()))
        m_Entries[static_cast<size_t>(handle)].obstacle->SetCarveHandle(handle);
    handle = -1;
}

// Decides what one tile needs from the indices in changed and from m_DirtyBounds, and fills
// collected with the obstacles to cut. The pointers lead into m_Entries, so no entry may be added
// or removed while they are in use.
CarvingManager::Classification CarvingManager::Classify(const MinMaxAABB& tileBox, const std::vector<int>& changed,
                                                        std::vector<const Entry*>& collected) const
{
    collected.clear();
    bool carve = false;
    for (int i : changed)
        carve = carve || Overlap(m_Entries[static_cast<size_t>(i)].bounds, tileBox);
    bool dirty = false;
    for (const MinMaxAABB& d : m_DirtyBounds)
        dirty = dirty || Overlap(d, tileBox);
    if (!carve && !dirty)
        return kUntouched;
    for (const Entry& e : m_Entries)
        if (e.carved && Overlap(e.bounds, tileBox))
            collected.push_back(&e);
    // A fixed order, so that the same obstacles give the same tile whatever order they came in.
    std::sort(collected.begin(), collected.end(),
              [](const Entry* a, const Entry* b)
              {
                  const Vector3f ta = a->shape.GetPosition(), tb = b->shape.GetPosition();
                  if (ta.x != tb.x)
                      return ta.x < tb.x;
                  if (ta.z != tb.z)
                      return ta.z < tb.z;
                  if (ta.y != tb.y)
                      return ta.y < tb.y;
                  // At equal positions the larger box comes first; comparing squared lengths gives
                  // the same order without a root.
                  return LengthSq(a->extents) > LengthSq(b->extents);
              });
    if (carve)
        return kCarve;
    // Only an old area touches the tile here. If an obstacle left tile A for tile B, A is
    // restored, unless another carved obstacle still overlaps A and has to be cut again.
    return collected.empty() ? kRestore : kCarve;
}

bool CarvingManager::Update()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings ? settings->GetNavMeshAsset() : nullptr;
    dtNavMesh* mesh = asset ? asset->GetInternalNavMesh() : nullptr;
    // Returning before the entries are looked at keeps m_DirtyBounds, so areas left while there is
    // no mesh are restored once one exists.
    if (!mesh)
        return false;

    std::vector<int> changed;
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& e = m_Entries[i];
        if (!e.obstacle->NeedsCarveUpdate())
            continue;
        // The old bounds must be saved before they are overwritten below, or the tiles the
        // obstacle left would keep its hole.
        if (e.carved)
            m_DirtyBounds.push_back(e.bounds);
        e.obstacle->GetCarveShape(e.shape, e.extents);
        AABB world;
        TransformAABBByCorners(AABB(Vector3f(0, 0, 0), e.extents), e.shape, world);
        e.bounds = MinMaxAABB(world.GetMin(), world.GetMax());
        e.carved = true;
        changed.push_back(static_cast<int>(i));
    }
    if (changed.empty() && m_DirtyBounds.empty())
        return false;

    const std::vector<uint8_t>& baked = asset->GetMeshData();
    int restored = 0;
    std::vector<const Entry*> collected;
    // Every slot: a tile set with empty records before a tile puts it past slot tileCount - 1.
    for (int slot = 0; slot < mesh->slotCount(); ++slot)
    {
        const TileHeader* h = mesh->tileSlot(slot)->header;
        if (!h)
            continue;
        // Widened by the agent radius, which the hulls are built with too, so an obstacle just
        // outside the tile still counts. A tile from x 0 to 10 with radius 0.5 is tested from -0.5
        // to 10.5.
        const float r = h->agentRadius;
        const MinMaxAABB tileBox(Vector3f(h->bmin[0] - r, h->bmin[1], h->bmin[2] - r),
                                 Vector3f(h->bmax[0] + r, h->bmax[1] + r, h->bmax[2] + r));
        const Classification c = Classify(tileBox, changed, collected);
        if (c == kUntouched)
            continue;
        // The baked tile comes back with its connections as the bake left them: no owner, switched on.
        m_Connections.clear();
        for (int i = 0; i < h->offMeshCount; ++i)
        {
            const NavPoly* poly = nullptr;
            const TileOffMeshConnection* con =
                mesh->getStoredOffMeshConnection(mesh->getStoredOffMeshConnectionRef(slot, i), &poly);
            if (con)
                m_Connections.push_back({con->userId, con->cost, poly->flags != 0});
        }
        // The connection state has to be read before this call, which resets it. On failure the
        // tile is neither cut nor counted.
        if (NavFailed(mesh->reloadTileFromTileSet(baked.data(), static_cast<int>(baked.size()), slot)))
            continue;
        ++restored;
        if (c == kCarve)
            RebuildTile(*asset, slot, collected);
        for (size_t i = 0; i < m_Connections.size(); ++i)
        {
            const PolyRef ref = mesh->getStoredOffMeshConnectionRef(slot, static_cast<int>(i));
            mesh->setOffMeshConnectionUserId(ref, m_Connections[i].userId);
            mesh->setOffMeshConnectionCost(ref, m_Connections[i].cost);
            if (!m_Connections[i].active)
                mesh->setOffMeshConnectionActive(ref, 0);
        }
    }
    m_DirtyBounds.clear();
    return restored > 0;
}

void CarvingManager::RebuildTile(NavMesh& asset, int slot, const std::vector<const Entry*>& obstacles)
{
    dtNavMesh& mesh = *asset.GetInternalNavMesh();
    const dtMeshTile* tile = mesh.tileSlot(slot);
    const TileHeader& h = *tile->header;
    // Positions are taken relative to the tile centre: with bounds 10 to 20 on x the centre is 15,
    // and a vertex at 12 enters the soup as -3.
    const Vector3f c((h.bmin[0] + h.bmax[0]) * 0.5f, (h.bmin[1] + h.bmax[1]) * 0.5f, (h.bmin[2] + h.bmax[2]) * 0.5f);
    std::vector<Hull> hulls;
    for (const Entry* e : obstacles)
    {
        Hull hull;
        if (BuildCarveHull(e->shape, e->extents, e->bounds, c, h.agentRadius, h.agentHeight, hull))
            hulls.push_back(hull);
    }
    PolygonSoup soup;
    if (!soup.Create(h.bmax[0] - h.bmin[0]))
    {
        NORVO_ERROR("NavMesh carving failed. The tile width is outside (0, 16384]");
        return;
    }
    soup.Reserve(h.vertCount, h.polyCount);
    for (int k = 0; k < h.vertCount; ++k)
        soup.AppendVertex(
            Vector3f(tile->verts[k * 3] - c.x, tile->verts[k * 3 + 1] - c.y, tile->verts[k * 3 + 2] - c.z));
    // Connection polygons stay out of the soup. The index i goes along as the tag by which the
    // writer finds the source polygon.
    for (int i = 0; i < h.polyCount; ++i)
        if (tile->polys[i].areaAndType < kConnectionAreaAndType)
            soup.AddPolygon(tile->polys[i].verts, tile->polys[i].vertCount, i);
    if (!soup.CutHulls(hulls))
        return;
    if (soup.overflowed())
    {
        // Indices past 16 bits would wrap into other vertices: the restored tile stays.
        NORVO_ERROR("NavMesh carving failed. Too many vertices created (more than 65535)");
        return;
    }
    soup.CompactVertices();
    soup.BuildAdjacency();
    int size = 0;
    // Must run before the tile is erased, since the writer still reads the header, detail data and
    // connections from it.
    unsigned char* block = WriteCarvedTile(&size, soup, *tile, c);
    if (!block)
        return;
    // Taken while the tile is still in place, so that the new block can be inserted under the same
    // reference.
    const PolyRef ref = mesh.tileRefOf(tile);
    if (NavFailed(mesh.eraseTile(ref, nullptr, nullptr)))
    {
        NORVO_FREE(kMemNavigation, block);
        return;
    }
    // With kTileFreeData the mesh owns the block once the insert succeeds; on failure it is still
    // this method's to free.
    if (NavFailed(mesh.insertTile(block, size, kTileFreeData, ref, nullptr)))
    {
        // Refused (more polygons than the mesh's polygon bits address): the baked tile goes back, so
        // that the slot is not left empty.
        NORVO_FREE(kMemNavigation, block);
        const std::vector<uint8_t>& baked = asset.GetMeshData();
        mesh.reloadTileFromTileSet(baked.data(), static_cast<int>(baked.size()), slot);
    }
}
