#pragma once
// The engine's allocation functions. Every request names a label, an alignment (rounded up to a
// multiple of 16), and the source position; frees pass the label. Options bit 0 = the caller accepts
// failure (null comes back without an out-of-memory report).
#include <cstddef>
#include <new>
#include <utility>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"

enum AllocateOptions : int
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

// Every label, the temporary one included, through the memory manager's routing.
void* RouteMallocWithLabel(size_t size, size_t align, MemLabel label, int options, const char* file, int line);
void RouteFreeWithLabel(void* ptr, MemLabel label);

// Temporary memory (label 78) comes from the calling thread's stack, inline, whenever it has one with
// room: scratch buffers cost a few instructions at every call site. A thread has a stack from its
// ThreadInitialize to its ThreadCleanup; the inline path uses it unless an allocation counter closed the
// path (TLSAllocator::SetInlinePathOpen).
inline void* MallocWithLabel(size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    if (label == kMemTempAlloc)
        if (StackAllocator* stack = TLSAllocator<StackAllocator>::GetInlineAllocator())
            if (void* ptr = stack->AllocateInBlock(size, (int)RoundAlignment(align)))
                return ptr;
    return RouteMallocWithLabel(size, align, label, options, file, line);
}

inline void FreeWithLabel(void* ptr, MemLabel label)
{
    if (label == kMemTempAlloc)
        if (StackAllocator* stack = TLSAllocator<StackAllocator>::GetInlineAllocator())
            if (stack->DeallocateInBlock(ptr))
                return;
    RouteFreeWithLabel(ptr, label);
}

void* NewWithLabel(size_t size, MemLabel label, bool ignored, size_t align, const char* file, int line);
void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabel label, int options, const char* file, int line);

#define NORVO_MALLOC(label, size) MallocWithLabel((size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define NORVO_MALLOC_ALIGNED(label, size, align)                                                                       \
    MallocWithLabel((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define NORVO_MALLOC_NULL(label, size)                                                                                 \
    MallocWithLabel((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define NORVO_REALLOC(label, ptr, size)                                                                                \
    ReallocWithLabel((ptr), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define NORVO_FREE(label, ptr) FreeWithLabel((ptr), (label))

// Constructs a T in labelled memory; destroy it with NorvoDelete and the same label.
template <typename T, typename... Args> T* NorvoNew(MemLabel label, const char* file, int line, Args&&... args)
{
    void* memory = NewWithLabel(sizeof(T), label, true, alignof(T) > 16 ? alignof(T) : 16, file, line);
    return new (memory) T(std::forward<Args>(args)...);
}

template <typename T> void NorvoDelete(T* object, MemLabel label)
{
    if (!object)
        return;
    object->~T();
    FreeWithLabel(const_cast<void*>(static_cast<const void*>(object)), label);
}

#define NORVO_NEW(T, label, ...) NorvoNew<T>((label), __FILE__, __LINE__, ##__VA_ARGS__)
#define NORVO_DELETE(object, label) NorvoDelete((object), (label))
