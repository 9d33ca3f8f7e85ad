#pragma once
// One bit per 16-byte granule for every pointer an allocator handed out. The low 32 address bits use
// a fixed four-step table (bits 25-31, 18-24, 13-17, then a 16-word leaf chosen by bits 9-12 with the
// bit chosen by bits 4-8); a small directory keyed by the high 32 bits picks the table of each 4 GB
// window of the 64-bit address space. Leaves are freed when they empty; upper levels stay until the
// bitmap is destroyed. Not locked: the owning allocator serialises access.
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
        Leaf* leaf = l3 ? l3->entries[Index3(ptr)] : nullptr;
        if (!leaf)
            return SetCreatingLevels(ptr);
        SetBit(leaf, ptr);
        return true;
    }
    // False when the pointer was not recorded (nothing changes then).
    bool Clear(const void* ptr)
    {
        Level3* l3 = FindLevel3(ptr);
        Leaf* leaf = l3 ? l3->entries[Index3(ptr)] : nullptr;
        if (!leaf)
            return false;
        uint32_t& word = leaf->bits[WordIndex(ptr)];
        uint32_t mask = BitMask(ptr);
        if (!(word & mask))
            return false;
        word &= ~mask;
        if (--leaf->count == 0)
            ReleaseLeaf(l3, Index3(ptr));
        return true;
    }
    bool Test(const void* ptr) const
    {
        Level3* l3 = FindLevel3(ptr);
        const Leaf* leaf = l3 ? l3->entries[Index3(ptr)] : nullptr;
        return leaf && (leaf->bits[WordIndex(ptr)] & BitMask(ptr)) != 0;
    }
    // Bytes of table memory currently held (a kept spare leaf is not counted).
    size_t GetTableBytes() const { return m_TableBytes; }

    enum
    {
        kMaxWindows = 64
    };

  private:
    struct Leaf
    {
        uint32_t bits[16];
        uint32_t count; // bits set
    };
    struct Level3
    {
        Leaf* entries[32];
        uint32_t count; // leaves present
    };
    struct Level2
    {
        Level3* entries[128];
        uint32_t count;
    };
    struct Level1
    {
        Level2* entries[128];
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
        for (int w = 0; w < m_NumWindows; ++w)
            if (m_Windows[w].high == high)
                return m_Windows[w].table;
        return nullptr;
    }
    Level3* FindLevel3(const void* ptr) const
    {
        Level1* l1 = FindWindow(High(ptr));
        Level2* l2 = l1 ? l1->entries[Index1(ptr)] : nullptr;
        return l2 ? l2->entries[Index2(ptr)] : nullptr;
    }
    static void SetBit(Leaf* leaf, const void* ptr)
    {
        uint32_t& word = leaf->bits[WordIndex(ptr)];
        uint32_t mask = BitMask(ptr);
        if (!(word & mask))
        {
            word |= mask;
            ++leaf->count;
        }
    }
    bool SetCreatingLevels(const void* ptr);
    void ReleaseLeaf(Level3* l3, uint32_t index);
    void* NewLevel(size_t size);

    Window m_Windows[kMaxWindows];
    int m_NumWindows;
    size_t m_TableBytes;
    // The last emptied leaf (all zero) is kept for the next one needed, so a lone allocation that is
    // made and freed over and over does not create and free a leaf each time.
    Leaf* m_SpareLeaf;
};
