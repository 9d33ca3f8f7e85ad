#pragma once
// A bump allocator over one fixed block of at most kMaxBlockSize bytes, for one thread (no locks). Each
// allocation has a 16-byte header right below it: the previous last allocation (null for the bottom
// one), and at ptr - 4 the word (size << 1) | freed. The top is the end of the last allocation, or the
// block's start while the stack is empty (last allocation null). Out-of-order frees are marked and
// reclaimed when everything above them is gone. Requests that do not fit go to the allocator of label 44
// (TempOverflow). The owning thread writes the counters; reports may read them from any thread.
#include <cstdint>

#include "Runtime/Foundation/Memory/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
{
  public:
    // Larger blocks are cut to this size: the counters keep the block's bytes in 32 bits.
    static const size_t kMaxBlockSize = 0xFFFFFFF0u;

    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    // The part of Allocate served from the block: null when the request does not fit there.
    void* AllocateInBlock(size_t size, int align)
    {
        const uintptr_t alignment = (uintptr_t)align;
        const uintptr_t headerSpace = AlignUp(sizeof(Header), alignment);
        if (__builtin_expect(size > kMaxRequest, 0))
            return nullptr;
        char* const last = m_LastAlloc;
        // Laid out for the empty stack (a scope's first scratch buffer), where the pairs are shortest.
        if (__builtin_expect(last != nullptr, 0))
        {
            // The header space is a multiple of the alignment: rounding the top up and adding it is one step.
            char* const ptr = reinterpret_cast<char*>(AlignUp((uintptr_t)last + SizeOf(last) + headerSpace, alignment));
            const uintptr_t end = (uintptr_t)ptr + AlignUp(size, alignment);
            if (__builtin_expect(end > m_PeakGate, 0))
                return PushPastGate(ptr, last, size, end);
            Push(ptr, last, size);
            return ptr;
        }
        // The block's start is 16-byte aligned, so an empty stack needs no rounding for the usual alignment.
        // The bottom block's link is written as the constant it is, so that freeing it does not wait for
        // this load of the last allocation.
        const uintptr_t start = alignment <= 16 ? (uintptr_t)m_Block : AlignUp((uintptr_t)m_Block, alignment);
        char* const ptr = reinterpret_cast<char*>(start + headerSpace);
        const uintptr_t end = (uintptr_t)ptr + AlignUp(size, alignment);
        if (__builtin_expect(end > m_PeakGate, 0))
            return PushPastGate(ptr, nullptr, size, end);
        Push(ptr, nullptr, size);
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // The part of Deallocate for pointers into the block: false (nothing done) for any other pointer,
    // null included. The last allocation is popped together with the marked ones below it; a live block
    // below it is marked freed; a pointer freed before (popped or marked) changes nothing.
    bool DeallocateInBlock(void* ptr)
    {
        char* const last = m_LastAlloc;
        if (__builtin_expect(ptr != last || !ptr, 0))
            return DeallocateBelowLast(static_cast<char*>(ptr));
        const Header* header = HeaderOf(last);
        Uncount(header->sizeAndFreed);
        char* below = header->prevAlloc;
        while (below && (HeaderOf(below)->sizeAndFreed & kFreedBit))
            below = HeaderOf(below)->prevAlloc;
        m_LastAlloc = below;
        return true;
    }
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    size_t GetAllocatedMemorySize() const override { return (size_t)(Counts() >> kBytesShift); }
    int GetNumberOfAllocations() const override { return (int)(uint32_t)Counts(); }
    // One header per live block.
    size_t GetBookKeepingMemory() const override { return (size_t)GetNumberOfAllocations() * sizeof(Header); }
    size_t GetAllocatorSizeTotalUsed() const override { return GetAllocatedMemorySize() + GetBookKeepingMemory(); }

    // Only while the stack is empty (the block may move); false otherwise or when it cannot grow.
    bool SetBlockSize(size_t size);

    // Whether the pointer is this stack's own (not the overflow's): the last allocation, or inside the
    // block while the stack is not empty.
    bool OwnsInBlock(const void* ptr) const { return m_LastAlloc && InBlock(ptr); }
    // Whether the pointer lies in the block, where a user pointer can be: after its start, up to its end
    // (a block of size 0 may end the block).
    bool InBlock(const void* ptr) const { return (uintptr_t)ptr - (uintptr_t)m_Block - 1 < (uintptr_t)m_BlockSize; }
    bool IsEmpty() const { return m_LastAlloc == nullptr; }
    size_t GetBlockSize() const { return m_BlockSize; }
    const char* GetBlock() const { return m_Block; }

  private:
    struct Header
    {
        char* prevAlloc;
        uint32_t unused;
        uint32_t sizeAndFreed; // sits right below the caller's pointer
    };
    static const uint32_t kFreedBit = 1;
    static const size_t kMaxRequest = 0x7FFFFFFFu;

    // The counters are two running sums, of the blocks counted in and of those counted out, so that an
    // allocation and a free never wait on each other's store. Each block adds its size at bit 32 plus one;
    // the difference of the sums is the live blocks' bytes (bits 32 up; the block is smaller than 4 GB)
    // and their number (below), whatever the sums wrapped.
    static const int kBytesShift = 32;
    static uint64_t CountOf(size_t size) { return ((uint64_t)size << kBytesShift) + 1; }
    // The share of a live block from its size word (freed bit clear).
    static uint64_t CountOfWord(uint32_t sizeWord) { return ((uint64_t)sizeWord << (kBytesShift - 1)) + 1; }
    uint64_t Counts() const
    {
        // Frees first: every free seen has its allocation seen too, so the difference never goes negative.
        const uint64_t removed = m_Removed.load(std::memory_order_acquire);
        return m_Added.load(std::memory_order_relaxed) - removed;
    }
    void Uncount(uint32_t sizeWord)
    {
        m_Removed.store(m_Removed.load(std::memory_order_relaxed) + CountOfWord(sizeWord), std::memory_order_release);
    }
    // Writes the header of a block at ptr on top of last and counts it in (the peak aside).
    void Push(char* ptr, char* last, size_t size)
    {
        Header* header = HeaderOf(ptr);
        header->prevAlloc = last;
        header->sizeAndFreed = (uint32_t)(size << 1);
        m_LastAlloc = ptr;
        m_Added.store(m_Added.load(std::memory_order_relaxed) + CountOf(size), std::memory_order_relaxed);
    }
    // A block ending past the peak gate (at end): null when it does not fit the block, else pushed with the
    // peak raised when the live bytes passed it. Inline: nested scratch buffers pass the gate often (the
    // headers count against it), and a call there costs a nest of them several percent.
    void* PushPastGate(char* ptr, char* last, size_t size, uintptr_t end)
    {
        // The block is below 4 GB and the size below 2 GB, so end did not wrap.
        if (end > BlockEnd())
            return nullptr;
        Push(ptr, last, size);
        if (__builtin_expect(GetAllocatedMemorySize() > Load(m_PeakRequestedBytes), 0))
            UpdatePeak();
        return ptr;
    }
    // Raises the peak to the live bytes when they passed it, and moves the gate after it.
    void UpdatePeak();

    // The out-of-line part of DeallocateInBlock.
    bool DeallocateBelowLast(char* ptr);

    static uintptr_t AlignUp(uintptr_t value, uintptr_t align) { return (value + align - 1) & ~(align - 1); }
    static Header* HeaderOf(const void* ptr)
    {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(ptr)) - sizeof(Header));
    }
    static size_t SizeOf(const void* ptr) { return HeaderOf(ptr)->sizeAndFreed >> 1; }
    uintptr_t BlockEnd() const { return (uintptr_t)m_Block + m_BlockSize; }
    // The end of the last allocation, or the block's start while the stack is empty.
    uintptr_t Top() const { return m_LastAlloc ? (uintptr_t)m_LastAlloc + SizeOf(m_LastAlloc) : (uintptr_t)m_Block; }
    void UseBlock(char* memory, size_t size);
    BaseAllocator* Overflow() const;

    char* m_Block;
    uint32_t m_BlockSize;
    char* m_LastAlloc;
    // Counter bookkeeping, after the fields of the stack itself.
    std::atomic<uint64_t> m_Added{0};
    std::atomic<uint64_t> m_Removed{0};
    // An allocation ending at or below this address fits the block and cannot raise the peak: the live
    // bytes are at most the used part of the block less one header. At most the block's end. Kept beside
    // the sums (the base's peak may share a cache line with another thread's stack).
    uintptr_t m_PeakGate;
};
