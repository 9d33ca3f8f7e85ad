/*
 * Holds the switching distances of the LOD groups in one array and turns them into a level mask
 * and a fade for a given camera. A group gets its index when it is added and passes it back for
 * updates; a removal can move the last entry, so an index has to be read from the group each time.
 * Distances come from size and heights alone, and the camera and bias enter when masks are
 * calculated.
 */
#include "Runtime/MeshRendering/Renderers/LOD/LODGroupManager.h"

#include <cmath>

#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"

namespace
{
LODGroupManager* s_LODGroupManager = nullptr;

const float kMinimumTransitionHeight = 0.00001f;
const float kLODPi = 3.14159265358979323846f;
} // namespace

// The initial entry is the reserved index 0, so groups start at 1.
LODGroupManager::LODGroupManager() : m_Entries(1) {}

void LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    const int index = GetEntryCount();
    m_Entries.push_back(LODGroupEntry());
    group.SetLODGroupIndex(index);
    UpdateLODGroup(index, group, worldReferencePoint, worldSize);
}

void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    if (index < 1 || index >= GetEntryCount() || m_Entries[size_t(index)].group != &group)
        return;
    const size_t last = m_Entries.size() - 1;
    // With entries 0 to 3, removing 1 copies entry 3 into its place, and the moved group rewrites
    // its renderers' nodes with index 1. A forced mask moves along.
    if (static_cast<size_t>(index) != last)
    {
        m_Entries[size_t(index)] = m_Entries[last];
        m_Entries[size_t(index)].group->SetLODGroupIndex(index);
    }
    m_Entries.pop_back();
    group.SetLODGroupIndex(-1);
}

void LODGroupManager::UpdateLODGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    LODGroupEntry& entry = m_Entries[size_t(index)];
    entry.worldReferencePoint = worldReferencePoint;
    entry.group = &group;
    entry.lodCount = group.GetLODCount();
    float cullDistance = 0.0f;
    for (int i = 0; i < entry.lodCount && i < LODGroup::kMaximumLODLevels; ++i)
    {
        // A size of 1 with heights 0.6, 0.3 and 0.1 gives 1.67, 3.33 and 10. forceLODMask is left
        // alone, so forcing lasts through a rescale.
        entry.distances[i] = worldSize / group.GetLOD(i).screenRelativeHeight;
        cullDistance = std::fmax(cullDistance, entry.distances[i]);
    }
    entry.cullDistanceSquared = cullDistance * cullDistance;
    entry.fadeDistance = 0.0f;
    const float transition = group.GetScreenRelativeTransitionHeight();
    if (transition > kMinimumTransitionHeight && entry.lodCount > 0)
    {
        const float first = group.GetLOD(0).screenRelativeHeight;
        // With size 1, a first height of 0.6 and a transition of 0.1 this is 1 / 0.5 - 1 / 0.6 =
        // 0.33. The one width serves every level.
        entry.fadeDistance = worldSize / (first - transition) - worldSize / first;
    }
}

void LODGroupManager::UpdateLODGroupPosition(int index, const Vector3f& worldReferencePoint)
{
    m_Entries[size_t(index)].worldReferencePoint = worldReferencePoint;
}

void LODGroupManager::CalculateLODMasks(const LODCameraParameters& camera, std::vector<uint8_t>& masks,
                                        std::vector<float>& fades) const
{
    // The height of the view, taken at distance 1 for a perspective camera: 60 degrees give 1.155.
    // A bias of 2 halves it, so each level lasts to twice the distance.
    float scale =
        camera.orthographic ? 2.0f * camera.orthographicSize : 2.0f * std::tan(camera.fieldOfView * kLODPi / 360.0f);
    scale /= m_LODBias;
    masks.assign(m_Entries.size(), 0);
    fades.assign(m_Entries.size(), 0.0f);
    const int first = m_MaximumLODLevel;
    for (size_t e = 1; e < m_Entries.size(); ++e)
    {
        const LODGroupEntry& entry = m_Entries[e];
        // A forced mask bypasses the distances, the culling and the maximum level.
        if (entry.forceLODMask != 0)
        {
            masks[e] = static_cast<uint8_t>(entry.forceLODMask);
            fades[e] = 1.0f;
            continue;
        }
        const int count = entry.lodCount < LODGroup::kMaximumLODLevels ? entry.lodCount : LODGroup::kMaximumLODLevels;
        // Follows k through the loops below. Levels before first are skipped, and if first reaches
        // count the mask stays 0.
        uint32_t bit = first < 32 ? 1u << first : 0u;
        if (camera.orthographic)
        {
            const float l = scale;
            for (int k = first; k < count; ++k, bit <<= 1)
            {
                if (l < entry.distances[k])
                {
                    const float left = entry.distances[k] - l;
                    if (entry.fadeDistance > left)
                    {
                        masks[e] = static_cast<uint8_t>(bit | (bit << 1));
                        fades[e] = left / entry.fadeDistance;
                    }
                    else
                    {
                        masks[e] = static_cast<uint8_t>(bit);
                        fades[e] = 1.0f;
                    }
                    break;
                }
            }
            continue;
        }
        const Vector3f offset = entry.worldReferencePoint - camera.position;
        // Kept squared, so the root is taken only for the chosen level. At distance 2.7 with 60
        // degrees the root is 3.12, which is past 1.67 but not 3.33, so level 1 is chosen.
        const float l = scale * scale * SqrMagnitude(offset);
        if (l > entry.cullDistanceSquared)
            continue;
        for (int k = first; k < count; ++k, bit <<= 1)
        {
            if (l < entry.distances[k] * entry.distances[k])
            {
                const float left = entry.distances[k] - std::sqrt(l);
                if (entry.fadeDistance != 0.0f && left < entry.fadeDistance)
                {
                    // This level and the next share the band, and the fade falls from 1 at its
                    // near edge to 0 at the switching distance. At 3.12, with a limit of 3.33 and
                    // a width of 0.33, the fade is about 0.65 and the mask 2 | 4 = 6.
                    masks[e] = static_cast<uint8_t>(bit | (bit << 1));
                    fades[e] = left / entry.fadeDistance;
                }
                else
                {
                    masks[e] = static_cast<uint8_t>(bit);
                    fades[e] = 1.0f;
                }
                break;
            }
        }
    }
}

LODGroupManager& GetLODGroupManager()
{
    if (!s_LODGroupManager)
        s_LODGroupManager = new LODGroupManager();
    return *s_LODGroupManager;
}

bool IsLODGroupManager()
{
    return s_LODGroupManager != nullptr;
}

void CreateLODGroupManager()
{
    if (!s_LODGroupManager)
        s_LODGroupManager = new LODGroupManager();
}

void DestroyLODGroupManager()
{
    delete s_LODGroupManager;
    // Cleared so that IsLODGroupManager reports false to groups that unregister afterwards.
    s_LODGroupManager = nullptr;
}
