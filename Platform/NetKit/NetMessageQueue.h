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
// A send to several targets is one record that carries their addresses, so that its bytes are
// queued once however many connections it goes to.
//
// One thread at a time; a queue shared between threads is guarded by its owner's lock and emptied
// by swapping it with an empty one.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/NetKit/NetAddress.h"

struct NetQueuedMessage
{
    NetAddress address; // the sender of an arrival, the target of a send to one target
    NetGuid guid;
    uint32_t flags = 0; // of a send: ENet's packet flags
    uint8_t channel = 0;
    uint8_t priority = 0; // of a send: 1 high ... 3 low
    // Of an arrival: the ENet peer slot of the connection it came on, whose count of waiting messages it
    // is in (kNoSlot: none, a pong or a plug-in's packet).
    uint16_t slot = kNoSlot;
    static const uint16_t kNoSlot = 0xFFFF;
    uint32_t length = 0;
    // Of a send to several targets: how many, 0 for one (address).
    uint32_t targetCount = 0;
    // Set by Pop: the bytes in the queue and the targets, valid until the queue is next changed.
    const uint8_t* data = nullptr;
    const NetAddress* targets = nullptr;
};

class NetMessageQueue
{
  public:
    NetMessageQueue() = default;
    NetMessageQueue(const NetMessageQueue&) = delete;
    NetMessageQueue& operator=(const NetMessageQueue&) = delete;

    // Copies the message and its bytes to the end; returns the copy of the bytes, for changes in place.
    uint8_t* Push(const NetQueuedMessage& message, const uint8_t* data, uint32_t length);
    // The same for a send to several targets (targetCount of them, at least one).
    uint8_t* Push(const NetQueuedMessage& message, const NetAddress* targets, uint32_t targetCount, const uint8_t* data,
                  uint32_t length);
    // Copies every message of another queue to the end, in order.
    void Append(const NetMessageQueue& other);
    // The next message, or false when there is none; the queue then starts again at the front of its room.
    bool Pop(NetQueuedMessage& message);
    bool Empty() const { return m_ReadAt == m_Size; }
    // Messages waiting.
    size_t Count() const { return m_Count; }
    void Swap(NetMessageQueue& other);
    void Clear();

  private:
    // Room for bytes more at the end, the bytes before it kept; new room is not cleared.
    uint8_t* Extend(size_t bytes);

    // Records start at multiples of 8 bytes, so that the addresses behind them are aligned.
    std::unique_ptr<uint8_t[]> m_Bytes;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    size_t m_ReadAt = 0;
    size_t m_Count = 0;
};
