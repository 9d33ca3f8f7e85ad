// Network instantiation over real peers on 127.0.0.1: the clones of a listed prefab carry the same view ids
// on every peer, a client's instantiation is relayed and buffered by the server with the unassigned view id,
// a component reference gives the clone's component, and the server refuses ids of other players' batches.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NetworkInstantiateTest : public NetworkManagerTest
{
  protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        prefab = Norvo::CreateGameObject("Cube", "Transform", "NetworkView", nullptr);
        guid.data[0] = 7;
        for (NetworkManager* manager : {server, client})
        {
            manager->GetPrefabTable().Add(guid, PPtr<Norvo::GameObject>(prefab));
            manager->GetPrefabTable().RebuildLookup();
        }
        const int port = StartServer();
        ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
        ASSERT_TRUE(PumpPeers([&] { return client->IsClient() && server->FindPlayerByIndex(1); }));
    }
    // Each manager runs its frame as the manager of slot 13, so the views it makes are its own.
    bool PumpPeers(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const uint64_t until = NetPeer::GetTime() + static_cast<uint64_t>(timeoutMs);
        while (!condition())
        {
            if (NetPeer::GetTime() > until)
                return false;
            server->NetworkUpdate();
            SetManagerPtrInContext(ManagerContext::kNetworkManager, client);
            client->NetworkUpdate();
            SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
            NetPeer::Sleep(1);
        }
        return true;
    }
    Object* InstantiateOn(NetworkManager* manager, Object& source)
    {
        SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
        Object* clone = manager->Instantiate(source, Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0, 0, 0, 1), 0);
        SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
        return clone;
    }
    static NetworkView* ViewOf(Object* clone)
    {
        return static_cast<Norvo::GameObject*>(clone)->QueryComponent<NetworkView>();
    }
    NetworkView* Found(NetworkManager* manager, const NetworkViewID& id)
    {
        LogCapture quiet; // the lookup logs while the clone has not arrived
        return manager->FindView(id);
    }

    Norvo::GameObject* prefab = nullptr;
    NetworkAssetGUID guid;
};

TEST_F(NetworkInstantiateTest, TheClonesCarryTheSameViewIdsOnEveryPeer)
{
    Object* clone = InstantiateOn(server, *prefab);
    ASSERT_NE(clone, nullptr);
    const NetworkViewID id = ViewOf(clone)->GetViewID();
    EXPECT_EQ(id, NetworkViewID::AllocatedID(1));
    ASSERT_TRUE(PumpPeers([&] { return Found(client, id) != nullptr; }));
    NetworkView* remote = Found(client, id);
    EXPECT_NE(remote, ViewOf(clone));
    EXPECT_EQ(static_cast<Transform*>(remote->GetGameObject()->GetTransform())->GetLocalPosition().y, 2.0f);
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(server->GetBufferedRPCs()[0].viewID, id);
}

TEST_F(NetworkInstantiateTest, AClientsInstantiationIsBufferedWithTheUnassignedViewId)
{
    Object* clone = InstantiateOn(client, *prefab);
    ASSERT_NE(clone, nullptr);
    const NetworkViewID id = ViewOf(clone)->GetViewID();
    EXPECT_EQ(id, NetworkViewID::AllocatedID(50));
    ASSERT_TRUE(PumpPeers([&] { return server->GetBufferedRPCs().size() == 1; }));
    EXPECT_EQ(server->GetBufferedRPCs()[0].viewID, NetworkViewID::GetUnassigned());
    EXPECT_EQ(server->GetBufferedRPCs()[0].playerIndex, 1);
    NetworkView* onServer = Found(server, id);
    ASSERT_NE(onServer, nullptr);
    EXPECT_EQ(onServer->GetOwnerAddress(), server->GetPlayerAddress(1));
    // A removal by view id leaves it; one by player takes it.
    server->RemoveRPCs(-1, id, 0xFFFFFFFFu);
    EXPECT_EQ(server->GetBufferedRPCs().size(), 1u);
    server->RemoveRPCs(1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(NetworkInstantiateTest, AnInstantiationTheServerCannotMakeIsNeitherRelayedNorBuffered)
{
    // A prefab only the client lists: the server fails to make it, and keeps nothing of it for later players.
    Norvo::GameObject* own = Norvo::CreateGameObject("Own", "Transform", "NetworkView", nullptr);
    NetworkAssetGUID ownGuid;
    ownGuid.data[0] = 9;
    client->GetPrefabTable().Add(ownGuid, PPtr<Norvo::GameObject>(own));
    client->GetPrefabTable().RebuildLookup();
    LogCapture log;
    ASSERT_NE(InstantiateOn(client, *own), nullptr);
    ASSERT_TRUE(PumpPeers([&] { return log.Contains("failed because the asset couldn't be found in the project"); }));
    PumpPeers([] { return false; }, 200);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(NetworkInstantiateTest, AComponentReferenceClonesThatComponent)
{
    Object* clone = InstantiateOn(server, *prefab->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassID(), ClassID::kTransform);
    EXPECT_NE(clone, prefab->GetTransform());
}

TEST_F(NetworkInstantiateTest, AnUnlistedPrefabOrNoConnectionIsRefused)
{
    Norvo::GameObject* loose = Norvo::CreateGameObject("Loose", "Transform", nullptr);
    LogCapture log;
    EXPECT_EQ(InstantiateOn(server, *loose), nullptr);
    EXPECT_TRUE(log.Contains("The object Loose must be a prefab in the project view."));
    server->Disconnect(0, true);
    EXPECT_EQ(InstantiateOn(server, *prefab), nullptr);
    EXPECT_TRUE(log.Contains("Failed Network.Instantiate because we are not connected."));
}

TEST_F(NetworkInstantiateTest, TheServerRefusesIdsOfOtherPlayersBatches)
{
    BitStream stream;
    BitstreamPacker packer(&stream, false);
    int32_t group = 0, count = 1;
    packer.PackInt(group);
    for (uint32_t word : guid.data)
    {
        int32_t value = static_cast<int32_t>(word);
        packer.PackInt(value);
    }
    char whole = static_cast<char>(255);
    packer.PackChar(whole);
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    packer.PackVector3(position, -1.0f);
    packer.PackQuaternion(rotation, -1.0f);
    packer.PackInt(count);
    NetworkViewID serversID = NetworkViewID::AllocatedID(2); // batch 0 is the server's
    packer.PackViewID(serversID);
    LogCapture log;
    const uint64_t now = NetPeer::GetTime();
    ASSERT_TRUE(client->GetPeer().RPC("__RPCNetworkInstantiate", &stream, kNetHighPriority, kNetReliableOrdered, 0,
                                      client->GetServerAddress(), &now));
    ASSERT_TRUE(PumpPeers([&] { return log.Contains("names view ids that are not its own; it was ignored"); }));
    EXPECT_EQ(Found(server, serversID), nullptr);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}
} // namespace
