/*
 * Locking lends pointers straight into the array, so a block's pointers hold only until a later
 * lock makes it reallocate.
 */
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"

#include <algorithm>

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Data.resize(size);
    m_Data.shrink_to_fit();
    return true;
}

void MemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    size_t offset = block * kBlockSize;
    size_t needed = std::max(m_Data.size(), offset + kBlockSize);
    // With 1024 bytes full, block 4 needs 1280 and at least 2048 are reserved.
    if (m_Data.capacity() < needed)
        m_Data.reserve(std::max(needed, m_Data.capacity() * 2));
    m_Data.resize(needed);
    *begin = m_Data.data() + offset;
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

void MemoryCacheWriter::UnlockCacheBlock(size_t)
{
    --m_LockCount;
}
