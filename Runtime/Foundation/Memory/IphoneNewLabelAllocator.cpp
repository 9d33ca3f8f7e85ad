/*
 * Passes requests to the system heap and marks each block handed out in the ownership bitmap,
 * which lets Contains and TryDeallocate tell its own pointers from others. The lock guards the
 * bitmap.
 */
#include "Runtime/Foundation/Memory/IphoneNewLabelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "Runtime/Foundation/Memory/AllocatorLock.h"

IphoneNewLabelAllocator::IphoneNewLabelAllocator() : BaseAllocator("IOS new_delete") {}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    void* ptr = nullptr;
    if (align <= 16)
        ptr = malloc(size);
    else if (posix_memalign(&ptr, (size_t)align, size) != 0)
        ptr = nullptr;
    if (!ptr)
        return nullptr;
    AllocatorLock lock(m_Lock);
    // A block that cannot be recorded is given back, as TryDeallocate would later disown it.
    if (!m_Owned.Set(ptr))
    {
        free(ptr);
        return nullptr;
    }
    return ptr;
}

void* IphoneNewLabelAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (!ptr)
        return Allocate(size, align);
    if (align > 16)
    {
        void* moved = Allocate(size, align);
        if (moved)
        {
            size_t old = malloc_usable_size(ptr);
            memcpy(moved, ptr, old < size ? old : size);
            Deallocate(ptr);
        }
        return moved;
    }
    AllocatorLock lock(m_Lock);
    // Cleared first because realloc may return the same address, and clearing after Set would then
    // lose the mark.
    m_Owned.Clear(ptr);
    void* moved = realloc(ptr, size);
    if (!moved)
    {
        // When realloc finds no memory, the old block stays valid and owned.
        m_Owned.Set(ptr);
        return nullptr;
    }
    if (!m_Owned.Set(moved))
    {
        free(moved);
        return nullptr;
    }
    return moved;
}

void IphoneNewLabelAllocator::Deallocate(void* ptr)
{
    if (!ptr)
        return;
    {
        AllocatorLock lock(m_Lock);
        // Cleared before the free: afterwards another thread may get the same address and mark it,
        // and a late Clear would wipe that mark.
        m_Owned.Clear(ptr);
    }
    free(ptr);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* ptr)
{
    {
        AllocatorLock lock(m_Lock);
        if (!m_Owned.Clear(ptr))
            return false;
    }
    free(ptr);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* ptr)
{
    AllocatorLock lock(m_Lock);
    return m_Owned.Test(ptr);
}

size_t IphoneNewLabelAllocator::GetMallocSize(const void* ptr) const
{
    return ptr ? malloc_usable_size(const_cast<void*>(ptr)) : 0;
}
