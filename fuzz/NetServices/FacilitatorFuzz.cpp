// The facilitator's reader over what four peers send it: punch-through requests for any GUID, and the
// connection events that make a peer known by its GUID or forget it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "ServicePackets.h"
#include "tools/NetServices/Facilitator.h"

namespace
{
std::vector<uint8_t> PunchRequest(uint64_t guid)
{
    BitStream stream;
    stream.WriteUInt8(kNetNatPunchthroughRequest);
    stream.WriteUInt64(guid);
    return ServicePackets::Bytes(stream.GetData(), stream.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& directory)
{
    std::vector<uint8_t> input;
    ServicePackets::Add(input, 0, {kNetNewIncomingConnection});
    ServicePackets::Add(input, 1, {kNetNewIncomingConnection});
    ServicePackets::Add(input, 0, PunchRequest(501));
    ServicePackets::Add(input, 1, PunchRequest(42));
    ServicePackets::Add(input, 1, {kNetDisconnectionNotification});
    ServicePackets::Add(input, 0, PunchRequest(501));
    FuzzSupport::WriteSeed(directory, "punches", input);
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
    Facilitator facilitator;
    ServicePackets::ForEach(data, size, [&](const NetPacket& packet) { facilitator.Handle(packet); });
    return 0;
}
