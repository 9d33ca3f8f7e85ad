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
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;

    // Only while the stack is empty (the block may move); false otherwise or when it cannot grow.
    bool SetBlockSize(size_t size);

    // Whether the pointer is this stack's own (not the overflow's).
    bool OwnsInBlock(const void* ptr) const
    {
        return ptr == m_LastAlloc || (m_LastAlloc && InBlock(ptr));
    }
    bool IsEmpty() const { return m_LastAlloc == nullptr; }
    size_t GetBlockSize() const { return m_BlockSize; }
    const char* GetBlock() const { return m_Block; }

private:
    struct Header
    {
        char* prevAlloc;
        uint32_t unused;
        uint32_t sizeAndFreed;  // sits right below the caller's pointer
    };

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
