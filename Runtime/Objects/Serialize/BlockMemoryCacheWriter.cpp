/*
 * Keeps the written bytes in separately allocated blocks, and makes every allocation and release
 * in ResizeBlocks: locking a block past the end grows the list, CompleteWriting fits it to the
 * final size and the destructor empties it.
 */
#include "Runtime/Objects/Serialize/BlockMemoryCacheWriter.h"

#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabel label, size_t reservedBlocks) : m_Label(label)
{
    m_Blocks.reserve(reservedBlocks);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Size = size;
    ResizeBlocks(size / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    if (m_Blocks.size() < block + 1)
        ResizeBlocks(block + 1);
    *begin = m_Blocks[block];
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        NORVO_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
    // Growing moves only the list of pointers, so a block keeps its address until it is trimmed.
    if (m_Blocks.capacity() < count && !m_Blocks.empty())
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(m_Label, kBlockSize, 16)));
}
