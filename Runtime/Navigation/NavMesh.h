#pragma once
// The navigation mesh asset (class id 194, "NavMesh"): a baked tile set ("m_MeshData", the "MSET"
// format) and the terrains that give heights under it ("m_Heightmaps"). Loading builds the run-time
// mesh, one path query of 2048 nodes and, when the tiles carry height meshes or terrains are listed,
// the height query; the asset owns all three. It answers the scene-level questions: a path between
// two points and its corners, a ray along the surface, the nearest point, the nearest wall and the
// whole mesh as triangles. Main thread only: the one query keeps search state between its calls.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;
struct dtQueryFilter;

struct HeightmapData
{
    NORVO_DECLARE_SERIALIZE(HeightmapData)

    Vector3f position;        // world position of the terrain's corner
    PPtr<Object> terrainData; // the TerrainData asset
};

// The path record behind the managed NavMeshPath.
struct NavMeshPath
{
    static constexpr int kMaxPolygons = 256;
    int32_t changeStamp = 0;
    int32_t status = 2; // 0 complete, 1 partial, 2 invalid
    PolyRef polygons[kMaxPolygons] = {};
    int32_t polygonCount = 0;
    Vector3f sourcePosition;
    Vector3f targetPosition;
};

// The managed NavMeshHit value.
struct NavMeshHit
{
    Vector3f position;
    Vector3f normal;
    float distance = 0.0f;
    int32_t mask = 0; // polygon flags: one bit per layer
    int32_t hit = 0;
};

struct NavMeshTriangulation
{
    std::vector<int32_t> areas; // one layer per triangle
    std::vector<int32_t> indices;
    std::vector<Vector3f> vertices;
};

// Position and distance +infinity, normal zero, mask and hit 0: what every failed query leaves.
void InvalidateNavMeshHit(NavMeshHit& hit);

class NavMesh : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(NavMesh, ClassID::kNavMesh, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit NavMesh(MemLabel label);
    ~NavMesh() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Builds the run time from "m_MeshData" again (through Cleanup first). An empty blob or a set
    // without tiles leaves no run time silently; a blob that does not load logs "Creating NavMesh failed".
    void Create();
    // Tells the navigation manager, then frees the mesh, the query and the height query.
    void Cleanup();

    // The polygon count (0 on failure, the record untouched for a source or target that is not finite).
    int CalculatePolygonPath(NavMeshPath& path, const Vector3f& source, const Vector3f& target,
                             const dtQueryFilter& filter);
    int CalculatePathCorners(Vector3f* corners, int maxCorners, const NavMeshPath& path) const;
    bool Raycast(NavMeshHit& hit, const Vector3f& source, const Vector3f& target, const dtQueryFilter& filter) const;
    bool SamplePosition(NavMeshHit& hit, const Vector3f& position, const dtQueryFilter& filter,
                        float maxDistance) const;
    bool DistanceToEdge(NavMeshHit& hit, const Vector3f& position, const dtQueryFilter& filter) const;
    void Triangulate(NavMeshTriangulation& triangulation) const;

    const std::vector<uint8_t>& GetMeshData() const { return m_MeshData; }
    void SetMeshData(const std::vector<uint8_t>& data) { m_MeshData = data; }
    std::vector<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }
    const Vector3f& GetQueryExtents() const { return m_QueryExtents; }
    dtNavMesh* GetInternalNavMesh() const { return m_NavMesh; }
    dtNavMeshQuery* GetInternalQuery() const { return m_Query; }
    const HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }

  private:
    Vector3f m_QueryExtents;
    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};
