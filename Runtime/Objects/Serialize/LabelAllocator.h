/*
 * Lets standard containers allocate under a memory label that is part of the allocator's type, so
 * the allocator itself holds no state.
 */
#pragma once
// Standard-container allocator that takes its memory with one fixed memory label.
#include <cstddef>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

template <class T, MemLabel Label> struct LabelAllocator
{
    typedef T value_type;
    // Spelled out because the standard library can derive a rebind only for templates whose
    // parameters are all types, and Label is a value.
    template <class U> struct rebind
    {
        typedef LabelAllocator<U, Label> other;
    };

    LabelAllocator() = default;
    template <class U> LabelAllocator(const LabelAllocator<U, Label>&) {}

    T* allocate(size_t n)
    {
        // Alignment is at least 16 bytes, and more when T asks for it.
        return static_cast<T*>(MallocWithLabel(n * sizeof(T), alignof(T) > 16 ? alignof(T) : 16, Label,
                                               kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) { FreeWithLabel(p, Label); }

    // Memory from one instance may be freed by another with the same label, so all of them compare
    // equal.
    template <class U> bool operator==(const LabelAllocator<U, Label>&) const { return true; }
    template <class U> bool operator!=(const LabelAllocator<U, Label>&) const { return false; }
};
