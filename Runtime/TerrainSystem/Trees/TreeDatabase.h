#pragma once
// A terrain's tree prototypes (a prefab and how far the wind bends it) and tree instances (positions
// normalized to the terrain). Owned by its TerrainData; its two lists are transferred inside the
// detail database's layout. So far it keeps its records; preparing prototypes from their prefabs,
// validating, adding and removing instances are steps the tree code fills.
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class TerrainData;
namespace Norvo
{
class GameObject;
}

struct TreeInstance
{
    NORVO_DECLARE_SERIALIZE(TreeInstance)

    Vector3f position = Vector3f(0, 0, 0); // 0..1 across the terrain on each axis
    float widthScale = 0;
    float heightScale = 0;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int index = 0; // the prototype
};

struct TreePrototype
{
    NORVO_DECLARE_SERIALIZE(TreePrototype)

    PPtr<Norvo::GameObject> prefab;
    float bendFactor = 1;
};

class TreeDatabase
{
  public:
    explicit TreeDatabase(TerrainData& owner) : m_Owner(owner) {}

    // The prototypes prepared anew from their prefabs; the users are told to flush their renderers.
    void RefreshPrototypes();
    void ValidateTrees() {}
    // Every instance put back on the heightmap's surface.
    void RecalculateTreePositions() {}
    // Appends one instance; false when nothing was added (so far always: adding is a step the tree code
    // fills).
    bool AddTree(const TreeInstance& /*instance*/) { return false; }
    // Removes the trees of `prototypeIndex` (-1: any) within `radius` of the normalized (x, z) point and
    // answers how many went (so far none: removing is a step the tree code fills).
    int RemoveTrees(const Vector2f& /*position*/, float /*radius*/, int /*prototypeIndex*/) { return 0; }

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }

  private:
    TerrainData& m_Owner;
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_Prototypes;
};
