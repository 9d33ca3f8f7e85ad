#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"

#include <cstdint>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace kinemo
{
namespace memory
{
// The data area starts at the header's size rounded up to 16, so it stays 16-byte aligned whatever the
// pointer width (a fixed 12-byte header with 27 bytes of slack only fits 32-bit pointers).
struct ChainedAllocator::Block
{
    Block* next;
    char* data;
    uint32_t capacity;
};

namespace
{
// Header: next pointer, data pointer, capacity.
constexpr size_t kBlockDataOffset = (2 * sizeof(void*) + sizeof(uint32_t) + 15) & ~size_t(15);

uintptr_t RoundUp(uintptr_t value, uintptr_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}
} // namespace

ChainedAllocator::Block* ChainedAllocator::NewBlock(uint32_t capacity)
{
    static_assert(sizeof(Block) <= kBlockDataOffset, "the block header overlaps its data");
    void* memory = MallocWithLabel(size_t(capacity) + kBlockDataOffset, 16, kMemAnimation, kAllocateOptionNone,
                                   __FILE__, __LINE__);
    if (!memory)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->data = static_cast<char*>(memory) + kBlockDataOffset;
    block->capacity = capacity;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Last)
        m_Last->next = block;
    else
        m_First = block;
    m_Last = block;
    m_Current = block->data;
}

void* ChainedAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    if (!m_First)
    {
        Block* first = NewBlock(m_BlockSize);
        if (!first)
            return nullptr;
        Append(first);
    }
    // The fit is tested at the aligned position, not with alignment - 1 bytes of slack: a block reserved
    // for a blob of n bytes must hold exactly that blob.
    uintptr_t end = reinterpret_cast<uintptr_t>(m_Last->data) + m_Last->capacity;
    uintptr_t result = RoundUp(reinterpret_cast<uintptr_t>(m_Current), alignment);
    if (result + size > end)
    {
        Block* block = NewBlock(size > m_BlockSize ? size : m_BlockSize);
        if (!block)
            return nullptr;
        Append(block);
        result = RoundUp(reinterpret_cast<uintptr_t>(m_Current), alignment);
    }
    m_Current = reinterpret_cast<char*>(result + size);
    return reinterpret_cast<void*>(result);
}

void* ChainedAllocator::Reserve(uint32_t n)
{
    if (n == 0)
        return nullptr;
    Block* block = NewBlock(m_First ? (n > m_BlockSize ? n : m_BlockSize) : n);
    if (!block)
        return nullptr;
    Append(block);
    return block;
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_First; block;)
    {
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
    m_First = m_Last = nullptr;
    m_Current = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (Block* block = m_First; block; block = block->next)
        ++count;
    return count;
}

uint32_t ChainedAllocator::GetLastBlockCapacity() const
{
    return m_Last ? m_Last->capacity : 0;
}

const void* ChainedAllocator::GetLastBlockData() const
{
    return m_Last ? m_Last->data : nullptr;
}
} // namespace memory
} // namespace kinemo
