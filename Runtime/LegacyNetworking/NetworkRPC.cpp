// The network manager's routing of remote procedure calls: to the server, to every player, to one player,
// the server's relay of the calls its clients make for others, and the server's buffer of calls that
// players who join later receive before "OnPlayerConnected" runs.
#include <cstdint>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"

namespace
{
// The low two bits of a mode choose the target and the next bit asks for buffering. Mode 6, for
// example, gives 6 & 3 = 2 (all) and 6 & 4 = 4 (buffered).
const int kRpcTargetMask = 3;
const int kRpcTargetOthers = 1;
const int kRpcTargetAll = 2;
const int kRpcBuffered = 4;

// Tests one bit of a 32-bit group mask: mask 5 holds groups 0 and 2. The range is checked before
// the shift, because C++ leaves a shift by a negative count or by 32 and more undefined; a group
// outside 0 to 31 is in no mask.
bool MaskHoldsGroup(uint32_t mask, int group)
{
    return group >= 0 && group < 32 && (mask >> group & 1u) != 0;
}
} // namespace

// The way out for the calls sent in this file. A proxied call goes to the proxy's connection and
// carries the real target with it, under kNetworkProxyClientWrapper from a client or
// kNetworkProxyServerWrapper from the server. A non-null origin points to the index of the player
// who made the call.
bool NetworkManager::SendRPCTo(const char* name, const BitStream& parameters, const NetAddress& target,
                               const uint64_t* timestamp, bool proxied, uint8_t proxyMessageId, const int32_t* origin)
{
    if (proxied)
        return m_Peer->RPC(name, &parameters, kNetHighPriority, kNetReliableOrdered, 0, m_ProxyAddress, timestamp,
                           proxyMessageId, target, origin);
    // proxyMessageId plays no part on the direct route, so a caller may pass a wrapper id whether
    // or not the target is proxied.
    return m_Peer->RPC(name, &parameters, kNetHighPriority, kNetReliableOrdered, 0, target, timestamp, origin);
}

// False means that the server's own call was refused by the buffer's bounds. A send that fails is
// logged and still answers true.
bool NetworkManager::SendRPC(const char* name, int mode, const BitStream& parameters, const NetworkViewID& viewID,
                             int group)
{
    const uint64_t now = GetTimestamp();
    if (IsServer())
    {
        // Asked before anything is sent: a refused call then reaches nobody, instead of reaching
        // the present players and being missed by later ones.
        if ((mode & kRpcBuffered) && !CanBufferRPC(m_PlayerID))
            return false;
        // The target bits of the mode are not looked at here. The server's own call goes to each
        // player whose mask holds the group, with nobody excluded and no origin named.
        BroadcastRPC(name, parameters, kNetHighPriority, kUnassignedNetAddress, &now, group);
        NetworkInfo(*this, Format("Sent RPC call '%s' to all connected clients\n", name));
        if (mode & kRpcBuffered)
            AddBufferedRPC(name, m_PlayerID, viewID, group, parameters);
    }
    else if (IsClient())
    {
        // The client sends whatever the target is: the server relays and buffers.
        if (m_UseProxy && IsSendingEnabled(m_ServerAddress, group))
        {
            NetworkLog(*this,
                       Format("Performing proxied RPC '%s' to server %s", name, m_ServerAddress.ToString().c_str()));
            if (!SendRPCTo(name, parameters, m_ServerAddress, &now, true, kNetworkProxyClientWrapper))
                NetworkError(*this, Format("Couldn't send proxied RPC function '%s' to proxy server\n", name));
        }
        else if (!SendRPCTo(name, parameters, m_ServerAddress, &now, false, 0))
            NetworkError(*this, Format("Couldn't send RPC function '%s' to server\n", name));
    }
    return true;
}

// Sends one call to the listed players, leaving out the excluded address, records marked
// disconnected and players whose sendingMask lacks the group: for group 3 a mask of 8 passes and a
// mask of 7 does not. The unnamed priority is ignored, since SendRPCTo sends at high priority. A
// failed send is logged and the walk goes on.
void NetworkManager::BroadcastRPC(const char* name, const BitStream& parameters, int, const NetAddress& excluded,
                                  const uint64_t* timestamp, int group, const int32_t* origin)
{
    // A copy: a handler run by a failed send's log must not change the walk.
    const std::vector<NetworkPlayerRecord> players = m_Players;
    for (const NetworkPlayerRecord& record : players)
    {
        if (record.address == excluded || record.disconnected || !MaskHoldsGroup(record.sendingMask, group))
            continue;
        if (record.proxied)
        {
            if (!SendRPCTo(name, parameters, record.address, timestamp, true, kNetworkProxyServerWrapper, origin))
                NetworkError(*this, Format("Couldn't send RPC function '%s' through proxy\n", name));
        }
        else if (!SendRPCTo(name, parameters, record.address, timestamp, false, 0, origin))
            NetworkError(*this, Format("Couldn't send RPC function '%s'\n", name));
    }
}

// Sends a call to one player. A group missing from the player's sendingMask drops the call without
// a log entry.
void NetworkManager::SendRPCToPlayer(const char* name, const NetworkPlayerRecord& record, const BitStream& parameters,
                                     int group)
{
    if (!MaskHoldsGroup(record.sendingMask, group))
        return;
    const uint64_t now = GetTimestamp();
    bool sent;
    // The server goes by the record, as some of its players may be proxied and others direct; a
    // client goes by its own m_UseProxy. The two sides also need different wrapper ids.
    if (IsServer() && record.proxied)
    {
        NetworkLog(*this,
                   Format("Server sending specific target RPC '%s' to %s", name, record.address.ToString().c_str()));
        sent = SendRPCTo(name, parameters, record.address, &now, true, kNetworkProxyServerWrapper);
    }
    else if (IsClient() && m_UseProxy)
    {
        NetworkLog(*this,
                   Format("Client sending specific target RPC '%s' to %s", name, record.address.ToString().c_str()));
        sent = SendRPCTo(name, parameters, record.address, &now, true, kNetworkProxyClientWrapper);
    }
    else
        sent = SendRPCTo(name, parameters, record.address, &now, false, 0);
    if (!sent)
        NetworkError(*this, Format("Couldn't send RPC function '%s'\n", name));
}

// Passes a client's call on to the other players and buffers it if the mode asks for that. The
// caller's time stamp is kept. False means the buffer's bounds refused the call, which is then
// neither relayed nor stored; a peer that is not the server answers true and relays nothing.
bool NetworkManager::RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, uint64_t timestamp,
                              const NetAddress& sender, const BitStream& parameters)
{
    NetworkLog(*this, Format("Relay RPC - name: %s - mode %d - sender %s", name, mode & kRpcTargetMask,
                             sender.ToString().c_str()));
    if (!IsServer())
        return true;
    // The receivers, and the players who join later, learn who made the call.
    const int32_t origin = FindPlayerIndex(sender);
    // Two bounds can refuse the call. A player that has used up its own share is disconnected; if
    // only the bound for the whole buffer is reached, the player stays and just this call is lost.
    if ((mode & kRpcBuffered) && !CanBufferRPC(origin))
    {
        // A player that fills its share of the buffer is flooding the server: it is let go. The kit tells
        // no one of a connection this peer closes, so the player leaves here and now, and what it still
        // has on the way is no player's.
        if (origin != -1 && m_BufferedPerPlayer[origin] >= m_Limits.bufferedCallsPerPlayer)
        {
            m_Peer->CloseConnection(sender, true, 0, kNetLowPriority);
            PlayerDisconnected(sender);
        }
        return false;
    }
    const int target = mode & kRpcTargetMask;
    // Others and All are relayed alike, with the caller's own address left out. The remaining
    // target values, 0 and 3, are relayed to nobody but can still be buffered below.
    if (target == kRpcTargetOthers || target == kRpcTargetAll)
        BroadcastRPC(name, parameters, kNetHighPriority, sender, &timestamp, group, &origin);
    if (mode & kRpcBuffered)
        AddBufferedRPC(name, origin, viewID, group, parameters);
    return true;
}

// Tells whether there is room for one more call, both for this player and in the whole buffer.
// With a bound of 100 a player holding 99 calls may add its hundredth, and the next is refused.
// The refusal is logged here, so callers need not log it.
bool NetworkManager::CanBufferRPC(int playerIndex) const
{
    // A lookup with find leaves the map as it is, where operator[] would insert an entry and
    // cannot be used in a const method.
    const auto own = m_BufferedPerPlayer.find(playerIndex);
    const int count = own == m_BufferedPerPlayer.end() ? 0 : own->second;
    if (count < m_Limits.bufferedCallsPerPlayer && static_cast<int>(m_RPCBuffer.size()) < m_Limits.bufferedCallsInAll)
        return true;
    NetworkError(*this, Format("A buffered RPC of player %d was refused: the RPC buffer holds %d of its calls and %d "
                               "in all, its bounds are %d and %d",
                               playerIndex, count, static_cast<int>(m_RPCBuffer.size()),
                               m_Limits.bufferedCallsPerPlayer, m_Limits.bufferedCallsInAll));
    return false;
}

// An origin written into a call counts only when a client gets it from its server, which passes on
// the calls of others. In other cases the sender's address decides, so a client cannot name
// another player as the caller.
int NetworkManager::SenderIndexOf(const NetRpcCall& call) const
{
    if (call.hasOrigin && IsClient() && call.sender == m_ServerAddress)
        return call.origin;
    return FindPlayerIndex(call.sender);
}

// Sends a client's call on to one chosen player, stamped with the present time and not the
// caller's. An origin of -1 is no player and is passed on as null.
void NetworkManager::RelayRPCToPlayer(const char* name, const BitStream& parameters, int index, int origin)
{
    const NetworkPlayerRecord* record = FindPlayerByIndex(index);
    if (!record)
    {
        NetworkError(*this, Format("Couldn't relay RPC call '%s' because the player %d is not connected", name, index));
        return;
    }
    const uint64_t now = GetTimestamp();
    if (record->proxied)
        NetworkLog(*this, Format("Server sending proxied relay specific target RPC '%s' to %s", name,
                                 record->address.ToString().c_str()));
    const int32_t from = origin;
    if (!SendRPCTo(name, parameters, record->address, &now, record->proxied, kNetworkProxyServerWrapper,
                   origin != -1 ? &from : nullptr))
        NetworkError(*this, Format("Couldn't relay RPC call '%s'", name));
}

// Appends the call, so the buffer stays in the order the calls were made and is replayed in that
// order. No bound is checked here: callers must ask CanBufferRPC first.
void NetworkManager::AddBufferedRPC(const char* name, int playerIndex, const NetworkViewID& viewID, int group,
                                    const BitStream& parameters)
{
    BufferedRPC call;
    call.name = name;
    call.viewID = viewID;
    call.playerIndex = playerIndex;
    call.group = group;
    call.parameters = BitStream(parameters.GetData(), parameters.GetNumberOfBytesUsed());
    m_RPCBuffer.push_back(std::move(call));
    // operator[] starts a new player's count at 0. The count must change together with the buffer,
    // since CanBufferRPC measures a player's share by it.
    ++m_BufferedPerPlayer[playerIndex];
    NetworkInfo(*this, Format("Added RPC '%s' to buffer.", name));
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& record)
{
    // Every entry carries the time of this send, not that of the first call.
    const uint64_t now = GetTimestamp();
    // Each call names the player who made it, so that it reaches the newcomer as from that player.
    for (const BufferedRPC& call : m_RPCBuffer)
        if (!SendRPCTo(call.name.c_str(), call.parameters, record.address, &now, record.proxied,
                       kNetworkProxyServerWrapper, &call.playerIndex))
            ReportLogMessage(record.proxied ? "Couldn't send buffered RPCs to proxied client"
                                            : "Couldn't send buffered RPCs to client",
                             0, "", 0, kLogModeError);
}

// On a client this only asks the server. On the server an entry goes when its group is in the mask
// and both view and player match; an unassigned view matches any view and index -1 any player.
// Index 2 with an unassigned view and all 32 mask bits set removes everything player 2 has
// buffered.
void NetworkManager::RemoveRPCs(int index, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (IsClient())
    {
        BitStream& stream = m_ScratchStream;
        stream.Reset();
        // ReceiveRemoveRPCs reads these fields in the same order: id, index, view ID, mask. An
        // index of -1 travels as 0xFFFFFFFF.
        stream.WriteUInt8(kNetworkRemoveRpcs);
        stream.WriteUInt32(static_cast<uint32_t>(index));
        viewID.Write(stream);
        stream.WriteUInt32(groupMask);
        if (m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress))
            NetworkInfo(*this, "Sent remove RPCs player command to server");
        else
            NetworkError(*this, "Failed to send remove RPCs command to network");
        return;
    }
    const bool anyView = viewID == NetworkViewID::GetUnassigned();
    int removed = 0;
    // i moves on only past an entry that is kept: erasing entry 1 of A, B, C puts C at 1, which
    // must be tested next.
    for (size_t i = 0; i < m_RPCBuffer.size();)
    {
        const BufferedRPC& call = m_RPCBuffer[i];
        if (MaskHoldsGroup(groupMask, call.group) && (anyView || call.viewID == viewID) &&
            (index == -1 || call.playerIndex == index))
        {
            // call refers into the buffer, so the log and the count must be done with it before
            // the erase shifts the entries.
            NetworkInfo(*this, Format("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.",
                                      call.name.c_str(), call.viewID.ToString().c_str(), call.playerIndex, call.group));
            // A count that falls to zero loses its entry, which CanBufferRPC reads as 0.
            if (--m_BufferedPerPlayer[call.playerIndex] <= 0)
                m_BufferedPerPlayer.erase(call.playerIndex);
            m_RPCBuffer.erase(m_RPCBuffer.begin() + static_cast<long>(i));
            ++removed;
        }
        else
            ++i;
    }
    NetworkInfo(*this, Format("%d RPC function were removed with RemoveRPC", removed));
}

void NetworkManager::ReceiveRemoveRPCs()
{
    if (!IsServer())
        return;
    BitStream& stream = m_ScratchStream;
    stream = BitStream(m_Packet->data, m_Packet->length);
    stream.IgnoreBits(8);
    uint32_t index = 0, mask = 0;
    NetworkViewID viewID;
    // Nothing is removed unless all three fields could be read.
    if (!stream.ReadUInt32(index) || !viewID.Read(stream) || !stream.ReadUInt32(mask))
    {
        NetworkError(*this, Format("Received a damaged remove RPCs command from %s", SenderText().c_str()));
        return;
    }
    // A client removes only its own calls: -1 means itself, any other player's index nothing.
    const int sender = FindPlayerIndex(m_Packet->systemAddress);
    int requested = static_cast<int>(index);
    if (requested == -1)
        requested = sender;
    // The test for -1 matters when the sender is no player: a requested -1 would then equal the
    // sender's index and, in RemoveRPCs, match the calls of every player.
    if (requested != sender || sender == -1)
        return;
    RemoveRPCs(requested, viewID, mask);
}

void NetworkManager::RegisterRPC(const char* name, NetRpcHandler handler)
{
    m_Peer->RegisterRpc(name, handler);
}
