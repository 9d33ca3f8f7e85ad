/*
 * Packs messages back to back into one growing byte buffer, each as a header, its target addresses
 * and its bytes, padded to a multiple of 8. Push and Append write at m_Size while Pop moves
 * m_ReadAt towards it; the room already read is reused only after Pop finds nothing left or Clear
 * is called. The pointers that Push and Pop give out lead into this buffer, so growth makes them
 * dangle.
 */
#include "Platform/NetKit/NetMessageQueue.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_copyable<NetQueuedMessage>::value, "records are copied byte for byte");
static_assert(sizeof(NetQueuedMessage) % 8 == 0 && alignof(NetAddress) <= 8, "addresses follow records aligned");

namespace
{
const size_t kRecordAlignment = 8;
const size_t kFirstRoom = 4096;

size_t Aligned(size_t bytes)
{
    // Rounds up: 61 becomes 68 and is masked to 64, while 64 stays 64.
    return (bytes + kRecordAlignment - 1) & ~(kRecordAlignment - 1);
}
} // namespace

uint8_t* NetMessageQueue::Extend(size_t bytes)
{
    if (m_Size + bytes > m_Capacity)
    {
        // Doubling keeps copies rare over many pushes; the middle term covers a single message too
        // big for the doubled room.
        const size_t capacity = std::max({m_Capacity * 2, m_Size + bytes, kFirstRoom});
        std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
        if (m_Size > 0)
            std::memcpy(grown.get(), m_Bytes.get(), m_Size);
        m_Bytes = std::move(grown);
        m_Capacity = capacity;
    }
    uint8_t* at = m_Bytes.get() + m_Size;
    m_Size += bytes;
    return at;
}

uint8_t* NetMessageQueue::Push(const NetQueuedMessage& message, const uint8_t* data, uint32_t length)
{
    return Push(message, nullptr, 0, data, length);
}

uint8_t* NetMessageQueue::Push(const NetQueuedMessage& message, const NetAddress* targets, uint32_t targetCount,
                               const uint8_t* data, uint32_t length)
{
    const size_t targetBytes = sizeof(NetAddress) * targetCount;
    uint8_t* at = Extend(Aligned(sizeof(NetQueuedMessage) + targetBytes + length));
    NetQueuedMessage record = message;
    // Length and count come from the arguments, whatever the caller's message held. The pointers
    // are stored as null because the buffer may move; Pop works them out afresh.
    record.length = length;
    record.targetCount = targetCount;
    record.data = nullptr;
    record.targets = nullptr;
    std::memcpy(at, &record, sizeof(record));
    if (targetCount > 0)
        std::memcpy(at + sizeof(record), targets, targetBytes);
    uint8_t* copy = at + sizeof(record) + targetBytes;
    if (length > 0)
        std::memcpy(copy, data, length);
    ++m_Count;
    return copy;
}

void NetMessageQueue::Append(const NetMessageQueue& other)
{
    const size_t waiting = other.m_Size - other.m_ReadAt;
    if (waiting == 0)
        return;
    // Both ends are at record boundaries, so the records stay aligned.
    std::memcpy(Extend(waiting), other.m_Bytes.get() + other.m_ReadAt, waiting);
    m_Count += other.m_Count;
}

bool NetMessageQueue::Pop(NetQueuedMessage& message)
{
    // The reset waits for the call after the last message, so that message's pointers stay usable
    // until then.
    if (m_ReadAt == m_Size)
    {
        Clear();
        return false;
    }
    const uint8_t* at = m_Bytes.get() + m_ReadAt;
    std::memcpy(&message, at, sizeof(message));
    const size_t targetBytes = sizeof(NetAddress) * message.targetCount;
    message.targets = message.targetCount > 0 ? reinterpret_cast<const NetAddress*>(at + sizeof(message)) : nullptr;
    message.data = at + sizeof(message) + targetBytes;
    // Must stay the same sum as in Push, or the next Pop would start in the middle of a record.
    m_ReadAt += Aligned(sizeof(message) + targetBytes + message.length);
    --m_Count;
    return true;
}

void NetMessageQueue::Swap(NetMessageQueue& other)
{
    m_Bytes.swap(other.m_Bytes);
    std::swap(m_Size, other.m_Size);
    std::swap(m_Capacity, other.m_Capacity);
    std::swap(m_ReadAt, other.m_ReadAt);
    std::swap(m_Count, other.m_Count);
}

void NetMessageQueue::Clear()
{
    m_Size = 0;
    m_ReadAt = 0;
    m_Count = 0;
}
