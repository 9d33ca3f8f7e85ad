#include "Runtime/Foundation/Memory/AllocationBitmap.h"

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

AllocationBitmap::AllocationBitmap() : m_Windows(), m_NumWindows(0), m_TableBytes(0), m_SpareLeaf(nullptr) {}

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
    LowLevelAllocator::Free(m_SpareLeaf);
}

void* AllocationBitmap::NewLevel(size_t size)
{
    void* level = nullptr;
    if (size == sizeof(Leaf) && m_SpareLeaf)
    {
        level = m_SpareLeaf;
        m_SpareLeaf = nullptr;
    }
    else
    {
        level = LowLevelAllocator::Calloc(1, size);
    }
    if (level)
        m_TableBytes += size;
    return level;
}

bool AllocationBitmap::SetCreatingLevels(const void* ptr)
{
    uint32_t high = High(ptr);
    Level1* l1 = FindWindow(high);
    if (!l1)
    {
        if (m_NumWindows == kMaxWindows)
            return false;
        l1 = static_cast<Level1*>(NewLevel(sizeof(Level1)));
        if (!l1)
            return false;
        m_Windows[m_NumWindows].high = high;
        m_Windows[m_NumWindows].table = l1;
        ++m_NumWindows;
    }
    Level2*& l2 = l1->entries[Index1(ptr)];
    if (!l2)
    {
        if (!(l2 = static_cast<Level2*>(NewLevel(sizeof(Level2)))))
            return false;
        ++l1->count;
    }
    Level3*& l3 = l2->entries[Index2(ptr)];
    if (!l3)
    {
        if (!(l3 = static_cast<Level3*>(NewLevel(sizeof(Level3)))))
            return false;
        ++l2->count;
    }
    Leaf*& leaf = l3->entries[Index3(ptr)];
    if (!leaf)
    {
        if (!(leaf = static_cast<Leaf*>(NewLevel(sizeof(Leaf)))))
            return false;
        ++l3->count;
    }
    SetBit(leaf, ptr);
    return true;
}

void AllocationBitmap::ReleaseLeaf(Level3* l3, uint32_t index)
{
    Leaf* leaf = l3->entries[index];
    l3->entries[index] = nullptr;
    --l3->count;
    m_TableBytes -= sizeof(Leaf);
    // Every bit is clear again, so the leaf is as good as a fresh zeroed one.
    if (!m_SpareLeaf)
        m_SpareLeaf = leaf;
    else
        LowLevelAllocator::Free(leaf);
}
