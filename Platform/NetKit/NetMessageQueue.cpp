#include "Platform/NetKit/NetMessageQueue.h"

#include <cstring>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_copyable<NetQueuedMessage>::value, "records are copied byte for byte");

uint8_t* NetMessageQueue::Push(const NetQueuedMessage& message, const uint8_t* data, uint32_t length)
{
    const size_t at = m_Bytes.size();
    m_Bytes.resize(at + sizeof(NetQueuedMessage) + length);
    NetQueuedMessage record = message;
    record.length = length;
    record.data = nullptr;
    std::memcpy(&m_Bytes[at], &record, sizeof(record));
    uint8_t* copy = &m_Bytes[at + sizeof(record)];
    if (length > 0)
        std::memcpy(copy, data, length);
    ++m_Count;
    return copy;
}

void NetMessageQueue::Append(const NetMessageQueue& other)
{
    m_Bytes.insert(m_Bytes.end(), other.m_Bytes.begin() + static_cast<std::ptrdiff_t>(other.m_ReadAt),
                   other.m_Bytes.end());
    m_Count += other.m_Count;
}

bool NetMessageQueue::Pop(NetQueuedMessage& message)
{
    if (m_ReadAt == m_Bytes.size())
    {
        Clear();
        return false;
    }
    std::memcpy(&message, &m_Bytes[m_ReadAt], sizeof(message));
    message.data = &m_Bytes[m_ReadAt + sizeof(message)];
    m_ReadAt += sizeof(message) + message.length;
    --m_Count;
    return true;
}

void NetMessageQueue::Swap(NetMessageQueue& other)
{
    m_Bytes.swap(other.m_Bytes);
    std::swap(m_ReadAt, other.m_ReadAt);
    std::swap(m_Count, other.m_Count);
}

void NetMessageQueue::Clear()
{
    m_Bytes.clear();
    m_ReadAt = 0;
    m_Count = 0;
}
