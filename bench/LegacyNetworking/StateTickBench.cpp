// The network manager's state tick (NetworkUpdate's send step, without its receive loop and its yield) with 200
// transform views, each moved a little before every tick, sent to 8 connected clients in the same process, against
// ENet alone doing the same: an ENet host with 8 client hosts, per view one state message of the same bytes (time
// stamp, id, view id, the ten transform values packed with delta compression against the last sent state) sent
// reliably to each client, the hosts serviced between ticks. Each side's block is ten ticks 5 ms apart and the
// 50 ms after them; what is measured is the CPU of that side's threads over the block and every datagram the
// process sends (payload plus the 28 bytes of the IPv4 and UDP headers), counted where the C library sends it. The
// kit's side is the whole process (its service threads and the clients' receiving included) less the floor's idle
// threads; the kit's peers stay started through the other blocks, so ENet's side is the process less the kit's
// service threads (whose own CPU over that block is printed beside it) and the floor's. Blocks of each in turn.
// Goals: at most 1.2 times ENet's CPU and 1.1 times its bytes. The floor: plain ENet with a service thread a host
// and the sends handed over from the main thread, as every peer of the kit keeps its host on a thread of its own,
// less the kit's idle threads; the kit is held to 1.2 times it too. For scale, the same messages written plainly
// through the kit's peer. Each side's datagrams and the process's context switches over its block are printed
// beside its CPU: what the threads' wake-ups cost shows in them.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <dlfcn.h>
#include <enet/enet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "ServicedEnetHost.h"

namespace
{
const int kViews = 200;
const int kClients = 8;
const int kTicks = 10;
const uint32_t kSettleMs = 50;
const uint32_t kTickGapMs = kSettleMs / 10;
const int kHeaderBytes = 28; // IPv4 and UDP
double s_Time = 0.0;
// What the threads that sent datagrams sent, each thread's written by that thread alone, so that counting
// costs a side whose datagrams leave from several threads no more than one whose datagrams leave from one
// (a line of its own each).
struct alignas(64) SentCount
{
    std::atomic<uint64_t> bytes{0};
    std::atomic<uint64_t> datagrams{0};
};
const size_t kSendingThreads = 64;
SentCount s_Sent[kSendingThreads];
std::atomic<size_t> s_SendingThreads(0);

SentCount& ThisThreadsCount()
{
    thread_local SentCount* count = &s_Sent[std::min(s_SendingThreads.fetch_add(1), kSendingThreads - 1)];
    return *count;
}

struct Sent
{
    uint64_t bytes = 0;
    uint64_t datagrams = 0;
};

Sent SentSoFar()
{
    Sent sent;
    for (const SentCount& count : s_Sent)
    {
        sent.bytes += count.bytes.load(std::memory_order_relaxed);
        sent.datagrams += count.datagrams.load(std::memory_order_relaxed);
    }
    return sent;
}
} // namespace

// Every datagram the process sends, the kit's ENet and the bench's own alike, passes here.
extern "C" ssize_t sendmsg(int fd, const struct msghdr* message, int flags)
{
    using Send = ssize_t (*)(int, const struct msghdr*, int);
    static const Send real = reinterpret_cast<Send>(dlsym(RTLD_NEXT, "sendmsg"));
    const ssize_t sent = real(fd, message, flags);
    if (sent > 0)
    {
        SentCount& count = ThisThreadsCount();
        count.bytes.store(count.bytes.load(std::memory_order_relaxed) + static_cast<uint64_t>(sent) + kHeaderBytes,
                          std::memory_order_relaxed);
        count.datagrams.store(count.datagrams.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    return sent;
}

namespace
{
double ProcessCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The kit's service threads ("NetPeerService"), found by name among the process's threads once every peer is
// started; their CPU clocks are read through the kernel's per-thread clock ids.
std::vector<clockid_t> s_KitThreadClocks;

void FindKitThreads()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = std::string("/proc/self/task/") + entry->d_name + "/comm";
        FILE* file = std::fopen(path.c_str(), "r");
        if (!file)
            continue;
        char name[32] = {};
        const bool read = std::fgets(name, sizeof(name), file) != nullptr;
        std::fclose(file);
        if (read && std::strncmp(name, "NetPeerService", 14) == 0)
        {
            const clockid_t tid = static_cast<clockid_t>(std::atoi(entry->d_name));
            s_KitThreadClocks.push_back((~tid << 3) | 6); // the thread's scheduler clock
        }
    }
    closedir(tasks);
}

// The floor's service threads, one a host, each clock added once its thread runs.
std::vector<clockid_t> s_FloorThreadClocks;

double ThreadsCpuSeconds(const std::vector<clockid_t>& clocks)
{
    double total = 0.0;
    for (clockid_t clock : clocks)
    {
        timespec t;
        if (clock_gettime(clock, &t) == 0)
            total += static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
    return total;
}

// One side's block: its CPU seconds, the bytes sent and the kit's and the floor's service threads' shares of the
// process's CPU.
struct Block
{
    double cpu = 0.0;
    uint64_t bytes = 0;
    double kitThreadsCpu = 0.0;
    double floorThreadsCpu = 0.0;
    uint64_t datagrams = 0;
    uint64_t switches = 0;
    void Add(const Block& other)
    {
        cpu += other.cpu;
        bytes += other.bytes;
        datagrams += other.datagrams;
        switches += other.switches;
    }
};

// The process's context switches so far, voluntary and not: every time one of its threads went to sleep or
// was put off the processor.
uint64_t ContextSwitches()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_nvcsw + usage.ru_nivcsw);
}

struct BlockMeter
{
    double kitThreads = ThreadsCpuSeconds(s_KitThreadClocks);
    double floorThreads = ThreadsCpuSeconds(s_FloorThreadClocks);
    uint64_t switches = ContextSwitches();
    Sent sent = SentSoFar();
    double cpu = ProcessCpuSeconds();
    Block Stop() const
    {
        const double process = ProcessCpuSeconds() - cpu;
        const Sent now = SentSoFar();
        return Block{process,
                     now.bytes - sent.bytes,
                     ThreadsCpuSeconds(s_KitThreadClocks) - kitThreads,
                     ThreadsCpuSeconds(s_FloorThreadClocks) - floorThreads,
                     now.datagrams - sent.datagrams,
                     ContextSwitches() - switches};
    }
};

void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
}

NetworkManager* ProduceManager()
{
    NetworkManager* manager = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    return manager;
}

NetworkManager* StartEngine()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        InstallObjectsServices();
        InstallPlayerServices();
        SetTimeSinceStartupFunction([] { return s_Time; });
    };
    hostOptions.registerClasses = [&]
    {
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
    Object* time = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    time->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    NetworkManager* server = ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
    return server;
}

// What the clients received waits in their peers; it is taken and dropped at the end of each block, in the
// block's time, as ENet's side destroys what its clients receive (the clients know none of the views, so
// their managers would only log each message).
void Drain(const std::vector<NetworkManager*>& clients)
{
    for (NetworkManager* client : clients)
        while (NetPacket* packet = client->GetPeer().ReceiveRaw())
            client->GetPeer().DeallocatePacket(packet);
}

void Move(const std::vector<Transform*>& transforms, float step)
{
    for (Transform* transform : transforms)
    {
        Vector3f position = transform->GetLocalPosition();
        position.x += step;
        transform->SetLocalPosition(position);
    }
}

// The state message of view i, packed against its last sent state; false when nothing changed.
bool WriteState(BitStream& message, int i, const Transform& transform, std::vector<uint8_t>& previous,
                std::vector<uint8_t>& next)
{
    message.Reset();
    message.WriteUInt8(kNetTimestamp);
    message.WriteUInt64(NetPeer::GetTime());
    message.WriteUInt8(kNetworkStateUpdate);
    NetworkViewID::SceneID(static_cast<uint32_t>(kViews + 1 + i)).Write(message);
    next.clear();
    BitstreamPacker packer(&message, &next, previous.data(), previous.size(), false);
    Vector3f position = transform.GetLocalPosition(), scale = transform.GetLocalScale();
    Quaternionf rotation = transform.GetLocalRotation();
    packer.PackVector3(position, 0.00001f);
    packer.PackQuaternion(rotation, 0.0001f);
    packer.PackVector3(scale, 0.00001f);
    previous.swap(next);
    return packer.HasChanged();
}

// kTicks state ticks of the manager and the settling after them, the clients' packets dropped.
Block ThroughStateTick(NetworkManager& server, const std::vector<NetworkManager*>& clients,
                       const std::vector<Transform*>& transforms)
{
    const BlockMeter meter;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        Move(transforms, 0.01f);
        s_Time += 1.0;
        server.StateTick();
        NetPeer::Sleep(kTickGapMs);
    }
    NetPeer::Sleep(kSettleMs);
    Drain(clients);
    // The floor's threads, idle beside the kit, are not its cost.
    Block block = meter.Stop();
    block.cpu -= block.floorThreadsCpu;
    return block;
}

// The same messages written plainly through the kit's peer.
Block ThroughPlainSends(NetworkManager& server, const std::vector<NetworkManager*>& clients,
                        const std::vector<Transform*>& transforms, std::vector<std::vector<uint8_t>>& previous)
{
    std::vector<NetAddress> addresses;
    for (const NetworkPlayerRecord& record : server.GetPlayers())
        addresses.push_back(record.address);
    BitStream message;
    std::vector<uint8_t> next;
    const BlockMeter meter;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        Move(transforms, 0.01f);
        for (int i = 0; i < kViews; ++i)
            if (WriteState(message, i, *transforms[i], previous[i], next))
                for (const NetAddress& client : addresses)
                    server.GetPeer().Send(message, kNetHighPriority, kNetReliableOrdered, 0, client);
        NetPeer::Sleep(kTickGapMs);
    }
    NetPeer::Sleep(kSettleMs);
    Drain(clients);
    // The floor's threads, idle beside the kit, are not its cost.
    Block block = meter.Stop();
    block.cpu -= block.floorThreadsCpu;
    return block;
}

// ENet alone: a server host and its clients in this process, serviced by the program itself.
struct EnetSide
{
    ENetHost* server = nullptr;
    std::vector<ENetHost*> clients;
    std::vector<ENetPeer*> peers; // the server's ends
    std::vector<std::vector<uint8_t>> previous = std::vector<std::vector<uint8_t>>(kViews);

    // Every host until none has anything more to hand out; received packets are dropped.
    void ServiceAll()
    {
        ENetEvent event;
        while (enet_host_service(server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        for (ENetHost* client : clients)
            while (enet_host_service(client, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
    }

    // Services the hosts until ms have passed, waiting for datagrams a millisecond at a time.
    void ServiceFor(uint32_t ms)
    {
        const uint64_t end = NetPeer::GetTime() + ms;
        do
        {
            ServiceAll();
            ENetSocketSet set;
            ENET_SOCKETSET_EMPTY(set);
            ENetSocket highest = server->socket;
            ENET_SOCKETSET_ADD(set, server->socket);
            for (ENetHost* client : clients)
            {
                ENET_SOCKETSET_ADD(set, client->socket);
                highest = std::max(highest, client->socket);
            }
            enet_socketset_select(highest, &set, nullptr, 1);
        } while (NetPeer::GetTime() < end);
        ServiceAll();
    }

    bool Start()
    {
        if (enet_initialize() != 0)
            return false;
        ENetAddress any = {ENET_HOST_ANY, 0};
        server = enet_host_create(&any, kClients, 4, 0, 0);
        if (!server)
            return false;
        ENetAddress to;
        enet_address_set_host(&to, "127.0.0.1");
        to.port = server->address.port;
        for (int i = 0; i < kClients; ++i)
        {
            ENetHost* client = enet_host_create(nullptr, 1, 4, 0, 0);
            if (!client || !enet_host_connect(client, &to, 4, 0))
                return false;
            clients.push_back(client);
        }
        for (int i = 0; i < 5000 && static_cast<int>(peers.size()) < kClients; ++i)
        {
            ENetEvent event;
            while (enet_host_service(server, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_CONNECT)
                    peers.push_back(event.peer);
            for (ENetHost* client : clients)
                while (enet_host_service(client, &event, 0) > 0)
                {
                }
            NetPeer::Sleep(1);
        }
        return static_cast<int>(peers.size()) == kClients;
    }

    Block Ticks(const std::vector<Transform*>& transforms)
    {
        BitStream message;
        std::vector<uint8_t> next;
        const BlockMeter meter;
        for (int tick = 0; tick < kTicks; ++tick)
        {
            Move(transforms, 0.01f);
            for (int i = 0; i < kViews; ++i)
                if (WriteState(message, i, *transforms[i], previous[i], next))
                {
                    ENetPacket* packet = enet_packet_create(message.GetData(), message.GetNumberOfBytesUsed(),
                                                            ENET_PACKET_FLAG_RELIABLE);
                    for (ENetPeer* peer : peers)
                        enet_peer_send(peer, 0, packet);
                }
            ServiceFor(kTickGapMs);
        }
        ServiceFor(kSettleMs);
        // ENet alone: the kit's peers and the floor's threads, idle beside it, are not its cost.
        Block block = meter.Stop();
        block.cpu -= block.kitThreadsCpu + block.floorThreadsCpu;
        return block;
    }
};

// The floor of a peer with a service thread, written plainly on ENet apart from the kit (ServicedEnetHost): the
// same hosts as ENet alone, each serviced by a thread of its own as every peer has one, and the same state
// messages made on the main thread and handed over to the server's thread a tick at a time, as the network
// manager sends from the main thread; what the clients receive is handed back to the main thread.
// The messages the floor's clients handed to the main thread, for the check that each arrived.
uint64_t s_FloorMessagesTaken = 0;

struct ThreadedEnetFloor
{
    EnetSide hosts;
    std::vector<std::unique_ptr<ServicedEnetHost>> serviced;

    bool Start()
    {
        if (!hosts.Start())
            return false;
        serviced.emplace_back(new ServicedEnetHost(hosts.server, hosts.peers));
        for (ENetHost* client : hosts.clients)
            serviced.emplace_back(new ServicedEnetHost(client, {}));
        for (const auto& host : serviced)
            s_FloorThreadClocks.push_back(host->CpuClock());
        return true;
    }

    Block Ticks(const std::vector<Transform*>& transforms)
    {
        BitStream message;
        std::vector<uint8_t> next;
        std::vector<ENetPacket*> packets;
        std::vector<uint8_t> received;
        ServicedEnetHost& server = *serviced.front();
        const BlockMeter meter;
        for (int tick = 0; tick < kTicks; ++tick)
        {
            Move(transforms, 0.01f);
            for (int i = 0; i < kViews; ++i)
                if (WriteState(message, i, *transforms[i], hosts.previous[i], next))
                    packets.push_back(enet_packet_create(message.GetData(), message.GetNumberOfBytesUsed(),
                                                         ENET_PACKET_FLAG_RELIABLE));
            if (!packets.empty())
                server.HandOver(packets);
            NetPeer::Sleep(kTickGapMs);
        }
        NetPeer::Sleep(kSettleMs);
        // What the clients received is taken on the main thread, message by message, and dropped, as the kit's
        // side drains its clients.
        for (size_t i = 1; i < serviced.size(); ++i)
        {
            serviced[i]->TakeReceived(received);
            for (size_t at = 0; at + sizeof(uint32_t) <= received.size();)
            {
                uint32_t length;
                std::memcpy(&length, received.data() + at, sizeof(length));
                at += sizeof(length) + length;
                ++s_FloorMessagesTaken;
            }
            received.clear();
        }
        // The kit's peers, idle beside it, are not its cost.
        Block block = meter.Stop();
        block.cpu -= block.kitThreadsCpu;
        return block;
    }

    void Stop() { serviced.clear(); }
};

bool Pump(NetworkManager& server, const std::vector<NetworkManager*>& clients, size_t players)
{
    for (int i = 0; i < 10000 && server.GetPlayers().size() < players; ++i)
    {
        server.NetworkUpdate();
        for (NetworkManager* client : clients)
            client->NetworkUpdate();
        NetPeer::Sleep(1);
    }
    return server.GetPlayers().size() == players;
}

struct Bench
{
    NetworkManager* server = nullptr;
    std::vector<NetworkManager*> clients;
    std::vector<Transform*> transforms;
    std::vector<std::vector<uint8_t>> previous = std::vector<std::vector<uint8_t>>(kViews);
    EnetSide enet;
    ThreadedEnetFloor floor;
};
Bench g_Bench;

bool Start()
{
    Bench& b = g_Bench;
    b.server = StartEngine();
    if (b.server->InitializeServer(kClients, 0, false) != 0)
        return false;
    for (int i = 0; i < kClients; ++i)
    {
        b.clients.push_back(ProduceManager());
        if (b.clients.back()->ConnectToSingleIP("127.0.0.1", b.server->GetLocalPort(), 0, "") != 0)
            return false;
    }
    if (!Pump(*b.server, b.clients, kClients) || !b.enet.Start() || !b.floor.Start())
        return false;
    FindKitThreads();
    if (static_cast<int>(s_KitThreadClocks.size()) != kClients + 1)
        return false;
    for (int i = 0; i < kViews; ++i)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("View", "Transform", "NetworkView", nullptr);
        go->QueryComponent<NetworkView>()->SetViewID(NetworkViewID::SceneID(static_cast<uint32_t>(i + 1)));
        b.transforms.push_back(static_cast<Transform*>(go->GetTransform()));
    }
    // The initial states go out once on every side.
    ThroughStateTick(*b.server, b.clients, b.transforms);
    ThroughPlainSends(*b.server, b.clients, b.transforms, b.previous);
    b.enet.Ticks(b.transforms);
    b.floor.Ticks(b.transforms);
    return true;
}

// Each iteration: a block of the state tick, of ENet alone and of the plain sends, the order turning.
void BM_StateTickAndEnetInTurn(benchmark::State& state)
{
    Bench& b = g_Bench;
    Block tick, enet, plain, floor;
    double kitThreadsBesideEnet = 0.0;
    const uint64_t floorMessagesBefore = s_FloorMessagesTaken;
    int round = 0;
    for (auto _ : state)
    {
        for (int pass = 0; pass < 4; ++pass)
        {
            NetPeer::Sleep(kSettleMs);
            Block block;
            switch ((round + pass) % 4)
            {
            case 0:
                block = ThroughStateTick(*b.server, b.clients, b.transforms);
                tick.Add(block);
                break;
            case 1:
                block = b.enet.Ticks(b.transforms);
                enet.Add(block);
                kitThreadsBesideEnet += block.kitThreadsCpu;
                break;
            case 2:
                block = ThroughPlainSends(*b.server, b.clients, b.transforms, b.previous);
                plain.Add(block);
                break;
            default:
                block = b.floor.Ticks(b.transforms);
                floor.Add(block);
                break;
            }
        }
        ++round;
    }
    const double blocks = static_cast<double>(state.iterations());
    state.counters["tick_cpu_ms"] = 1e3 * tick.cpu / blocks;
    state.counters["enet_cpu_ms"] = 1e3 * enet.cpu / blocks;
    state.counters["plain_cpu_ms"] = 1e3 * plain.cpu / blocks;
    state.counters["floor_cpu_ms"] = 1e3 * floor.cpu / blocks;
    // Every state message to every client, taken on the main thread: 200 x 8 x 10 a block. A floor that lost
    // any did less than the kit.
    const uint64_t floorMessages = s_FloorMessagesTaken - floorMessagesBefore;
    state.counters["floor_messages"] = static_cast<double>(floorMessages) / blocks;
    if (floorMessages != static_cast<uint64_t>(kViews) * kClients * kTicks * state.iterations())
        state.SkipWithError("the floor's clients did not take every state message");
    state.counters["kit_threads_beside_enet_cpu_ms"] = 1e3 * kitThreadsBesideEnet / blocks;
    state.counters["tick_bytes"] = static_cast<double>(tick.bytes) / blocks;
    state.counters["enet_bytes"] = static_cast<double>(enet.bytes) / blocks;
    state.counters["plain_bytes"] = static_cast<double>(plain.bytes) / blocks;
    state.counters["floor_bytes"] = static_cast<double>(floor.bytes) / blocks;
    state.counters["tick_datagrams"] = static_cast<double>(tick.datagrams) / blocks;
    state.counters["enet_datagrams"] = static_cast<double>(enet.datagrams) / blocks;
    state.counters["floor_datagrams"] = static_cast<double>(floor.datagrams) / blocks;
    state.counters["tick_switches"] = static_cast<double>(tick.switches) / blocks;
    state.counters["enet_switches"] = static_cast<double>(enet.switches) / blocks;
    state.counters["floor_switches"] = static_cast<double>(floor.switches) / blocks;
}
BENCHMARK(BM_StateTickAndEnetInTurn)->Iterations(7)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Start())
    {
        std::printf(
            "the server, its clients or the ENet hosts did not start, or the kit's service threads were not found\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_Bench.floor.Stop();
    for (NetworkManager* client : g_Bench.clients)
        client->Disconnect(0, true);
    g_Bench.server->Disconnect(0, true);
    return 0;
}
