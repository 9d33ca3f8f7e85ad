#include "Runtime/Foundation/Memory/MemoryMacros.h"

#include <cstdlib>
#include <cstring>

// Placeholder routing straight to the system heap; replaced by the memory manager.
void* MallocWithLabel(size_t size, size_t align, MemLabel, int, const char*, int)
{
    align = ((align - 1) | 15) + 1;
    void* p = nullptr;
    if (posix_memalign(&p, align, size ? size : 1) != 0)
        return nullptr;
    return p;
}

void* NewWithLabel(size_t size, MemLabel label, bool, size_t align, const char* file, int line)
{
    return MallocWithLabel(size, align, label, 0, file, line);
}

void FreeWithLabel(void* ptr, MemLabel) { free(ptr); }

void* ReallocWithLabel(void* ptr, size_t size, size_t, MemLabel, int, const char*, int) { return realloc(ptr, size); }
