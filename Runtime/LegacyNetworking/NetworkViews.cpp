// The network manager's side of network views: its view lists, the lookups by view id, the state tick
// that sends the synchronised views' states and the routing of arriving states to their views.
#include <algorithm>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
void Unlink(std::vector<NetworkView*>& views, NetworkView* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

NetworkView* FindIn(const std::vector<NetworkView*>& views, const NetworkViewID& viewID)
{
    for (NetworkView* view : views)
        if (view->GetViewID() == viewID)
            return view;
    return nullptr;
}
} // namespace

void NetworkManager::AddView(NetworkView* view, bool synchronised)
{
    RemoveView(view);
    (synchronised ? m_SyncViews : m_NonSyncViews).push_back(view);
}

void NetworkManager::RemoveView(NetworkView* view)
{
    Unlink(m_SyncViews, view);
    Unlink(m_NonSyncViews, view);
}

void NetworkManager::AddToAllViews(NetworkView* view)
{
    Unlink(m_AllViews, view);
    m_AllViews.push_back(view);
}

void NetworkManager::RemoveFromAllViews(NetworkView* view)
{
    Unlink(m_AllViews, view);
}

NetworkView* NetworkManager::FindView(const NetworkViewID& viewID) const
{
    if (NetworkView* view = FindIn(m_SyncViews, viewID))
        return view;
    if (NetworkView* view = FindIn(m_NonSyncViews, viewID))
        return view;
    NetworkErrorAlways(
        *this, Format("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str()));
    return nullptr;
}

int NetworkManager::GetViewOwner(const NetworkViewID& viewID) const
{
    return m_NetworkViewIDAllocator.FindOwner(viewID.m_ID, viewID.m_Type);
}

bool NetworkManager::IsViewMine(const NetworkViewID& viewID) const
{
    return GetViewOwner(viewID) == m_PlayerID;
}

NetworkViewID NetworkManager::NextSceneViewID() const
{
    uint32_t highest = 0;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().m_Type == NetworkViewID::kSceneID && view->GetViewID().m_ID > highest)
            highest = view->GetViewID().m_ID;
    return NetworkViewID::SceneID(highest + 1);
}

NetworkViewID NetworkManager::ValidateSceneViewID(const NetworkViewID& viewID, const NetworkView* view) const
{
    bool valid = viewID.m_Type == NetworkViewID::kSceneID && viewID.m_ID != 0;
    for (const std::vector<NetworkView*>* list : {&m_SyncViews, &m_NonSyncViews})
        for (const NetworkView* other : *list)
            valid = valid && (other == view || other->GetViewID() != viewID);
    if (valid)
        return viewID;
    ReportLogMessage(Format("Fixing invalid scene view ID %s", viewID.ToString().c_str()), 0, "", 0, kLogModeLog);
    return NextSceneViewID();
}

void NetworkManager::StateTick()
{
    // Compared as floats; a send rate of 0 makes the interval infinite, so nothing is sent.
    const float now = static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
    if (!(now > m_LastSendTime + 1.0f / m_Sendrate) || m_Players.empty())
        return;
    // Only a client compares owners with its own address, which costs asking the system for its interfaces.
    const NetAddress local = IsClient() ? GetLocalAddress() : NetAddress();
    // Every view's state goes to ENet in one pass of the kit's thread, packed into full datagrams.
    NetSendBurst burst(*m_Peer);
    // By index over the list itself: a script observer may destroy views while the states go out, and a
    // destroyed view leaves the list at once, so the walk never meets it (the view after it may wait for
    // the next tick).
    for (size_t i = 0; i < m_SyncViews.size(); ++i)
    {
        NetworkView* view = m_SyncViews[i];
        if (!IsSendingGroupEnabled(view->GetGroup()))
            continue;
        if (IsClient())
        {
            if (view->GetOwnerAddress() == local)
                view->SendState(m_ServerAddress, false);
        }
        else if (IsServer())
            view->SendStateToAllButOwner();
    }
    m_LastSendTime = now;
}

void NetworkManager::ReceiveStateUpdate(const NetAddress& address)
{
    BitStream& stream = m_ScratchStream;
    NetworkMessageInfo info;
    uint8_t id = 0;
    stream.ReadUInt8(id);
    if (id == kNetTimestamp)
    {
        uint64_t time = 0;
        stream.ReadUInt64(time);
        info.timestamp = static_cast<double>(time) / 1000.0;
        stream.ReadUInt8(id);
    }
    if (!info.viewID.Read(stream))
    {
        NetworkError(*this, Format("Received a damaged state update from %s", address.ToString().c_str()));
        return;
    }
    info.sender = FindPlayerIndex(address);
    NetworkView* view = FindView(info.viewID);
    if (!view)
    {
        NetworkError(*this, Format("Received state update for view id' %s' but the NetworkView doesn't exist",
                                   info.viewID.ToString().c_str()));
        return;
    }
    if (!IsReceivingEnabled(address, view->GetGroup()))
    {
        NetworkInfo(*this, Format("Received state update for view '%s' and ignored it because the channel %d is "
                                  "disabled.\n",
                                  info.viewID.ToString().c_str(), view->GetGroup()));
        return;
    }
    if (IsClient())
    {
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NetworkError(*this, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const NetAddress& expected = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (m_Packet && m_Packet->systemAddress != expected)
        {
            NetworkError(*this, Format("State update was received from someone else than the server. Packet was "
                                       "ignored. Sender was %s",
                                       m_Packet->systemAddress.ToString().c_str()));
            return;
        }
    }
    else if (IsServer() && view->GetOwnerAddress() != address)
    {
        // Only the owner of a view speaks for it: a server takes a view's state from no one else.
        NetworkError(*this, Format("State update for view ID %s from %s, which does not own it. Packet was ignored.",
                                   info.viewID.ToString().c_str(), address.ToString().c_str()));
        return;
    }
    view->ReceiveState(stream, info, id);
}
