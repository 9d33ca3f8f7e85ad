#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"

// Temporary memory is served here without entering the manager when the calling thread's stack
// has room. Every other request goes out of line, so the temporary path stays free of register
// spills and ends in a tail call: labels of a default allocator straight to it, the rest (a full
// stack, a failed request, with its report) through the manager's routing.
namespace
{
inline StackAllocator* ThreadStack()
{
    return MemoryManager::IsBuiltAndActive() ? TLSAllocator<StackAllocator>::GetThreadAllocator() : nullptr;
}

__attribute__((noinline)) void* RoutedMalloc(size_t size, size_t align, MemLabel label, int options, const char* file,
                                             int line)
{
    if (NorvoDefaultAllocator<LowLevelAllocator>* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (void* ptr = known->Allocate(size, (int)RoundAlignment(align)))
            return ptr;
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

__attribute__((noinline)) void RoutedFree(void* ptr, MemLabel label)
{
    if (NorvoDefaultAllocator<LowLevelAllocator>* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (ptr && known->TryDeallocate(ptr))
            return;
    GetMemoryManager().Deallocate(ptr, label);
}
} // namespace

void* MallocWithLabel(size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    if (label == kMemTempAlloc)
        if (StackAllocator* stack = ThreadStack())
            if (void* ptr = stack->AllocateInBlock(size, (int)RoundAlignment(align)))
                return ptr;
    return RoutedMalloc(size, align, label, options, file, line);
}

void* NewWithLabel(size_t size, MemLabel label, bool, size_t align, const char* file, int line)
{
    return RoutedMalloc(size, align, label, kAllocateOptionNone, file, line);
}

void FreeWithLabel(void* ptr, MemLabel label)
{
    if (label == kMemTempAlloc && ptr)
    {
        StackAllocator* stack = ThreadStack();
        if (stack && stack->OwnsInBlock(ptr))
        {
            stack->DeallocateInBlock(ptr);
            return;
        }
    }
    RoutedFree(ptr, label);
}

void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}
