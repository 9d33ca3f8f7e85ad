// The network manager's side of the proxy server, which relays every message between clients and a
// server that cannot be reached directly. A server asks the proxy for a relay (136) and is answered
// with the relay port; a client connects to the proxy and names its server (132); from then on the
// proxy hands the server each client's messages wrapped with the client's address (135), and the
// server sends to a proxied client wrapped the same way (134).
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
const char* const kProxyResolveError =
    "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.";
// The argument of "OnServerInitialized" when the proxy has no port for this server.
const int kNoRelayServerIndex = -1;
// A relayed message: its id, the client's address (48 bits), then the client's own message.
const uint32_t kRelayedMessageOffset = 7;
// A time-stamped inner message: 27 and 64 bits of time ahead of its own id.
const uint32_t kRelayedTimestampedIdOffset = 16;

// The password a proxied client presented, as our proxy appends it to the relayed client init: a bit
// (a password follows), then its length (32 bits) and bytes. Absent: empty. False when damaged.
bool ReadRelayedPassword(BitStream stream, std::string& password)
{
    password.clear();
    bool present = false;
    if (!stream.ReadBit(present) || !present)
        return true;
    uint32_t length = 0;
    if (!stream.ReadUInt32(length) || length > stream.GetNumberOfUnreadBits() / 8)
        return false;
    password.resize(length);
    return length == 0 || stream.ReadBytes(&password[0], length);
}
} // namespace

void NetworkManager::ResolveProxy()
{
    ResolveDefaultAddress(m_ProxyAddress, kDefaultServiceHost, nullptr, kProxyResolveError);
}

bool NetworkManager::HandleProxyPacket(int messageId)
{
    if (messageId == kNetworkProxyRelayed)
    {
        // Only the proxy this server uses may speak for clients; anyone else's is dropped.
        if (!IsServer() && m_UseProxy && m_Packet->systemAddress == m_ProxyAddress && m_Packet->length == 2 &&
            m_Packet->data[1] == kNetInvalidPassword)
        {
            // The server's refusal, relayed: the kit's own ids never travel bare inside a connection.
            ReportLogMessage("The remote system is using a password and has refused our connection because we did "
                             "not set the correct password.",
                             0, "", 0, kLogModeError);
            NotifyNetworkScripts(*this, Messages::kFailedToConnect, kNetInvalidPassword);
        }
        else if (m_UseProxy && m_Packet->systemAddress == m_ProxyAddress)
            ReceiveRelayedMessage();
        return true;
    }
    if (m_Packet->systemAddress != m_ProxyAddress)
        return false;
    switch (messageId)
    {
    case kNetConnectionRequestAccepted:
        if (IsServer())
        {
            if (!m_UseProxy)
            {
                NetworkErrorAlways("Connected to proxy server but proxy support not enabled.");
                return true;
            }
            BitStream& stream = m_ScratchStream;
            stream.Reset();
            stream.WriteUInt8(kNetworkProxyServerInit);
            stream.WriteUInt32(kNetworkProtocolVersion);
            if (m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_ProxyAddress))
                NetworkInfo(*this,
                            Format("Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str()));
            else
                NetworkErrorAlways("Failed to send server init to proxy server.");
            return true;
        }
        if (!m_UseProxy)
            return false;
        SendProxiedClientInit();
        NetworkInfo(*this, Format("Connected to %s\n", m_Packet->systemAddress.ToString().c_str()));
        return true;
    case kNetworkProxyServerInit:
        ReceiveProxyServerInit();
        return true;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        NetworkLog(*this, Format("Lost connection to proxy server at %s", m_ProxyAddress.ToString().c_str()));
        if (IsClient())
            NotifyNetworkScripts(*this, Messages::kDisconnectedFromServer, messageId);
        return true;
    case kNetInvalidPassword:
        // While connected to the proxy, a refusal comes from the server behind it (relayed); before,
        // the proxy itself refused our connection.
        if (m_Peer->IsConnected(m_ProxyAddress))
            ReportLogMessage("The remote system is using a password and has refused our connection because we did "
                             "not set the correct password.",
                             0, "", 0, kLogModeError);
        else
            ReportLogMessage("The proxy server is using a password and has refused our connection because we did "
                             "not set it correctly.",
                             0, "", 0, kLogModeError);
        NotifyNetworkScripts(*this, Messages::kFailedToConnect, kNetInvalidPassword);
        return true;
    default:
        return false;
    }
}

void NetworkManager::SendProxiedClientInit()
{
    BitStream& stream = m_ScratchStream;
    stream.Reset();
    stream.WriteUInt8(kNetworkProxiedClientInit);
    stream.WriteUInt32(kNetworkProtocolVersion);
    m_ServerAddress.Write(stream);
    stream.WriteBit(!m_ServerPassword.empty());
    if (!m_ServerPassword.empty())
    {
        stream.WriteUInt32(static_cast<uint32_t>(m_ServerPassword.size()));
        stream.WriteBytes(m_ServerPassword.data(), m_ServerPassword.size());
    }
    stream.WriteBit(m_UseNat);
    stream.WriteUInt32(kNetworkProtocolVersion);
    if (!m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_ProxyAddress))
        ReportLogMessage("Failed to send client init to server.", 0, "", 0, kLogModeError);
    NetworkInfo(*this, Format("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str()));
}

void NetworkManager::ReceiveProxyServerInit()
{
    BitStream stream(m_Packet->data, m_Packet->length);
    stream.IgnoreBits(8);
    uint32_t version = 0;
    uint16_t port = 0;
    if (!stream.ReadUInt32(version) || !stream.ReadUInt16(port))
    {
        NetworkError(*this, Format("The proxy server's answer from %s was damaged", SenderText().c_str()));
        return;
    }
    NetworkLog(*this, Format("Proxy version %d", static_cast<int>(version)));
    if (port == 0)
    {
        NetworkLog(*this, "Failed to initialize relay service from proxy server. No available ports reported.");
        NotifyNetworkScripts(*this, Messages::kServerInitialized, kNoRelayServerIndex);
        return;
    }
    m_RelayPort = port;
    NetworkLog(*this, Format("Successfully initialized relay service from proxy server. Using port %u.",
                             static_cast<unsigned>(port)));
    NotifyNetworkScripts(*this, Messages::kServerInitialized, kNetworkProxiedServerIndex);
}

void NetworkManager::ReceiveRelayedMessage()
{
    BitStream& stream = m_ScratchStream;
    stream = BitStream(m_Packet->data, m_Packet->length);
    stream.IgnoreBits(8);
    NetAddress client;
    if (m_Packet->length <= kRelayedMessageOffset || !client.Read(stream))
    {
        NetworkError(*this, Format("Received a damaged relayed message from %s", SenderText().c_str()));
        return;
    }
    const uint8_t* inner = m_Packet->data + kRelayedMessageOffset;
    const uint32_t innerLength = m_Packet->length - kRelayedMessageOffset;
    int innerId = inner[0];
    if (innerId == kNetTimestamp)
        innerId = m_Packet->length > kRelayedTimestampedIdOffset ? m_Packet->data[kRelayedTimestampedIdOffset]
                                                                 : int(kNetTimestamp);
    switch (innerId)
    {
    case kNetRpc:
    {
        const std::string error = m_Peer->HandleRpcPacket(inner, innerLength, client);
        if (!error.empty())
            NetworkError(*this, Format("Error receiving proxy RPC: %s", error.c_str()));
        break;
    }
    case kNetDisconnectionNotification:
        NetworkInfo(*this, Format("A proxied client has disconnected from this server. Player ID %d, IP %s",
                                  FindPlayerIndex(client), client.ToString().c_str()));
        PlayerDisconnected(client);
        break;
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        NetworkLog(*this, Format("State update from client %s, through proxy", client.ToString().c_str()));
        ReceiveStateUpdate(client);
        break;
    case kNetworkClientInit:
    {
        stream.IgnoreBits(8);
        uint32_t proxyVersion = 0;
        std::string password;
        BitStream afterVersion = stream;
        if (!stream.ReadUInt32(proxyVersion) || !afterVersion.IgnoreBits(64) ||
            !ReadRelayedPassword(afterVersion, password))
        {
            NetworkError(*this, Format("Received a damaged relayed message from %s", SenderText().c_str()));
            break;
        }
        NetworkLog(*this, Format("Proxy version %d", static_cast<int>(proxyVersion)));
        // The proxy checks only its own password: the server's is checked here, as the kit checks
        // a direct client's.
        const std::string expected = GetIncomingPassword();
        if (!expected.empty() && password != expected)
        {
            RefuseProxiedClient(client);
            break;
        }
        // Once per client, as for a direct one.
        if (FindPlayerByAddress(client))
        {
            RefuseForged("A proxied client's initialization");
            break;
        }
        RegisterNewPlayer(client);
        break;
    }
    default:
        NetworkError(*this, Format("Unhandled relayed message %d from %s", innerId, SenderText().c_str()));
        break;
    }
}

void NetworkManager::RefuseProxiedClient(const NetAddress& client)
{
    // The refusal a direct client would get from the kit, relayed to the client by the proxy as a relayed
    // message (135, 23): a connection's messages never pose as the kit's own.
    BitStream& stream = m_ScratchStream;
    stream.Reset();
    stream.WriteUInt8(kNetworkProxyServerWrapper);
    client.Write(stream);
    stream.WriteUInt8(kNetworkProxyRelayed);
    stream.WriteUInt8(kNetInvalidPassword);
    m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_ProxyAddress);
}

void NetworkManager::ChangeFacilitatorAddress(const NetAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, kNetLowPriority);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress) &&
        !m_Peer->Connect(address.ToString(false).c_str(), address.port, "", 0))
        NetworkErrorAlways("Internal problem connecting to new facilitator address");
}

bool NetworkManager::IsIgnoredDisconnect(const NetAddress& sender) const
{
    // The old master server and facilitator of a redirect say goodbye after we left them; on a server
    // that goodbye would otherwise be taken for a player's.
    return IsServer() && (sender == m_FormerMasterServerAddress || sender == m_PreviousFacilitatorAddress);
}
