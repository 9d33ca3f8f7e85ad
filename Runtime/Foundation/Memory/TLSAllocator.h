#pragma once
// The single allocator of label 78: forwards every call to the calling thread's own stack allocator,
// found through a process-wide thread-local slot. Only one instance may exist (they would share the
// slot). Statistics sum the stacks of the live threads listed in 128 slots.
#include <cstdint>

#include "Runtime/Foundation/Memory/BaseAllocator.h"

template <class UnderlyingAllocator> class TLSAllocator final : public BaseAllocator
{
  public:
    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    enum
    {
        kMaxThreadTempAllocators = 128
    };

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // False when the calling thread's stack (or its overflow) does not own the pointer; a pointer into
    // the stack's block is always its own, live or not.
    bool TryDeallocate(void* ptr);
    bool Contains(const void* ptr) override;
    bool IsAssigned() const override;
    size_t GetAllocatedMemorySize() const override;
    size_t GetAllocatorSizeTotalUsed() const override;
    size_t GetReservedSizeTotal() const override;
    size_t GetPtrSize(const void* ptr) const override;

    // Takes ownership of the stack allocator (allocated with label 6, Manager) for the calling thread.
    void ThreadInitialize(BaseAllocator* allocator) override;
    // Destroys the calling thread's stack allocator and frees it with label 6.
    void ThreadCleanup() override;
    void FrameMaintenance(bool) override {}

    // The calling thread's stack allocator, or null.
    UnderlyingAllocator* GetCurrentAllocator() const { return t_ThreadAllocator; }
    // The same without the instance.
    static UnderlyingAllocator* GetThreadAllocator() { return t_ThreadAllocator; }
    // The stack the allocation functions' inline path uses: the thread's own while the path is open,
    // else null.
    static UnderlyingAllocator* GetInlineAllocator() { return t_InlineAllocator; }
    // Link-time wrappers that count allocations never see a request served inline, since it makes no
    // call: a counter closes the path, and temporary requests then take the routed entry to the same
    // stack. Applies to the calling thread and the threads that get their stack later; a counter closes
    // it before other threads start. (Counting in the inline path would cost every scratch allocation
    // about a tenth more.)
    static void SetInlinePathOpen(bool open);

  private:
    // Initial-exec: the engine is linked into the program, so the slot is a fixed offset from the
    // thread pointer and reading it costs one load.
    static __thread UnderlyingAllocator* t_ThreadAllocator __attribute__((tls_model("initial-exec")));
    static __thread UnderlyingAllocator* t_InlineAllocator __attribute__((tls_model("initial-exec")));
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
