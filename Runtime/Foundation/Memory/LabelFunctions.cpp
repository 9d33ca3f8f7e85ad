#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

void* MallocWithLabel(size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

void* NewWithLabel(size_t size, MemLabel label, bool, size_t align, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, kAllocateOptionNone, file, line);
}

void FreeWithLabel(void* ptr, MemLabel label) { GetMemoryManager().Deallocate(ptr, label); }

void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}
