/*
 * Serves reads from an array of block pointers, either by lending a block's address or by copying
 * a range that may span several blocks. The constructor tests once whether the blocks adjoin.
 * DirectRead goes through LockCacheBlock for each block, so both ways share the same clipping at
 * the end of the data.
 */
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize)
    : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
{
    if (!m_Blocks || m_Length == 0 || m_BlockSize == 0)
        return;
    // Rounds up without a sum that could overflow: 513 bytes in blocks of 256 give 512 / 256 + 1 =
    // 3.
    const size_t blockCount = (m_Length - 1) / m_BlockSize + 1;
    for (size_t block = 1; block < blockCount; ++block)
        if (m_Blocks[block] != m_Blocks[0] + block * m_BlockSize)
            return;
    m_Contiguous = m_Blocks[0];
}

// Blocks at or past the end are empty (and are never dereferenced).
void MemoryCacherReadBlocks::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    size_t offset = block * m_BlockSize;
    if (!m_Blocks || offset >= m_Length)
    {
        // An empty block still has an address for the cursor to count from.
        static uint8_t s_Empty;
        *begin = *end = &s_Empty;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, m_Length - offset);
}

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t count)
{
    // With position 0 as well, the subtraction for the last block would wrap around.
    if (count == 0)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t first = position / m_BlockSize;
    size_t last = (position + count - 1) / m_BlockSize;
    for (size_t block = first; block <= last; ++block)
    {
        uint8_t* begin;
        uint8_t* end;
        LockCacheBlock(block, &begin, &end);
        size_t blockStart = block * m_BlockSize;
        size_t from = std::max(position, blockStart);
        // Position 250 and count 10 with blocks of 256 copy 6 bytes, then 4.
        size_t to = std::min(position + count, blockStart + static_cast<size_t>(end - begin));
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        UnlockCacheBlock(block);
    }
}
