#pragma once
// The engine's own messages on the kit's connections (byte 0), above the kit's ids (NetMessageIds.h).
#include <cstdint>

enum NetworkMessageId : uint8_t
{
    kNetworkStateUpdate = 127,
    kNetworkInitialState = 128,
    kNetworkServerInit = 129,
    kNetworkRemoveRpcs = 130,
    kNetworkClientInit = 131,
    kNetworkProxiedClientInit = 132,
    kNetworkProxyClientWrapper = 133,
    kNetworkProxyServerWrapper = 134,
    kNetworkProxyRelayed = 135,
    kNetworkProxyServerInit = 136,
    kNetworkTesterPublicAddressRequest = 253,
    kNetworkTesterPublicAddressFailed = 254,
};

// The version both sides of the handshake write.
const uint32_t kNetworkProtocolVersion = 1;
