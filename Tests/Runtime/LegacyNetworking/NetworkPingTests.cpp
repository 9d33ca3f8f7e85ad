// The network manager's ping worker: the first ping starts at once, every later one waits in the queue
// until a frame finds the worker idle, so pings run one at a time in the order they were made.
#include <gtest/gtest.h>

#include <vector>

#include "NetworkManagerFixture.h"
#include "PingWorkerGate.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/PingTime.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Waits for the ping without running a frame.
bool WaitDone(PingTime* ping, int timeoutMs)
{
    const uint64_t until = NetPeer::GetTime() + static_cast<uint64_t>(timeoutMs);
    while (!ping->IsDone() && NetPeer::GetTime() < until)
        NetPeer::Sleep(2);
    return ping->IsDone();
}

TEST_F(NetworkManagerTest, PingsRunOneAtATimeInTheOrderTheyWereMade)
{
    LogCapture log; // the empty addresses' errors
    PingWorkerGate gate;
    std::vector<PingTime*> pings = {new PingTime(""), new PingTime(""), new PingTime("")};
    for (PingTime* ping : pings)
        server->QueuePing(ping);
    gate.Open();

    // Only the first runs without a frame; the others wait however long it takes.
    ASSERT_TRUE(WaitDone(pings[0], 5000));
    NetPeer::Sleep(50);
    EXPECT_FALSE(pings[1]->IsDone());
    EXPECT_FALSE(pings[2]->IsDone());

    // Each frame that finds the worker idle starts the next one; none finishes before an earlier one.
    bool inOrder = true;
    ASSERT_TRUE(Pump(
        [&]
        {
            if (pings[2]->IsDone() && !pings[1]->IsDone())
                inOrder = false;
            return pings[1]->IsDone() && pings[2]->IsDone();
        }));
    EXPECT_TRUE(inOrder);
    for (PingTime* ping : pings)
    {
        EXPECT_EQ(ping->GetTime(), -1);
        ping->Release();
    }
    EXPECT_TRUE(log.Contains("No IP present in PingTime structure."));
}

TEST_F(NetworkManagerTest, AManagerGoingAwayJoinsItsPingAndDropsTheQueue)
{
    LogCapture log;
    PingWorkerGate gate;
    PingTime* running = new PingTime("");
    PingTime* queued = new PingTime("");
    client->QueuePing(running);
    client->QueuePing(queued);
    gate.Open();
    DestroySingleObject(client); // the fixture's second manager
    client = nullptr;
    // The running ping ended before the manager went; the queued one never ran, and the script's
    // references are still good to read and release.
    EXPECT_TRUE(running->IsDone());
    EXPECT_FALSE(queued->IsDone());
    running->Release();
    queued->Release();
}
} // namespace
