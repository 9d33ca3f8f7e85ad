#include "Runtime/Foundation/Memory/AllocationBitmap.h"

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

struct AllocationBitmap::Leaf
{
    uint32_t bits[16];
    uint32_t count;  // bits set
};

struct AllocationBitmap::Level3
{
    Leaf* entries[32];
    uint32_t count;  // leaves present
};

struct AllocationBitmap::Level2
{
    Level3* entries[128];
    uint32_t count;
};

struct AllocationBitmap::Level1
{
    Level2* entries[128];
    uint32_t count;
};

namespace
{
struct Index
{
    uint32_t high, i1, i2, i3, word, bit;
    explicit Index(const void* ptr)
    {
        uint64_t address = (uint64_t)(uintptr_t)ptr;
        uint32_t low = (uint32_t)address;
        high = (uint32_t)(address >> 32);
        i1 = low >> 25;
        i2 = (low >> 18) & 127;
        i3 = (low >> 13) & 31;
        word = (low >> 9) & 15;
        bit = (low >> 4) & 31;
    }
};
}  // namespace

AllocationBitmap::AllocationBitmap() : m_Windows(), m_NumWindows(0), m_TableBytes(0) {}

AllocationBitmap::~AllocationBitmap()
{
    for (int w = 0; w < m_NumWindows; ++w)
    {
        Level1* l1 = m_Windows[w].table;
        for (Level2* l2 : l1->entries)
        {
            if (!l2)
                continue;
            for (Level3* l3 : l2->entries)
            {
                if (!l3)
                    continue;
                for (Leaf* leaf : l3->entries)
                    LowLevelAllocator::Free(leaf);
                LowLevelAllocator::Free(l3);
            }
            LowLevelAllocator::Free(l2);
        }
        LowLevelAllocator::Free(l1);
    }
}

AllocationBitmap::Level1* AllocationBitmap::FindWindow(uint32_t high) const
{
    for (int w = 0; w < m_NumWindows; ++w)
        if (m_Windows[w].high == high)
            return m_Windows[w].table;
    return nullptr;
}

void* AllocationBitmap::NewLevel(size_t size)
{
    void* level = LowLevelAllocator::Calloc(1, size);
    if (level)
        m_TableBytes += size;
    return level;
}

bool AllocationBitmap::Set(const void* ptr)
{
    Index at(ptr);
    Level1* l1 = FindWindow(at.high);
    if (!l1)
    {
        if (m_NumWindows == kMaxWindows)
            return false;
        l1 = static_cast<Level1*>(NewLevel(sizeof(Level1)));
        if (!l1)
            return false;
        m_Windows[m_NumWindows].high = at.high;
        m_Windows[m_NumWindows].table = l1;
        ++m_NumWindows;
    }
    Level2*& l2 = l1->entries[at.i1];
    if (!l2)
    {
        if (!(l2 = static_cast<Level2*>(NewLevel(sizeof(Level2)))))
            return false;
        ++l1->count;
    }
    Level3*& l3 = l2->entries[at.i2];
    if (!l3)
    {
        if (!(l3 = static_cast<Level3*>(NewLevel(sizeof(Level3)))))
            return false;
        ++l2->count;
    }
    Leaf*& leaf = l3->entries[at.i3];
    if (!leaf)
    {
        if (!(leaf = static_cast<Leaf*>(NewLevel(sizeof(Leaf)))))
            return false;
        ++l3->count;
    }
    uint32_t mask = 1u << at.bit;
    if (!(leaf->bits[at.word] & mask))
    {
        leaf->bits[at.word] |= mask;
        ++leaf->count;
    }
    return true;
}

void AllocationBitmap::Clear(const void* ptr)
{
    Index at(ptr);
    Level1* l1 = FindWindow(at.high);
    if (!l1 || !l1->entries[at.i1] || !l1->entries[at.i1]->entries[at.i2])
        return;
    Level3* l3 = l1->entries[at.i1]->entries[at.i2];
    Leaf* leaf = l3->entries[at.i3];
    uint32_t mask = 1u << at.bit;
    if (!leaf || !(leaf->bits[at.word] & mask))
        return;
    leaf->bits[at.word] &= ~mask;
    if (--leaf->count == 0)
    {
        LowLevelAllocator::Free(leaf);
        m_TableBytes -= sizeof(Leaf);
        l3->entries[at.i3] = nullptr;
        --l3->count;
    }
}

bool AllocationBitmap::Test(const void* ptr) const
{
    Index at(ptr);
    Level1* l1 = FindWindow(at.high);
    if (!l1 || !l1->entries[at.i1] || !l1->entries[at.i1]->entries[at.i2])
        return false;
    const Leaf* leaf = l1->entries[at.i1]->entries[at.i2]->entries[at.i3];
    return leaf && (leaf->bits[at.word] & (1u << at.bit)) != 0;
}
