#pragma once
// What culling and the render loops see of anything drawable (renderer components and one-frame
// renderers): lightmap data, shadow flags, the cached world transform and bounds, and the packed
// sorting key. A plain interface, not an engine object; the subclass owns whatever it draws.
#include <cstdint>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class MaterialPropertyBlock;
class Shader;
class VertexChannelBindings;
namespace Norvo
{
class Material;
}

struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    float invScale = 0;
    int transformType = 0;
};

class BaseRenderer
{
  public:
    // Stored index meaning "no lightmap"; 254 is lightmapped but not an atlas entry.
    static constexpr uint8_t kNoLightmap = 255;
    static constexpr uint8_t kLightmapNotInAtlas = 254;

    explicit BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType) {}
    virtual ~BaseRenderer() = default;

    // Draws one submesh with the pass the render loop has set up, whose vertex inputs are channels.
    virtual void Render(int subsetIndex, const VertexChannelBindings& channels) = 0;
    // Refreshes m_TransformInfo from the owner.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    // Culling found the renderer visible and its node asks for the will-render-object message; the
    // component sends it to its game object. Scene changes are locked meanwhile.
    virtual void SendWillRenderObject() {}
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0; }
    virtual int GetMaterialCount() const = 0;
    virtual int GetMaterialInstanceID(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchIndex() const { return 0; }
    virtual uint32_t GetMeshDataId() const { return 0; }
    virtual uint32_t GetCustomSortKey() const { return 0; }

    // Refreshes the cached transform once when it or the bounds went stale.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    void SetTransformDirty() { m_TransformDirty = m_BoundsDirty = true; }

    // -1 for none. Values above 255 are refused with an error and leave the renderer without one.
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmap ? -1 : m_LightmapIndex; }
    void SetLightmapIndex(int index);
    bool IsLightmappedAtlas() const { return m_LightmapIndex < kLightmapNotInAtlas; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmap; }

    // The per-renderer overrides (owned by the component) and their hash, 0 without a block; the
    // owner recomputes the hash after every change of the block.
    MaterialPropertyBlock* GetPropertyBlock() const { return m_CustomProperties; }
    uint32_t GetPropertyBlockHash() const { return m_CustomPropertiesHash; }
    void UpdatePropertyBlockHash();
    // Writes the block's floats, four-float values and 4x4 matrices that the subshader's passes read
    // into the material (SetFloat, SetColor, SetMatrix), where the material holds the property: one it
    // lacks stays the global value. A colour arrives as the block's device value in either colour space. The material
    // keeps them, saved values included, so a render loop brackets its pass set-up with CustomPropertiesScope instead.
    void ApplyCustomPropertiesToMaterial(Norvo::Material& material, Shader& shader, int subShaderIndex) const;

    uint8_t GetRendererType() const { return m_RendererType; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }

    // Whether the light-probe lookup lights this renderer, and where it samples the probes (the
    // renderer's own anchor when it has one, else `fallback`).
    virtual bool UsesLightProbes() const { return false; }
    virtual Vector3f GetLightProbeSamplePosition(const Vector3f& fallback) const { return fallback; }

    float m_LightmapST[4] = {1, 1, 0, 0};

  protected:
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmap;

  public:
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;

  protected:
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;

  public:
    bool m_NeedsForwardRendering = false;

  protected:
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;

  public:
    // Sorting-layer value and order in layer, two 16-bit halves.
    int32_t m_SortingKey = 0;
    // Node index in the renderer scene, -1 when not registered; the scene keeps it current when it
    // moves the node.
    int m_SceneHandle = -1;
    // The light-probe cell the last lookup for this renderer ended in, -1 for none; read and updated
    // by the lookup so that a slowly moving renderer starts its walk next to its position.
    int m_LightProbeHint = -1;
};
