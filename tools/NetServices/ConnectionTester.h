#pragma once
// The connection tester: a peer connected to it learns what kind of address translation lies in
// between (the kit's NAT type request, answered with 108 and the type this tester is set to report),
// or whether its server's port can be reached from outside (253 with the port: the tester connects
// back to that port from its own, and closes again at once when that works; when it does not, the
// asker gets 254).
//
//     ConnectionTester tester;
//     tester.Start(10737, kNetNatNone);
//     for (;;) { tester.Serve(); NetPeer::Sleep(1); }
//
// One thread.
#include <cstdint>
#include <map>

#include "Platform/NetKit/NetAddress.h"

class NetPeer;
struct NetPacket;

class ConnectionTester
{
  public:
    ConnectionTester();
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Port 0 picks a free one; natType is what every NAT type request is told (0 to 4).
    bool Start(uint16_t port, uint8_t natType, uint16_t maximumPeers = 64);
    uint16_t GetPort() const;
    void Serve();
    // What Serve does with one packet (a fuzz target feeds them here).
    void Handle(const NetPacket& packet);

  private:
    void ConnectBack(const NetAddress& asker, uint16_t port);
    void Unreachable(const NetAddress& target);

    NetPeer* m_Peer;
    uint8_t m_NatType = 0;
    // The ports being tried, each with the peer that asked.
    std::map<uint64_t, NetAddress> m_Attempts;
};
