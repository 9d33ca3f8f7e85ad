#pragma once
// The proxy server: relays every message between clients and servers that cannot be reached
// directly. A server asks for a relay (136) and is told its relay port, a number that names the
// server to clients (0 when every relay port is taken); a client connects to the proxy itself and
// names its server (132) by that server's address or by the proxy's address and the relay port.
// From then on each message of the client reaches the server wrapped with the client's address
// (135; the client's init carries the proxy's version and, appended, the password the client
// presented, which the server checks), and the server's messages for a client arrive wrapped the same
// way (134) and go on unwrapped. The proxy reads no password but its own, and keeps none.
//
//     ProxyServer proxy;
//     proxy.Start(10746);
//     for (;;) { proxy.Serve(); NetPeer::Sleep(1); }
//
// One thread.
#include <cstdint>
#include <map>
#include <string>

#include "Platform/NetKit/NetAddress.h"

class BitStream;
class NetPeer;
struct NetPacket;

class ProxyServer
{
  public:
    ProxyServer();
    ~ProxyServer();
    ProxyServer(const ProxyServer&) = delete;
    ProxyServer& operator=(const ProxyServer&) = delete;

    // Port 0 picks a free one. Relay ports are the relayPorts numbers above the proxy's own port.
    // password: what servers and clients must present to connect to the proxy (empty: none).
    bool Start(uint16_t port, uint16_t relayPorts = 16, const std::string& password = std::string(),
               uint16_t maximumPeers = 64);
    uint16_t GetPort() const;
    void Serve();
    // What Serve does with one packet of some bytes (a fuzz target feeds them here).
    void Handle(const NetPacket& packet);

  private:
    void OpenRelay(const NetAddress& server);
    void AdmitClient(const NetPacket& packet);
    void ForwardToClient(const NetPacket& packet);
    void ForwardToServer(const NetAddress& client, const uint8_t* data, uint32_t length);
    void Forget(const NetAddress& peer);
    bool Send(const BitStream& stream, const NetAddress& target);

    NetPeer* m_Peer;
    uint16_t m_RelayPorts = 0;
    std::map<uint16_t, NetAddress> m_Relays;  // relay port -> server
    std::map<uint64_t, NetAddress> m_Clients; // client -> its server
};
