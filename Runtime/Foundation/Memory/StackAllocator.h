#pragma once
// A bump allocator over one fixed block, for one thread (no locks). Each allocation has a 16-byte
// header right below it: the previous top allocation, and at ptr - 4 the word (size << 1) | freed.
// Out-of-order frees are marked and reclaimed when everything above them is gone. Requests that do
// not fit go to the allocator of label 44 (TempOverflow).
#include <cstdint>

#include "Runtime/Foundation/Memory/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
{
  public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    // The part of Allocate served from the block: null when the request does not fit there.
    void* AllocateInBlock(size_t size, int align)
    {
        uintptr_t top = (uintptr_t)Top();
        uintptr_t start = AlignUp(top, align);
        uintptr_t headerSpace = AlignUp(sizeof(Header), align);
        uintptr_t needed = AlignUp(size + headerSpace, align);
        uintptr_t end = (uintptr_t)(m_Block + m_BlockSize);
        if (size > 0x7FFFFFFFu || start < (uintptr_t)m_Block || start >= end || end - start < needed)
            return nullptr;
        char* ptr = reinterpret_cast<char*>(start + headerSpace);
        Header* header = HeaderOf(ptr);
        header->prevAlloc = m_LastAlloc;
        header->sizeAndFreed = (uint32_t)(size << 1);
        m_LastAlloc = ptr;
        RegisterAllocationData(size, sizeof(Header));
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // The part of Deallocate for pointers into the block: false (nothing done) for any other
    // non-null pointer. The top is popped together with the marked blocks below it; a block below
    // the top is marked freed.
    bool DeallocateInBlock(void* ptr)
    {
        if (ptr && ptr == m_LastAlloc)
        {
            RegisterDeallocationData(SizeOf(ptr), sizeof(Header));
            m_LastAlloc = HeaderOf(ptr)->prevAlloc;
            while (m_LastAlloc && (HeaderOf(m_LastAlloc)->sizeAndFreed & 1))
                m_LastAlloc = HeaderOf(m_LastAlloc)->prevAlloc;
            return true;
        }
        if (!InBlock(ptr))
            return false;
        Header* header = HeaderOf(ptr);
        if (m_LastAlloc && !(header->sizeAndFreed & 1))
        {
            RegisterDeallocationData(header->sizeAndFreed >> 1, sizeof(Header));
            header->sizeAndFreed |= 1;
        }
        return true;
    }
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;

    // Only while the stack is empty (the block may move); false otherwise or when it cannot grow.
    bool SetBlockSize(size_t size);

    // Whether the pointer is this stack's own (not the overflow's).
    bool OwnsInBlock(const void* ptr) const { return ptr == m_LastAlloc || (m_LastAlloc && InBlock(ptr)); }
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

    static uintptr_t AlignUp(uintptr_t value, uintptr_t align) { return (value + align - 1) & ~(align - 1); }
    bool InBlock(const void* ptr) const { return ptr >= m_Block && ptr < m_Block + m_BlockSize; }
    static Header* HeaderOf(const void* ptr)
    {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(ptr)) - sizeof(Header));
    }
    static size_t SizeOf(const void* ptr) { return HeaderOf(ptr)->sizeAndFreed >> 1; }
    char* Top() const { return m_LastAlloc ? m_LastAlloc + SizeOf(m_LastAlloc) : m_Block; }
    BaseAllocator* Overflow() const;

    char* m_Block;
    size_t m_BlockSize;
    char* m_LastAlloc;
};
