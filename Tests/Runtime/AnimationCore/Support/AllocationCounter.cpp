#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"

#include <cstddef>

#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"

namespace
{
// A plain thread-local word: allocations may run before any constructor of this file.
__thread uint64_t t_Allocations;

// Temporary requests served inline never reach a wrapper; closing the path routes them through one.
[[maybe_unused]] const bool s_InlinePathClosed = (TLSAllocator<StackAllocator>::SetInlinePathOpen(false), true);
} // namespace

uint64_t ThreadAllocationCount()
{
    return t_Allocations;
}

extern "C"
{
    void* __real__Z20RouteMallocWithLabelmmiiPKci(size_t, size_t, int, int, const char*, int);
    void* __real__Z12NewWithLabelmibmPKci(size_t, int, bool, size_t, const char*, int);

    void* __wrap__Z20RouteMallocWithLabelmmiiPKci(size_t size, size_t align, int label, int options, const char* file,
                                                  int line)
    {
        ++t_Allocations;
        return __real__Z20RouteMallocWithLabelmmiiPKci(size, align, label, options, file, line);
    }
    void* __wrap__Z12NewWithLabelmibmPKci(size_t size, int label, bool ignored, size_t align, const char* file,
                                          int line)
    {
        ++t_Allocations;
        return __real__Z12NewWithLabelmibmPKci(size, label, ignored, align, file, line);
    }
}
