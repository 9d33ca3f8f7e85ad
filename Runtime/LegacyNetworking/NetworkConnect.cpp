// Starting the network manager's peer as a server and connecting it as a client. A connect only sends
// the request: the peer becomes a client when the server's init message arrives.
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
// The service thread's longest wait and its priority, as the engine asks for them: the lowest.
const int kThreadSleepMs = 1;
const int kThreadPriority = 0;
const uint16_t kClientPeers = 2;
// Beyond the players: room for the service connections (facilitator, proxy).
const int kServerExtraPeers = 2;
const int kViewIDBatchSize = 50;

} // namespace

// Success here covers less than it seems to. A failed connect to the NAT facilitator is only
// logged and the server runs on, and with a proxy kNetworkNoError means just that the connect
// request went out. The failures that reach the caller are a bad or busy listen port and a proxy
// connect that could not be started.
int NetworkManager::InitializeServer(int connections, int listenPort, bool useNat)
{
    Disconnect(200, false);
    m_MaxConnections = connections;
    SetUseNat(useNat);
    // Zero or negative connections still start a peer, with the extra slots alone. For 32 players
    // the peer gets 34 slots.
    const int peers = (connections > 0 ? connections : 0) + kServerExtraPeers;
    // The range is tested before the cast, because a 16-bit cast would turn 65536 into port 0 and
    // start the peer on a port nobody asked for.
    if (listenPort < 0 || listenPort > 0xFFFF ||
        !m_Peer->Startup(static_cast<uint16_t>(peers), kThreadSleepMs, static_cast<uint16_t>(listenPort),
                         kThreadPriority))
    {
        NetworkErrorAlways("Failed to initialize network interface. Is the listen port already in use?");
        return kNetworkCreateSocketOrThreadFailure;
    }
    // The limit on incoming connections leaves the extras out: with 32 players, 32 of the 34 slots
    // can be taken from outside, and two stay free for the connects this method makes itself.
    m_Peer->SetMaximumIncomingConnections(static_cast<uint16_t>(connections > 0 ? connections : 0));
    m_PlayerID = 0;
    m_HighestPlayerID = 0;
    m_SendingEnabled = 0xFFFFFFFFu;
    // The server hands out view ids, so it has nobody to ask for its own. After the reset it
    // allocates a batch for player 0, itself, and feeds that batch straight back as its available
    // ids.
    m_NetworkViewIDAllocator.Reset(kViewIDBatchSize, m_MinimumAllocatableViewIDs, 0, -1);
    m_NetworkViewIDAllocator.FeedAvailableBatch(m_NetworkViewIDAllocator.AllocateBatch(0));
    // Set before the scripts hear of the server below, since a handler may well act at once and
    // Instantiate refuses while the type is kNetworkDisconnected.
    m_PeerType = kNetworkServer;
    NetworkInfo(*this, "Running as server. Player ID is 0.");
    if (m_UseNat)
    {
        const NetAddress facilitator = GetFacilitatorAddress();
        if (!m_Peer->IsConnected(facilitator) &&
            !m_Peer->Connect(facilitator.ToString(false).c_str(), facilitator.port, "", 0))
            NetworkErrorAlways("Failed to connect to NAT facilitator\n");
    }
    if (!m_UseProxy)
    {
        NotifyNetworkScripts(*this, Messages::kServerInitialized, m_PlayerID);
        return kNetworkNoError;
    }
    // "OnServerInitialized" follows the proxy's answer. A proxy that cannot even be asked leaves no
    // server: the peer stops, and the caller learns it from the code.
    ResolveProxy();
    if (!m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, m_ProxyPassword.data(),
                         static_cast<int>(m_ProxyPassword.size())))
    {
        NetworkErrorAlways(Format("Failed to connect to proxy server at %s.", m_ProxyAddress.ToString().c_str()));
        m_PeerType = kNetworkDisconnected;
        Disconnect(0, false);
        return kNetworkCreateSocketOrThreadFailure;
    }
    return kNetworkNoError;
}

// Ends whatever session was running, starts the peer afresh on localPort and leaves the request
// itself to ConnectToAddress, whose code it returns.
int NetworkManager::ConnectToSingleIP(const std::string& address, int remotePort, int localPort,
                                      const std::string& password)
{
    Disconnect(200, true);
    if (localPort < 0 || localPort > 0xFFFF ||
        !m_Peer->Startup(kClientPeers, kThreadSleepMs, static_cast<uint16_t>(localPort), kThreadPriority))
    {
        NetworkErrorAlways("Failed to initialize network connection before connecting.");
        return kNetworkCreateSocketOrThreadFailure;
    }
    return ConnectToAddress(address, remotePort, password);
}

// Expects a peer that has been started already; it does not start one. With a proxy the connection
// goes to the proxy, and the game server's address and password are only kept in members. Without
// one the request goes straight to the address.
int NetworkManager::ConnectToAddress(const std::string& address, int remotePort, const std::string& password)
{
    SetUseNat(false);
    if (m_UseProxy)
    {
        ResolveProxy();
        // The tests run left to right, so nothing is sent when the port is out of range or the
        // host name gives no address. The password in this connect is the proxy's own, not the
        // server's.
        if (remotePort < 0 || remotePort > 0xFFFF || !m_ServerAddress.FromString(ResolveHostName(address.c_str())) ||
            !m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, m_ProxyPassword.data(),
                             static_cast<int>(m_ProxyPassword.size())))
        {
            NetworkErrorAlways(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return kNetworkCreateSocketOrThreadFailure;
        }
        NetworkInfo(*this, Format("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str()));
        // FromString was given a host without a port, so the port is filled in here. The cast
        // keeps its value, as the condition above has let through only 0 to 65535.
        m_ServerAddress.port = static_cast<uint16_t>(remotePort);
        if (!password.empty())
            m_ServerPassword = password;
        NetworkInfo(*this, "Running as client. No player ID set yet.");
        return kNetworkNoError;
    }
    if (remotePort < 0 || remotePort > 0xFFFF ||
        !m_Peer->Connect(address.c_str(), static_cast<uint16_t>(remotePort), password.data(),
                         static_cast<int>(password.size())))
    {
        NetworkErrorAlways("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                           "existing connections.");
        return kNetworkIncorrectParameters;
    }
    if (!password.empty())
        m_ServerPassword = password;
    NetworkInfo(*this, "Running as client. No player ID set yet.");
    return kNetworkNoError;
}

// With several addresses nothing is connected here. Each non-empty one is pinged, and the pending
// flag and the timestamp record that an answer is awaited.
int NetworkManager::ConnectToIPs(const std::vector<std::string>& addresses, int remotePort, int localPort,
                                 const std::string& password)
{
    if (addresses.empty())
    {
        NetworkErrorAlways("Empty host IP list given in Connect\n");
        return kNetworkEmptyConnectTarget;
    }
    // One address: its connect's own code (a failure to start is not reported as success).
    if (addresses.size() == 1)
        return ConnectToSingleIP(addresses[0], remotePort, localPort, password);
    if (!password.empty())
        m_ServerPassword = password;
    for (const std::string& address : addresses)
    {
        if (address.empty())
            continue;
        // The peer is started at the first address that needs it. Once it is active the later
        // turns skip this whole test, so one socket serves all the pings.
        if (!m_Peer->IsActive() &&
            (localPort < 0 || localPort > 0xFFFF ||
             !m_Peer->Startup(kClientPeers, kThreadSleepMs, static_cast<uint16_t>(localPort), kThreadPriority)))
        {
            NetworkErrorAlways("Failed to initialize network connection before connecting.");
            return kNetworkCreateSocketOrThreadFailure;
        }
        m_Peer->Ping(address.c_str(), static_cast<uint16_t>(remotePort));
        m_PingThreadPending = true;
        // Overwritten with each ping, so the wait is measured from the last one sent.
        m_PingConnectTimestamp = NetworkWallClockSeconds();
    }
    return kNetworkNoError;
}

// Has to come before InitializeServer or a connect, as both start the peer and an active peer is
// refused here.
void NetworkManager::InitializeSecurity()
{
    if (m_Peer->IsActive())
    {
        NetworkErrorAlways("You may not be connected when initializing security layer.");
        return;
    }
    m_Peer->InitializeSecurity();
}
