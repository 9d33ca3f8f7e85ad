#pragma once
// This machine's IPv4 addresses as the networking code sees them: the interface list (up to ten,
// loopback left out), the local address that routes to the internet, whether any address can be
// reached from outside, and the resolution of the default service hosts.
//
// The interface list comes from the system by default; tests hand in a list of their own.
#include <string>

struct ifaddrs;
struct NetAddress;

const int kMaxInterfaceAddresses = 10;
const int kInterfaceAddressSlot = 16; // bytes per slot: a NUL-terminated dotted text
const int kInterfaceAddressBufferSize = kMaxInterfaceAddresses * kInterfaceAddressSlot;

// The source of the interface list: getifaddrs and freeifaddrs, or a test's own.
struct InterfaceListSource
{
    int (*get)(ifaddrs** list);
    void (*release)(ifaddrs* list);
};
const InterfaceListSource& SystemInterfaceList();

// Fills buffer (kInterfaceAddressBufferSize bytes, cleared first) with the dotted addresses of the
// interfaces that are up and have IPv4, in list order, without 127.0.0.1; returns the count.
int GetInterfaceAddresses(char* buffer, const InterfaceListSource& source = SystemInterfaceList());

// A public address a UDP socket is connected to (nothing is sent) to learn the local address of
// the route to the internet: a documentation address, so no host ever sees it.
extern const char* const kInternetRouteProbe;

// The local address of the route to `target` (port 80); after a failure the first interface
// address, or "0.0.0.0" when there is none.
std::string GetLocalIP(const char* target = kInternetRouteProbe,
                       const InterfaceListSource& source = SystemInterfaceList());

// False for 10.0.0.1-10.255.255.254, 169.254.0.1-169.254.255.254, 172.16.0.1-172.31.255.254,
// 192.168.0.1-192.168.255.254 and 127.0.0.1; true for any other dotted address.
bool IsPublicAddress(const char* dotted);
// True when any interface address is public.
bool HavePublicAddress(const InterfaceListSource& source = SystemInterfaceList());

// An address without IP (0, or the unassigned address) gets the IP of the default host, resolved
// through the kit; the port stays. A failure logs `errorText` as an error. The alternative host
// is not consulted.
void ResolveDefaultAddress(NetAddress& address, const char* defaultHost, const char* alternativeHost,
                           const char* errorText);
