#include "Runtime/Foundation/Memory/StackAllocator.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

static inline uintptr_t AlignUp(uintptr_t value, uintptr_t align) { return (value + align - 1) & ~(align - 1); }
static inline int OverflowAlign(int align) { return ((align - 1) | 15) + 1; }

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize))),
      m_BlockSize(m_Block ? blockSize : 0), m_LastAlloc(nullptr)
{
    m_TotalReservedBytes.store(m_BlockSize, std::memory_order_relaxed);
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

BaseAllocator* StackAllocator::Overflow() const { return GetMemoryManager().GetAllocator(kMemTempOverflow); }

void* StackAllocator::Allocate(size_t size, int align)
{
    uintptr_t top = (uintptr_t)Top();
    uintptr_t start = AlignUp(top, align);
    uintptr_t headerSpace = AlignUp(sizeof(Header), align);
    uintptr_t needed = AlignUp(size + headerSpace, align);
    uintptr_t end = (uintptr_t)(m_Block + m_BlockSize);
    if (size <= 0x7FFFFFFFu && start >= (uintptr_t)m_Block && start < end && end - start >= needed)
    {
        char* ptr = reinterpret_cast<char*>(start + headerSpace);
        Header* header = HeaderOf(ptr);
        header->prevAlloc = m_LastAlloc;
        header->sizeAndFreed = (uint32_t)(size << 1);
        m_LastAlloc = ptr;
        RegisterAllocationData(size, sizeof(Header));
        return ptr;
    }
    BaseAllocator* overflow = Overflow();
    return overflow ? overflow->Allocate(size, OverflowAlign(align)) : nullptr;
}

void StackAllocator::Deallocate(void* ptr)
{
    if (!ptr)
        return;
    if (ptr == m_LastAlloc)
    {
        RegisterDeallocationData(SizeOf(ptr), sizeof(Header));
        m_LastAlloc = HeaderOf(ptr)->prevAlloc;
        while (m_LastAlloc && (HeaderOf(m_LastAlloc)->sizeAndFreed & 1))
            m_LastAlloc = HeaderOf(m_LastAlloc)->prevAlloc;
        return;
    }
    if (InBlock(ptr))
    {
        Header* header = HeaderOf(ptr);
        if (m_LastAlloc && !(header->sizeAndFreed & 1))
        {
            RegisterDeallocationData(header->sizeAndFreed >> 1, sizeof(Header));
            header->sizeAndFreed |= 1;
        }
        return;
    }
    if (BaseAllocator* overflow = Overflow())
        overflow->Deallocate(ptr);
}

void* StackAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (!ptr)
        return Allocate(size, align);
    if (!InBlock(ptr))
    {
        BaseAllocator* overflow = Overflow();
        return overflow ? overflow->Reallocate(ptr, size, OverflowAlign(align)) : nullptr;
    }
    Header* header = HeaderOf(ptr);
    size_t oldSize = header->sizeAndFreed >> 1;
    intptr_t freeAfterTop = (intptr_t)(m_Block + m_BlockSize) - (intptr_t)AlignUp((uintptr_t)Top(), align);
    bool aligned = ((uintptr_t)ptr & (uintptr_t)(align - 1)) == 0;
    if ((ptr == m_LastAlloc || size <= oldSize) && aligned && size <= 0x7FFFFFFFu &&
        freeAfterTop + (intptr_t)oldSize > (intptr_t)size)
    {
        header->sizeAndFreed = (uint32_t)(size << 1) | (header->sizeAndFreed & 1);
        if (size > oldSize)
            Add(m_TotalRequestedBytes, size - oldSize);
        else
            Sub(m_TotalRequestedBytes, oldSize - size);
        if (Load(m_TotalRequestedBytes) > Load(m_PeakRequestedBytes))
            m_PeakRequestedBytes.store(Load(m_TotalRequestedBytes), std::memory_order_relaxed);
        return ptr;
    }
    void* moved = Allocate(size, align);
    if (moved)
    {
        memcpy(moved, ptr, oldSize < size ? oldSize : size);
        Deallocate(ptr);
    }
    return moved;
}

bool StackAllocator::Contains(const void* ptr)
{
    if (OwnsInBlock(ptr))
        return true;
    BaseAllocator* overflow = Overflow();
    return overflow && overflow->Contains(ptr);
}

size_t StackAllocator::GetPtrSize(const void* ptr) const { return SizeOf(ptr); }

bool StackAllocator::SetBlockSize(size_t size)
{
    if (m_LastAlloc)
    {
        NORVO_ERROR("The temporary allocator can only be resized while it is empty");
        return false;
    }
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (!block)
        return false;
    m_Block = block;
    m_BlockSize = size;
    m_TotalReservedBytes.store(size, std::memory_order_relaxed);
    return true;
}
