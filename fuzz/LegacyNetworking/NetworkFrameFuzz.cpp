// A server's frames under what four connections send it, measured: a clock of the test's own advances
// only by what each message costs (a "Cost" call names its cost, in tenths of a millisecond) and by a
// frame's time. The input is the session target's (NetworkSessionFuzz.cpp): a run of records, each one
// message of a connection or a kit event for it, a frame following when the head says so. After every
// frame: what handling cost the frame stays within its share and one message more, and the frame
// handled no more calls than its bound. At the end as many frames follow as messages were sent (each
// frame handles one at least): then nothing waits in the queue, so what a bound held back was handled
// later, not lost or stuck.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NetworkFuzzEngine.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "SessionRecord.h"

namespace
{
const int kConnections = 4;
const int64_t kFrameMicroseconds = 16667;
const int64_t kCostStepMicroseconds = 100;
NetworkManager* s_Server = nullptr;
int64_t s_Now = 0;
int s_CallsThisFrame = 0;
int64_t s_LargestCost = 0;

int64_t FakeClock()
{
    return s_Now;
}

NetAddress ConnectionAddress(int connection)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(43000 + connection));
    return address;
}

void CostCall(const NetRpcCall& call)
{
    ++s_CallsThisFrame;
    const int64_t cost = (call.numberOfBitsOfData >= 8 ? call.input[0] : 0) * kCostStepMicroseconds;
    s_LargestCost = std::max(s_LargestCost, cost);
    s_Now += cost;
}

void StartEngine()
{
    NetworkFuzzEngine::Start();
    s_Server = NetworkFuzzEngine::ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, s_Server);
    SetNetworkMicrosecondClock(&FakeClock);
    NetworkLimits limits;
    limits.callsPerFrame = 12;
    limits.handlingMicrosecondsPerFrame = 3000;
    limits.handlingMicrosecondsPerPeerPerSecond = 20000;
    limits.clientInitSeconds = 0.2;
    limits.logLinesPerPeerPerSecond = 2;
    s_Server->SetLimits(limits);
    s_Server->RegisterRPC("Cost", &CostCall);
}

std::vector<uint8_t> Call(uint8_t cost)
{
    BitStream parameters;
    parameters.WriteUInt8(cost);
    BitStream packet;
    WriteRpcPacket(packet, "Cost", &parameters, nullptr);
    return std::vector<uint8_t>(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& directory)
{
    const std::vector<uint8_t> clientInit{kNetworkClientInit, 0, 0, 0, 1};
    std::vector<uint8_t> input;
    auto add = [&](int connection, const std::vector<uint8_t>& message, bool frame)
    {
        input.push_back(static_cast<uint8_t>(connection | (frame ? 8 : 0)));
        input.push_back(static_cast<uint8_t>(message.size()));
        input.insert(input.end(), message.begin(), message.end());
    };
    for (int connection = 0; connection < 3; ++connection)
    {
        input.push_back(static_cast<uint8_t>(connection | 4));
        input.push_back(0); // 17
        add(connection, clientInit, false);
    }
    for (int i = 0; i < 40; ++i)
        add(i % 2, Call(static_cast<uint8_t>(i % 2 == 0 ? 20 : 1)), i % 10 == 9);
    input.push_back(3 | 4 | 8);
    input.push_back(0);
    FuzzSupport::WriteSeed(directory, "costly-calls", input);
}

void Frame()
{
    s_CallsThisFrame = 0;
    s_LargestCost = 0;
    const int64_t start = s_Now;
    s_Server->NetworkUpdate();
    const NetworkLimits& limits = s_Server->GetLimits();
    FuzzSupport::Require(s_CallsThisFrame <= limits.callsPerFrame);
    // Handling stops once it has cost the frame's share: the last message handled may pass it.
    FuzzSupport::Require(s_Now - start <= limits.handlingMicrosecondsPerFrame + s_LargestCost);
    s_Now += kFrameMicroseconds;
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
    if (size > (1u << 12))
        return 0;
    s_Server->InitializeServer(kConnections, 0, false);
    NetPeer& peer = s_Server->GetPeer();
    size_t at = 0, pushed = 0;
    while (at < size)
    {
        const SessionRecord::Read read = SessionRecord::PushNext(peer, data, size, at, &ConnectionAddress, 200);
        pushed += read.pushed ? 1 : 0;
        if ((read.head & 8) || at >= size)
            Frame();
    }
    for (size_t frame = 0; frame < pushed && s_Server->IsServer(); ++frame)
        Frame();
    if (s_Server->IsServer())
        FuzzSupport::Require(peer.ReceiveRaw() == nullptr);
    return 0;
}
