/*
 * Keeps the arguments of the latest shutdown of the network manager's peer for a managed test to
 * read. Watching clears the one shared record and installs a static observer that fills it.
 * Stopping removes the observer and clears the record too, so a test has to read the result before
 * it stops.
 */
#include "Tests/Managed/EngineHost/TestNetwork.h"

#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// The -1 values mean nothing was recorded, which keeps that apart from a real block time or
// channel of 0.
struct ShutdownSeen
{
    bool seen = false;
    int blockMs = -1;
    int channel = -1;
    int priority = -1;
};
ShutdownSeen s_Last;

// Other peers (the master server's query peer, a connection test's) shut down in the same calls; only the
// manager's own counts.
void RecordShutdown(const NetPeer& peer, uint32_t blockMs, uint8_t orderingChannel, int priority)
{
    NetworkManager* network = GetNetworkManager();
    if (!network || &network->GetPeer() != &peer)
        return;
    // A further shutdown overwrites the record, so the latest one is answered.
    s_Last.seen = true;
    s_Last.blockMs = static_cast<int>(blockMs);
    s_Last.channel = orderingChannel;
    s_Last.priority = priority;
}

void WatchShutdowns()
{
    s_Last = ShutdownSeen();
    NetPeer::SetShutdownObserver(&RecordShutdown);
}

MonoBoolean LastShutdown(int* blockMs, int* channel, int* priority)
{
    *blockMs = s_Last.blockMs;
    *channel = s_Last.channel;
    *priority = s_Last.priority;
    // The outs are written even when this is false; they then hold -1.
    return s_Last.seen;
}

void StopWatching()
{
    NetPeer::SetShutdownObserver(nullptr);
    s_Last = ShutdownSeen();
}
} // namespace

void RegisterTestNetworkInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.NetworkHost::WatchShutdowns",
                                    reinterpret_cast<const void*>(&WatchShutdowns));
    Scripting::RegisterInternalCall("NorvoTests.NetworkHost::LastShutdown",
                                    reinterpret_cast<const void*>(&LastShutdown));
    Scripting::RegisterInternalCall("NorvoTests.NetworkHost::StopWatching",
                                    reinterpret_cast<const void*>(&StopWatching));
}
