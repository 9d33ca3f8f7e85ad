// The connection tester's reader over what four peers send it: NAT type requests, public-address test
// requests with any port, and the kit's answers to the connections it makes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "ServicePackets.h"
#include "tools/NetServices/ConnectionTester.h"

namespace
{
const uint8_t kPublicAddressRequest = 253;

void WriteSeeds(const std::string& directory)
{
    std::vector<uint8_t> input;
    ServicePackets::Add(input, 0, {kNetNewIncomingConnection});
    ServicePackets::Add(input, 0, {kNetNatTypeDetectionRequest});
    ServicePackets::Add(input, 1, {kPublicAddressRequest, 0x61, 0xA8});
    ServicePackets::Add(input, 1, {kPublicAddressRequest, 0, 0});
    ServicePackets::Add(input, 2, {kNetConnectionRequestAccepted});
    ServicePackets::Add(input, 3, {kNetConnectionAttemptFailed});
    FuzzSupport::WriteSeed(directory, "tests", input);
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
    ConnectionTester tester;
    ServicePackets::ForEach(data, size, [&](const NetPacket& packet) { tester.Handle(packet); });
    return 0;
}
