#pragma once
// Plug-in that opens a path through address translation to another peer, with the help of a
// facilitator both are connected to. OpenNAT asks the facilitator; it answers 69 (target not
// connected) or 71 (target lost, a 64-bit GUID follows), or tells both peers each other's address
// (kNetNatConnectAt). Both then send unconnected pings to each other, which open their translators'
// mappings; the first answer gives 74 (byte 1: this peer asked), no answer after ten attempts 100 ms
// apart gives 73 (a bit: this peer asked). Both arrive with the other peer's address and GUID;
// the caller then connects as usual. Only the facilitator this peer connected to may start a punch
// (SetFacilitator): a connect-at from anyone else is dropped, and one that says this peer asked counts
// so only for a target it asked for. Main thread.
#include <cstdint>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPlugin.h"

class NatPunchthroughClient : public NetPlugin
{
  public:
    // False when not attached or not connected to the facilitator.
    bool OpenNAT(const NetGuid& target, const NetAddress& facilitator);
    // The facilitator whose introductions are taken (the one this peer is connected to).
    void SetFacilitator(const NetAddress& facilitator) { m_Facilitator = facilitator; }
    const NetAddress& GetFacilitator() const { return m_Facilitator; }

    void Update() override;
    bool OnReceive(NetPacket& packet) override;

  private:
    struct Punch
    {
        NetGuid guid;
        NetAddress address;
        bool asked;
        int attempts;
        uint64_t nextAttempt;
    };

    void Finish(const Punch& punch, bool succeeded);

    std::vector<Punch> m_Punches;
    NetAddress m_Facilitator;
    std::vector<NetGuid> m_Asked; // targets OpenNAT asked for, not yet introduced
};
