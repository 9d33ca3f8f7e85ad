// What one peer may make a server do: a peer of our own joins a server over 127.0.0.1 and floods it
// with calls that cost, stays without introducing itself, or runs a long flood beside a real player;
// the server bounds what each frame handles, lets the peer go with one line, and keeps the other
// player served.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int s_Calls = 0;           // "Slow" calls handled
int s_RealClientCalls = 0; // "Ping" calls of the fixture's client handled
NetAddress s_RealClient;

void BusyFor(int microseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until)
    {
    }
}

// A call that costs the server a millisecond, as a method that logs a line or two does.
void SlowCall(const NetRpcCall&)
{
    ++s_Calls;
    BusyFor(1000);
}

void PingCall(const NetRpcCall& call)
{
    if (call.sender == s_RealClient)
        ++s_RealClientCalls;
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

class NetworkPeerBoundsTest : public NetworkManagerTest
{
  protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        s_Calls = 0;
        s_RealClientCalls = 0;
        attacker = NetPeer::Create();
        ASSERT_TRUE(attacker->Startup(2, 0, 0, 2));
    }
    void TearDown() override
    {
        NetPeer::Destroy(attacker);
        NetworkManagerTest::TearDown();
    }
    bool Attach(int port)
    {
        to.FromString("127.0.0.1:" + std::to_string(port));
        return attacker->Connect("127.0.0.1", static_cast<uint16_t>(port), "", 0) &&
               Pump([&] { return attacker->IsConnected(to); });
    }
    void SayClientInit()
    {
        const uint8_t init[5] = {kNetworkClientInit, 0, 0, 0, 1};
        attacker->Send(init, sizeof(init), kNetHighPriority, kNetReliableOrdered, 0, to);
    }
    bool Call(const char* name)
    {
        BitStream parameters;
        parameters.WriteUInt32(0);
        return attacker->RPC(name, &parameters, kNetHighPriority, kNetReliableOrdered, 0, to, nullptr);
    }
    bool AttackerToldGoodbye()
    {
        bool goodbye = false;
        while (NetPacket* packet = attacker->Receive())
        {
            goodbye = goodbye || packet->data[0] == kNetDisconnectionNotification;
            attacker->DeallocatePacket(packet);
        }
        return goodbye;
    }

    NetPeer* attacker = nullptr;
    NetAddress to;
};

TEST_F(NetworkPeerBoundsTest, CallsThatCostAreHandledWithinTheFramesShareAndTheirSenderIsLetGo)
{
    NetworkLimits limits;
    limits.handlingMicrosecondsPerFrame = 5000;
    limits.handlingMicrosecondsPerPeerPerSecond = 100000;
    server->SetLimits(limits);
    Join(); // the fixture's client is player 1
    server->RegisterRPC("Slow", &SlowCall);
    ASSERT_TRUE(Attach(server->GetLocalPort()));
    SayClientInit();
    ASSERT_TRUE(Pump([&] { return server->FindPlayerByIndex(2) != nullptr; }));
    LogCapture log;
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(Call("Slow"));
    int mostInAFrame = 0;
    const uint64_t until = NetPeer::GetTime() + 5000;
    while (server->FindPlayerByIndex(2) && NetPeer::GetTime() < until)
    {
        const int before = s_Calls;
        server->NetworkUpdate();
        client->NetworkUpdate();
        mostInAFrame = std::max(mostInAFrame, s_Calls - before);
        NetPeer::Sleep(1);
    }
    // 5 ms a frame of calls that cost 1 ms each; 100 ms a second for one peer.
    EXPECT_LE(mostInAFrame, 6);
    EXPECT_EQ(server->FindPlayerByIndex(2), nullptr);
    EXPECT_TRUE(Received(server, "OnPlayerDisconnected", 2));
    EXPECT_LT(s_Calls, 130);
    EXPECT_EQ(log.CountContaining("within a second, past the bound of 100 ms"), 1u);
    EXPECT_NE(server->FindPlayerByIndex(1), nullptr) << "the other player stays";
    EXPECT_TRUE(client->IsClient());
}

TEST_F(NetworkPeerBoundsTest, AConnectionThatNeverIntroducesItselfIsClosed)
{
    NetworkLimits limits;
    limits.clientInitSeconds = 0.5;
    server->SetLimits(limits);
    const int port = StartServer();
    ASSERT_TRUE(Attach(port));
    LogCapture log;
    EXPECT_TRUE(Pump([&] { return AttackerToldGoodbye(); }, 3000));
    EXPECT_EQ(log.CountContaining("sent no client init within 0.5 seconds"), 1u);
    EXPECT_TRUE(server->GetPlayers().empty());
    // One that does introduce itself stays.
    Join();
    Pump([] { return false; }, 1000);
    EXPECT_NE(server->FindPlayerByIndex(1), nullptr);
}

// The reproducer of a hostile client: for NORVO_FLOOD_SECONDS (3 by default; 20 for the figures) one
// client floods the server with small unbuffered calls that cost, joining again whenever it is let go,
// while the fixture's client calls the server ten times a second. The process grows by less than 50 MB and
// the real client's calls are all handled. The frame times are printed, not judged: on a shared machine a
// frame can be held up by the scheduler; what a frame may handle is the calls test's bound above.
TEST_F(NetworkPeerBoundsTest, AFloodFromOneClientLeavesTheServerServingTheOthers)
{
    const char* configured = std::getenv("NORVO_FLOOD_SECONDS");
    const double seconds = configured ? std::atof(configured) : 3.0;
    Join();
    server->RegisterRPC("Slow", &SlowCall);
    server->RegisterRPC("Ping", &PingCall);
    s_RealClient = server->FindPlayerByIndex(1)->address;
    const long startKilobytes = ResidentKilobytes();
    long mostKilobytes = startKilobytes;
    double longestFrameMs = 0, frameMsTotal = 0;
    int frames = 0, realCalls = 0, joins = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double nextPing = 0, lastConnect = -1;
    bool introduced = false;
    to.FromString("127.0.0.1:" + std::to_string(server->GetLocalPort()));
    while (elapsed() < seconds)
    {
        // The attacker: joined, it sends 200 calls a pass; let go, it connects again a moment later.
        if (!attacker->IsConnected(to))
        {
            introduced = false;
            if (elapsed() - lastConnect > 0.5 &&
                attacker->Connect("127.0.0.1", static_cast<uint16_t>(server->GetLocalPort()), "", 0))
            {
                lastConnect = elapsed();
                ++joins;
            }
        }
        else
        {
            if (!introduced)
                SayClientInit();
            introduced = true;
            for (int i = 0; i < 200; ++i)
                Call("Slow");
        }
        AttackerToldGoodbye();
        if (elapsed() >= nextPing)
        {
            nextPing += 0.1;
            BitStream parameters;
            parameters.WriteUInt32(realCalls);
            if (client->GetPeer().RPC("Ping", &parameters, kNetHighPriority, kNetReliableOrdered, 0,
                                      client->GetServerAddress(), nullptr))
                ++realCalls;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        server->NetworkUpdate();
        const double frameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        longestFrameMs = std::max(longestFrameMs, frameMs);
        frameMsTotal += frameMs;
        ++frames;
        client->NetworkUpdate();
        mostKilobytes = std::max(mostKilobytes, ResidentKilobytes());
        NetPeer::Sleep(1);
    }
    // What was sent last still arrives.
    Pump([&] { return s_RealClientCalls == realCalls; }, 3000);
    const double growthMb = (mostKilobytes - startKilobytes) / 1024.0;
    std::printf("flood of %.0f s: %d server frames, longest %.1f ms, mean %.2f ms; growth %.1f MB; %d joins of the "
                "flooder, %d calls of it handled; the real client's calls handled %d of %d\n",
                seconds, frames, longestFrameMs, frameMsTotal / frames, growthMb, joins, s_Calls, s_RealClientCalls,
                realCalls);
    EXPECT_LT(growthMb, 50.0);
    EXPECT_EQ(s_RealClientCalls, realCalls);
    EXPECT_NE(server->FindPlayerByIndex(1), nullptr);
    EXPECT_TRUE(client->IsClient());
}
} // namespace
