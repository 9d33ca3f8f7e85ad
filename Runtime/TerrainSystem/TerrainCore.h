#pragma once
// The native side of one terrain in a scene (the managed Terrain behaviour holds it): its rendering
// settings, its TerrainData, its four neighbours, the change flags received since the last culling
// pass and one CameraRendererSet per camera that renders its layer. The terrain manager drives it once
// per camera and frame. It owns its sets; the game object and the neighbours are not owned. Main
// thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/TerrainSystem/CameraRendererSet.h"

class Camera;
class TerrainData;
class TerrainQuadTree;
struct TreeInstance;
namespace Norvo
{
class GameObject;
}

class TerrainCore
{
  public:
    enum EditorRenderFlags
    {
        kRenderHeightmap = 1,
        kRenderTrees = 2,
        kRenderDetails = 4,
    };
    // A set unused for more frames than this is dropped.
    static constexpr uint32_t kStaleFrames = 100;

    explicit TerrainCore(Norvo::GameObject* gameObject);
    // Leaves the manager's lists and flushes the sets still present.
    ~TerrainCore();
    TerrainCore(const TerrainCore&) = delete;
    TerrainCore& operator=(const TerrainCore&) = delete;

    // Adds the game object to the data's users and registers with the terrain manager (also without
    // data); the reverse, then a flush.
    void OnEnable();
    void OnDisable();

    Norvo::GameObject* GetGameObject() const { return m_GameObject; }
    TerrainData* GetTerrainData() const;
    int GetTerrainDataInstanceID() const { return m_TerrainData; }
    // Only stored: the sets and the data's users stay as they are until the next flush.
    void SetTerrainData(TerrainData* data);
    Vector3f GetPosition() const;
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    void SetLastPosition(const Vector3f& position) { m_LastPosition = position; }

    float GetHeightmapPixelError() const { return m_HeightmapPixelError; }
    void SetHeightmapPixelError(float value) { m_HeightmapPixelError = value; }
    int GetHeightmapMaximumLOD() const { return m_HeightmapMaximumLOD; }
    void SetHeightmapMaximumLOD(int value) { m_HeightmapMaximumLOD = value; }
    float GetBasemapDistance() const { return m_BasemapDistance; }
    void SetBasemapDistance(float value) { m_BasemapDistance = value; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // Also every set's renderers.
    void SetLightmapIndex(int index);
    int GetLightmapSize() const { return m_LightmapSize; }
    void SetLightmapSize(int size) { m_LightmapSize = size; }
    float GetTreeDistance() const { return m_TreeDistance; }
    void SetTreeDistance(float value) { m_TreeDistance = value; }
    float GetTreeBillboardDistance() const { return m_TreeBillboardDistance; }
    void SetTreeBillboardDistance(float value) { m_TreeBillboardDistance = value; }
    float GetTreeCrossFadeLength() const { return m_TreeCrossFadeLength; }
    void SetTreeCrossFadeLength(float value) { m_TreeCrossFadeLength = value; }
    int GetTreeMaximumFullLODCount() const { return m_TreeMaximumFullLODCount; }
    void SetTreeMaximumFullLODCount(int value) { m_TreeMaximumFullLODCount = value; }
    float GetDetailObjectDistance() const { return m_DetailObjectDistance; }
    void SetDetailObjectDistance(float value) { m_DetailObjectDistance = value; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }
    // Clamped to 0..1 (NaN stores 0); a change resets every set's detail caches.
    void SetDetailObjectDensity(float density);
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(int value) { m_CastShadows = value != 0; }
    bool GetDrawTreesAndFoliage() const { return m_DrawTreesAndFoliage; }
    void SetDrawTreesAndFoliage(int value) { m_DrawTreesAndFoliage = value != 0; }
    bool GetCollectDetailPatches() const { return m_CollectDetailPatches; }
    void SetCollectDetailPatches(int value) { m_CollectDetailPatches = value != 0; }
    int GetMaterialTemplateInstanceID() const { return m_MaterialTemplate; }
    void SetMaterialTemplateInstanceID(int instanceID) { m_MaterialTemplate = instanceID; }
    int GetEditorRenderFlags() const { return m_EditorRenderFlags; }
    void SetEditorRenderFlags(int flags) { m_EditorRenderFlags = flags; }
    void SetNeighbors(TerrainCore* left, TerrainCore* top, TerrainCore* right, TerrainCore* bottom);
    TerrainCore* GetLeftNeighbor() const { return m_LeftNeighbor; }
    TerrainCore* GetRightNeighbor() const { return m_RightNeighbor; }
    TerrainCore* GetBottomNeighbor() const { return m_BottomNeighbor; }
    TerrainCore* GetTopNeighbor() const { return m_TopNeighbor; }

    // Relative to the terrain's base: the game object's height is not added.
    float SampleHeight(const Vector3f& point) const;
    // Adds a tree through the data's tree database; when it went in, the first tree of the terrain gives
    // every set a new tree renderer and any later one is inserted into each.
    void AddTreeInstance(const TreeInstance& instance);
    // `position`: normalized (x, z). When any tree went, every set's tree renderer reloads its trees.
    void RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    // The patches a delayed edit left, computed; trees put back on the surface, every set reloaded.
    void ApplyDelayedHeightmapModification();
    // DropDirtyDetails drops dirty detail meshes now; FlushRenderers flushes now; anything else waits
    // for the next culling pass.
    void OnTerrainChanged(int flags);
    int GetPendingChanges() const { return m_PendingChanges; }

    // Per camera, from the terrain manager.
    void Flush();
    void DropStaleRenderers();
    void ApplyPendingChanges();
    // The set of the render manager's current camera, made on first use; null when the camera does not
    // render the terrain's layer or there is no data.
    CameraRendererSet* GetRenderersForCurrentCamera();
    TerrainQuadTree* FindQuadTreeForCurrentCamera() const;
    const std::vector<CameraRendererSet>& GetRendererSets() const { return m_Renderers; }

  private:
    bool CurrentCameraRendersLayer(Camera*& camera) const;
    static void DestroySet(CameraRendererSet& set);

    int m_TerrainData = 0; // instance id
    Vector3f m_LastPosition;
    Norvo::GameObject* m_GameObject;
    float m_HeightmapPixelError = 5;
    int m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_TreeDistance = 5000;
    float m_TreeBillboardDistance = 50;
    float m_TreeCrossFadeLength = 5;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80;
    float m_DetailObjectDensity = 1;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    int m_MaterialTemplate = 0; // instance id
    TerrainCore* m_LeftNeighbor = nullptr;
    TerrainCore* m_RightNeighbor = nullptr;
    TerrainCore* m_BottomNeighbor = nullptr;
    TerrainCore* m_TopNeighbor = nullptr;
    int m_EditorRenderFlags = kRenderHeightmap | kRenderTrees | kRenderDetails;
    int m_PendingChanges = 0;
    std::vector<CameraRendererSet> m_Renderers;
};
