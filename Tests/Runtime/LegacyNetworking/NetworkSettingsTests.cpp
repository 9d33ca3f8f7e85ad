// The network manager's serialized settings: the debug level, the send rate and the prefab table,
// whose GUIDs read twice keep their first prefab, and whose lookup from a prefab finds the GUID that
// comes first in map order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "NetworkManagerFixture.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"

namespace
{
NetworkAssetGUID Guid(uint32_t word)
{
    NetworkAssetGUID guid;
    for (uint32_t& part : guid.data)
        part = word;
    return guid;
}

PPtr<Norvo::GameObject> Prefab(int instanceID)
{
    return PPtr<Norvo::GameObject>::FromInstanceID(instanceID);
}

TEST_F(NetworkManagerTest, SettingsRoundTripAndRepeatedGuidsKeepTheFirst)
{
    server->SetDebugLevel(2);
    server->SetSendRate(30.0f);
    NetworkPrefabTable& table = server->GetPrefabTable();
    ASSERT_TRUE(table.Add(Guid(0x11111111u), Prefab(40)));
    ASSERT_TRUE(table.Add(Guid(0x22222222u), Prefab(41)));
    EXPECT_FALSE(table.Add(Guid(0x11111111u), Prefab(42)));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*server, bytes);
    // Level, rate, then a count of 2 and the entries: the second GUID is made the first's.
    uint8_t second[16], first[16];
    std::memset(second, 0x22, sizeof(second));
    std::memset(first, 0x11, sizeof(first));
    auto at = std::search(bytes.begin(), bytes.end(), second, second + 16);
    ASSERT_NE(at, bytes.end());
    std::copy(first, first + 16, at);

    ReadObjectFromVector(*client, bytes);
    client->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(client->GetDebugLevel(), 2);
    EXPECT_EQ(client->GetSendRate(), 30.0f);
    const NetworkPrefabTable::AssetToPrefab& read = client->GetPrefabTable().GetAssetToPrefab();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->second.GetInstanceID(), 40);
    ASSERT_NE(client->GetPrefabTable().FindGUID(40), nullptr);
    EXPECT_EQ(client->GetPrefabTable().FindGUID(41), nullptr);
}

TEST_F(NetworkManagerTest, APrefabUnderTwoGuidsIsFoundUnderTheFirstInMapOrder)
{
    NetworkPrefabTable& table = server->GetPrefabTable();
    // Word 0 decides first, compared as unsigned.
    NetworkAssetGUID high = Guid(0x80000000u);
    NetworkAssetGUID low = Guid(1);
    table.Add(high, Prefab(7));
    table.Add(low, Prefab(7));
    table.RebuildLookup();
    ASSERT_NE(table.FindGUID(7), nullptr);
    EXPECT_TRUE(*table.FindGUID(7) == low);
    // An empty table writes a count of 0 after the level and the rate.
    NetworkManager& empty = *client;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(empty, bytes);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), std::vector<uint8_t>(4, 0));
}
} // namespace
