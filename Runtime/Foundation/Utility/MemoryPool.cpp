/*
 * Serves blocks from a linked list threaded through the free blocks themselves, so a block in use
 * carries no header. Allocate pops the head and calls AllocNewBubble only when the list is empty;
 * Deallocate pushes the block back. Bubbles are recorded in a growing array, which DeallocateAll
 * walks to release them.
 */
#include "Runtime/Foundation/Utility/MemoryPool.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

#include <cstring>

namespace
{
// Blocks need not be pointer-aligned (e.g. 12-byte blocks), so the link is copied bytewise.
inline void* ReadNext(const void* block)
{
    void* next;
    memcpy(&next, block, sizeof(next));
    return next;
}

inline void WriteNext(void* block, void* next)
{
    memcpy(block, &next, sizeof(next));
}
} // namespace

// The division drops any remainder: 12-byte blocks in a 64-byte bubble give 5 blocks and leave 4
// bytes unused.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemLabel label)
    : m_BlockSize(blockSize < (int)sizeof(void*) ? (unsigned)sizeof(void*) : (unsigned)blockSize),
      m_BubbleSize((unsigned)bubbleSize), m_BlocksPerBubble(m_BubbleSize / m_BlockSize), m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
    NORVO_FREE(m_Label, m_Bubbles);
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > m_BlockSize)
    {
        NORVO_ERROR(Format("requested larger amount than block size! requested: %d, blocksize: %d", (int)size,
                           (int)m_BlockSize));
        return nullptr;
    }
    if (!m_HeadOfFreeList)
    {
        AllocNewBubble();
        // Still empty means that the bubble could not be had or is too small for one block.
        if (!m_HeadOfFreeList)
            return nullptr;
    }
    void* block = m_HeadOfFreeList;
    m_HeadOfFreeList = ReadNext(block);
    return block;
}

// Overwrites the block's first bytes with the link, so its contents are lost at once. The block
// must come from this pool and not be free already, or the list is corrupted.
void MemoryPool::Deallocate(void* block)
{
    if (!block)
        return;
    WriteNext(block, m_HeadOfFreeList);
    m_HeadOfFreeList = block;
}

// Invalidates all blocks still in use. The array of bubble pointers stays for reuse, and the head
// is cleared because it would point into freed memory.
void MemoryPool::DeallocateAll()
{
    for (size_t i = 0; i < m_BubbleCount; ++i)
        NORVO_FREE(m_Label, m_Bubbles[i]);
    m_BubbleCount = 0;
    m_HeadOfFreeList = nullptr;
}

void MemoryPool::AllocNewBubble()
{
    // A bubble smaller than one block would hold no block to link.
    if (!m_AllocateMemoryAutomatically || m_BlocksPerBubble == 0)
        return;

    // Room for the pointer is made before the bubble is allocated, so a new bubble can always be
    // recorded and later freed. Capacity goes 1, 2, 4, 8.
    if (m_BubbleCount == m_BubbleCapacity)
    {
        const size_t capacity = m_BubbleCapacity ? m_BubbleCapacity * 2 : 1;
        void** bubbles = static_cast<void**>(NORVO_MALLOC_NULL(m_Label, capacity * sizeof(void*)));
        if (!bubbles)
        {
            NORVO_ERROR("out of memory!");
            return;
        }
        if (m_BubbleCount)
            memcpy(bubbles, m_Bubbles, m_BubbleCount * sizeof(void*));
        NORVO_FREE(m_Label, m_Bubbles);
        m_Bubbles = bubbles;
        m_BubbleCapacity = capacity;
    }

    char* bubble = static_cast<char*>(
        MallocWithLabel(m_BubbleSize, 16, m_Label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!bubble)
    {
        NORVO_ERROR("out of memory!");
        return;
    }
    m_Bubbles[m_BubbleCount++] = bubble;

    // Address order, the last block leading on to whatever was free before.
    for (unsigned i = 0; i + 1 < m_BlocksPerBubble; ++i)
        WriteNext(bubble + (size_t)i * m_BlockSize, bubble + (size_t)(i + 1) * m_BlockSize);
    // Allocate comes here only with an empty list, so the link written is null and ends the list.
    WriteNext(bubble + (size_t)(m_BlocksPerBubble - 1) * m_BlockSize, m_HeadOfFreeList);
    m_HeadOfFreeList = bubble;
}
