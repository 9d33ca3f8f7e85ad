/*
 * Holds the out-of-line half of the stack: setting up and resizing the block, frees that are not
 * from the top, in-place resizing, and the hand-over to the overflow allocator. Allocate and
 * Deallocate try the in-block versions first and pass on only what these refuse. The block, the
 * last allocation and the top change together, and the peak gate is worked out from the block and
 * the peak.
 */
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
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name) : BaseAllocator(name)
{
    const size_t size = UsableBlockSize(blockSize);
    UseBlock(static_cast<char*>(LowLevelAllocator::Malloc(size)), size);
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

// A stack whose memory could not be had (null) has no room and serves everything from the overflow.
void StackAllocator::UseBlock(char* memory, size_t size)
{
    m_Block = memory;
    m_BlockSize = memory ? (uint32_t)size : 0;
    m_LastAlloc = nullptr;
    m_Top = (uintptr_t)memory;
    m_TotalReservedBytes.store(m_BlockSize, std::memory_order_relaxed);
    UpdatePeak();
}

void StackAllocator::UpdatePeak()
{
    RaisePeak(GetAllocatedMemorySize());
    const uintptr_t blockEnd = BlockEnd();
    // A lone block as large as the peak would end here; with more blocks, headers take up part of
    // the room. With the block at 0x1000 and a peak of 100 the end is 0x1074, cut to a gate of
    // 0x1070: a block ending there leaves at most 96 bytes live, so no new peak.
    const uintptr_t peakEnd = (uintptr_t)m_Block + sizeof(Header) + Load(m_PeakRequestedBytes);
    m_PeakGate = (peakEnd < blockEnd ? peakEnd : blockEnd) & ~(uintptr_t)15;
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

bool StackAllocator::DeallocateBelowLast(char* ptr)
{
    if (!InBlock(ptr))
        return false;
    // Live blocks below the last allocation lie at lower addresses; a popped one lies above it, and on an
    // empty stack nothing is live.
    if (m_LastAlloc && ptr < m_LastAlloc)
    {
        Header* header = HeaderOf(ptr);
        if (header->live)
        {
            // The word has to be read before live is cleared, or the bytes would be counted out
            // but not the block itself. A second free finds live at 0 and changes nothing.
            AddTo(m_Removed, header->CountWord(), m_Added);
            header->live = 0;
        }
    }
    return true;
}

// The blocks passed over were counted out when they were marked, so only the pointers move. With
// A, B and C pushed, B freed and then C, the walk starts at B and stops at A, and the top becomes
// the end of A.
void StackAllocator::PopMarked(char* below)
{
    while (below && !HeaderOf(below)->live)
        below = HeaderOf(below)->prevAlloc;
    m_LastAlloc = below;
    m_Top = below ? (uintptr_t)below + SizeOf(below) : (uintptr_t)m_Block;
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
    const size_t oldSize = header->size;
    // Signed, because rounding the top up can carry it past the block's end.
    const intptr_t freeAfterTop = (intptr_t)BlockEnd() - (intptr_t)AlignUp(m_Top, (uintptr_t)align);
    const bool aligned = ((uintptr_t)ptr & (uintptr_t)(align - 1)) == 0;
    // Only the last block can grow in place. With 100 bytes free past the rounded top and an old
    // size of 50, it can reach 149, as the compare is strict.
    if ((ptr == m_LastAlloc || size <= oldSize) && aligned && size <= kMaxRequest &&
        freeAfterTop + (intptr_t)oldSize > (intptr_t)size)
    {
        // For a shrunk block below the last the top stays; the bytes cut off come back once the
        // blocks above are gone, since the top is then taken from this size.
        header->size = (uint32_t)size;
        if (ptr == m_LastAlloc)
            m_Top = (uintptr_t)ptr + size;
        // A block already freed is counted out; only a live one changes the sums.
        if (header->live)
        {
            // The ones in both shares cancel, so only the bytes change. Going from 100 to 40 adds
            // minus 60 at bit 32; the sum may wrap, but the difference in Counts still holds.
            m_Added.store(m_Added.load(std::memory_order_relaxed) + CountOf(size) - CountOf(oldSize),
                          std::memory_order_relaxed);
            UpdatePeak();
        }
        return ptr;
    }
    // The old block is freed only after the copy, and stays as it was when this returns null.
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
    if (InBlock(ptr))
        return SizeOf(ptr);
    // A request that did not fit the block has the overflow's header, not this stack's.
    BaseAllocator* overflow = Overflow();
    return overflow ? overflow->GetPtrSize(ptr) : 0;
}

bool StackAllocator::SetBlockSize(size_t size)
{
    if (!IsEmpty())
    {
        NORVO_ERROR("The temporary allocator can only be resized while it is empty");
        return false;
    }
    size = UsableBlockSize(size);
    char* memory = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (!memory)
        return false;
    UseBlock(memory, size);
    return true;
}
