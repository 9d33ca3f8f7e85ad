#pragma once
// One bit per 16-byte granule for every pointer an allocator handed out. The low 32 address bits use
// a fixed four-step table (bits 25-31, 18-24, 13-17, then a 16-word leaf chosen by bits 9-12 with the
// bit chosen by bits 4-8); a small directory keyed by the high 32 bits picks the table of each 4 GB
// window of the 64-bit address space. Set and Clear change it under the owning allocator's lock; Test
// may run on any thread without it. That is why no level is freed before the bitmap is destroyed: a
// leaf whose last bit clears stays in place (its memory no longer counted in GetTableBytes) and
// counts again when a bit is set in it.
#include <atomic>
#include <cstddef>
#include <cstdint>

class AllocationBitmap
{
  public:
    AllocationBitmap();
    ~AllocationBitmap();
    AllocationBitmap(const AllocationBitmap&) = delete;
    AllocationBitmap& operator=(const AllocationBitmap&) = delete;

    // False when a table level could not be had (the pointer is then not recorded).
    bool Set(const void* ptr)
    {
        Level3* l3 = FindLevel3(ptr);
        Leaf* leaf = l3 ? l3->entries[Index3(ptr)].load(std::memory_order_relaxed) : nullptr;
        if (!leaf)
            return SetCreatingLevels(ptr);
        SetBit(leaf, ptr);
        return true;
    }
    // False when the pointer was not recorded (nothing changes then).
    bool Clear(const void* ptr)
    {
        Level3* l3 = FindLevel3(ptr);
        Leaf* leaf = l3 ? l3->entries[Index3(ptr)].load(std::memory_order_relaxed) : nullptr;
        if (!leaf)
            return false;
        std::atomic<uint32_t>& word = leaf->bits[WordIndex(ptr)];
        const uint32_t bits = word.load(std::memory_order_relaxed);
        const uint32_t mask = BitMask(ptr);
        if (!(bits & mask))
            return false;
        word.store(bits & ~mask, std::memory_order_relaxed);
        if (--leaf->count == 0)
            m_TableBytes -= sizeof(Leaf);
        return true;
    }
    // Safe without the lock. The acquire pairs with Set's release, so whatever the allocator wrote
    // before recording a pointer (its header) is visible to a caller that finds the bit.
    bool Test(const void* ptr) const
    {
        Level3* l3 = FindLevel3(ptr);
        const Leaf* leaf = l3 ? l3->entries[Index3(ptr)].load(std::memory_order_acquire) : nullptr;
        return leaf && (leaf->bits[WordIndex(ptr)].load(std::memory_order_acquire) & BitMask(ptr)) != 0;
    }
    // The leaf that holds the pointer's bit, or null; lock-free like Test. A leaf stays the same for its
    // 8 KB of addresses (kLeafShift) until the bitmap is destroyed, so a caller may keep it.
    const void* FindLeaf(const void* ptr) const
    {
        Level3* l3 = FindLevel3(ptr);
        return l3 ? l3->entries[Index3(ptr)].load(std::memory_order_acquire) : nullptr;
    }
    static bool TestInLeaf(const void* leaf, const void* ptr)
    {
        return (static_cast<const Leaf*>(leaf)->bits[WordIndex(ptr)].load(std::memory_order_acquire) & BitMask(ptr)) !=
               0;
    }
    // Bytes of table memory in use: every upper level, and the leaves with a bit set.
    size_t GetTableBytes() const { return m_TableBytes; }

    enum
    {
        kMaxWindows = 64,
        kLeafShift = 13,
    };

  private:
    struct Leaf
    {
        std::atomic<uint32_t> bits[16];
        uint32_t count; // bits set; changed under the lock only
    };
    struct Level3
    {
        std::atomic<Leaf*> entries[32];
        uint32_t count; // leaves present
    };
    struct Level2
    {
        std::atomic<Level3*> entries[128];
        uint32_t count;
    };
    struct Level1
    {
        std::atomic<Level2*> entries[128];
        uint32_t count;
    };
    struct Window
    {
        uint32_t high;
        Level1* table;
    };

    static uint32_t Low(const void* ptr) { return (uint32_t)(uintptr_t)ptr; }
    static uint32_t High(const void* ptr) { return (uint32_t)((uint64_t)(uintptr_t)ptr >> 32); }
    static uint32_t Index1(const void* ptr) { return Low(ptr) >> 25; }
    static uint32_t Index2(const void* ptr) { return (Low(ptr) >> 18) & 127; }
    static uint32_t Index3(const void* ptr) { return (Low(ptr) >> 13) & 31; }
    static uint32_t WordIndex(const void* ptr) { return (Low(ptr) >> 9) & 15; }
    static uint32_t BitMask(const void* ptr) { return 1u << ((Low(ptr) >> 4) & 31); }

    Level1* FindWindow(uint32_t high) const
    {
        const int count = m_NumWindows.load(std::memory_order_acquire);
        for (int w = 0; w < count; ++w)
            if (m_Windows[w].high == high)
                return m_Windows[w].table;
        return nullptr;
    }
    Level3* FindLevel3(const void* ptr) const
    {
        Level1* l1 = FindWindow(High(ptr));
        Level2* l2 = l1 ? l1->entries[Index1(ptr)].load(std::memory_order_acquire) : nullptr;
        return l2 ? l2->entries[Index2(ptr)].load(std::memory_order_acquire) : nullptr;
    }
    void SetBit(Leaf* leaf, const void* ptr)
    {
        std::atomic<uint32_t>& word = leaf->bits[WordIndex(ptr)];
        const uint32_t bits = word.load(std::memory_order_relaxed);
        const uint32_t mask = BitMask(ptr);
        if (bits & mask)
            return;
        word.store(bits | mask, std::memory_order_release);
        if (leaf->count++ == 0)
            m_TableBytes += sizeof(Leaf);
    }
    bool SetCreatingLevels(const void* ptr);
    void* NewLevel(size_t size);

    Window m_Windows[kMaxWindows];
    std::atomic<int> m_NumWindows;
    size_t m_TableBytes;
};
