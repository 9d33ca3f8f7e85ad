// 10,000 reliable ordered messages of 5 bytes from one peer to another on 127.0.0.1: through the
// kit's peers against the same through two ENet hosts used directly. Each kit peer has a service
// thread of its own, so the ENet side that is compared gives each host a thread of its own too: the
// sending host's thread queues the messages and services its host, the receiving host's thread
// services its host and counts what arrives. What the kit adds is then what is measured: the send
// and receive queues between the main thread and the service threads, the handshake's bookkeeping
// and the packet copies. Both hosts serviced by one loop, which never waits for another thread, is
// timed as well and printed for reference. Every connection has had one reliable exchange each way
// before the timing (the kit's handshake, the same exchange on the ENet pairs), so each side's resend
// timer runs on a measured round trip. The messages each sender had to send again are printed per
// round. Seven rounds, the three in turn in each; the medians are compared. Goal: the kit at most 1.2
// times ENet directly with a thread per host, in one run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <enet/enet.h>
#include <string>
#include <thread>
#include <vector>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace
{
const int kMessages = 10000;
const uint8_t kBenchMessage = 200;
typedef std::chrono::steady_clock Clock;

NetAddress Loopback(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

bool WaitFor(NetPeer& peer, uint8_t id)
{
    for (int i = 0; i < 5000; ++i)
    {
        while (NetPacket* packet = peer.Receive())
        {
            const bool found = packet->data[0] == id;
            peer.DeallocatePacket(packet);
            if (found)
                return true;
        }
        NetPeer::Sleep(1);
    }
    return false;
}

// Seconds from the first send to the last arrival; -1 when they did not all arrive.
double ThroughKit(uint32_t& resent)
{
    NetPeer* server = NetPeer::Create();
    NetPeer* client = NetPeer::Create();
    server->Startup(2, 0, 0, 2);
    server->SetMaximumIncomingConnections(2);
    client->Startup(2, 0, 0, 2);
    const NetAddress serverAddress = Loopback(server->GetInternalID().port);
    client->Connect("127.0.0.1", serverAddress.port, "", 0);
    double seconds = -1;
    if (WaitFor(*client, kNetConnectionRequestAccepted) && WaitFor(*server, kNetNewIncomingConnection))
    {
        const uint32_t resentBefore = client->GetResentMessages(serverAddress);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMessages; ++i)
        {
            const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                        static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            client->Send(message, sizeof(message), kNetHighPriority, kNetReliableOrdered, 0, serverAddress);
        }
        int arrived = 0;
        const Clock::time_point until = start + std::chrono::seconds(60);
        while (arrived < kMessages && Clock::now() < until)
        {
            while (NetPacket* packet = server->Receive())
            {
                arrived += packet->data[0] == kBenchMessage ? 1 : 0;
                server->DeallocatePacket(packet);
            }
            // The main thread polls as a frame loop would, leaving the processor to the service
            // threads between polls, as the ENet side's threads leave it while they wait.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (arrived == kMessages)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        resent = client->GetResentMessages(serverAddress) - resentBefore;
    }
    NetPeer::Destroy(client);
    NetPeer::Destroy(server);
    return seconds;
}

struct EnetPair
{
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr; // the client's connection to the server
};

// Two hosts on 127.0.0.1, connected; false when the connection did not come up.
bool ConnectEnetPair(EnetPair& pair)
{
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    pair.server = enet_host_create(&any, 2, 2, 0, 0);
    pair.client = enet_host_create(nullptr, 2, 2, 0, 0);
    ENetAddress to;
    enet_address_set_host(&to, "127.0.0.1");
    to.port = pair.server->address.port;
    pair.peer = enet_host_connect(pair.client, &to, 2, 0);
    ENetEvent event;
    bool connected = false;
    for (int i = 0; i < 5000 && !connected; ++i)
    {
        while (enet_host_service(pair.server, &event, 0) > 0)
            ;
        while (enet_host_service(pair.client, &event, 1) > 0)
            connected = connected || event.type == ENET_EVENT_TYPE_CONNECT;
    }
    if (!connected)
        return false;
    // The kit's connection comes up with a reliable request and answer, which give ENet its first
    // measures of the round trip (its resend timer follows them; unmeasured it stays at 500 ms, and
    // nothing would ever be resent). The same exchange here, so that both sides start the timing
    // with a measured round trip.
    const uint8_t hello = 1;
    enet_peer_send(pair.peer, 0, enet_packet_create(&hello, 1, ENET_PACKET_FLAG_RELIABLE));
    bool answered = false;
    for (int i = 0; i < 5000 && !(answered && enet_list_empty(&pair.peer->sentReliableCommands)); ++i)
    {
        while (enet_host_service(pair.server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                enet_packet_destroy(event.packet);
                enet_peer_send(event.peer, 0, enet_packet_create(&hello, 1, ENET_PACKET_FLAG_RELIABLE));
            }
        while (enet_host_service(pair.client, &event, 1) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                answered = true;
                enet_packet_destroy(event.packet);
            }
    }
    return answered;
}

// Each host serviced by a thread of its own, waiting for datagrams as a kit peer's thread does.
double ThroughEnetThreadPerHost(uint32_t& resent)
{
    EnetPair pair;
    double seconds = -1;
    if (ConnectEnetPair(pair))
    {
        const uint32_t resentBefore = pair.peer->packetsLost;
        std::atomic<bool> done{false};
        std::atomic<int64_t> startTicks{0};
        int arrived = 0;
        Clock::time_point end;
        std::thread receiver(
            [&]
            {
                ENetEvent event;
                const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
                while (arrived < kMessages && Clock::now() < until)
                    if (enet_host_service(pair.server, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                    {
                        arrived += event.packet->data[0] == kBenchMessage ? 1 : 0;
                        enet_packet_destroy(event.packet);
                    }
                end = Clock::now();
                done = true;
            });
        std::thread sender(
            [&]
            {
                startTicks = Clock::now().time_since_epoch().count();
                for (int i = 0; i < kMessages; ++i)
                {
                    const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24),
                                                static_cast<uint8_t>(i >> 16), static_cast<uint8_t>(i >> 8),
                                                static_cast<uint8_t>(i)};
                    enet_peer_send(pair.peer, 1,
                                   enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
                }
                ENetEvent event;
                while (!done)
                    enet_host_service(pair.client, &event, 1);
            });
        sender.join();
        receiver.join();
        if (arrived == kMessages)
            seconds =
                std::chrono::duration<double>(end - Clock::time_point(Clock::duration(startTicks.load()))).count();
        resent = pair.peer->packetsLost - resentBefore;
    }
    enet_host_destroy(pair.client);
    enet_host_destroy(pair.server);
    return seconds;
}

// Both hosts serviced in turn by one loop.
double ThroughEnetOneLoop(uint32_t& resent)
{
    EnetPair pair;
    const bool connected = ConnectEnetPair(pair);
    ENetHost* server = pair.server;
    ENetHost* client = pair.client;
    ENetEvent event;
    double seconds = -1;
    if (connected)
    {
        const uint32_t resentBefore = pair.peer->packetsLost;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMessages; ++i)
        {
            const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                        static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            enet_peer_send(pair.peer, 1, enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
        }
        int arrived = 0;
        const Clock::time_point until = start + std::chrono::seconds(60);
        while (arrived < kMessages && Clock::now() < until)
        {
            while (enet_host_service(server, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    ++arrived;
                    enet_packet_destroy(event.packet);
                }
            while (enet_host_service(client, &event, 0) > 0)
                ;
        }
        if (arrived == kMessages)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        resent = pair.peer->packetsLost - resentBefore;
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
std::string Listed(const std::vector<uint32_t>& values)
{
    std::string text;
    for (uint32_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}
} // namespace

int main()
{
    enet_initialize();
    const int kRounds = 7;
    std::vector<double> threaded, oneLoop, kit;
    std::vector<uint32_t> threadedResent(kRounds), oneLoopResent(kRounds), kitResent(kRounds);
    for (int round = 0; round < kRounds; ++round)
    {
        threaded.push_back(ThroughEnetThreadPerHost(threadedResent[round]));
        kit.push_back(ThroughKit(kitResent[round]));
        oneLoop.push_back(ThroughEnetOneLoop(oneLoopResent[round]));
    }
    const bool allArrived = *std::min_element(threaded.begin(), threaded.end()) > 0 &&
                            *std::min_element(kit.begin(), kit.end()) > 0 &&
                            *std::min_element(oneLoop.begin(), oneLoop.end()) > 0;
    const double kitMedian = Median(kit);
    const double threadedMedian = Median(threaded);
    std::printf(
        "10,000 reliable ordered messages, median of %d: kit peer %.1f ms, ENet directly with a thread per host "
        "%.1f ms, ENet directly in one loop %.1f ms\n",
        kRounds, kitMedian * 1000.0, threadedMedian * 1000.0, Median(oneLoop) * 1000.0);
    std::printf("messages resent for want of a timely acknowledgement, per round: kit peer %s; ENet with a thread per "
                "host %s; ENet in one loop %s\n",
                Listed(kitResent).c_str(), Listed(threadedResent).c_str(), Listed(oneLoopResent).c_str());
    const double ratio = allArrived ? kitMedian / threadedMedian : -1.0;
    std::printf("kit / ENet directly with a thread per host %.2f (goal at most 1.2: %s); kit / ENet in one loop %.2f\n",
                ratio, allArrived && ratio <= 1.2 ? "met" : "missed", allArrived ? kitMedian / Median(oneLoop) : -1.0);
    return allArrived ? 0 : 1;
}
