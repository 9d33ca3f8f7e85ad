/*
 * Runs a networking peer's session from the engine's frame loop: it drains received packets, sorts
 * them by the message id in their leading byte and turns them into player changes, remote calls,
 * state updates and script events. NetworkUpdate holds the packet being handled in m_Packet, and
 * the handlers, refusals and log budgets all read the sender from there, so ProcessPacket and its
 * helpers need a current packet. Connecting goes in steps: the accepted request stores
 * m_ServerAddress, a client init is sent, and only then is the server's init or a call taken.
 * Disconnect brings the session state back to its start and also serves the constructor and
 * application quit.
 */
#include "Runtime/LegacyNetworking/NetworkManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/ConnectivityTester.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NetworkManager)

namespace
{
// A time-stamped packet: id 27, then the 64-bit time, then the message's own id.
const uint32_t kTimestampedIdOffset = 9;
// How long ConnectToIPs waits for the first pong, in whole wall-clock seconds.
const long kInternalConnectWaitSeconds = 5;

// The list is a function-local static, so it is constructed on first use and does not depend on
// the initialization order of globals in other translation units.
std::vector<NetworkManager*>& LiveManagers()
{
    static std::vector<NetworkManager*> managers;
    return managers;
}
} // namespace

const std::vector<NetworkManager*>& GetLiveNetworkManagers()
{
    return LiveManagers();
}

NetworkManager* GetNetworkManagerOfPeer(const NetPeer* peer)
{
    // Compares peer addresses, not contents. A manager is found from the moment its constructor
    // lists it until its destructor takes it out.
    for (NetworkManager* manager : LiveManagers())
        if (&manager->GetPeer() == peer)
            return manager;
    return nullptr;
}

NetworkManager::NetworkManager(MemLabel label) : GlobalGameManager(label)
{
    // The peer has to exist before anything else here: the Disconnect call below shuts it down and
    // clears its password without testing the pointer. As the peer type still has its initial
    // disconnected value, that call tells scripts nothing.
    m_Peer = NetPeer::Create();
    m_Peer->SetOccasionalPing(true);
    m_Peer->SetReceiveLimits(m_Limits.receive);
    m_NetworkViewIDAllocator.Reset(50, m_MinimumAllocatableViewIDs, 0, -1);
    Disconnect(0, true);
    m_FacilitatorAddress = NetAddress{0, kDefaultFacilitatorPort};
    m_ConnTesterAddress = NetAddress{0, kDefaultConnTesterPort};
    m_ProxyAddress = NetAddress{0, kDefaultProxyPort};
    LiveManagers().push_back(this);
    RegisterViewIDBatchRPCs();
    RegisterDestroyRPC();
    RegisterInstantiateRPC();
    RegisterKnownRPCNames(*this);
}

NetworkManager::~NetworkManager()
{
    // The manager leaves the live list first, so a lookup by peer cannot return it while it is
    // being torn down.
    std::vector<NetworkManager*>& managers = LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    // Views can outlive the manager; each is told to drop it before its memory goes.
    for (NetworkView* view : m_AllViews)
        view->ForgetManager();
    delete m_ConnTester;
    // Done while the peer still exists; the peer is destroyed on the next line.
    SetUseNat(false);
    NetPeer::Destroy(m_Peer);
    StopPingWorker();
}

template <class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    // Of the manager's own fields, just the debug level, the send rate and the prefab table are
    // serialized; session state such as players and addresses is not. The strings name the fields
    // in saved data, so renaming one affects data already stored.
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    m_Prefabs.Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(NetworkManager)

void NetworkManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The lookup is derived from the transferred prefab table, so it is rebuilt after each load,
    // once the base class has finished.
    m_Prefabs.RebuildLookup();
}

// Ends the session and resets what belongs to it. Settings such as the send rate, NAT and proxy
// use, service addresses and limits stay. m_Packet is left alone as well: a handler may end the
// session in the middle of NetworkUpdate, which still has to free that packet.
void NetworkManager::Disconnect(int timeoutMs, bool resetSecurity)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterface())
    {
        masterServer->UnregisterHost();
        masterServer->ShutdownQueryPeer();
    }
    // Negative timeouts become 0 before the cast; -1 cast directly to uint32_t would ask for
    // 4294967295 ms.
    m_Peer->Shutdown(static_cast<uint32_t>(timeoutMs > 0 ? timeoutMs : 0), 0, kNetLowPriority);
    // Sent before the fields below are cleared, so scripts that react to it still see the old peer
    // type, player list and player index.
    if (m_PeerType == kNetworkServer || m_PeerType == kNetworkClient)
        NotifyNetworkScripts(*this, Messages::kDisconnectedFromServer, kNetDisconnectionNotification);
    // With resetSecurity false, the peer keeps its security and incoming password for the next
    // session.
    if (resetSecurity)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_PeerType = kNetworkDisconnected;
    m_MessageQueueRunning = true;
    m_SendingEnabled = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = kUnassignedNetAddress;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_LastSendTime = -1.0f;
    m_PingThreadPending = false;
    m_UsedPlayerSlots.clear();
    m_RelayPort = 0;
    m_RPCBuffer.clear();
    m_BufferedPerPlayer.clear();
    m_ForgedReported.clear();
    m_PeerLogBudgets.clear();
    m_PeerCosts.clear();
    m_AwaitingInit.clear();
    // The views stay registered; only their per-session network state is dropped.
    for (NetworkView* view : m_AllViews)
        view->ResetNetworkState();
}

void NetworkManager::NetworkUpdate()
{
    // A paused queue takes no packet, but the rest of the frame's work, such as pings and the
    // state tick, still runs.
    m_Packet = m_MessageQueueRunning ? m_Peer->ReceiveRaw() : nullptr;
    // Both times are whole seconds and the comparison is strict: a wait begun at second 100 is
    // still alive at 105 and fails at 106, so it lasts between five and six seconds. The check
    // comes before dispatch, so a pong handled later in the same frame is merely logged.
    if (m_PingThreadPending && NetworkWallClockSeconds() - m_PingConnectTimestamp > kInternalConnectWaitSeconds)
    {
        m_PingThreadPending = false;
        NetworkError(*this, "Unable to connect internally to NAT target(s), no response.");
        NotifyNetworkScripts(*this, Messages::kFailedToConnect, kNetworkInternalDirectConnectFailed);
    }
    if (m_ConnTester)
        m_ConnStatus = m_ConnTester->Update();
    StartNextPing();
    // Calls and instantiations (and messages relayed by the proxy, which may be either) are handled up to
    // the frame's bound, and messages of every kind until their handling has cost the frame its share;
    // what follows waits in the kit for the next frame, in order.
    int calls = 0;
    const int64_t frameStart = NetworkMicroseconds();
    // Each message is charged from the end of the previous one to its own end, so the time spent
    // fetching it counts too.
    int64_t handledAt = frameStart;
    while (m_Packet)
    {
        // A plug-in may hand out a packet without bytes: it has no message to dispatch.
        int messageId = m_Packet->length > 0 ? m_Packet->data[0] : -1;
        // The inner id sits at byte 9, after one id byte and eight time bytes, so at least 10
        // bytes are needed; a shorter packet keeps the timestamp id. Only the dispatch id changes:
        // m_Packet->data still begins with the timestamp.
        if (messageId == kNetTimestamp)
            messageId =
                m_Packet->length > kTimestampedIdOffset ? m_Packet->data[kTimestampedIdOffset] : int(kNetTimestamp);
        MasterServerInterface* masterServer = GetMasterServerInterface();
        // A message of exactly the limit passes. A larger one gets id -1, which skips dispatch and
        // the call count, yet it is still freed and its time charged below.
        if (m_Packet->length > m_Limits.bytesPerMessage)
        {
            NetworkError(*this, Format("A message of %u bytes from %s is larger than %u bytes and was dropped",
                                       m_Packet->length, SenderText().c_str(), m_Limits.bytesPerMessage));
            messageId = -1;
        }
        // Packets from the master server's address go to its interface alone and never reach
        // ProcessPacket.
        if (messageId >= 0 && masterServer && m_Packet->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->ProcessPacket(*m_Packet);
        else if (messageId >= 0)
            ProcessPacket(messageId);
        // Counted by id, whether or not the call was accepted, so refused calls use up the frame's
        // bound too.
        if (messageId == kNetRpc || messageId == kNetworkProxyRelayed)
            ++calls;
        const int64_t now = NetworkMicroseconds();
        // Copied because the packet is freed before its sender is charged. m_Packet is nulled
        // first as well, so nothing run by ChargePeer can read freed memory through it.
        const NetAddress sender = m_Packet->systemAddress;
        m_Peer->DeallocatePacket(m_Packet);
        m_Packet = nullptr;
        ChargePeer(sender, now - handledAt, now);
        handledAt = now;
        // The bounds are tested after a message is handled, so at least one gets through per frame
        // even if it alone exceeds the time share. The queue flag is read again because a handler
        // may have paused it.
        if (m_MessageQueueRunning && calls < m_Limits.callsPerFrame &&
            now - frameStart < m_Limits.handlingMicrosecondsPerFrame)
            m_Packet = m_Peer->ReceiveRaw();
    }
    m_Packet = nullptr;
    // A handler may have shut the peer down during the loop; an inactive peer has no connections
    // to close and no state to send.
    if (!m_Peer->IsActive())
        return;
    if (IsServer())
        CloseSilentConnections();
    StateTick();
    NetPeer::Sleep(0);
}

void NetworkManager::NetworkOnApplicationQuit()
{
    // Without an input manager, or with no quit requested, nothing is reset and the session goes
    // on.
    InputManager* input = GetInputManagerPtr();
    if (!input || !input->GetShouldQuit())
        return;
    Disconnect(100, true);
    SetMinimumAllocatableViewIDs(100);
    SetUseNat(false);
    m_FacilitatorAddress = NetAddress{0, kDefaultFacilitatorPort};
    m_ConnTesterAddress = NetAddress{0, kDefaultConnTesterPort};
    delete m_ConnTester;
    // The manager lives on after this, and its destructor deletes the pointer again, which is
    // harmless only when it is null.
    m_ConnTester = nullptr;
    m_MaxConnections = 0;
    m_ConnStatus = -1;
    StopPingWorker();
    m_ProxyAddress = NetAddress{0, kDefaultProxyPort};
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

std::string NetworkManager::SenderText() const
{
    return m_Packet ? m_Packet->systemAddress.ToString() : std::string();
}

void NetworkManager::FailToConnect(int code)
{
    NotifyNetworkScripts(*this, Messages::kFailedToConnect, code);
}

void NetworkManager::SendClientInit()
{
    // Overwrites the shared scratch stream, so whatever it held before is lost. The target is
    // m_ServerAddress, which the caller must have set.
    BitStream& stream = m_ScratchStream;
    stream.Reset();
    stream.WriteUInt8(kNetworkClientInit);
    stream.WriteUInt32(kNetworkProtocolVersion);
    if (!m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress))
        ReportLogMessage("Failed to send client init to server.", 0, "", 0, kLogModeError);
}

void NetworkManager::HandleDisconnect(int messageId)
{
    const NetAddress sender = m_Packet->systemAddress;
    if (m_PeerType == kNetworkServer)
    {
        // The index is -1 for a connection that left before its client init made it a player.
        const int index = FindPlayerIndex(sender);
        NetworkInfo(*this, Format("A client has disconnected from this server. Player ID %d, IP %s", index,
                                  sender.ToString().c_str()));
        PlayerDisconnected(sender);
        return;
    }
    ReportLogMessage("The server has disconnected from the client. Most likely the server has shut down.", 0, "", 0,
                     kLogModeLog);
    // Scripts are told while the peer type and player list still describe the lost session.
    NotifyNetworkScripts(*this, Messages::kDisconnectedFromServer, messageId);
    m_PeerType = kNetworkDisconnected;
    m_Players.clear();
}

void NetworkManager::ProcessPacket(int messageId)
{
    // Tested before all other handlers, so an ignored goodbye is not taken for a player's or the
    // server's departure. After that the service and proxy handlers get the packet, and the switch
    // sees only what both decline.
    if ((messageId == kNetDisconnectionNotification || messageId == kNetConnectionLost) &&
        IsIgnoredDisconnect(m_Packet->systemAddress))
        return;
    if (HandleServicePacket(messageId) || HandleProxyPacket(messageId))
        return;
    switch (messageId)
    {
    case 1:
        break;
    case kNetRpc:
    {
        if (!MayTakeCall())
        {
            RefuseForged("A remote call");
            break;
        }
        // The whole packet is passed, any leading timestamp included. A problem comes back as
        // text; an empty string means there is nothing to report.
        const std::string error = m_Peer->HandleRpcPacket(m_Packet->data, m_Packet->length, m_Packet->systemAddress);
        if (!error.empty())
            NetworkError(*this, error);
        break;
    }
    case kNetConnectionRequestAccepted:
        // Stored before the init is sent, since SendClientInit sends to this address.
        // MayTakeServerInit and MayTakeCall also compare against it, so until now both refuse
        // everything on a peer that is not a server.
        m_ServerAddress = m_Packet->systemAddress;
        SendClientInit();
        NetworkInfo(*this, Format("Connected to %s\n", SenderText().c_str()));
        break;
    case kNetConnectionAttemptFailed:
        ReportLogMessage(Format("The connection request to %s failed. Are you sure the server can be connected to?",
                                SenderText().c_str()),
                         0, "", 0, kLogModeError);
        FailToConnect(kNetConnectionAttemptFailed);
        break;
    case kNetAlreadyConnected:
        NetworkError(*this, Format("Failed to connect to %s because this system is already connected. This can occur "
                                   "when the network connection is disconnected too quickly for the remote system to "
                                   "receive the disconnect notification, for example when using Network.Disconnect(0).",
                                   SenderText().c_str()));
        FailToConnect(kNetAlreadyConnected);
        break;
    case kNetNewIncomingConnection:
        if (m_PeerType == kNetworkServer)
        {
            NetworkInfo(*this, Format("New connection established (%s)", SenderText().c_str()));
            // The connection is not a player yet; that takes a client init. The time noted here
            // lets NetworkUpdate's CloseSilentConnections step find connections that never send
            // one.
            m_AwaitingInit[m_Packet->systemAddress] = NetworkMicroseconds();
            break;
        }
        m_Peer->CloseConnection(m_Packet->systemAddress, true, 0, kNetLowPriority);
        NetworkError(*this, "New incoming connection but not a server.");
        break;
    case kNetNoFreeIncomingConnections:
        ReportLogMessage("The system we attempted to connect to is not accepting new connections.", 0, "", 0,
                         kLogModeError);
        FailToConnect(kNetNoFreeIncomingConnections);
        break;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        // A connection may end before its client init; its waiting entry must go with it.
        m_AwaitingInit.erase(m_Packet->systemAddress);
        HandleDisconnect(messageId);
        break;
    case kNetRsaPublicKeyMismatch:
        ReportLogMessage("We preset an RSA public key which does not match what the system we connected to is using.",
                         0, "", 0, kLogModeError);
        FailToConnect(kNetRsaPublicKeyMismatch);
        break;
    case kNetConnectionBanned:
        ReportLogMessage("We are banned from the system we attempted to connect to.", 0, "", 0, kLogModeError);
        FailToConnect(kNetConnectionBanned);
        break;
    case kNetInvalidPassword:
        ReportLogMessage("The remote system is using a password and has refused our connection because we did not set "
                         "the correct password.",
                         0, "", 0, kLogModeError);
        FailToConnect(kNetInvalidPassword);
        break;
    case kNetModifiedPacket:
        ReportLogMessage("A packet has been tampered with in transit.", 0, "", 0, kLogModeError);
        break;
    case kNetPong:
        ReportLogMessage(Format("Received pong from %s", SenderText().c_str()), 0, "", 0, kLogModeLog);
        // The first pong picks the address. Clearing the flag makes later pongs log lines only and
        // stops the timeout in NetworkUpdate from reporting a failure.
        if (m_PingThreadPending)
        {
            m_PingThreadPending = false;
            ConnectToAddress(m_Packet->systemAddress.ToString(false), m_Packet->systemAddress.port, m_ServerPassword);
        }
        break;
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        // The stream covers the packet from its first byte, message id included, and
        // ReceiveStateUpdate reads it from the scratch member.
        m_ScratchStream = BitStream(m_Packet->data, m_Packet->length);
        ReceiveStateUpdate(m_Packet->systemAddress);
        break;
    case kNetworkServerInit:
        if (MayTakeServerInit())
            ReceiveServerInit();
        else
            RefuseForged("A server's initialization");
        break;
    case kNetworkRemoveRpcs:
        ReceiveRemoveRPCs();
        break;
    case kNetworkClientInit:
        // Once per connection, and only a server takes players.
        if (IsServer() && !FindPlayerByAddress(m_Packet->systemAddress))
        {
            // From here the connection counts as a player, so it leaves the waiting list. A
            // repeated init from the same address then finds that player and is refused.
            m_AwaitingInit.erase(m_Packet->systemAddress);
            RegisterNewPlayer(kUnassignedNetAddress);
        }
        else
            RefuseForged("A client's initialization");
        break;
    default:
        NetworkError(*this, Format("Unhandled message %d from %s", m_Packet->data[0], SenderText().c_str()));
        break;
    }
}

bool NetworkManager::MayTakeServerInit() const
{
    // Only the server this peer connected to initialises it, and once: a repeated message would file the
    // server a second time and reset the view-id batches already handed out. With the proxy, the proxy
    // speaks for the server.
    if (IsServer() || IsClient() || m_ServerAddress == kUnassignedNetAddress)
        return false;
    return m_Packet->systemAddress == (m_UseProxy ? m_ProxyAddress : m_ServerAddress);
}

bool NetworkManager::MayTakeCall() const
{
    const NetAddress& sender = m_Packet->systemAddress;
    if (IsServer())
        return FindPlayerIndex(sender) != -1;
    // A client takes calls only from its server (the proxy's address once it stands for it); the calls
    // that follow the server's init on its channel may arrive in the same frame, before it is a client.
    return m_ServerAddress != kUnassignedNetAddress && sender == m_ServerAddress;
}

void NetworkManager::RefuseForged(const char* what)
{
    // insert reports true only for an address not yet in the set. The set is keyed by sender
    // alone, so after a refused call a refused init from the same address is silent too, until
    // Disconnect clears the set.
    if (m_ForgedReported.insert(m_Packet->systemAddress).second)
        NetworkError(*this, Format("%s from %s was refused: it may not send it; later ones are dropped silently", what,
                                   SenderText().c_str()));
}

void NetworkManager::SetLimits(const NetworkLimits& limits)
{
    // The manager's copy drives the checks in NetworkUpdate and the log budget, while the peer
    // gets its own size and receive limits; both have to change together.
    m_Limits = limits;
    m_Peer->SetMaximumMessageBytes(limits.bytesPerMessage);
    m_Peer->SetReceiveLimits(limits.receive);
}

bool NetworkManager::AllowPeerLogLine() const
{
    // Asking spends a line of the sender's budget, so call it once per line to be logged. Outside
    // a dispatch no budget is touched.
    return !m_Packet || AllowLogLineOf(m_Packet->systemAddress);
}

bool NetworkManager::AllowLogLineOf(const NetAddress& peer) const
{
    PeerLogBudget& budget = m_PeerLogBudgets[peer];
    // Budgets run in fixed one-second windows of the peer's millisecond clock: 1999 falls in
    // second 1 and 2000 in second 2, where the count starts again at 0.
    const uint64_t second = NetPeer::GetTime() / 1000;
    if (budget.second != second)
    {
        budget.second = second;
        budget.lines = 0;
    }
    // The count is compared before it is raised: with a limit of 3, the counts 0, 1 and 2 pass and
    // the fourth request in that second is refused.
    return budget.lines++ < m_Limits.logLinesPerPeerPerSecond;
}

void NetworkManager::SetMinimumAllocatableViewIDs(int minimum)
{
    m_MinimumAllocatableViewIDs = minimum;
    m_NetworkViewIDAllocator.SetMinimumAvailable(minimum);
}

void NetworkManager::SetMaxConnections(int connections)
{
    // With three players, -1 gives 3; any other negative value, such as -5, ends up as 0.
    const int count = connections == -1 ? static_cast<int>(m_Players.size()) : connections;
    m_Peer->SetMaximumIncomingConnections(static_cast<uint16_t>(count < 0 ? 0 : count));
    m_MaxConnections = count;
}

std::string NetworkManager::GetIncomingPassword() const
{
    return m_Peer->GetIncomingPassword();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    // An empty password is passed as null with length 0, the same call with which Disconnect
    // clears it.
    m_Peer->SetIncomingPassword(password.empty() ? nullptr : password.data(), static_cast<int>(password.size()));
}

uint64_t NetworkManager::GetTimestamp() const
{
    return NetPeer::GetTime();
}

NetAddress NetworkManager::GetLocalAddress() const
{
    return m_Peer->GetInternalID();
}

NetworkManager* GetNetworkManager()
{
    // The cast is unchecked and relies on this slot holding a NetworkManager; a null slot stays
    // null.
    return static_cast<NetworkManager*>(GetManagerPtrFromContext(ManagerContext::kNetworkManager));
}
