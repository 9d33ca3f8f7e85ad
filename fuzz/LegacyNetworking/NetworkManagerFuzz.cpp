// The network manager's packet handlers over arbitrary packets, as a server (its peer started), as a
// peer that is not yet connected and as a server behind the proxy server that every packet comes from
// (so relayed messages are read). The first byte picks the manager; the rest is a run of packets,
// each a length byte and that many bytes (a length of 0 gives an empty packet). After every frame the
// players must keep distinct indices and slots.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NetworkFuzzEngine.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"

namespace
{
const size_t kManagers = 3;
NetworkManager* s_Managers[kManagers] = {nullptr, nullptr, nullptr};
const char* const kSender = "127.0.0.1:40000";

void StartEngine()
{
    NetworkFuzzEngine::Start();
    s_Managers[0] = NetworkFuzzEngine::ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, s_Managers[0]);
    s_Managers[0]->InitializeServer(4, 0, false);
    s_Managers[1] = NetworkFuzzEngine::ProduceManager();
    s_Managers[2] = NetworkFuzzEngine::ProduceManager();
    NetAddress proxy;
    proxy.FromString(kSender);
    s_Managers[2]->SetProxyAddress(proxy);
    s_Managers[2]->SetUseProxy(true);
    s_Managers[2]->InitializeServer(4, 0, false);
}

void WriteSeeds(const std::string& directory)
{
    const std::vector<uint8_t> clientInit{0, 5, kNetworkClientInit, 0, 0, 0, 1};
    FuzzSupport::WriteSeed(directory, "client-init", clientInit);
    BitStream init;
    init.WriteUInt8(kNetworkServerInit);
    for (uint32_t value : {1u, 0u, 1u, 50u, 2u, 1u, 2u})
        init.WriteUInt32(value);
    std::vector<uint8_t> serverInit{1, static_cast<uint8_t>(init.GetNumberOfBytesUsed())};
    serverInit.insert(serverInit.end(), init.GetData(), init.GetData() + init.GetNumberOfBytesUsed());
    FuzzSupport::WriteSeed(directory, "server-init", serverInit);
    FuzzSupport::WriteSeed(directory, "short-packets", {0, 0, 1, 131, 1, 27, 9, 27, 0, 0, 0, 0, 0, 0, 0, 1, 1, 135});
    // Through the proxy: a relayed client init with a password, the proxy's answer, a short relayed
    // message and a relayed goodbye.
    BitStream relayed;
    relayed.WriteUInt8(kNetworkProxyRelayed);
    for (int i = 0; i < 6; ++i)
        relayed.WriteUInt8(static_cast<uint8_t>(i + 1));
    relayed.WriteUInt8(kNetworkClientInit);
    relayed.WriteUInt32(1);
    relayed.WriteUInt32(1);
    relayed.WriteBit(true);
    relayed.WriteUInt32(2);
    relayed.WriteBytes("pw", 2);
    std::vector<uint8_t> proxied{2, static_cast<uint8_t>(relayed.GetNumberOfBytesUsed())};
    proxied.insert(proxied.end(), relayed.GetData(), relayed.GetData() + relayed.GetNumberOfBytesUsed());
    const std::vector<uint8_t> rest{7, kNetworkProxyServerInit, 0, 0, 0, 1, 0x30, 0x39, 3, kNetworkProxyRelayed, 1, 2,
                                    8, kNetworkProxyRelayed,    1, 2, 3, 4, 5,    6,    19};
    proxied.insert(proxied.end(), rest.begin(), rest.end());
    FuzzSupport::WriteSeed(directory, "proxied", proxied);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    NetworkManager& manager = *s_Managers[data[0] % kManagers];
    NetAddress sender;
    sender.FromString(kSender);
    size_t at = 1;
    while (at < size)
    {
        const size_t length = data[at] < size - at - 1 ? data[at] : size - at - 1;
        ++at;
        manager.GetPeer().PushBackPacket(
            NetPeer::AllocatePacket(data + at, static_cast<uint32_t>(length), sender, NetGuid{7}));
        at += length;
    }
    manager.NetworkUpdate();
    std::set<int> indices, slots;
    for (const NetworkPlayerRecord& record : manager.GetPlayers())
    {
        FuzzSupport::Require(indices.insert(record.index).second);
        if (manager.IsServer())
            FuzzSupport::Require(slots.insert(record.slot).second);
    }
    return 0;
}
