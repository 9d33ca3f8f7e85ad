// A peer's security switch: with it on, every session this peer makes or accepts is encrypted (the
// key exchange rides on the handshake, NetSessionCrypto.h), and a connection whose other side will not
// encrypt is refused. Sessions already open keep what they agreed.
#include <mutex>

#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetPeerInternals.h"

void NetPeer::InitializeSecurity()
{
    m_Internals->securityRequested = true;
}

void NetPeer::DisableSecurity()
{
    m_Internals->securityRequested = false;
}

bool NetPeer::IsSecurityRequested() const
{
    return m_Internals->securityRequested.load();
}

bool NetPeer::IsSecure(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    for (const auto& connection : m_Internals->connections)
        if (connection->address == target && connection->established && !connection->closing)
            return connection->secure;
    return false;
}
