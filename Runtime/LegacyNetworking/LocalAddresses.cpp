#include "Runtime/LegacyNetworking/LocalAddresses.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/NetKit/NetAddress.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"

const char* const kInternetRouteProbe = "192.0.2.1";

namespace
{
int SystemGetInterfaces(ifaddrs** list)
{
    return getifaddrs(list);
}

void SystemReleaseInterfaces(ifaddrs* list)
{
    freeifaddrs(list);
}

struct PrivateRange
{
    uint32_t first; // host byte order, inclusive
    uint32_t last;
};

const PrivateRange kPrivateRanges[] = {
    {0x0A000001u, 0x0AFFFFFEu}, // 10.0.0.1 - 10.255.255.254
    {0xA9FE0001u, 0xA9FEFFFEu}, // 169.254.0.1 - 169.254.255.254
    {0xAC100001u, 0xAC1FFFFEu}, // 172.16.0.1 - 172.31.255.254
    {0xC0A80001u, 0xC0A8FFFEu}, // 192.168.0.1 - 192.168.255.254
    {0x7F000001u, 0x7F000001u}, // 127.0.0.1
};
} // namespace

const InterfaceListSource& SystemInterfaceList()
{
    static const InterfaceListSource source = {SystemGetInterfaces, SystemReleaseInterfaces};
    return source;
}

int GetInterfaceAddresses(char* buffer, const InterfaceListSource& source)
{
    std::memset(buffer, 0, kInterfaceAddressBufferSize);
    ifaddrs* list = nullptr;
    if (source.get(&list) != 0)
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (ifaddrs* entry = list; entry && count < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        char* slot = buffer + count * kInterfaceAddressSlot;
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (!inet_ntop(AF_INET, &address, slot, kInterfaceAddressSlot))
        {
            ConsolePrintf("%s: inet_ntop failed!\n", entry->ifa_name ? entry->ifa_name : "");
            std::memset(slot, 0, kInterfaceAddressSlot);
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0)
        {
            std::memset(slot, 0, kInterfaceAddressSlot); // the slot is used again
            continue;
        }
        ++count;
    }
    if (list)
        source.release(list);
    return count;
}

std::string GetLocalIP(const char* target, const InterfaceListSource& source)
{
    std::string result = "0.0.0.0";
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0)
    {
        std::perror("GetLocalIP: Error setting socket");
        return result;
    }
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(80);
    bool found = false;
    if (inet_pton(AF_INET, target ? target : "", &remote.sin_addr) != 1 ||
        connect(sock, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)) != 0)
    {
        std::perror("GetLocalIP: Error during connect");
    }
    else
    {
        sockaddr_in local = {};
        socklen_t length = sizeof(local);
        if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        {
            std::perror("GetLocalIP: Error using getsockname");
        }
        else
        {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text));
            result = text;
            found = true;
        }
    }
    close(sock);
    if (!found)
    {
        char addresses[kInterfaceAddressBufferSize];
        if (GetInterfaceAddresses(addresses, source) > 0)
            result = addresses;
    }
    return result;
}

bool IsPublicAddress(const char* dotted)
{
    in_addr address;
    if (!dotted || inet_pton(AF_INET, dotted, &address) != 1)
        return false;
    const uint32_t value = ntohl(address.s_addr);
    for (const PrivateRange& range : kPrivateRanges)
        if (value >= range.first && value <= range.last)
            return false;
    return true;
}

bool HavePublicAddress(const InterfaceListSource& source)
{
    char addresses[kInterfaceAddressBufferSize];
    const int count = GetInterfaceAddresses(addresses, source);
    bool anyPublic = false;
    for (int i = 0; i < count; ++i)
        anyPublic = IsPublicAddress(addresses + i * kInterfaceAddressSlot) || anyPublic;
    return anyPublic;
}

void ResolveDefaultAddress(NetAddress& address, const char* defaultHost, const char*, const char* errorText)
{
    if (address.binaryAddress != 0 && address.binaryAddress != kUnassignedNetAddress.binaryAddress)
        return;
    const std::string dotted = ResolveHostName(defaultHost);
    if (dotted.empty() || !address.FromString(dotted))
    {
        NORVO_ERROR(errorText ? errorText : "Network: the default host could not be resolved");
        return;
    }
}
