#include "ServicedEnetHost.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace
{
// Moves what `from` holds behind what `to` holds, taking its room whole when `to` is empty.
template <typename T> void MoveBehind(std::vector<T>& to, std::vector<T>& from)
{
    if (to.empty())
        to.swap(from);
    else
        to.insert(to.end(), from.begin(), from.end());
    from.clear();
}
} // namespace

ServicedEnetHost::ServicedEnetHost(ENetHost* host, std::vector<ENetPeer*> clients)
    : m_Host(host), m_Clients(std::move(clients)), m_WakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    m_Thread = std::thread([this] { Serve(); });
    pthread_setname_np(m_Thread.native_handle(), "EnetFloorHost");
    clockid_t clock;
    if (pthread_getcpuclockid(m_Thread.native_handle(), &clock) == 0)
        m_Clock = clock;
}

ServicedEnetHost::~ServicedEnetHost()
{
    m_Quit = true;
    m_Sleeping = true;
    Wake();
    m_Thread.join();
    close(m_WakeFd);
}

void ServicedEnetHost::TakeReceived(std::vector<uint8_t>& messages)
{
    std::lock_guard<std::mutex> lock(m_ReceivedLock);
    messages.swap(m_Received);
}

void ServicedEnetHost::HandOver(std::vector<ENetPacket*>& packets)
{
    {
        std::lock_guard<std::mutex> lock(m_OutgoingLock);
        MoveBehind(m_Outgoing, packets);
    }
    m_Queued.store(true);
    Wake();
}

void ServicedEnetHost::Wake()
{
    const uint64_t one = 1;
    if (m_Sleeping.exchange(false) && write(m_WakeFd, &one, sizeof(one)) < 0)
        return; // the counter is full, so the thread is woken already
}

int ServicedEnetHost::NextTimerMs() const
{
    // A peer's unacknowledged reliable sends are resent at its next time-out; one heard from longer than its
    // ping interval ago is pinged; sends held back by ENet's window go when there is room.
    const enet_uint32 now = enet_time_get();
    enet_uint32 wait = ENET_PEER_PING_INTERVAL;
    for (size_t i = 0; i < m_Host->peerCount; ++i)
    {
        const ENetPeer& peer = m_Host->peers[i];
        if (peer.state != ENET_PEER_STATE_CONNECTED)
            continue;
        enet_uint32 due = peer.lastReceiveTime + peer.pingInterval;
        if (!enet_list_empty(&peer.sentReliableCommands))
            due = peer.nextTimeout;
        else if (!enet_list_empty(&peer.outgoingCommands))
            due = now;
        // ENet's clock wraps: a due time up to a day behind is past.
        const enet_uint32 left = due - now;
        wait = std::min(wait, left < 86400000u ? left : 0u);
    }
    return static_cast<int>(std::max<enet_uint32>(wait, 1u));
}

void ServicedEnetHost::Serve()
{
    while (!m_Quit.load())
    {
        {
            std::lock_guard<std::mutex> lock(m_OutgoingLock);
            m_Handing.swap(m_Outgoing);
        }
        // A client at a time, its datagrams sent before the next client's: ENet sends one datagram a peer in
        // turn, so with every client's sends queued at once a client's datagrams leave spread over the whole
        // flush and its thread wakes for each.
        const bool sent = !m_Handing.empty();
        if (sent)
            for (ENetPeer* client : m_Clients)
            {
                for (ENetPacket* packet : m_Handing)
                    enet_peer_send(client, 0, packet);
                enet_host_flush(m_Host);
            }
        m_Handing.clear();
        ENetEvent event;
        while (enet_host_service(m_Host, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                const uint32_t length = static_cast<uint32_t>(event.packet->dataLength);
                const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&length);
                m_Receiving.insert(m_Receiving.end(), bytes, bytes + sizeof(length));
                m_Receiving.insert(m_Receiving.end(), event.packet->data, event.packet->data + length);
                enet_packet_destroy(event.packet);
            }
        if (!m_Receiving.empty())
        {
            std::lock_guard<std::mutex> lock(m_ReceivedLock);
            MoveBehind(m_Received, m_Receiving);
        }
        if (m_Queued.exchange(false))
            continue;
        m_Sleeping = true;
        bool woken = false;
        // A hand-over after the check above sees the thread sleeping and writes the counter.
        if (!m_Queued.load() && !m_Quit.load())
        {
            pollfd descriptors[2] = {{m_WakeFd, POLLIN, 0}, {m_Host->socket, POLLIN, 0}};
            if (sent)
                poll(descriptors, 1, 1);
            else
                poll(descriptors, 2, NextTimerMs());
            woken = (descriptors[0].revents & POLLIN) != 0;
        }
        m_Sleeping = false;
        uint64_t wakes;
        if (woken && read(m_WakeFd, &wakes, sizeof(wakes)) < 0)
            continue;
    }
}
