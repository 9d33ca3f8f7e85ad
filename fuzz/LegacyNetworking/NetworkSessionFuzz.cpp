// A server holding a session with several connections: the input is a run of records, each one
// message of one of four fake connections or an event the kit reports for it (a new connection, a
// goodbye, a loss), ended by a frame of the server. Messages go through the kit's own check first, as
// a connection's do, so forged kit events are dropped where the kit drops them; client inits, server
// inits, calls (a relaying "Hit" whose first parameter byte is its mode, and the manager's internal
// calls), instantiations and removals reach the manager. After every frame: the server is still a
// server, every player is one of the connections, once, with its own index and slot, and the RPC
// buffer keeps within its bounds, in all and per player.
// Each record as SessionRecord.h reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NetworkFuzzEngine.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "SessionRecord.h"

namespace
{
const int kConnections = 4;
NetworkManager* s_Server = nullptr;

NetAddress ConnectionAddress(int connection)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(41000 + connection));
    return address;
}

void RelayingCall(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager || call.numberOfBitsOfData < 8)
        return;
    const uint8_t mode = call.input[0] & 7;
    BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    manager->RelayRPC(call.functionName.c_str(), mode, NetworkViewID::AllocatedID(60), 0, call.remoteTimestamp,
                      call.sender, parameters);
}

void StartEngine()
{
    NetworkFuzzEngine::Start();
    s_Server = NetworkFuzzEngine::ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, s_Server);
    // Small bounds, so that inputs of a few hundred bytes reach them.
    NetworkLimits limits;
    limits.bufferedCallsPerPlayer = 6;
    limits.bufferedCallsInAll = 10;
    limits.callsPerFrame = 8;
    limits.bytesPerMessage = 200;
    limits.logLinesPerPeerPerSecond = 2;
    s_Server->SetLimits(limits);
    s_Server->RegisterRPC("Hit", &RelayingCall);
}

std::vector<uint8_t> Call(const char* name, std::vector<uint8_t> parameters)
{
    BitStream parameterStream;
    parameterStream.WriteBytes(parameters.data(), parameters.size());
    BitStream packet;
    WriteRpcPacket(packet, name, &parameterStream, nullptr);
    return std::vector<uint8_t>(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed());
}

void AddMessage(std::vector<uint8_t>& input, int connection, const std::vector<uint8_t>& message, bool frame)
{
    input.push_back(static_cast<uint8_t>(connection | (frame ? 8 : 0)));
    input.push_back(static_cast<uint8_t>(message.size()));
    input.insert(input.end(), message.begin(), message.end());
}

void AddEvent(std::vector<uint8_t>& input, int connection, uint8_t choice, bool frame)
{
    input.push_back(static_cast<uint8_t>(connection | 4 | (frame ? 8 : 0)));
    input.push_back(choice);
}

void WriteSeeds(const std::string& directory)
{
    const std::vector<uint8_t> clientInit{kNetworkClientInit, 0, 0, 0, 1};
    std::vector<uint8_t> session;
    for (int connection = 0; connection < 3; ++connection)
    {
        AddEvent(session, connection, 0, false);
        AddMessage(session, connection, clientInit, connection == 2);
    }
    for (int i = 0; i < 8; ++i)
        AddMessage(session, i % 3, Call("Hit", {5}), i % 4 == 3); // others, buffered
    AddMessage(session, 1, clientInit, false);
    AddMessage(session, 2, {kNetworkServerInit, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7}, false);
    AddMessage(session, 0, {kNetDisconnectionNotification}, true);
    AddEvent(session, 1, 1, false);
    AddEvent(session, 3, 0, false);
    AddMessage(session, 3, clientInit, true);
    AddMessage(session, 3, Call("__RPCRequestViewIDBatch", {}), false);
    AddMessage(session, 0, {kNetworkRemoveRpcs, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF}, true);
    FuzzSupport::WriteSeed(directory, "session", session);
}

void CheckSession()
{
    FuzzSupport::Require(s_Server->IsServer());
    std::set<int> indices, slots;
    std::set<NetAddress> addresses;
    for (const NetworkPlayerRecord& record : s_Server->GetPlayers())
    {
        FuzzSupport::Require(indices.insert(record.index).second);
        FuzzSupport::Require(slots.insert(record.slot).second);
        FuzzSupport::Require(addresses.insert(record.address).second);
        bool known = false;
        for (int connection = 0; connection < kConnections; ++connection)
            known = known || record.address == ConnectionAddress(connection);
        FuzzSupport::Require(known);
    }
    const NetworkLimits& limits = s_Server->GetLimits();
    const std::vector<BufferedRPC>& buffer = s_Server->GetBufferedRPCs();
    FuzzSupport::Require(buffer.size() <= static_cast<size_t>(limits.bufferedCallsInAll));
    std::map<int, int> perPlayer;
    for (const BufferedRPC& call : buffer)
        FuzzSupport::Require(++perPlayer[call.playerIndex] <= limits.bufferedCallsPerPlayer);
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
    if (size > (1u << 14))
        return 0;
    // Every input starts a session of its own.
    s_Server->InitializeServer(kConnections, 0, false);
    NetPeer& peer = s_Server->GetPeer();
    size_t at = 0;
    while (at < size)
    {
        const uint8_t head = SessionRecord::PushNext(peer, data, size, at, &ConnectionAddress, 100).head;
        if ((head & 8) || at >= size)
        {
            // Calls past the frame's bound wait for the next frames.
            for (int frame = 0; frame < 4; ++frame)
            {
                s_Server->NetworkUpdate();
                CheckSession();
            }
        }
    }
    return 0;
}
