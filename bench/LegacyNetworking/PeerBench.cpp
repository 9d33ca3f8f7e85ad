// 10,000 reliable ordered messages of 5 bytes from one peer to another on 127.0.0.1: through the
// kit's peers (service threads, handshake, receive queue) against the same through two ENet hosts
// serviced directly by one loop, the messages queued and left to ENet's own sending. Five rounds of
// each in turn; the medians are compared. Goal: the kit at most 1.2 times
// ENet directly, one run each, in turn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <enet/enet.h>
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
double ThroughKit()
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
        }
        if (arrived == kMessages)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    NetPeer::Destroy(client);
    NetPeer::Destroy(server);
    return seconds;
}

double ThroughEnet()
{
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    ENetHost* server = enet_host_create(&any, 2, 2, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 2, 2, 0, 0);
    ENetAddress to;
    enet_address_set_host(&to, "127.0.0.1");
    to.port = server->address.port;
    ENetPeer* peer = enet_host_connect(client, &to, 2, 0);
    ENetEvent event;
    bool connected = false;
    for (int i = 0; i < 5000 && !connected; ++i)
    {
        while (enet_host_service(server, &event, 0) > 0)
            ;
        while (enet_host_service(client, &event, 1) > 0)
            connected = connected || event.type == ENET_EVENT_TYPE_CONNECT;
    }
    double seconds = -1;
    if (connected)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMessages; ++i)
        {
            const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                        static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            enet_peer_send(peer, 1, enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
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
} // namespace

int main()
{
    enet_initialize();
    const int kRounds = 5;
    std::vector<double> enet, kit;
    for (int round = 0; round < kRounds; ++round)
    {
        enet.push_back(ThroughEnet());
        kit.push_back(ThroughKit());
    }
    const double enetMedian = Median(enet);
    const double kitMedian = Median(kit);
    const bool allArrived =
        *std::min_element(enet.begin(), enet.end()) > 0 && *std::min_element(kit.begin(), kit.end()) > 0;
    std::printf("10,000 reliable ordered messages, median of %d: kit peer %.1f ms, ENet directly %.1f ms\n", kRounds,
                kitMedian * 1000.0, enetMedian * 1000.0);
    const double ratio = allArrived ? kitMedian / enetMedian : -1.0;
    std::printf("kit / ENet directly %.2f (goal at most 1.2: %s)\n", ratio,
                allArrived && ratio <= 1.2 ? "met" : "missed");
    return allArrived ? 0 : 1;
}
