// The services as a user runs them: the master server program on a free port, a server registering its
// host with it and a query listing that host, the program's greeting logged; the proxy program relaying
// a server and its client. Each program stops on SIGTERM.
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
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
} // namespace
