#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

#include <cstring>

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

template <class LL> void* NorvoDefaultAllocator<LL>::Reallocate(void* ptr, size_t size, int align)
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

template class NorvoDefaultAllocator<LowLevelAllocator>;
