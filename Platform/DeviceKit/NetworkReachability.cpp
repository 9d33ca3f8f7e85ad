#include "Platform/DeviceKit/NetworkReachability.h"

#include <ifaddrs.h>
#include <map>
#include <memory>
#include <net/if.h>
#include <sys/socket.h>

namespace
{
std::unique_ptr<std::vector<NetworkInterfaceInfo>> s_TestInterfaces;

bool ListMachineInterfaces(std::vector<NetworkInterfaceInfo>& interfaces)
{
    struct ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0)
        return false;
    // getifaddrs lists one entry per address; an interface gathers its entries by name.
    std::map<std::string, NetworkInterfaceInfo> byName;
    for (struct ifaddrs* entry = addresses; entry; entry = entry->ifa_next)
    {
        NetworkInterfaceInfo& info = byName[entry->ifa_name];
        info.name = entry->ifa_name;
        info.up = info.up || (entry->ifa_flags & IFF_UP) != 0;
        info.loopback = info.loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        info.hasAddress = info.hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(addresses);
    interfaces.clear();
    for (auto& named : byName)
        interfaces.push_back(named.second);
    return true;
}
} // namespace

bool ListNetworkInterfaces(std::vector<NetworkInterfaceInfo>& interfaces)
{
    if (s_TestInterfaces)
    {
        interfaces = *s_TestInterfaces;
        return true;
    }
    return ListMachineInterfaces(interfaces);
}

void SetNetworkInterfacesForTests(const std::vector<NetworkInterfaceInfo>* interfaces)
{
    s_TestInterfaces.reset(interfaces ? new std::vector<NetworkInterfaceInfo>(*interfaces) : nullptr);
}

uint32_t ReachabilityFlagsOfInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces)
{
    for (const NetworkInterfaceInfo& info : interfaces)
        if (info.up && !info.loopback && info.hasAddress)
            return kReachabilityReachable;
    return 0;
}

bool GetReachabilityFlags(uint32_t& flags)
{
    std::vector<NetworkInterfaceInfo> interfaces;
    if (!ListNetworkInterfaces(interfaces))
        return false;
    flags = ReachabilityFlagsOfInterfaces(interfaces);
    return true;
}
