/*
 * Grows the bitmap's table on demand and frees it when the bitmap is destroyed. Set comes here
 * only when its own walk finds no leaf; the slow path repeats the walk and adds whatever is
 * missing. Each new level is zeroed first and linked afterwards, so a concurrent Test sees either
 * null or a usable level.
 */
#include "Runtime/Foundation/Memory/AllocationBitmap.h"

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

AllocationBitmap::AllocationBitmap() : m_Windows(), m_NumWindows(0), m_TableBytes(0) {}

AllocationBitmap::~AllocationBitmap()
{
    const int count = m_NumWindows.load(std::memory_order_relaxed);
    for (int w = 0; w < count; ++w)
    {
        // Children go before their parent, since the parent holds the only pointers to them.
        Level1* l1 = m_Windows[w].table;
        for (auto& entry1 : l1->entries)
        {
            Level2* l2 = entry1.load(std::memory_order_relaxed);
            if (!l2)
                continue;
            for (auto& entry2 : l2->entries)
            {
                Level3* l3 = entry2.load(std::memory_order_relaxed);
                if (!l3)
                    continue;
                for (auto& leaf : l3->entries)
                    LowLevelAllocator::Free(leaf.load(std::memory_order_relaxed));
                LowLevelAllocator::Free(l3);
            }
            LowLevelAllocator::Free(l2);
        }
        LowLevelAllocator::Free(l1);
    }
}

// Zeroed memory is a valid empty level: null entries, clear bits, zero counts.
void* AllocationBitmap::NewLevel(size_t size)
{
    return LowLevelAllocator::Calloc(1, size);
}

bool AllocationBitmap::SetCreatingLevels(const void* ptr)
{
    // Address 0x12345670 uses window 0, then entries 9, 13 and 2, then word 11, bit 7 of the leaf.
    const uint32_t high = High(ptr);
    Level1* l1 = FindWindow(high);
    if (!l1)
    {
        const int count = m_NumWindows.load(std::memory_order_relaxed);
        if (count == kMaxWindows)
            return false;
        l1 = static_cast<Level1*>(NewLevel(sizeof(Level1)));
        if (!l1)
            return false;
        m_TableBytes += sizeof(Level1);
        m_Windows[count].high = high;
        m_Windows[count].table = l1;
        // Publishing the count last lets FindWindow's acquire load see a complete window.
        m_NumWindows.store(count + 1, std::memory_order_release);
    }
    Level2* l2 = l1->entries[Index1(ptr)].load(std::memory_order_relaxed);
    if (!l2)
    {
        // On failure the levels already added stay linked and counted, and a later Set continues
        // from them.
        if (!(l2 = static_cast<Level2*>(NewLevel(sizeof(Level2)))))
            return false;
        m_TableBytes += sizeof(Level2);
        l1->entries[Index1(ptr)].store(l2, std::memory_order_release);
        ++l1->count;
    }
    Level3* l3 = l2->entries[Index2(ptr)].load(std::memory_order_relaxed);
    if (!l3)
    {
        if (!(l3 = static_cast<Level3*>(NewLevel(sizeof(Level3)))))
            return false;
        m_TableBytes += sizeof(Level3);
        l2->entries[Index2(ptr)].store(l3, std::memory_order_release);
        ++l2->count;
    }
    // Relaxed loads suffice because the lock keeps other writers out.
    Leaf* leaf = l3->entries[Index3(ptr)].load(std::memory_order_relaxed);
    if (!leaf)
    {
        if (!(leaf = static_cast<Leaf*>(NewLevel(sizeof(Leaf)))))
            return false;
        l3->entries[Index3(ptr)].store(leaf, std::memory_order_release);
        ++l3->count;
    }
    // The leaf's bytes are counted while it holds a bit.
    SetBit(leaf, ptr);
    return true;
}
