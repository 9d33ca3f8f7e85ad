#include "Runtime/Foundation/Memory/StackAllocator.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

namespace
{
size_t UsableBlockSize(size_t size)
{
    return size < StackAllocator::kMaxBlockSize ? size : StackAllocator::kMaxBlockSize;
}

// The start header of stacks whose memory could not be had: size 0, never freed, never written.
alignas(16) char s_NoMemory[16];
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name) : BaseAllocator(name)
{
    const size_t size = UsableBlockSize(blockSize);
    UseBlock(static_cast<char*>(LowLevelAllocator::Malloc(size + sizeof(Header))), size);
}

StackAllocator::~StackAllocator()
{
    if (Memory() != s_NoMemory)
        LowLevelAllocator::Free(Memory());
}

void StackAllocator::UseBlock(char* memory, size_t size)
{
    if (memory)
    {
        Header* start = reinterpret_cast<Header*>(memory);
        start->prevAlloc = nullptr;
        start->sizeAndFreed = 0;
    }
    else
    {
        memory = s_NoMemory;
        size = 0;
    }
    m_Block = memory + sizeof(Header);
    m_BlockEnd = m_Block + size;
    m_LastAlloc = m_Block;
    m_TotalReservedBytes.store(size, std::memory_order_relaxed);
}

BaseAllocator* StackAllocator::Overflow() const
{
    return GetMemoryManager().GetAllocator(kMemTempOverflow);
}

void* StackAllocator::Allocate(size_t size, int align)
{
    if (void* ptr = AllocateInBlock(size, align))
        return ptr;
    BaseAllocator* overflow = Overflow();
    return overflow ? overflow->Allocate(size, (int)RoundAlignment(align)) : nullptr;
}

void StackAllocator::Deallocate(void* ptr)
{
    if (!ptr || DeallocateInBlock(ptr))
        return;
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
        return overflow ? overflow->Reallocate(ptr, size, (int)RoundAlignment(align)) : nullptr;
    }
    Header* header = HeaderOf(ptr);
    size_t oldSize = header->sizeAndFreed >> 1;
    intptr_t freeAfterTop = (intptr_t)m_BlockEnd - (intptr_t)AlignUp((uintptr_t)Top(), align);
    bool aligned = ((uintptr_t)ptr & (uintptr_t)(align - 1)) == 0;
    if ((ptr == m_LastAlloc || size <= oldSize) && aligned && size <= 0x7FFFFFFFu &&
        freeAfterTop + (intptr_t)oldSize > (intptr_t)size)
    {
        header->sizeAndFreed = (uint32_t)(size << 1) | (header->sizeAndFreed & 1);
        Recount(oldSize, size);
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

size_t StackAllocator::GetPtrSize(const void* ptr) const
{
    return SizeOf(ptr);
}

bool StackAllocator::SetBlockSize(size_t size)
{
    if (!IsEmpty())
    {
        NORVO_ERROR("The temporary allocator can only be resized while it is empty");
        return false;
    }
    size = UsableBlockSize(size);
    char* old = Memory() == s_NoMemory ? nullptr : Memory();
    char* memory = static_cast<char*>(LowLevelAllocator::Realloc(old, size + sizeof(Header)));
    if (!memory)
        return false;
    UseBlock(memory, size);
    return true;
}
