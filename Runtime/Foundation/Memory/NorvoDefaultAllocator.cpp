#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

#include <cstring>

#include "Runtime/Foundation/Memory/AllocationHeader.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

template <class LL>
NorvoDefaultAllocator<LL>::NorvoDefaultAllocator(const char* name) : BaseAllocator(name)
{
}

template <class LL>
bool NorvoDefaultAllocator<LL>::RegisterAllocation(const void* ptr)
{
    Mutex::AutoLock lock(m_Mutex);
    size_t tableBefore = m_AllocationBitmap.GetTableBytes();
    bool recorded = m_AllocationBitmap.Set(ptr);
    Add(m_BookKeepingMemoryUsage, m_AllocationBitmap.GetTableBytes() - tableBefore);
    if (!recorded)
        return false;
    size_t size = AllocationHeader::GetRequestedSize(ptr);
    RegisterAllocationData(size, kBookKeepingPerAllocation);
    Add(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
    return true;
}

template <class LL>
void NorvoDefaultAllocator<LL>::UnregisterAllocation(const void* ptr)
{
    Mutex::AutoLock lock(m_Mutex);
    size_t size = AllocationHeader::GetRequestedSize(ptr);
    RegisterDeallocationData(size, kBookKeepingPerAllocation);
    Sub(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
    size_t tableBefore = m_AllocationBitmap.GetTableBytes();
    m_AllocationBitmap.Clear(ptr);
    Sub(m_BookKeepingMemoryUsage, tableBefore - m_AllocationBitmap.GetTableBytes());
}

template <class LL>
void* NorvoDefaultAllocator<LL>::Allocate(size_t size, int align)
{
    if (size > AllocationHeader::kMaxSize)
        return nullptr;
    void* raw = LL::Malloc(AllocationHeader::GetRequiredSize(size, align));
    if (!raw)
        return nullptr;
    void* ptr = AllocationHeader::Set(raw, size, align);
    if (!RegisterAllocation(ptr))
    {
        LL::Free(raw);
        return nullptr;
    }
    return ptr;
}

template <class LL>
void NorvoDefaultAllocator<LL>::Deallocate(void* ptr)
{
    if (!ptr)
        return;
    void* raw = AllocationHeader::GetRawPointer(ptr);
    UnregisterAllocation(ptr);
    LL::Free(raw);
}

template <class LL>
void* NorvoDefaultAllocator<LL>::Reallocate(void* ptr, size_t size, int align)
{
    if (!ptr)
        return Allocate(size, align);
    if (size > AllocationHeader::kMaxSize)
        return nullptr;
    size_t oldSize = AllocationHeader::GetRequestedSize(ptr);
    size_t oldPadding = AllocationHeader::GetPaddingOf(ptr);
    void* oldRaw = AllocationHeader::GetRawPointer(ptr);
    UnregisterAllocation(ptr);
    char* raw = static_cast<char*>(LL::Realloc(oldRaw, AllocationHeader::GetRequiredSize(size, align)));
    if (!raw)
    {
        RegisterAllocation(ptr);
        return nullptr;
    }
    size_t padding = AllocationHeader::GetPadding(raw, align);
    if (padding != oldPadding)
        memmove(raw + padding + 4, raw + oldPadding + 4, oldSize < size ? oldSize : size);
    void* result = AllocationHeader::Set(raw, size, align);
    if (!RegisterAllocation(result))
    {
        LL::Free(raw);
        return nullptr;
    }
    return result;
}

template <class LL>
bool NorvoDefaultAllocator<LL>::Contains(const void* ptr)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_AllocationBitmap.Test(ptr);
}

template <class LL>
size_t NorvoDefaultAllocator<LL>::GetPtrSize(const void* ptr) const
{
    return AllocationHeader::GetRequestedSize(ptr);
}

template class NorvoDefaultAllocator<LowLevelAllocator>;
