#pragma once
// A bump allocator over one fixed block of at most kMaxBlockSize bytes, for one thread (no locks). Each
// allocation has a 16-byte header right below it: the previous last allocation (null for the bottom
// one), at ptr - 8 a word that is 1 while the block is live and 0 once it is freed, and at ptr - 4 its
// size; read as one 64-bit word, the two are the block's share of the counters while it is live. The
// top is the end of the last allocation, or the block's start while the stack is empty (last allocation
// null). Out-of-order frees are marked and reclaimed when everything above them is gone. Requests that
// do not fit go to the allocator of label 44 (TempOverflow). The owning thread writes the counters;
// reports may read them from any thread.
#include <cstddef>
#include <cstdint>
#include <cstring>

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
        // The header space is a multiple of the alignment: rounding the top up and adding it is one step.
        // One path at every depth, the empty stack included (its top is the block's start).
        char* const ptr = reinterpret_cast<char*>(AlignUp(m_Top + headerSpace, alignment));
        char* const last = m_LastAlloc;
        if (__builtin_expect(GateEnd(ptr, size, alignment) > m_PeakGate, 0))
            return PushPastGate(ptr, last, size, alignment);
        Push(ptr, last, size);
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // The part of Deallocate for pointers into the block: false (nothing done) for any other pointer,
    // null included. The last allocation is popped together with the marked ones below it; a live block
    // below it is marked freed; a pointer freed before (popped or marked) changes nothing.
    bool DeallocateInBlock(void* ptr)
    {
        if (__builtin_expect(ptr != m_LastAlloc || !ptr, 0))
            return DeallocateBelowLast(static_cast<char*>(ptr));
        // The header is reached through the caller's pointer, so that reading it does not wait for the
        // load of the last allocation. The last allocation is live: its count word is its share.
        const Header* header = HeaderOf(ptr);
        AddTo(m_Removed, header->CountWord(), m_Added);
        char* const below = header->prevAlloc;
        uintptr_t top = (uintptr_t)m_Block;
        if (below)
        {
            const Header* belowHeader = HeaderOf(below);
            if (__builtin_expect(!belowHeader->live, 0))
            {
                PopMarked(below);
                return true;
            }
            top = (uintptr_t)below + belowHeader->size;
        }
        m_LastAlloc = below;
        m_Top = top;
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
        uint32_t live; // 1 while the block is live, 0 once freed
        uint32_t size; // sits right below the caller's pointer
        // The live word and the size as one word (little-endian: the size in the upper half), which is the
        // block's share of the counters while it is live. Copied, so that the halves' own reads and writes
        // and the word's may alias.
        uint64_t CountWord() const
        {
            uint64_t word;
            memcpy(&word, &live, sizeof(word));
            return word;
        }
        void SetLive(size_t blockSize)
        {
            const uint64_t word = CountOf(blockSize);
            memcpy(&live, &word, sizeof(word));
        }
    };
    static_assert(sizeof(Header) == 16 && offsetof(Header, size) == offsetof(Header, live) + 4,
                  "the count word is the live word and the size, the size last");
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the header's count word puts the size in its upper half, which needs a little-endian machine"
#endif
    // A limit a little below 2 GB (the counters' byte sums and the size word are 32 bits) is one compare
    // with an immediate operand.
    static const size_t kMaxRequest = 0x7FFFFFF0u;

    // The counters are two running sums, of the blocks counted in and of those counted out, so that an
    // allocation and a free never wait on each other's store. Each block adds its size at bit 32 plus one;
    // the difference of the sums is the live blocks' bytes (bits 32 up; the block is smaller than 4 GB)
    // and their number (below), whatever the sums wrapped.
    static const int kBytesShift = 32;
    static uint64_t CountOf(size_t size)
    {
        return ((uint64_t)size << kBytesShift) + 1;
    }
    uint64_t Counts() const
    {
        // Frees first: every free seen has its allocation seen too, so the difference never goes negative.
        const uint64_t removed = m_Removed.load(std::memory_order_acquire);
        return m_Added.load(std::memory_order_relaxed) - removed;
    }
    // Adds to one of the sums, after every earlier change of the other (so that a reader never sees a
    // free before its allocation), with one add to memory where there is one: only the owning thread
    // writes the sums, and a reader sees the old value or the new one.
    static void AddTo(std::atomic<uint64_t>& sum, uint64_t delta, const std::atomic<uint64_t>& other)
    {
#if defined(__x86_64__)
        __asm__ volatile("addq %1, %0" : "+m"(sum) : "r"(delta), "m"(other));
#else
        sum.store(sum.load(std::memory_order_relaxed) + delta, std::memory_order_release);
#endif
    }
    // Writes the header of a block at ptr on top of last and counts it in (the peak aside).
    void Push(char* ptr, char* last, size_t size)
    {
        Header* header = HeaderOf(ptr);
        header->prevAlloc = last;
        header->SetLive(size);
        m_LastAlloc = ptr;
        m_Top = (uintptr_t)ptr + size;
        AddTo(m_Added, CountOf(size), m_Removed);
    }
    // The end that a block at ptr is held to against the peak gate. The gate is a multiple of 16, so up to
    // an alignment of 16 a block whose own end is at or below it has its end rounded up to the alignment
    // there too: the rounding is left out (PushPastGate tests the rounded end).
    static uintptr_t GateEnd(const char* ptr, size_t size, uintptr_t alignment)
    {
        return (uintptr_t)ptr + (alignment <= 16 ? size : AlignUp(size, alignment));
    }
    // A block ending past the peak gate: null when it does not fit the block, else pushed with the peak
    // raised when the live bytes passed it. Inline: nested scratch buffers pass the gate often (the
    // headers count against it), and a call there costs a nest of them several percent.
    void* PushPastGate(char* ptr, char* last, size_t size, uintptr_t alignment)
    {
        // The block is below 4 GB and the size below 2 GB, so the end did not wrap.
        if ((uintptr_t)ptr + AlignUp(size, alignment) > BlockEnd())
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
    // Pops marked blocks from below (the first of them) down to a live one or the bottom.
    void PopMarked(char* below);

    static uintptr_t AlignUp(uintptr_t value, uintptr_t align)
    {
        return (value + align - 1) & ~(align - 1);
    }
    static Header* HeaderOf(const void* ptr)
    {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(ptr)) - sizeof(Header));
    }
    static size_t SizeOf(const void* ptr)
    {
        return HeaderOf(ptr)->size;
    }
    uintptr_t BlockEnd() const
    {
        return (uintptr_t)m_Block + m_BlockSize;
    }
    void UseBlock(char* memory, size_t size);
    BaseAllocator* Overflow() const;

    char* m_Block;
    uint32_t m_BlockSize;
    char* m_LastAlloc;
    // The top: the end of the last allocation (its pointer plus its size), or the block's start while
    // the stack is empty. The last allocation and its header are the truth; this copy of the top they
    // give is written wherever the last allocation or its size changes, so that an allocation does not
    // wait for the loads of the last allocation and then of its size.
    uintptr_t m_Top;
    // Counter bookkeeping, after the fields of the stack itself.
    std::atomic<uint64_t> m_Added{0};
    std::atomic<uint64_t> m_Removed{0};
    // An allocation ending at or below this address fits the block and cannot raise the peak: the live
    // bytes are at most the used part of the block less one header. At most the block's end, and a
    // multiple of 16 (see GateEnd). Kept beside the sums (the base's peak may share a cache line with
    // another thread's stack).
    uintptr_t m_PeakGate;
};
