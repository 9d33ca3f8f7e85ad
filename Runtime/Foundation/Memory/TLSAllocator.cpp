/*
 * Forwards allocation calls to the stack that the calling thread holds in a thread-local pointer,
 * without taking a lock here. ThreadInitialize installs a stack and enters it in a shared slot
 * table; ThreadCleanup takes it out again and destroys it. The totals walk that table under a
 * mutex, so a stack has to leave the table before it is destroyed. On a thread with no stack,
 * requests give null and frees do nothing.
 */
#include "Runtime/Foundation/Memory/TLSAllocator.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Threads/Mutex.h"

namespace
{
std::atomic<int> s_NumberOfInstances(0);
// A null slot is free. Slots are read and written only under SlotMutex.
BaseAllocator* s_ThreadAllocators[TLSAllocator<StackAllocator>::kMaxThreadTempAllocators];
std::atomic<bool> s_InlinePathOpen(true);

// Guards the statistics slots against a thread destroying its stack while another sums them.
Mutex& SlotMutex()
{
    // Never destroyed: threads may end after static destruction has begun.
    alignas(Mutex) static char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}
} // namespace

template <class U> __thread U* TLSAllocator<U>::t_ThreadAllocator = nullptr;
// Either null or the same stack as t_ThreadAllocator.
template <class U> __thread U* TLSAllocator<U>::t_InlineAllocator = nullptr;

// Changes the pointer of the calling thread only. Threads already running keep theirs, while those
// initialized later follow the flag.
template <class U> void TLSAllocator<U>::SetInlinePathOpen(bool open)
{
    s_InlinePathOpen.store(open);
    t_InlineAllocator = open ? t_ThreadAllocator : nullptr;
}

template <class U> TLSAllocator<U>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    if (s_NumberOfInstances.load() != 0)
        NORVO_ERROR("Only one instance of the TLS allocator is allowed because of TLS implementation");
    s_NumberOfInstances.fetch_add(1);
}

template <class U> TLSAllocator<U>::~TLSAllocator()
{
    s_NumberOfInstances.fetch_sub(1);
}

template <class U> void* TLSAllocator<U>::Allocate(size_t size, int align)
{
    U* stack = t_ThreadAllocator;
    return stack ? stack->Allocate(size, align) : nullptr;
}

template <class U> void* TLSAllocator<U>::Reallocate(void* ptr, size_t size, int align)
{
    U* stack = t_ThreadAllocator;
    if (!stack)
        return nullptr;
    // Contains also asks the overflow allocator, so a block that did not fit the stack can be
    // resized too. For a pointer that neither owns the result is null and nothing is touched.
    return stack->Contains(ptr) ? stack->Reallocate(ptr, size, align) : nullptr;
}

// Does not ask whose pointer it is: the stack sends whatever lies outside its block to the
// overflow. TryDeallocate is the one that checks first.
template <class U> void TLSAllocator<U>::Deallocate(void* ptr)
{
    if (U* stack = t_ThreadAllocator)
        stack->Deallocate(ptr);
}

template <class U> bool TLSAllocator<U>::TryDeallocate(void* ptr)
{
    U* stack = t_ThreadAllocator;
    // A pointer into the thread's block is the stack's even when it is no longer live (freed twice, or
    // after the stack emptied): the stack ignores it, where any other allocator would corrupt its heap.
    if (!stack || !(stack->InBlock(ptr) || stack->Contains(ptr)))
        return false;
    stack->Deallocate(ptr);
    return true;
}

template <class U> bool TLSAllocator<U>::Contains(const void* ptr)
{
    U* stack = t_ThreadAllocator;
    return stack && stack->Contains(ptr);
}

template <class U> bool TLSAllocator<U>::IsAssigned() const
{
    return t_ThreadAllocator != nullptr;
}

template <class U> size_t TLSAllocator<U>::GetPtrSize(const void* ptr) const
{
    U* stack = t_ThreadAllocator;
    return stack ? stack->GetPtrSize(ptr) : 0;
}

// The lock keeps the stacks alive, not their counters still: owners go on allocating during the
// walk, so the total is approximate. Blocks served by the overflow are not in it.
template <class U> size_t TLSAllocator<U>::GetAllocatedMemorySize() const
{
    Mutex::AutoLock lock(SlotMutex());
    size_t total = 0;
    for (BaseAllocator* stack : s_ThreadAllocators)
        if (stack)
            total += stack->GetAllocatedMemorySize();
    return total;
}

// Adds the headers to the live bytes: three live blocks of 100 bytes count as 300 + 3 * 16 = 348.
template <class U> size_t TLSAllocator<U>::GetAllocatorSizeTotalUsed() const
{
    Mutex::AutoLock lock(SlotMutex());
    size_t total = 0;
    for (BaseAllocator* stack : s_ThreadAllocators)
        if (stack)
            total += stack->GetAllocatorSizeTotalUsed();
    return total;
}

template <class U> size_t TLSAllocator<U>::GetReservedSizeTotal() const
{
    Mutex::AutoLock lock(SlotMutex());
    size_t total = 0;
    for (BaseAllocator* stack : s_ThreadAllocators)
        if (stack)
            total += stack->GetReservedSizeTotal();
    return total;
}

// Takes ownership: the object must really be a U, in memory that can be freed under kMemManager,
// because ThreadCleanup does both without a check.
template <class U> void TLSAllocator<U>::ThreadInitialize(BaseAllocator* allocator)
{
    U* stack = static_cast<U*>(allocator);
    t_ThreadAllocator = stack;
    t_InlineAllocator = s_InlinePathOpen.load() ? stack : nullptr;
    Mutex::AutoLock lock(SlotMutex());
    // When no slot is free the stack still serves its thread, but the totals leave it out.
    for (BaseAllocator*& slot : s_ThreadAllocators)
    {
        if (!slot)
        {
            slot = stack;
            break;
        }
    }
}

template <class U> void TLSAllocator<U>::ThreadCleanup()
{
    U* stack = t_ThreadAllocator;
    if (!stack)
        return;
    // Cleared first, so that a call made on this thread during the teardown finds no stack instead
    // of a dying one.
    t_ThreadAllocator = nullptr;
    t_InlineAllocator = nullptr;
    {
        // Waits for a running sum to finish; once the slot is null, no later sum can reach the
        // stack. The scope releases the lock before the destructor runs.
        Mutex::AutoLock lock(SlotMutex());
        for (BaseAllocator*& slot : s_ThreadAllocators)
            if (slot == stack)
                slot = nullptr;
    }
    // The destructor gives back the stack's block; the object's own memory is freed separately
    // after it.
    stack->~U();
    FreeWithLabel(stack, kMemManager);
}

// The method bodies are in this source file, so each stack type in use needs an explicit
// instantiation here to link.
template class TLSAllocator<StackAllocator>;
