/*
 * Runs each punch as a small state machine. OpenNAT records the target in m_Asked, a connect-at
 * message from the facilitator adds an entry to m_Punches, and Update pings that entry's address
 * at intervals. A pong from the address or running out of attempts removes the entry, and Finish
 * queues a result packet on the peer for the caller to receive.
 */
#include "Platform/NetKit/NatPunchthroughClient.h"

#include <algorithm>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace
{
const int kPunchAttempts = 10;
const uint64_t kPunchIntervalMs = 100;
} // namespace

bool NatPunchthroughClient::OpenNAT(const NetGuid& target, const NetAddress& facilitator)
{
    if (!m_Peer)
        return false;
    BitStream request;
    request.WriteUInt8(kNetNatPunchthroughRequest);
    request.WriteUInt64(target.g);
    if (!m_Peer->Send(request, kNetHighPriority, kNetReliableOrdered, 0, facilitator))
        return false;
    // Changed only once the request is sent, so a failed call leaves the earlier facilitator in
    // force.
    m_Facilitator = facilitator;
    // A peer waits for one target at a time; a few stale ones are kept at most.
    const size_t kAskedKept = 8;
    if (m_Asked.size() >= kAskedKept)
        m_Asked.erase(m_Asked.begin());
    m_Asked.push_back(target);
    return true;
}

void NatPunchthroughClient::Update()
{
    if (!m_Peer)
        return;
    const uint64_t now = NetPeer::GetTime();
    for (size_t i = 0; i < m_Punches.size();)
    {
        Punch& punch = m_Punches[i];
        if (now < punch.nextAttempt)
        {
            ++i;
            continue;
        }
        // The limit is tested when the next attempt falls due, so the last ping also gets its full
        // wait: pings at 0, 100, up to 900 ms, failure at 1000 ms at the earliest.
        if (punch.attempts == kPunchAttempts)
        {
            // Copied first, since the erase invalidates the reference. The index stays put because
            // the next entry moves into this slot.
            const Punch failed = punch;
            m_Punches.erase(m_Punches.begin() + static_cast<std::ptrdiff_t>(i));
            Finish(failed, false);
            continue;
        }
        ++punch.attempts;
        punch.nextAttempt = now + kPunchIntervalMs;
        m_Peer->Ping(punch.address.ToString(false).c_str(), punch.address.port);
        ++i;
    }
}

bool NatPunchthroughClient::OnReceive(NetPacket& packet)
{
    if (packet.length == 0)
        return false;
    if (packet.data[0] == kNetNatConnectAt)
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBits(8);
        Punch punch{};
        if (packet.systemAddress != m_Facilitator || !stream.ReadUInt64(punch.guid.g) || !punch.address.Read(stream) ||
            !stream.ReadBit(punch.asked))
            return true; // damaged, or not from the facilitator: dropped
        if (punch.asked)
        {
            auto asked = std::find(m_Asked.begin(), m_Asked.end(), punch.guid);
            if (asked == m_Asked.end())
                return true;
            // Used up by its first introduction, so another one claiming this peer asked needs a
            // new OpenNAT.
            m_Asked.erase(asked);
        }
        // One punch per target: a repeated introduction does not multiply the pings.
        for (const Punch& running : m_Punches)
            if (running.guid == punch.guid && running.address == punch.address)
                return true;
        const size_t kPunchesRunning = 16;
        if (m_Punches.size() >= kPunchesRunning)
            return true;
        // Zero makes the first ping due at the next Update.
        punch.nextAttempt = 0;
        m_Punches.push_back(punch);
        return true;
    }
    if (packet.data[0] == kNetPong)
    {
        for (size_t i = 0; i < m_Punches.size(); ++i)
        {
            // Pongs are matched by address alone; one that fits no running punch is left unhandled
            // by returning false.
            if (m_Punches[i].address != packet.systemAddress)
                continue;
            const Punch done = m_Punches[i];
            m_Punches.erase(m_Punches.begin() + static_cast<std::ptrdiff_t>(i));
            Finish(done, true);
            return true;
        }
    }
    return false;
}

// The entry is already out of m_Punches here. The two results encode the asked flag differently:
// byte 1 is 1 on success, but on failure a single top bit, making that byte 0x80.
void NatPunchthroughClient::Finish(const Punch& punch, bool succeeded)
{
    BitStream result;
    if (succeeded)
    {
        result.WriteUInt8(kNetNatPunchthroughSucceeded);
        result.WriteUInt8(punch.asked ? 1 : 0);
    }
    else
    {
        result.WriteUInt8(kNetNatPunchthroughFailed);
        result.WriteBit(punch.asked);
    }
    m_Peer->PushBackPacket(
        NetPeer::AllocatePacket(result.GetData(), result.GetNumberOfBytesUsed(), punch.address, punch.guid));
}
