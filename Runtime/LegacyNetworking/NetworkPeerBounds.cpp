// What one peer may cost a server: the handling time of its messages a second, and how long an accepted
// connection may stay without becoming a player. A peer past either is let go, with one line within its
// log budget, and a player leaves as by a goodbye.
#include <vector>

#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"

namespace
{
const int64_t kMicrosecondsPerSecond = 1000000;
} // namespace

void NetworkManager::ChargePeer(const NetAddress& sender, int64_t microseconds, int64_t now)
{
    // Only clients are charged: the services this server reached itself (the master server, the
    // facilitator, the proxy on behalf of all its clients) are not.
    if (!IsServer() || (!FindPlayerByAddress(sender) && m_AwaitingInit.find(sender) == m_AwaitingInit.end()))
        return;
    PeerCost& cost = m_PeerCosts[sender];
    if (now - cost.since >= kMicrosecondsPerSecond)
    {
        cost.since = now;
        cost.spent = 0;
    }
    cost.spent += microseconds;
    if (cost.spent <= m_Limits.handlingMicrosecondsPerPeerPerSecond)
        return;
    LetPeerGo(sender, Format("its messages cost the server %lld ms within a second, past the bound of %lld ms",
                             static_cast<long long>(cost.spent / 1000),
                             static_cast<long long>(m_Limits.handlingMicrosecondsPerPeerPerSecond / 1000)));
}

void NetworkManager::CloseSilentConnections()
{
    const int64_t now = NetworkMicroseconds();
    const int64_t deadline = static_cast<int64_t>(m_Limits.clientInitSeconds * kMicrosecondsPerSecond);
    std::vector<NetAddress> silent;
    for (const auto& awaiting : m_AwaitingInit)
        if (now - awaiting.second > deadline)
            silent.push_back(awaiting.first);
    for (const NetAddress& peer : silent)
        LetPeerGo(peer, Format("it sent no client init within %g seconds of connecting", m_Limits.clientInitSeconds));
}

void NetworkManager::LetPeerGo(const NetAddress& peer, const std::string& why)
{
    if (AllowLogLineOf(peer))
        ReportLogMessage(Format("The connection of %s was closed: %s", peer.ToString().c_str(), why.c_str()), 0, "", 0,
                         kLogModeError);
    m_AwaitingInit.erase(peer);
    m_PeerCosts.erase(peer);
    // The kit tells no one of a connection this peer closes: the player leaves here and now.
    m_Peer->CloseConnection(peer, true, 0, kNetLowPriority);
    if (FindPlayerByAddress(peer))
        PlayerDisconnected(peer);
}
