#pragma once
// Standard-container allocator for curve keys: memory comes from the "DynamicArray" label.
#include <cstddef>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

template <typename T> struct CurveKeyAllocator
{
    typedef T value_type;

    CurveKeyAllocator() = default;
    template <typename U> CurveKeyAllocator(const CurveKeyAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        // The memory manager reports exhaustion itself and does not return null here.
        return static_cast<T*>(NORVO_MALLOC(kMemDynamicArray, n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) { NORVO_FREE(kMemDynamicArray, p); }

    template <typename U> bool operator==(const CurveKeyAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const CurveKeyAllocator<U>&) const { return false; }
};
