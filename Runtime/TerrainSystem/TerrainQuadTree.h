#pragma once
// One camera's level-of-detail quad tree of a terrain's heightmap: one PatchNode per patch of every
// level (indexed like the heightmap's patch tables, level 0 first, the root last). Each frame it draws
// a patch once its error, seen from the camera, covers fewer than pixel-error pixels; forces drawn
// neighbours (across linked terrains too) to differ by at most one level; and queues one
// QuadTreeNodeRenderer per drawn patch and material. Patch vertex buffers outlive frames and go
// through a free list. Owned by a CameraRendererSet; owns its nodes' buffers and its SplatMaterials.
// Main thread only. The manager calls SelectLevels, SetNeighbors, EnforceNeighbourLevels and Render in
// that order, each step for every terrain before the next.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"

class Camera;
class SplatMaterials;
class TerrainData;
class VBO;
namespace Norvo
{
class Material;
}

struct PatchDrawParameters
{
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int topology = 0; // 1: triangle strip
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct PatchNode
{
    enum State
    {
        kHidden = 0, // an ancestor is drawn, or the tree was not visited
        kSplit = 1,  // the children decide
        kDrawn = 2,
    };
    enum Flags : uint8_t
    {
        kNear = 1 << 0, // closer than the base-map distance: drawn with the splat materials
        kRebuildVertices = 1 << 1,
        kRebuildIndices = 1 << 2,
    };

    VBO* vertexBuffer = nullptr; // owned by the tree
    PatchDrawParameters drawParameters;
    AABB localBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)); // relative to the terrain position
    int edgeMask = -1;                                             // what the index data was built for
    float error = 1.0f;                                            // world units; +inf while an edit is delayed
    int state = kHidden;
    int previousState = kHidden;
    int x = 0, y = 0, level = 0; // y along world Z
    AABB worldBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    uint8_t flags = 0;
};

class TerrainQuadTree
{
  public:
    // Directions: 0 -X, 1 +X, 2 +Z, 3 -Z.
    enum Direction
    {
        kLeft = 0,
        kRight = 1,
        kTop = 2,
        kBottom = 3,
    };

    TerrainQuadTree(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);
    ~TerrainQuadTree();
    TerrainQuadTree(const TerrainQuadTree&) = delete;
    TerrainQuadTree& operator=(const TerrainQuadTree&) = delete;

    // Null once the data is gone.
    TerrainData* GetTerrainData() const;
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // For the renderers emitted from now on.
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }

    void ReloadErrors();
    void ReloadBounds();
    // After a heightmap change: every drawn patch released, the materials and nodes made anew.
    void Rebuild();
    void SelectLevels(Camera& camera, int maximumLOD, float pixelError, float basemapDistance);
    // The adjacent terrains' trees for the same camera; null for none. Not owned.
    void SetNeighbors(TerrainQuadTree* left, TerrainQuadTree* top, TerrainQuadTree* right, TerrainQuadTree* bottom);
    void EnforceNeighbourLevels();
    void Render(Camera& camera, int layer, bool castShadows, Norvo::Material* materialTemplate);
    // Every buffer dropped (device reset); the next frame builds every visible patch again.
    void ReleaseAllMeshes();

    // For the patch renderers: the most recently released buffer, else a new one from the device.
    VBO* AcquireVertexBuffer();
    TerrainQuadTree* GetNeighbor(Direction direction) const { return m_Neighbors[direction]; }

    // Read by tests and the patch renderers.
    const std::vector<PatchNode>& GetNodes() const { return m_Nodes; }
    PatchNode& GetNode(int x, int y, int level) { return m_Nodes[static_cast<size_t>(IndexOf(x, y, level))]; }
    int GetLevels() const { return m_Levels; }
    float GetLODFactor() const { return m_LODFactor; }
    int GetMaximumLOD() const { return m_MaximumLOD; }
    size_t GetFreeVertexBufferCount() const { return m_FreeVertexBuffers.size(); }
    // Bit d set: the neighbour in direction d is missing or at the same or a finer level.
    int ComputeEdgeMask(const PatchNode& node) const;

  private:
    struct Found
    {
        TerrainQuadTree* tree;
        PatchNode* node;
    };

    void BuildNodes();
    void Release(PatchNode& node);
    void ResetStates();
    void DeleteFreeVertexBuffers();
    int IndexOf(int x, int y, int level) const
    {
        return m_LevelOffsets[static_cast<size_t>(level)] + x + y * (1 << (m_Levels - level));
    }
    Found FindNode(int x, int y, int level) const;
    Found NeighbourOf(const PatchNode& node, int direction) const;
    PatchNode* Child(const PatchNode& node, int child);
    void Select(PatchNode& node);
    void Hide(PatchNode& node);
    void Enforce(PatchNode& node);
    void ForceDrawn(PatchNode& node);
    void Emit(PatchNode& node);
    void Forget(PatchNode& node);
    void AddRenderers(PatchNode& node);
    bool IsNear(const PatchNode& node) const;

    TerrainQuadTree* m_Neighbors[4] = {nullptr, nullptr, nullptr, nullptr}; // by Direction; not owned
    Vector3f m_Scale = Vector3f(1, 1, 1);
    std::vector<PatchNode> m_Nodes;
    // Where each level's nodes start in m_Nodes: every walk step looks a node up by its coordinates.
    std::vector<int> m_LevelOffsets;
    int m_Levels = 0;
    SplatMaterials* m_SplatMaterials = nullptr; // owned
    Vector3f m_Position;
    bool m_CastShadows = false;
    Vector3f m_CameraPosition = Vector3f(0, 0, 0);
    int m_MaximumLOD = 0;
    float m_LODFactor = 0;
    float m_BasemapDistanceSqr = 0;
    int m_Layer = 0;
    Camera* m_Camera = nullptr; // set by Render for the renderers it emits
    Norvo::Material* m_BasemapMaterial = nullptr;
    int m_SplatMaterialCount = 0;
    Norvo::Material** m_SplatMaterialList = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex;
    std::vector<VBO*> m_FreeVertexBuffers; // owned
};
