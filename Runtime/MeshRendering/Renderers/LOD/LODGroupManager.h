#pragma once
// One compact 64-byte entry per enabled LOD group, so that each camera's culling chooses every
// group's level mask and cross-fade in one pass without touching the components. Entry 0 is
// reserved and all zero: it stands for renderers in no enabled group. Created at start-up and
// destroyed at shutdown; main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class LODGroup;

struct LODGroupEntry
{
    Vector3f worldReferencePoint{0.0f, 0.0f, 0.0f};
    float cullDistanceSquared = 0.0f; // beyond the largest switching distance nothing is shown
    float distances[8] = {};          // world size ÷ screen-relative height, per level
    int lodCount = 0;
    float fadeDistance = 0.0f; // width of the cross-fade band below level 0's threshold
    LODGroup* group = nullptr;
    uint32_t forceLODMask = 0; // non-zero: used instead of the computed mask
};

// What a camera contributes to the choice.
struct LODCameraParameters
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    bool orthographic = false;
    float fieldOfView = 60.0f;     // degrees, perspective
    float orthographicSize = 5.0f; // orthographic
};

class LODGroupManager
{
  public:
    LODGroupManager();

    // A new entry filled from the group; its index goes into the group.
    void AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // The last entry moves into the removed one's place; the removed group's index becomes -1.
    void RemoveLODGroup(LODGroup& group);
    void UpdateLODGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void UpdateLODGroupPosition(int index, const Vector3f& worldReferencePoint);

    // One mask and one fade per entry (masks[0] = fades[0] = 0).
    void CalculateLODMasks(const LODCameraParameters& camera, std::vector<uint8_t>& masks,
                           std::vector<float>& fades) const;

    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    LODGroupEntry& GetEntry(int index) { return m_Entries[size_t(index)]; }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }

  private:
    std::vector<LODGroupEntry> m_Entries;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

LODGroupManager& GetLODGroupManager();
bool IsLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();
