#pragma once
// Groups renderers into levels of detail, most detailed first. Each level lists renderers and the
// fraction of the screen height above which it is shown. While enabled on an active game object the
// group has an entry in the LOD group manager (its index, from 1), which the culling of every camera
// reads to choose a level mask and cross-fade value; the listed renderers carry the group index and
// the mask of their levels in their scene nodes. Refers to renderers by instance id. Main thread.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"

class Renderer;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct LOD
{
    float screenRelativeHeight = 0.0f; // 0..1
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

class LODGroup : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(LODGroup, ClassID::kLODGroup, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr int kMaximumLODLevels = 8;

    explicit LODGroup(MemLabel label);
    ~LODGroup() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // More than eight levels are cut to the first eight.
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Three empty levels at 0.6, 0.3 and 0.1 of the screen height.
    void Reset() override;
    void Deactivate(int mode) override;

    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point);
    float GetSize() const { return m_Size; }
    void SetSize(float size);
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    int GetLODCount() const { return static_cast<int>(m_LODs.size()); }
    const LOD& GetLOD(int index) const { return m_LODs[size_t(index)]; }
    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(const std::vector<LOD>& levels);
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Forces levels 0 to 31 in this group's manager entry; a negative index clears the forcing.
    void ForceLOD(int index);
    // The reference point and size from the local bounds of every listed renderer.
    void RecalculateBounds();

    Vector3f GetWorldReferencePoint() const;
    // The largest absolute component of the transform's lossy scale; 1 without a transform.
    float GetWorldSpaceScale() const;
    // Bit i of mask for every level i that lists the renderer; groupIndex is the manager index.
    void GetLODInfoForRenderer(const Renderer& renderer, int& groupIndex, uint32_t& mask) const;
    void RemoveRendererFromCache(Renderer& renderer);
    void OnTransformChanged(int changeMask);

    // -1 not registered, 0 registered while disabled (no entry), else the manager entry.
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    // Stored and written into the scene nodes of the cached renderers.
    void SetLODGroupIndex(int index);

  private:
    void Register();
    void Unregister();
    void Refresh();
    void CollectRenderers();

    Vector3f m_LocalReferencePoint{0.0f, 0.0f, 0.0f};
    float m_Size = 1.0f;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<LOD> m_LODs;
    bool m_Enabled = true;
    int m_LODGroupIndex = -1;
    std::vector<Renderer*> m_CachedRenderers; // the renderers linked to this group; they unlink themselves
};
