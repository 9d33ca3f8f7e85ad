/*
 * Keeps the map from asset GUIDs to prefabs, moves it through serialization and answers the
 * reverse question, which GUID belongs to a prefab's instance id. Transfer passes the entries
 * through a temporary list of pairs, so one path serves writing, reading and remapping. The
 * reverse map is derived: neither Transfer nor Add updates it, so RebuildLookup has to run after
 * them before FindGUID shows the change.
 */
#include "Runtime/LegacyNetworking/NetworkPrefabTable.h"

#include <vector>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
struct AssetPrefabPair
{
    NORVO_DECLARE_SERIALIZE(pair)
    NetworkAssetGUID first;
    PPtr<Norvo::GameObject> second;
};

// The stream form of the table: the entries in map order.
struct AssetPrefabList
{
    std::vector<AssetPrefabPair> entries;
};

template <class TransferFunction> void AssetPrefabPair::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}
} // namespace

template <> struct SerializeTraits<AssetPrefabList>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(AssetPrefabList& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

template <class TransferFunction> void NetworkAssetGUID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(data[0], "data[0]");
    transfer.Transfer(data[1], "data[1]");
    transfer.Transfer(data[2], "data[2]");
    transfer.Transfer(data[3], "data[3]");
}

template <class TransferFunction> void NetworkPrefabTable::Transfer(TransferFunction& transfer)
{
    AssetPrefabList list;
    // Remapping is not reading, so it too starts from the current entries and has their references
    // changed in the list.
    if (!transfer.IsReading())
        for (const auto& entry : m_AssetToPrefab)
            list.entries.push_back(AssetPrefabPair{entry.first, entry.second});
    transfer.Transfer(list, "m_AssetToPrefab", kHideInEditorMask);
    // A transfer that stores no references has nothing new to bring back, and the map stays
    // untouched.
    if (!transfer.StoresReferences())
        return;
    // Reading and remapping both give the new entries; a GUID read twice keeps its first prefab.
    m_AssetToPrefab.clear();
    for (const AssetPrefabPair& pair : list.entries)
        m_AssetToPrefab.emplace(pair.first, pair.second);
}

// The network manager's transfers reach the table through these.
template void NetworkPrefabTable::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void NetworkPrefabTable::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void NetworkPrefabTable::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void NetworkPrefabTable::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

// When two GUIDs share one prefab, emplace keeps the first in map order.
void NetworkPrefabTable::RebuildLookup()
{
    m_PrefabToAsset.clear();
    for (const auto& entry : m_AssetToPrefab)
        m_PrefabToAsset.emplace(entry.second.GetInstanceID(), entry.first);
}

// Returns false for a GUID already present, whose prefab stays as it was.
bool NetworkPrefabTable::Add(const NetworkAssetGUID& guid, const PPtr<Norvo::GameObject>& prefab)
{
    return m_AssetToPrefab.emplace(guid, prefab).second;
}

// Null means the prefab is not in the lookup. The pointer leads into the reverse map, so the next
// RebuildLookup ends its life.
const NetworkAssetGUID* NetworkPrefabTable::FindGUID(int prefabInstanceID) const
{
    auto found = m_PrefabToAsset.find(prefabInstanceID);
    return found == m_PrefabToAsset.end() ? nullptr : &found->second;
}
