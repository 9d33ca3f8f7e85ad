/*
 * Copies a tile's ground polygons into one array of self-contained records, with edge vectors and
 * flatness worked out in advance. A first pass marks the vertices that connection polygons name; a
 * second fills the records and leaves those touching a marked vertex unusable. A reader must
 * therefore test usable before any other field. The caller owns the array.
 */
#include "Runtime/Navigation/TileMesh/PolySearchRecords.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

PolySearchRecord* buildPolySearchRecords(const dtMeshTile& tile)
{
    const TileHeader& header = *tile.header;
    if (header.polyCount <= 0)
        return nullptr;
    PolySearchRecord* records = static_cast<PolySearchRecord*>(
        NORVO_MALLOC_NULL(kMemNavigation, sizeof(PolySearchRecord) * static_cast<size_t>(header.polyCount)));
    if (!records)
        return nullptr;
    // Vertices a connection polygon names may be moved by linking.
    bool* moved = static_cast<bool*>(NORVO_MALLOC_NULL(kMemNavigation, header.vertCount > 0 ? header.vertCount : 1));
    if (!moved)
    {
        NORVO_FREE(kMemNavigation, records);
        return nullptr;
    }
    for (int v = 0; v < header.vertCount; ++v)
        moved[v] = false;
    // This pass must finish before any record is filled, since a connection polygon may come after
    // the ground polygons that share its vertices.
    for (int i = 0; i < header.polyCount; ++i)
    {
        const NavPoly& poly = tile.polys[i];
        if (poly.type() == kPolyTypeOffMeshConnection)
            for (int k = 0; k < poly.vertCount && k < kMaxPolyVerts; ++k)
                if (poly.verts[k] < header.vertCount)
                    moved[poly.verts[k]] = true;
    }
    for (int i = 0; i < header.polyCount; ++i)
    {
        const NavPoly& poly = tile.polys[i];
        PolySearchRecord& r = records[i];
        // The allocation is raw memory, so this zeroes the record; a rejected polygon keeps
        // vertCount 0.
        r = PolySearchRecord();
        r.usable = poly.type() == kPolyTypeGround && poly.vertCount > 0 && poly.vertCount <= kMaxPolyVerts;
        const int n = r.usable ? poly.vertCount : 0;
        // The range test comes first, so moved is not read past its end.
        for (int k = 0; k < n; ++k)
            r.usable &= poly.verts[k] < header.vertCount && !moved[poly.verts[k]];
        if (!r.usable)
            continue;
        r.vertCount = poly.vertCount;
        for (int k = 0; k < n; ++k)
        {
            const float* v = &tile.verts[poly.verts[k] * 3];
            r.x[k] = v[0];
            r.y[k] = v[1];
            r.z[k] = v[2];
        }
        for (int j = 0; j < n; ++j)
        {
            // The last edge closes the outline: with n = 4, edge 3 runs from vertex 3 to vertex 0.
            // Coinciding vertices give length 0, which closestOnRecordOutline tests before it
            // divides.
            const int k = j + 1 < n ? j + 1 : 0;
            r.dx[j] = r.x[k] - r.x[j];
            r.dz[j] = r.z[k] - r.z[j];
            r.lengthSq[j] = r.dx[j] * r.dx[j] + r.dz[j] * r.dz[j];
        }
        bool flat = true;
        for (int k = 1; k < n; ++k)
            flat &= r.y[k] == r.y[0];
        // Heights are compared exactly, without tolerance. A polygon with no detail mesh is judged
        // by its outline alone.
        if (flat && i < header.detailMeshCount)
        {
            const DetailMeshInfo& dm = tile.detailMeshes[i];
            for (int k = 0; k < dm.vertCount; ++k)
                flat &= tile.detailVerts[(dm.firstDetailVert + k) * 3 + 1] == r.y[0];
        }
        r.flat = flat;
    }
    NORVO_FREE(kMemNavigation, moved);
    return records;
}

void freePolySearchRecords(PolySearchRecord* records)
{
    if (records)
        NORVO_FREE(kMemNavigation, records);
}
