#pragma once
// The allocator of the delayed-call tree: single nodes come from one block pool shared by every
// delayed-call manager ("mempoolalloc", 32768-byte bubbles, label "PoolAlloc"), made on first use
// and owned by the pool registry. Main thread only once created.
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"
#include "Runtime/Foundation/Utility/MemoryPoolRegistry.h"

template <class T> class DelayedCallPoolAllocator
{
  public:
    typedef T value_type;

    DelayedCallPoolAllocator() = default;
    template <class U> DelayedCallPoolAllocator(const DelayedCallPoolAllocator<U>&) {}

    T* allocate(size_t count)
    {
        void* memory = count == 1 ? Pool().Allocate(sizeof(T)) : NORVO_MALLOC(kMemPoolAlloc, count * sizeof(T));
        // The tree cannot go on without its node: out of memory is fatal here.
        if (!memory)
            std::abort();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count)
    {
        if (count == 1)
            Pool().Deallocate(memory);
        else
            NORVO_FREE(kMemPoolAlloc, memory);
    }

    template <class U> bool operator==(const DelayedCallPoolAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const DelayedCallPoolAllocator<U>&) const { return false; }

  private:
    static MemoryPool& Pool()
    {
        static std::once_flag once;
        static MemoryPool* pool = nullptr;
        std::call_once(once,
                       []
                       {
                           pool = NORVO_NEW(MemoryPool, kMemPoolAlloc, true, "mempoolalloc",
                                            static_cast<int>(sizeof(T)), 32768, kMemPoolAlloc);
                           RegisterMemoryPool(pool);
                       });
        return *pool;
    }
};
