#pragma once
// A plug-in of a peer: it sees every packet the main thread receives before the caller does, and
// may take it. Attached plug-ins are not owned by the peer; detach before destroying either.
// Main thread only.
class NetPeer;
struct NetPacket;

class NetPlugin
{
  public:
    virtual ~NetPlugin() = default;
    virtual void OnAttach(NetPeer& peer) { m_Peer = &peer; }
    virtual void OnDetach() { m_Peer = nullptr; }
    // Once per receive call, before packets are handed out.
    virtual void Update() {}
    // True when the plug-in consumed the packet; the peer then frees it.
    virtual bool OnReceive(NetPacket& /*packet*/) { return false; }

  protected:
    NetPeer* m_Peer = nullptr;
};
