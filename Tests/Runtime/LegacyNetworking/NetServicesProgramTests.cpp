// The services as a user runs them: the master server program on a free port, a server registering its
// host with it and a query listing that host, the program's greeting logged; the proxy program relaying
// a server and its client. Each program stops on SIGTERM.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

extern char** environ;

namespace
{
// A port that was free a moment ago.
uint16_t FreePort()
{
    NetPeer* peer = NetPeer::Create();
    peer->Startup(1, 0, 0, 0);
    const uint16_t port = peer->GetInternalID().port;
    NetPeer::Destroy(peer);
    return port;
}

void Stop(pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(NetworkManagerTest, TheMasterServerProgramListsARegisteredHost)
{
    const uint16_t port = FreePort();
    const std::string portText = std::to_string(port);
    const char* argv[] = {NORVO_NET_SERVICES_PROGRAM,     "master", "--port", portText.c_str(), "--message",
                          "Hello from the master server", nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);

    NetAddress address;
    address.FromString("127.0.0.1:" + portText);
    master->SetMasterServerAddress(address);
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    LogCapture log;
    // The program may still be starting: the registration is asked again until it is answered.
    const bool registered = Pump(
        [&]
        {
            if (!master->IsRegistered() && master->GetHostIdentifier() == -1)
            {
                s_WallClock += 3;
                master->RegisterHost("Norvo-Sample", "Keep Hall", "");
            }
            return master->GetHostIdentifier() != -1;
        },
        15000);
    EXPECT_TRUE(registered);
    master->QueryHostList("Norvo-Sample");
    EXPECT_TRUE(Pump([&] { return Received(master, "OnMasterServerEvent", 4); }));
    ASSERT_EQ(master->PollHostList().size(), 1u);
    EXPECT_EQ(master->PollHostList()[0].gameName, "Keep Hall");
    EXPECT_EQ(master->PollHostList()[0].port, server->GetLocalPort());
    EXPECT_TRUE(log.Contains("Message from master server: Hello from the master server"));

    Stop(child);
}

TEST_F(NetworkManagerTest, TheProxyProgramRelaysAServerAndItsClient)
{
    const uint16_t port = FreePort();
    const std::string portText = std::to_string(port);
    const char* argv[] = {NORVO_NET_SERVICES_PROGRAM, "proxy", "--port", portText.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);

    NetAddress proxy;
    proxy.FromString("127.0.0.1:" + portText);
    for (NetworkManager* manager : {server, client})
    {
        manager->SetProxyAddress(proxy);
        manager->SetUseProxy(true);
    }
    // The program may still be starting: the kit's connection attempts go on for six seconds.
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    ASSERT_TRUE(Pump([&] { return Received(server, "OnServerInitialized", -2); }, 10000));
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", server->GetRelayPort(), 0, ""), 0);
    EXPECT_TRUE(Pump([&] { return client->IsClient() && server->GetPlayers().size() == 1; }));
    Stop(child);
}

std::vector<std::string> s_ProxiedCalls;

void RecordProxiedCall(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    s_ProxiedCalls.push_back((manager && manager->IsServer() ? "server " : "client ") + call.functionName);
}

// A view on a cube, belonging to `manager`.
Transform* ProxiedCube(NetworkManager* manager, NetworkManager* slot13)
{
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    Norvo::GameObject* go = Norvo::CreateGameObject("Cube", "Transform", "NetworkView", nullptr);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, slot13);
    go->QueryComponent<NetworkView>()->SetViewID(NetworkViewID::SceneID(1));
    return static_cast<Transform*>(go->GetTransform());
}

TEST_F(NetworkManagerTest, StateAndRemoteCallsPassThroughTheProxyProgram)
{
    const uint16_t port = FreePort();
    const std::string portText = std::to_string(port);
    const char* argv[] = {NORVO_NET_SERVICES_PROGRAM, "proxy", "--port", portText.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    NetAddress proxy;
    proxy.FromString("127.0.0.1:" + portText);
    s_ProxiedCalls.clear();
    for (NetworkManager* manager : {server, client})
    {
        manager->SetProxyAddress(proxy);
        manager->SetUseProxy(true);
        manager->RegisterRPC("Hit", &RecordProxiedCall);
    }
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    ASSERT_TRUE(Pump([&] { return Received(server, "OnServerInitialized", -2); }, 10000));
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", server->GetRelayPort(), 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient() && server->GetPlayers().size() == 1; }));
    Transform* sent = ProxiedCube(server, server);
    Transform* copy = ProxiedCube(client, server);

    BitStream parameters;
    parameters.WriteUInt8(1);
    server->SendRPC("Hit", 2, parameters, NetworkViewID::SceneID(1), 0);
    client->SendRPC("Hit", 0, parameters, NetworkViewID::SceneID(1), 0);
    sent->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Pump(
        [&]
        {
            s_Time += 0.1; // a state tick each frame
            return s_ProxiedCalls.size() == 2 && copy->GetLocalPosition().x == 3.0f;
        }));
    EXPECT_NE(std::find(s_ProxiedCalls.begin(), s_ProxiedCalls.end(), "client Hit"), s_ProxiedCalls.end());
    EXPECT_NE(std::find(s_ProxiedCalls.begin(), s_ProxiedCalls.end(), "server Hit"), s_ProxiedCalls.end());
    Stop(child);
}
} // namespace
