// The proxy server's reader over what four peers send it: servers' inits and wrapped messages for
// their clients, clients' inits naming a server, their calls and messages for it, and the connection
// events that make the proxy forget a peer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "ServicePackets.h"
#include "tools/NetServices/ProxyServer.h"

namespace
{
// Peer 0 plays the server and peer 1 the client in the one seed, which runs from connection
// through init and relayed traffic to both leaving. The fuzz entry point replays records into a
// fresh ProxyServer and checks nothing afterwards, so only a crash, a hang or a sanitizer report
// counts as a failure.
const uint8_t kProxiedClientInit = 132;
const uint8_t kServerWrapper = 134;
const uint8_t kServerInit = 136;

std::vector<uint8_t> Contents(const BitStream& stream)
{
    return ServicePackets::Bytes(stream.GetData(), stream.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& directory)
{
    const NetAddress server = ServicePackets::PeerAddress(0), client = ServicePackets::PeerAddress(1);
    BitStream serverInit;
    serverInit.WriteUInt8(kServerInit);
    serverInit.WriteUInt32(1);
    BitStream clientInit;
    clientInit.WriteUInt8(kProxiedClientInit);
    clientInit.WriteUInt32(1);
    server.Write(clientInit);
    clientInit.WriteBit(false);
    clientInit.WriteBit(false);
    clientInit.WriteUInt32(1);
    // The wrapper names the client by address, and what follows is the inner message, with its own
    // id byte 129.
    BitStream wrapped;
    wrapped.WriteUInt8(kServerWrapper);
    client.Write(wrapped);
    wrapped.WriteUInt8(129);
    wrapped.WriteUInt32(1);
    // No id byte is written here, because WriteRpcPacket fills the empty stream from its start.
    BitStream call;
    BitStream parameters;
    parameters.WriteUInt32(3);
    WriteRpcPacket(call, "Hit", &parameters, nullptr);
    std::vector<uint8_t> input;
    ServicePackets::Add(input, 0, {kNetNewIncomingConnection});
    ServicePackets::Add(input, 0, Contents(serverInit));
    // Comes after the server's init, since it names that server.
    ServicePackets::Add(input, 1, Contents(clientInit));
    ServicePackets::Add(input, 0, Contents(wrapped));
    ServicePackets::Add(input, 1, Contents(call));
    ServicePackets::Add(input, 1, {127, 0, 1});
    ServicePackets::Add(input, 1, {kNetConnectionLost});
    ServicePackets::Add(input, 0, {kNetDisconnectionNotification});
    FuzzSupport::WriteSeed(directory, "relay", input);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 14))
        return 0;
    ProxyServer proxy;
    ServicePackets::ForEach(data, size, [&](const NetPacket& packet) { proxy.Handle(packet); });
    return 0;
}
