#pragma once
// The NAT facilitator: peers stay connected to it, known by their GUIDs; a peer that asks for a
// punch-through to a GUID (the kit's punch-through request) learns the target's address and the target
// learns the asker's, both at once (the kit's connect-at message), and both then open their paths by
// pinging each other. A target that is not connected is answered with 69 and its GUID.
//
//     Facilitator facilitator;
//     facilitator.Start(50005);
//     for (;;) { facilitator.Serve(); NetPeer::Sleep(1); }
//
// One thread.
#include <cstdint>
#include <map>

#include "Platform/NetKit/NetAddress.h"

class NetPeer;
struct NetPacket;

class Facilitator
{
  public:
    Facilitator();
    ~Facilitator();
    Facilitator(const Facilitator&) = delete;
    Facilitator& operator=(const Facilitator&) = delete;

    // Port 0 picks a free one. False when the port cannot be opened.
    bool Start(uint16_t port, uint16_t maximumPeers = 64);
    uint16_t GetPort() const;
    // Handles every packet waiting.
    void Serve();
    // What Serve does with one packet (a fuzz target feeds them here).
    void Handle(const NetPacket& packet);

  private:
    void Introduce(const NetAddress& asker, const NetGuid& askerGuid, const NetGuid& target);
    void SendConnectAt(const NetAddress& to, const NetGuid& guid, const NetAddress& at, bool asked);

    NetPeer* m_Peer;
    std::map<uint64_t, NetAddress> m_Connected; // by GUID
};
