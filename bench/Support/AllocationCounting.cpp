#include "bench/Support/AllocationCounting.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"

// glibc's own entry points. The replacements below must forward to these names, because calling
// plain malloc from inside malloc would recurse.
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* ptr, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* ptr);
}

namespace
{
// Indexes both counter arrays. A new entry before kEntryCount also needs a field in
// AllocationCounts and a line in Collect and in Difference.
enum Entry
{
    kMallocWithLabel,
    kNewWithLabel,
    kReallocWithLabel,
    kManagerAllocate,
    kHeap,
    kEntryCount
};

std::atomic<uint64_t> s_Process[kEntryCount];
// Plain thread-local words: glibc's malloc may run before any constructor of this file.
__thread uint64_t t_Thread[kEntryCount];

// Runs inside malloc itself, so it must never allocate. Relaxed order is enough because the
// counters publish no other data.
inline void Count(Entry entry)
{
    s_Process[entry].fetch_add(1, std::memory_order_relaxed);
    ++t_Thread[entry];
}

// Reads the slots one after another, so a process-wide snapshot taken while other threads allocate
// may mix slightly different moments.
template <class Read> AllocationCounts Collect(Read read)
{
    AllocationCounts counts;
    counts.mallocWithLabel = read(kMallocWithLabel);
    counts.newWithLabel = read(kNewWithLabel);
    counts.reallocWithLabel = read(kReallocWithLabel);
    counts.managerAllocate = read(kManagerAllocate);
    counts.heap = read(kHeap);
    return counts;
}

// A temporary request served inline never leaves its caller, so no wrapper would see it: a program that
// counts closes the inline path from the start, and those requests take the wrapped routed entry.
[[maybe_unused]] const bool s_InlinePathClosed = (TLSAllocator<StackAllocator>::SetInlinePathOpen(false), true);
} // namespace

AllocationCounts GetProcessAllocationCounts()
{
    return Collect([](Entry entry) { return s_Process[entry].load(std::memory_order_relaxed); });
}

AllocationCounts GetThreadAllocationCounts()
{
    return Collect([](Entry entry) { return t_Thread[entry]; });
}

// The fields are unsigned: 12 after and 10 before give 2, but swapped arguments wrap round to a
// huge number.
AllocationCounts Difference(const AllocationCounts& after, const AllocationCounts& before)
{
    AllocationCounts counts;
    counts.mallocWithLabel = after.mallocWithLabel - before.mallocWithLabel;
    counts.newWithLabel = after.newWithLabel - before.newWithLabel;
    counts.reallocWithLabel = after.reallocWithLabel - before.reallocWithLabel;
    counts.managerAllocate = after.managerAllocate - before.managerAllocate;
    counts.heap = after.heap - before.heap;
    return counts;
}

class MemoryManager;

extern "C"
{
    // With the linker's wrap option, outside calls to a symbol land in its __wrap_ form and
    // __real_ reaches the original. The mangled names encode the parameter types, so a changed
    // engine signature needs new names here.
    void* __real__Z20RouteMallocWithLabelmmiiPKci(size_t, size_t, int, int, const char*, int);
    void* __real__Z12NewWithLabelmibmPKci(size_t, int, bool, size_t, const char*, int);
    void* __real__Z16ReallocWithLabelPvmmiiPKci(void*, size_t, size_t, int, int, const char*, int);
    void* __real__ZN13MemoryManager8AllocateEmmiiPKci(MemoryManager*, size_t, size_t, int, int, const char*, int);

    void* __wrap__Z20RouteMallocWithLabelmmiiPKci(size_t size, size_t align, int label, int options, const char* file,
                                                  int line)
    {
        Count(kMallocWithLabel);
        return __real__Z20RouteMallocWithLabelmmiiPKci(size, align, label, options, file, line);
    }
    void* __wrap__Z12NewWithLabelmibmPKci(size_t size, int label, bool ignored, size_t align, const char* file,
                                          int line)
    {
        Count(kNewWithLabel);
        return __real__Z12NewWithLabelmibmPKci(size, label, ignored, align, file, line);
    }
    void* __wrap__Z16ReallocWithLabelPvmmiiPKci(void* ptr, size_t size, size_t align, int label, int options,
                                                const char* file, int line)
    {
        Count(kReallocWithLabel);
        return __real__Z16ReallocWithLabelPvmmiiPKci(ptr, size, align, label, options, file, line);
    }
    // The wrapped function is a member, so its object arrives as an explicit first argument.
    void* __wrap__ZN13MemoryManager8AllocateEmmiiPKci(MemoryManager* manager, size_t size, size_t align, int label,
                                                      int options, const char* file, int line)
    {
        Count(kManagerAllocate);
        return __real__ZN13MemoryManager8AllocateEmmiiPKci(manager, size, align, label, options, file, line);
    }

    // An engine request that ends up here is counted under its own entry and again under kHeap, so
    // the two totals overlap.
    void* malloc(size_t size)
    {
        Count(kHeap);
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        Count(kHeap);
        return __libc_calloc(count, size);
    }
    // Counts one call whether the block grows in place, moves or is new.
    void* realloc(void* ptr, size_t size)
    {
        Count(kHeap);
        return __libc_realloc(ptr, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        Count(kHeap);
        return __libc_memalign(alignment, size);
    }
    // Leaves the counting to memalign; a Count here would record the request twice.
    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        // Failure is reported through the return value, and the caller's pointer is left
        // untouched.
        void* ptr = memalign(alignment, size);
        if (!ptr)
            return ENOMEM;
        *out = ptr;
        return 0;
    }
    // Frees are not counted, so the totals are requests made, not blocks still alive.
    void free(void* ptr)
    {
        __libc_free(ptr);
    }
}
