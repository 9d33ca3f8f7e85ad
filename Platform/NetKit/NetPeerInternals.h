#pragma once
// The ENet side of a peer (private to NetPeer.cpp): the host with its lock, the service thread, the
// connections and the queue of arrived packets with its own lock, so that the main thread takes
// packets without waiting for the host.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetConnection.h"
#include "Runtime/Foundation/Threads/Thread.h"

struct _ENetHost;
struct _ENetPacket;
struct NetPacket;

// A message the main thread sent, waiting for the service thread to hand it to ENet.
struct NetOutgoingMessage
{
    _ENetPacket* packet;
    NetAddress target;
    uint8_t enetChannel;
};

struct NetPeerInternals
{
    std::mutex hostLock;
    _ENetHost* host = nullptr; // under hostLock
    int socket = -1;
    uint32_t waitMs = 1;
    Thread serviceThread;
    std::atomic<bool> quit{false};
    std::atomic<bool> sendsQueued{false};                    // set by sends, so the service thread passes again at once
    std::atomic<bool> sleeping{false};                       // the service thread waits in poll
    int wakeFd = -1;                                         // an eventfd that a send writes to end that wait
    std::vector<std::unique_ptr<NetConnection>> connections; // under hostLock
    std::string incomingPassword;                            // under hostLock

    std::mutex queueLock;
    std::deque<NetPacket*> arrived; // under queueLock
    // The main thread's own: what it took from arrived in one go, so that a burst costs it one lock.
    std::deque<NetPacket*> taken;

    // Sends go through here, so the main thread never waits for the host while it is serviced.
    std::mutex outgoingLock;
    std::vector<NetOutgoingMessage> outgoing; // under outgoingLock
    // The addresses of established connections, published under both locks.
    std::vector<NetAddress> reachable;
};
