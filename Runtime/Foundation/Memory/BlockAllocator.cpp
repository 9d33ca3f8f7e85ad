/*
 * Hands out memory by advancing an offset through the newest block, and releases it all together
 * in Reset.
 */
#include "Runtime/Foundation/Memory/BlockAllocator.h"

#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

BlockAllocator::~BlockAllocator()
{
    Reset(true);
}

void* BlockAllocator::Allocate(size_t size, size_t alignment)
{
    if (!m_Blocks.empty())
    {
        const Block& block = m_Blocks.back();
        // Rounds up to a power-of-two alignment: offset 13 aligned to 8 becomes 16.
        const size_t start = (m_Used + alignment - 1) & ~(alignment - 1);
        if (start + size <= block.size)
        {
            m_Used = start + size;
            return block.memory + start;
        }
    }
    // An oversized request gets a block of its own size; space left in earlier blocks is not
    // revisited.
    const size_t blockSize = std::max(m_BlockSize, size);
    Block block = {static_cast<char*>(NORVO_MALLOC(kMemPoolAlloc, blockSize)), blockSize};
    m_Blocks.push_back(block);
    m_Used = size;
    return block.memory;
}

void BlockAllocator::Reset(bool freeAll)
{
    const size_t keep = freeAll ? 0 : std::min<size_t>(1, m_Blocks.size());
    for (size_t i = keep; i < m_Blocks.size(); ++i)
        NORVO_FREE(kMemPoolAlloc, m_Blocks[i].memory);
    m_Blocks.resize(keep);
    m_Used = 0;
}
