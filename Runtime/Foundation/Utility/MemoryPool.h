#pragma once
// Pool of equal-sized blocks carved from larger bubbles, with an intrusive free list. No lock: a pool
// belongs to one thread or is protected by its owner. Memory goes back to the label's allocator only
// through DeallocateAll or destruction.
#include <cstddef>

#include "Runtime/Foundation/Memory/MemoryLabels.h"

class MemoryPool
{
  public:
    // threadCheck and name are accepted for callers' sake and not kept. Block sizes below a
    // pointer's size are raised to it (a free block holds the next-free pointer). Nothing is
    // allocated until the first Allocate.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemLabel label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null when size exceeds the block size (reported) or no memory can be had.
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(m_BlockSize); }
    // Null is ignored; the block is handed out again next (last in, first out).
    void Deallocate(void* block);
    void DeallocateAll();

    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_BubbleCount; }

  private:
    void AllocNewBubble();

    unsigned m_BlockSize;
    unsigned m_BubbleSize;
    unsigned m_BlocksPerBubble;
    void** m_Bubbles = nullptr;
    size_t m_BubbleCount = 0;
    size_t m_BubbleCapacity = 0;
    void* m_HeadOfFreeList = nullptr;
    bool m_AllocateMemoryAutomatically = true;
    MemLabel m_Label;
};
