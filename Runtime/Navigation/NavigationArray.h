#pragma once
// A growable array whose memory comes from the navigation label (alignment 16), as every navigation
// record does; it doubles its capacity, the first growth taking it to 1.
//
//   NavigationArray<NavMeshAgent*> agents;
//   agents.push_back(&agent);
#include <cstddef>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

template <typename T> struct NavigationAllocator
{
    typedef T value_type;

    NavigationAllocator() = default;
    template <typename U> NavigationAllocator(const NavigationAllocator<U>&) {}

    T* allocate(size_t count)
    {
        return static_cast<T*>(
            MallocWithLabel(count * sizeof(T), 16, kMemNavigation, kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) { FreeWithLabel(p, kMemNavigation); }

    template <typename U> bool operator==(const NavigationAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const NavigationAllocator<U>&) const { return false; }
};

template <typename T> using NavigationArray = std::vector<T, NavigationAllocator<T>>;
