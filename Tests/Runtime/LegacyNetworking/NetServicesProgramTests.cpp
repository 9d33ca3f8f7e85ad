// The master server as a user runs it: the program on a free port, a server registering its host
// with it and a query listing that host, the program's greeting logged; the program stops on SIGTERM.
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

    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
} // namespace
