#pragma once
// The project's 32 navigation layers (class id 126, "NavMeshLayers", manager slot 15), read from
// "mainData": a name and a traversal cost per layer, the layer being the area every polygon carries in
// the low 6 bits of its area byte. The costs are the area costs of every path search: the mesh asset's
// path copies them, and a change reaches the crowd's filters at once. Main thread only.
#include <string>

#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct NavMeshLayerData
{
    NORVO_DECLARE_SERIALIZE(NavMeshLayerData)

    std::string name;
    float cost = 1.0f;
    int32_t editType = 3; // bit 0 the name may be edited, bit 1 the cost
};

class NavMeshLayers : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(NavMeshLayers, ClassID::kNavMeshLayers, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    static const int kLayerCount = 32;

    explicit NavMeshLayers(MemLabel label);
    ~NavMeshLayers() override = default;

    void ResetToDefaults() override;

    // Index 32 or above logs "Index out of bounds": the getter answers 0, the setter changes nothing.
    float GetLayerCost(unsigned index) const;
    void SetLayerCost(unsigned index, float cost);
    // The first layer whose name equals name exactly, or -1.
    int GetNavMeshLayerFromName(const std::string& name) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    void SetLayerName(int index, const std::string& name) { m_Layers[index].name = name; }

  private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The layers of slot 15, or null before they are loaded.
NavMeshLayers* GetNavMeshLayers();
