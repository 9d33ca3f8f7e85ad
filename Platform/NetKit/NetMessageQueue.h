#pragma once
// Messages in the order they were pushed, held as records in one byte buffer whose room is kept when
// it empties, so that queuing a message copies its bytes and allocates nothing once the buffer has
// grown to a burst's size. The peer hands messages between its threads in these: the thread that
// makes a message's lasting allocations is the one that frees them, as the allocator serves best.
//
//     NetMessageQueue queue;
//     queue.Push(message, bytes, length);
//     NetQueuedMessage next;
//     while (queue.Pop(next)) { ...next.data, next.length... }
//
// One thread at a time; a queue shared between threads is guarded by its owner's lock and emptied
// by swapping it with an empty one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/NetKit/NetAddress.h"

struct NetQueuedMessage
{
    NetAddress address; // the sender of an arrival, the target of a send
    NetGuid guid;
    uint32_t flags = 0; // of a send: ENet's packet flags
    uint8_t channel = 0;
    uint8_t priority = 0; // of a send: 1 high ... 3 low
    uint32_t length = 0;
    // Set by Pop: the bytes in the queue, valid until the queue is next changed.
    const uint8_t* data = nullptr;
};

class NetMessageQueue
{
  public:
    // Copies the message and its bytes to the end; returns the copy of the bytes, for changes in place.
    uint8_t* Push(const NetQueuedMessage& message, const uint8_t* data, uint32_t length);
    // Copies every message of another queue to the end, in order.
    void Append(const NetMessageQueue& other);
    // The next message, or false when there is none; the queue then starts again at the front of its room.
    bool Pop(NetQueuedMessage& message);
    bool Empty() const { return m_ReadAt == m_Bytes.size(); }
    // Messages waiting.
    size_t Count() const { return m_Count; }
    void Swap(NetMessageQueue& other);
    void Clear();

  private:
    std::vector<uint8_t> m_Bytes;
    size_t m_ReadAt = 0;
    size_t m_Count = 0;
};
