#pragma once
// The platform's reachability probe of the zero IPv4 address, over this machine's network
// interfaces: an interface that is up, not the loopback and holds an address makes the network
// reachable through the local network. This machine has no carrier network, so the mobile-network
// flag is never set. A test installs the interface list it needs. Main thread.
#include <cstdint>
#include <string>
#include <vector>

// The platform's reachability flag bits.
enum ReachabilityFlagBits : uint32_t
{
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityIsMobileNetwork = 1u << 18,
};

struct NetworkInterfaceInfo
{
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};

// The machine's interfaces (getifaddrs), or the installed list; false when they cannot be listed.
bool ListNetworkInterfaces(std::vector<NetworkInterfaceInfo>& interfaces);
// Null goes back to the machine's own list.
void SetNetworkInterfacesForTests(const std::vector<NetworkInterfaceInfo>* interfaces);

uint32_t ReachabilityFlagsOfInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces);
// False when the flags cannot be read.
bool GetReachabilityFlags(uint32_t& flags);
