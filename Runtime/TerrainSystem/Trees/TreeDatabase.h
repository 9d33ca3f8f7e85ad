#pragma once
// A terrain's tree prototypes (a prefab and how far the wind bends it) and tree instances (positions
// normalized to the terrain). Owned by its TerrainData; its two lists are transferred inside the
// detail database's layout. It derives each prototype's drawing data from its prefab and edits the
// instance list for the managed API and the terrain, telling the asset's users what changed. After
// every edit each position lies in [0, 1] and each prototype index names a prototype. Main thread only.
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/TerrainSystem/Trees/TreePrototypeData.h"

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
    int index = 0;            // the prototype
    float cameraDistance = 0; // not saved: squared x-z distance to the camera of the last tree culling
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
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // The prototype data derived anew from the prefabs; the users are told to flush their renderers.
    void RefreshPrototypes();
    // Replaces the prototypes: instances of dropped indices go before the data is rebuilt.
    void SetTreePrototypes(const std::vector<TreePrototype>& prototypes);
    // After the instance list was replaced wholesale.
    void UpdateTreeInstances();
    // Clamps positions into [0, 1] and erases instances of no prototype (one error per distinct index,
    // ascending). Tells no user.
    void ValidateTrees();
    // Every instance put back on the heightmap's surface.
    void RecalculateTreePositions();
    // Appends one instance standing on the heightmap; false (with an error) for an index of no prototype.
    bool AddTree(const TreeInstance& instance);
    // Removes the trees of `prototypeIndex` (-1: any) within `radius` (inclusive) of the normalized (x, z)
    // point and answers how many went; with none, nobody is told.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    // Not available outside the editor: reports it and changes nothing.
    void RemoveTreePrototype(int index);

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<TreePrototypeData>& GetPrototypeData() const { return m_PrototypeData; }
    TerrainData& GetOwner() { return m_Owner; }

  private:
    float HeightAt(const TreeInstance& instance) const;

    TerrainData& m_Owner;
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<TreePrototypeData> m_PrototypeData; // one per prototype after every refresh
};
