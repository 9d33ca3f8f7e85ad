#include "Runtime/Objects/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

MemoryCacheReader::MemoryCacheReader(const void* data, size_t size)
    : m_Data(static_cast<const uint8_t*>(data)), m_Size(size)
{
}

MemoryCacheReader::MemoryCacheReader(const std::vector<uint8_t>& data) : m_Data(data.data()), m_Size(data.size()) {}

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t count)
{
    if (count)
        std::memcpy(destination, m_Data + position, count);
}

// A block at or past the end is empty. The cursor never writes through the range.
void MemoryCacheReader::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    // Empty data may have no address; the cursor still needs a real one to count from.
    static uint8_t s_Empty;
    const uint8_t* base = m_Data ? m_Data : &s_Empty;
    size_t offset = std::min(block * kBlockSize, m_Size);
    size_t length = std::min(kBlockSize, m_Size - offset);
    *begin = const_cast<uint8_t*>(base) + offset;
    *end = *begin + length;
    ++m_LockCount;
}

void MemoryCacheReader::UnlockCacheBlock(size_t)
{
    --m_LockCount;
}
