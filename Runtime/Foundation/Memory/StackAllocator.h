#pragma once
// A bump allocator over one fixed block of at most kMaxBlockSize bytes, for one thread (no locks). Each
// allocation has a 16-byte header right below it: the previous top allocation, and at ptr - 4 the word
// (size << 1) | freed. Out-of-order frees are marked and reclaimed when everything above them is gone.
// The 16 bytes below the block hold a header of size 0 for the block's start, the bottom of every chain:
// the top is never null, so the inline paths test nothing for an empty stack.
// Requests that do not fit go to the allocator of label 44 (TempOverflow). The owning thread writes the
// counters; reports may read them from any thread.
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
        const uintptr_t start = AlignUp((uintptr_t)Top(), align);
        char* ptr = reinterpret_cast<char*>(start + AlignUp(sizeof(Header), align));
        // The block is below 4 GB, so neither sum wraps for a size that passes the first test.
        if (__builtin_expect(size > 0x7FFFFFFFu || (uintptr_t)ptr + AlignUp(size, align) > (uintptr_t)m_BlockEnd, 0))
            return nullptr;
        Header* header = HeaderOf(ptr);
        header->prevAlloc = m_LastAlloc;
        header->sizeAndFreed = (uint32_t)(size << 1);
        m_LastAlloc = ptr;
        const uint64_t counts = m_Counts.load(std::memory_order_relaxed) + kOneBlock + size;
        m_Counts.store(counts, std::memory_order_relaxed);
        RaisePeak((size_t)(counts & kBytesMask));
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // The part of Deallocate for pointers into the block: false (nothing done) for any other
    // pointer, null included. The top is popped together with the marked blocks below it; a block below
    // the top is marked freed. (An empty stack's top is the block's start, which is no caller's pointer.)
    bool DeallocateInBlock(void* ptr)
    {
        if (__builtin_expect(ptr == m_LastAlloc, 1))
        {
            Header* header = HeaderOf(ptr);
            Uncount(header->sizeAndFreed >> 1);
            m_LastAlloc = header->prevAlloc;
            while (HeaderOf(m_LastAlloc)->sizeAndFreed & 1)
                m_LastAlloc = HeaderOf(m_LastAlloc)->prevAlloc;
            return true;
        }
        if (!InBlock(ptr))
            return false;
        Header* header = HeaderOf(ptr);
        if (!IsEmpty() && !(header->sizeAndFreed & 1))
        {
            Uncount(header->sizeAndFreed >> 1);
            header->sizeAndFreed |= 1;
        }
        return true;
    }
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    size_t GetAllocatedMemorySize() const override { return (size_t)(Counts() & kBytesMask); }
    int GetNumberOfAllocations() const override { return (int)(Counts() >> kCountShift); }
    // One header per live block.
    size_t GetBookKeepingMemory() const override { return (size_t)GetNumberOfAllocations() * sizeof(Header); }
    size_t GetAllocatorSizeTotalUsed() const override { return GetAllocatedMemorySize() + GetBookKeepingMemory(); }

    // Only while the stack is empty (the block may move); false otherwise or when it cannot grow.
    bool SetBlockSize(size_t size);

    // Whether the pointer is this stack's own (not the overflow's).
    bool OwnsInBlock(const void* ptr) const { return !IsEmpty() && InBlock(ptr); }
    bool IsEmpty() const { return m_LastAlloc == m_Block; }
    size_t GetBlockSize() const { return (size_t)(m_BlockEnd - m_Block); }
    const char* GetBlock() const { return m_Block; }

  private:
    struct Header
    {
        char* prevAlloc;
        uint32_t unused;
        uint32_t sizeAndFreed; // sits right below the caller's pointer
    };

    // The live blocks' requested bytes and their number, in one word so that each allocation and free
    // stores one counter: bytes in the low 32 bits (the block is smaller), the number above.
    static const int kCountShift = 32;
    static const uint64_t kOneBlock = (uint64_t)1 << kCountShift;
    static const uint64_t kBytesMask = kOneBlock - 1;
    uint64_t Counts() const { return m_Counts.load(std::memory_order_relaxed); }
    void Uncount(size_t size) { m_Counts.store(Counts() - kOneBlock - size, std::memory_order_relaxed); }
    // A live block's size changes from oldSize to size.
    void Recount(size_t oldSize, size_t size)
    {
        m_Counts.store(Counts() - oldSize + size, std::memory_order_relaxed);
        RaisePeak(GetAllocatedMemorySize());
    }

    static uintptr_t AlignUp(uintptr_t value, uintptr_t align) { return (value + align - 1) & ~(align - 1); }
    bool InBlock(const void* ptr) const { return ptr >= m_Block && ptr < m_BlockEnd; }
    static Header* HeaderOf(const void* ptr)
    {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(ptr)) - sizeof(Header));
    }
    static size_t SizeOf(const void* ptr) { return HeaderOf(ptr)->sizeAndFreed >> 1; }
    char* Top() const { return m_LastAlloc + SizeOf(m_LastAlloc); }
    // Puts the block's start header in the 16 bytes at memory and the block after it; a stack whose
    // memory could not be had (null) gets a shared, never written start header and no room.
    void UseBlock(char* memory, size_t size);
    char* Memory() const { return m_Block - sizeof(Header); }
    BaseAllocator* Overflow() const;

    char* m_Block;
    char* m_BlockEnd;
    char* m_LastAlloc;
    std::atomic<uint64_t> m_Counts{0};
};
