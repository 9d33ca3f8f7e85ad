#pragma once
// The ENet side of a peer (private to NetPeer*.cpp): the host with its lock, the service thread, the
// connections and the queues of arrived and outgoing messages with their own locks, so that the main
// thread takes and sends messages without waiting for the host.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetMessageQueue.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Threads/Thread.h"

struct _ENetHost;

// The last datagrams a host received, by a hash of their sender and bytes: a repeat of one of them is
// a copy someone sent again. Service thread only. The hash is keyed by a secret each record draws when
// made, so that no sender can work out datagrams that all start their probe in one slot and make every
// look-up walk the whole index.
class NetRecentDatagrams
{
  public:
    NetRecentDatagrams();
    // Remembers this one; true when it came before.
    bool SeenBefore(uint32_t host, uint16_t port, const uint8_t* data, size_t length);
    // This record's keyed hash of a datagram from a sender.
    uint64_t HashOf(uint32_t host, uint16_t port, const uint8_t* data, size_t length) const;
    // The slot of the index a hash starts its probe from.
    static size_t HomeOf(uint64_t hash) { return Home(HashBits(hash)); }

  private:
    static const size_t kRemembered = 4096;
    // The hashes remembered, in the order they came (a ring, the oldest at m_Next once full), and an index
    // of them by linear probing over twice as many slots. A slot holds a hash's place in the ring plus one
    // (0: an empty slot) in its low bits and the hash's own low bits above them, which give the slot the
    // hash starts its probe from: a probe reads the ring only where those bits match, and the index takes
    // half the room of the hashes themselves. Neither allocates once made.
    static const size_t kSlots = 2 * kRemembered;
    static const uint32_t kPlaceBits = 13; // places 1 to kRemembered
    static const uint32_t kPlaceMask = (1u << kPlaceBits) - 1;
    static const uint32_t kHashBits = 32 - kPlaceBits;
    static_assert(kRemembered <= kPlaceMask && kSlots <= (1u << kHashBits), "a slot holds its place and home");
    static uint32_t HashBits(uint64_t hash) { return static_cast<uint32_t>(hash) & ((1u << kHashBits) - 1); }
    static size_t Home(uint32_t hashBits) { return hashBits & (kSlots - 1); }
    // Whether the hash is remembered; slot: its slot, else the empty one that ends its probe.
    bool Find(uint64_t hash, size_t& slot) const;
    // Takes the hash at this place in the ring out of the index.
    void Forget(size_t place);
    std::vector<uint32_t> m_Slots = std::vector<uint32_t>(kSlots, 0);
    std::vector<uint64_t> m_Order = std::vector<uint64_t>(kRemembered, 0);
    size_t m_Count = 0;
    size_t m_Next = 0;
    uint64_t m_Key[4];
};

struct NetPeerInternals
{
    std::mutex hostLock;
    _ENetHost* host = nullptr; // under hostLock
    int socket = -1;
    uint32_t waitMs = 1;     // the step of ENet's timers: the shortest wait for a due one
    uint32_t nextWaitMs = 1; // the service thread's: how long its next wait may last
    Thread serviceThread;
    std::atomic<bool> quit{false};
    std::atomic<bool> sendsQueued{false}; // set by a send that finds the queue empty: pass again at once
    std::atomic<bool> sleeping{false};    // the service thread waits in poll
    int wakeFd = -1;                      // an eventfd that a send writes to end that wait
    // The main thread's: the send bursts open, the sends made in them (handed to outgoing together at the
    // end, or ahead of a goodbye, under one lock) and its copy of the reachable connections, taken again
    // whenever they changed since.
    int sendBursts = 0;
    NetMessageQueue burst;
    std::vector<NetAddress> burstReachable;
    uint64_t burstReachableChanges = 0;
    std::vector<std::unique_ptr<NetConnection>> connections; // under hostLock
    std::string incomingPassword;                            // under hostLock
    NetReceiveLimits receiveLimits;                          // under hostLock
    NetRecentDatagrams recentDatagrams;                      // the service thread's
    // Under hostLock: the lines said about each remote address this second (at most 10, as the engine's
    // budget of lines a peer), so that one that comes again and again cannot fill the log.
    struct LogBudget
    {
        uint64_t second = 0;
        int lines = 0;
    };
    std::map<uint32_t, LogBudget> logBudgets;
    std::atomic<bool> securityRequested{false}; // sessions this peer makes or accepts are encrypted

    // Messages cross between the threads as bytes, and each side makes its own packets of them: the
    // service thread ENet's, the main thread the ones it hands out. Made and freed on one thread, they
    // never contend for the allocator's locks, which cost more than copying the few bytes again.
    std::mutex queueLock;
    NetMessageQueue arrived; // under queueLock
    // The service thread's (under hostLock): what a pass received, handed over in batches.
    NetMessageQueue staged;
    // The main thread's own: what it took from arrived in one go, so that a burst costs it one lock.
    NetMessageQueue taken;

    // Per ENet peer slot, what its connection has waiting in staged, arrived and taken: the messages (and
    // their bytes) the service thread queued and those the main thread took, each count written only by its
    // own thread, in an array of its own, so that neither takes a locked instruction or a line the other
    // writes for every message. What waits is the difference. Made at start-up.
    struct Count
    {
        std::atomic<uint64_t> messages{0};
        std::atomic<uint64_t> bytes{0};
        void Add(uint64_t length)
        {
            messages.store(messages.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            bytes.store(bytes.load(std::memory_order_relaxed) + length, std::memory_order_relaxed);
        }
    };
    std::unique_ptr<Count[]> queuedCounts; // the service thread's
    std::unique_ptr<Count[]> takenCounts;  // the main thread's
    size_t waitingSlots = 0;
    uint64_t MessagesWaiting(size_t slot) const
    {
        const uint64_t took = takenCounts[slot].messages.load(std::memory_order_relaxed);
        const uint64_t came = queuedCounts[slot].messages.load(std::memory_order_relaxed);
        return came > took ? came - took : 0;
    }
    uint64_t BytesWaiting(size_t slot) const
    {
        const uint64_t took = takenCounts[slot].bytes.load(std::memory_order_relaxed);
        const uint64_t came = queuedCounts[slot].bytes.load(std::memory_order_relaxed);
        return came > took ? came - took : 0;
    }
    // Per ENet peer slot (service thread, under hostLock): the ENet handshake that slot has been in since
    // a time, for an incoming connection that ENet has not yet told of (its answer to ENet's own
    // verification never came), so that one that never finishes is dropped. Made at start-up, with
    // waitingSlots entries.
    struct Handshaking
    {
        uint32_t connectID = 0;
        uint64_t since = 0; // ms of NetPeer::GetTime; 0 when the slot is in no such handshake
    };
    std::unique_ptr<Handshaking[]> handshaking;

    // Sends go through here, so the main thread never waits for the host while it is serviced.
    std::mutex outgoingLock;
    NetMessageQueue outgoing; // under outgoingLock
    NetMessageQueue handing;  // under hostLock: the sends being handed to their connections
    uint64_t sendOrder = 0;   // under hostLock: the place in the order of sends of the next one held
    // The addresses of established connections, published under both locks, and how often they changed.
    std::vector<NetAddress> reachable;
    std::atomic<uint64_t> reachableChanges{0};
};
