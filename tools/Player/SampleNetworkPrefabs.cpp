#include "tools/Player/SampleNetworkPrefabs.h"

#include <string>
#include <vector>

#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// The instance ids of the prefabs, in the order the scenes name them; the GUIDs follow that order.
std::vector<int> s_Prefabs;
// The GUIDs' first word ("Nrvo"), so that they cannot be mistaken for zero GUIDs.
const uint32_t kGUIDMark = 0x4e72766f;

bool MakeNetworkPrefab(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != Norvo::GameObject::kClassID)
        return (error = "makes a GameObject a network prefab"), false;
    if (!make.values.empty())
        return (error = "takes no words"), false;
    s_Prefabs.push_back(object.GetInstanceID());
    return true;
}
} // namespace

void AddSampleNetworkPrefabGenerator(SceneBuilder& builder)
{
    builder.AddGenerator("networkprefab", &MakeNetworkPrefab);
}

void ListSampleNetworkPrefabs(Object& manager)
{
    if (manager.GetClassID() != NetworkManager::kClassID)
        return;
    NetworkPrefabTable& table = static_cast<NetworkManager&>(manager).GetPrefabTable();
    for (size_t i = 0; i < s_Prefabs.size(); ++i)
    {
        NetworkAssetGUID guid;
        guid.data[0] = kGUIDMark;
        guid.data[1] = static_cast<uint32_t>(i + 1);
        table.Add(guid, PPtr<Norvo::GameObject>::FromInstanceID(s_Prefabs[i]));
    }
    table.RebuildLookup();
}
