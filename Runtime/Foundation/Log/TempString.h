#pragma once
// A string whose memory comes from the calling thread's temporary stack (label 78, TempAlloc).
// Meant for short-lived text; it may be freed on another thread, which the memory manager handles.
#include <cstddef>
#include <string>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

template <typename T> struct TempLabelAllocator
{
    typedef T value_type;

    TempLabelAllocator() = default;
    template <typename U> TempLabelAllocator(const TempLabelAllocator<U>&) {}

    T* allocate(size_t count)
    {
        return static_cast<T*>(
            MallocWithLabel(count * sizeof(T), alignof(T), kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) { FreeWithLabel(p, kMemTempAlloc); }

    template <typename U> bool operator==(const TempLabelAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const TempLabelAllocator<U>&) const { return false; }
};

typedef std::basic_string<char, std::char_traits<char>, TempLabelAllocator<char>> TempString;
