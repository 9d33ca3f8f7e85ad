// The network manager's players: the handshake that turns an accepted connection into a player
// (client init 131, server init 129), departures, player slots, group masks and the player queries.
#include <cstdint>
#include <vector>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
// A group outside 0 to 31 is in no mask, and the range test also keeps the shift defined. With
// mask 5 (binary 101), group 2 gives 5 >> 2 = 1, so true; group 1 gives 2, whose low bit is 0, so
// false.
bool MaskHolds(uint32_t mask, int group)
{
    return group >= 0 && group < 32 && (mask >> group & 1u) != 0;
}

// Clearing group 3 in 0xFFFFFFFF gives 0xFFFFFFF7. A group out of range leaves the mask as it was,
// without a message.
void SetMaskBit(uint32_t& mask, int group, bool enabled)
{
    if (group < 0 || group >= 32)
        return;
    if (enabled)
        mask |= 1u << group;
    else
        mask &= ~(1u << group);
}
} // namespace

// Makes a player of the client whose init is in m_Packet and answers with the server init. An
// unassigned address means a direct client. For a proxied one the caller must leave
// m_ScratchStream standing at the protocol version, as the packet is not parsed again here.
void NetworkManager::RegisterNewPlayer(const NetAddress& proxiedAddress)
{
    // Indices count up and are not handed out again when a player leaves, unlike slots, so an old
    // index cannot come to mean a newer player.
    const int index = ++m_HighestPlayerID;
    const bool proxied = proxiedAddress != kUnassignedNetAddress;
    if (!proxied)
    {
        m_ScratchStream = BitStream(m_Packet->data, m_Packet->length);
        m_ScratchStream.IgnoreBits(8);
    }
    uint32_t version = 0;
    m_ScratchStream.ReadUInt32(version);
    NetworkLog(*this, Format("Network protocol version %d connected", static_cast<int>(version)));

    NetworkPlayerRecord record;
    record.index = index;
    record.slot = AllocatePlayerSlot();
    record.guid = m_Packet->guid.ToString();
    record.address = proxied ? proxiedAddress : m_Packet->systemAddress;
    record.proxied = proxied;
    m_Players.push_back(record);

    BitStream& stream = m_ScratchStream;
    // The reply is built in the same stream the request was read from, so everything wanted from
    // the request has to be read before this reset.
    stream.Reset();
    if (proxied)
    {
        NetworkInfo(*this, Format("Registering new proxied client %s", proxiedAddress.ToString().c_str()));
        // The wrapper id and the client's address go in front of the ordinary init, so the proxy
        // can tell which of its clients it is for.
        stream.WriteUInt8(kNetworkProxyServerWrapper);
        proxiedAddress.Write(stream);
    }
    // Batches enough for the minimum of free view ids, at least one.
    const uint32_t batchSize = static_cast<uint32_t>(m_NetworkViewIDAllocator.GetBatchSize());
    // Division rounded up: for a minimum of 100 ids and batches of 50, 99 / 50 + 1 = 2 batches;
    // for 101 it is 3, and for 1 it is 1.
    const uint32_t batchCount = (static_cast<uint32_t>(m_MinimumAllocatableViewIDs) - 1) / batchSize + 1;
    std::vector<int32_t> batches;
    for (uint32_t i = 0; i < batchCount; ++i)
        batches.push_back(m_NetworkViewIDAllocator.AllocateBatch(index));
    NetworkLog(*this, Format("Allocated %d batches of size %d for player %d", static_cast<int>(batchCount),
                             static_cast<int>(batchSize), index));

    // ReceiveServerInit reads these fields in this order and width: version, server index, the
    // client's own index, batch size, batch count, then the batches. A change here needs the same
    // change there.
    stream.WriteUInt8(kNetworkServerInit);
    stream.WriteUInt32(kNetworkProtocolVersion);
    stream.WriteUInt32(static_cast<uint32_t>(m_PlayerID));
    stream.WriteUInt32(static_cast<uint32_t>(index));
    stream.WriteUInt32(batchSize);
    stream.WriteUInt32(batchCount);
    for (int32_t batch : batches)
        stream.WriteUInt32(static_cast<uint32_t>(batch));
    // Goes to the packet's sender, which for a proxied client is the proxy and not the address in
    // its record.
    if (m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_Packet->systemAddress))
        NetworkInfo(*this, Format("Sent initalization to player %d", index));
    else
        ReportLogMessage("Failed to send initialization message to new client", 0, "", 0, kLogModeError);
    // The buffered calls arrive before the server's scripts hear of the player.
    const NetworkPlayerRecord joined = m_Players.back();
    // Works on a copy of the record, so it does not depend on where m_Players keeps its elements.
    SendBufferedRPCs(joined);
    NotifyNetworkScripts(*this, Messages::kPlayerConnected, index);
}

// The client's half of the handshake. The whole message is read and checked before any member but
// the scratch stream changes, so a damaged one leaves the player ID, the allocator and the player
// list as they were.
void NetworkManager::ReceiveServerInit()
{
    BitStream& stream = m_ScratchStream;
    stream = BitStream(m_Packet->data, m_Packet->length);
    stream.IgnoreBits(8);
    uint32_t version = 0, serverIndex = 0, ownIndex = 0, batchSize = 0, batchCount = 0;
    // Reading stops at the first field that is missing. The batch count is held to what the
    // message can still contain, at 32 bits a batch: with 64 bits left, a count of 3 is damage. So
    // a false count cannot drive the loop below.
    bool whole = stream.ReadUInt32(version) && stream.ReadUInt32(serverIndex) && stream.ReadUInt32(ownIndex) &&
                 stream.ReadUInt32(batchSize) && stream.ReadUInt32(batchCount) && batchSize != 0 &&
                 batchSize <= static_cast<uint32_t>(INT32_MAX) && batchCount <= stream.GetNumberOfUnreadBits() / 32;
    // Every batch's first view id (batch × size) must be a view id: a batch past that is damage, not ids.
    std::vector<int32_t> batches;
    for (uint32_t i = 0; whole && i < batchCount; ++i)
    {
        uint32_t batch = 0;
        // The product is taken in 64 bits, since 32 would wrap: batch 50000000 of size 100 is
        // 5000000000 and refused, but wrapped it would be 705032704 and pass.
        whole = stream.ReadUInt32(batch) && uint64_t(batch) * batchSize <= uint64_t(INT32_MAX);
        batches.push_back(static_cast<int32_t>(batch));
    }
    if (!whole)
    {
        NetworkError(*this, Format("The server's initialization message from %s was damaged", SenderText().c_str()));
        return;
    }
    m_PlayerID = static_cast<int>(ownIndex);
    // The allocator takes on the server's batch size and both indices first; the batches added
    // next are counted in that size.
    m_NetworkViewIDAllocator.Reset(static_cast<int32_t>(batchSize), m_MinimumAllocatableViewIDs,
                                   static_cast<int32_t>(serverIndex), m_PlayerID);
    for (int32_t batch : batches)
        m_NetworkViewIDAllocator.AddOwnBatch(batch);
    NetworkPlayerRecord server;
    server.index = static_cast<int>(serverIndex);
    server.slot = 0;
    server.address = m_Packet->systemAddress;
    m_Players.push_back(server);
    m_PeerType = kNetworkClient;
    // Each new connection starts with every group sent; what SetSendingGlobal turned off before
    // does not carry over.
    m_SendingEnabled = 0xFFFFFFFFu;
    // The proxy relays everything from here on: it stands for the server.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    // Comes after the state is set, so a script that reacts to it already finds its player ID, the
    // server's record and the client peer type.
    NotifyNetworkScripts(*this, Messages::kConnectedToServer);
    NetworkInfo(*this, Format("Set player ID to %d\n", m_PlayerID));
}

// Takes the lowest free slot, so the per-view bit arrays stay as short as the number of players at
// one time allows. With slots 0 and 2 in use it gives 1; with 0 and 1 in use and no more known, it
// adds slot 2.
int NetworkManager::AllocatePlayerSlot()
{
    size_t slot = 0;
    while (slot < m_UsedPlayerSlots.size() && m_UsedPlayerSlots[slot])
        ++slot;
    if (slot == m_UsedPlayerSlots.size())
        m_UsedPlayerSlots.push_back(true);
    m_UsedPlayerSlots[slot] = true;
    // A slot used before belonged to another player: every view sends it an initial state again.
    for (NetworkView* view : m_AllViews)
        view->OnPlayerSlotAllocated(static_cast<int>(slot));
    return static_cast<int>(slot);
}

// Marks the record, tells the scripts, and only then removes it, so that a handler can still ask
// for the leaving player's address or GUID while broadcasts already skip it.
void NetworkManager::PlayerDisconnected(const NetAddress& address)
{
    const int index = FindPlayerIndex(address);
    if (index == -1)
    {
        ReportPeerLogMessage("A client which was not in the connected player list disconnected. ???", kLogModeError);
        return;
    }
    FindPlayerByAddress(address)->disconnected = true;
    NotifyNetworkScripts(*this, Messages::kPlayerDisconnected, index);
    // The scripts may have changed the players: the record is looked up again.
    for (size_t i = 0; i < m_Players.size(); ++i)
        if (m_Players[i].address == address)
        {
            const int slot = m_Players[i].slot;
            // The slot is free from here, and the next client to join may get it;
            // AllocatePlayerSlot then has the views start over for it.
            if (slot >= 0 && static_cast<size_t>(slot) < m_UsedPlayerSlots.size())
                m_UsedPlayerSlots[slot] = false;
            m_Players.erase(m_Players.begin() + static_cast<long>(i));
            break;
        }
}

int NetworkManager::FindPlayerIndex(const NetAddress& address) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return record.index;
    return -1;
}

// The pointer leads into m_Players and holds only until a player is added or removed. Don't keep
// it across a call to scripts, which may do either.
NetworkPlayerRecord* NetworkManager::FindPlayerByAddress(const NetAddress& address)
{
    for (NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return &record;
    return nullptr;
}

NetworkPlayerRecord* NetworkManager::FindPlayerByIndex(int index)
{
    for (NetworkPlayerRecord& record : m_Players)
        if (record.index == index)
            return &record;
    return nullptr;
}

// The unassigned address means no such player; callers compare with it before using the result.
NetAddress NetworkManager::GetPlayerAddress(int index) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.index == index)
            return record.address;
    return kUnassignedNetAddress;
}

// Replaces what the vector held. The caller gets a snapshot, which stays valid to walk while
// players come and go.
void NetworkManager::CopyPlayerIndices(std::vector<int>& out) const
{
    out.clear();
    for (const NetworkPlayerRecord& record : m_Players)
        out.push_back(record.index);
}

// A sender with no player record is refused in every group.
bool NetworkManager::IsReceivingEnabled(const NetAddress& address, int group) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return MaskHolds(record.receivingMask, group);
    return false;
}

// Looks only at the player's own mask; the switch for all players is separate, in
// IsSendingGroupEnabled.
bool NetworkManager::IsSendingEnabled(const NetAddress& address, int group) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return MaskHolds(record.sendingMask, group);
    NetworkInfo(*this, Format("NetworkPlayer instance not found for address %s, probably not connected",
                              address.ToString().c_str()));
    return false;
}

void NetworkManager::SetReceivingEnabled(int player, int group, bool enabled)
{
    NetworkPlayerRecord* record = FindPlayerByIndex(player);
    if (!record)
    {
        ReportLogMessage("SetReceivingEnabled failed because the player is not connected.", 0, "", 0, kLogModeError);
        return;
    }
    SetMaskBit(record->receivingMask, group, enabled);
}

void NetworkManager::SetSendingSpecific(int player, int group, bool enabled)
{
    NetworkPlayerRecord* record = FindPlayerByIndex(player);
    if (!record)
    {
        ReportLogMessage("SetSendingEnabled failed because the player is not connected.", 0, "", 0, kLogModeError);
        return;
    }
    SetMaskBit(record->sendingMask, group, enabled);
    NetworkInfo(*this,
                Format(enabled ? "Enabling sending group %d for player %d" : "Disabling sending group %d for player %d",
                       group, player));
}

// Changes the one mask for all players and leaves each record's sendingMask alone, so turning a
// group on again brings back the choices made per player.
void NetworkManager::SetSendingGlobal(int group, bool enabled)
{
    SetMaskBit(m_SendingEnabled, group, enabled);
}

bool NetworkManager::IsSendingGroupEnabled(int group) const
{
    return MaskHolds(m_SendingEnabled, group);
}

// The index -2 has this meaning only on a server that uses the proxy; elsewhere the queries below
// look for it among the records like any other index.
bool NetworkManager::IsProxiedServerIndex(int player) const
{
    return player == kNetworkProxiedServerIndex && IsServer() && m_UseProxy;
}

// Gives the proxy's address for the proxied server index, as that is where others reach this
// server, and an empty string for an unknown player.
std::string NetworkManager::GetPlayerIPAddress(int player) const
{
    if (IsProxiedServerIndex(player))
        return m_ProxyAddress.ToString(false);
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.index == player)
            return record.address.ToString(false);
    return std::string();
}

int NetworkManager::GetPlayerPort(int player) const
{
    // The relay port, not the port of m_ProxyAddress, goes with the proxied server's address.
    if (IsProxiedServerIndex(player))
        return m_RelayPort;
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.index == player)
            return record.address.port;
    return 0;
}

// An unknown player gives "0", but a client asking for its server gets an empty string, since that
// record holds no GUID.
std::string NetworkManager::GetPlayerGUID(int player) const
{
    if (IsProxiedServerIndex(player))
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.index == player)
            return record.guid;
    return "0";
}

std::string NetworkManager::GetExternalIP() const
{
    return m_Peer->GetExternalID(kUnassignedNetAddress).ToString(false);
}

int NetworkManager::GetExternalPort() const
{
    return m_Peer->GetExternalID(kUnassignedNetAddress).port;
}

int NetworkManager::GetLocalPort() const
{
    // A peer that is not running has no bound port to report, hence 0.
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetMyGUID().ToString();
}

int NetworkManager::GetLastPing(int player) const
{
    return m_Peer->GetLastPing(GetPlayerAddress(player));
}

void NetworkManager::CloseConnection(int player, bool sendNotification)
{
    const NetAddress address = GetPlayerAddress(player);
    // The proxied server index is refused too: it names this server as seen through the proxy, not
    // a player that can be let go.
    if (address == kUnassignedNetAddress || player == kNetworkProxiedServerIndex)
    {
        ReportLogMessage("Couldn't close connection because the player is not connected.", 0, "", 0, kLogModeError);
        return;
    }
    m_Peer->CloseConnection(address, sendNotification, 0, kNetLowPriority);
}
