// The network manager's ping worker: one thread that pings the scripts' PingTime objects one at a time,
// in the order they were made. The worker holds a reference to its ping and releases it when the job
// ends, so a script may drop its ping while it is on the wire.
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/PingTime.h"

namespace
{
const char* const kPingWorkerName = "NetworkPing";
}

void NetworkManager::QueuePing(PingTime* ping)
{
    if (!ping)
        return;
    ping->Retain();
    if (m_PingWorker.IsRunning() || !m_PendingPings.empty())
    {
        m_PendingPings.push_back(ping);
        return;
    }
    // A worker that ended is joined before it runs again.
    m_PingWorker.WaitForExit(false);
    m_PingWorker.SetName(kPingWorkerName);
    m_PingWorker.Run(PingJob, ping);
}

void NetworkManager::StartNextPing()
{
    if (m_PendingPings.empty() || m_PingWorker.IsRunning())
        return;
    PingTime* next = m_PendingPings.front();
    m_PendingPings.pop_front();
    m_PingWorker.WaitForExit(false);
    m_PingWorker.SetName(kPingWorkerName);
    m_PingWorker.Run(PingJob, next);
}

void NetworkManager::StopPingWorker()
{
    m_PingWorker.WaitForExit(true);
    for (PingTime* queued : m_PendingPings)
        queued->Release();
    m_PendingPings.clear();
}
