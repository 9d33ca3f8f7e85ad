#pragma once
// The network manager's table of the prefabs that may be instantiated across the network, keyed by
// their asset GUIDs, with the reverse lookup from a prefab to its GUID. Serialized as "m_AssetToPrefab",
// a "map" of "pair" entries ("first" "GUID", "second" "PPtr<GameObject>"); a GUID read twice keeps its
// first entry, and a prefab listed under two GUIDs is found under the first in map order.
#include <cstdint>
#include <map>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

namespace Norvo
{
class GameObject;
}

struct NetworkAssetGUID
{
    NORVO_DECLARE_SERIALIZE(GUID)
    uint32_t data[4] = {0, 0, 0, 0};

    // Word 0 first, each compared as unsigned.
    bool operator<(const NetworkAssetGUID& other) const
    {
        for (int i = 0; i < 4; ++i)
            if (data[i] != other.data[i])
                return data[i] < other.data[i];
        return false;
    }
    bool operator==(const NetworkAssetGUID& other) const { return !(*this < other) && !(other < *this); }
};

class NetworkPrefabTable
{
  public:
    typedef std::map<NetworkAssetGUID, PPtr<Norvo::GameObject>> AssetToPrefab;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    // Rebuilds the lookup from a prefab's instance id to its GUID.
    void RebuildLookup();

    // False when the GUID is listed already (the first entry stays).
    bool Add(const NetworkAssetGUID& guid, const PPtr<Norvo::GameObject>& prefab);
    const AssetToPrefab& GetAssetToPrefab() const { return m_AssetToPrefab; }
    // Null when the prefab is not listed.
    const NetworkAssetGUID* FindGUID(int prefabInstanceID) const;

  private:
    AssetToPrefab m_AssetToPrefab;
    std::map<int, NetworkAssetGUID> m_PrefabToAsset;
};
