/*
 * Adapts standard containers to the NORVO_MALLOC_ALIGNED and NORVO_FREE macros; the label is part
 * of the type, so an allocator carries no state.
 */
#pragma once
// Container allocator that takes its memory from the engine heap under a fixed memory label.
#include <cstddef>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

template <class T, MemLabel Label> class LabelledAllocator
{
  public:
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;

    // Written out because std::allocator_traits can rebind by itself only when all template
    // parameters are types, and Label is a value.
    template <class U> struct rebind
    {
        typedef LabelledAllocator<U, Label> other;
    };

    LabelledAllocator() = default;
    template <class U> LabelledAllocator(const LabelledAllocator<U, Label>&) {}

    pointer allocate(size_type n, const void* = nullptr)
    {
        // Alignment is at least 16: an 8-aligned T gets 16, a 64-aligned T gets 64.
        return static_cast<pointer>(NORVO_MALLOC_ALIGNED(Label, n * sizeof(T), alignof(T) > 16 ? alignof(T) : 16));
    }
    void deallocate(pointer p, size_type) { NORVO_FREE(Label, p); }
    size_type max_size() const { return static_cast<size_type>(-1) / sizeof(T); }
    pointer address(reference x) const { return &x; }
    const_pointer address(const_reference x) const { return &x; }
    template <class U, class... Args> void construct(U* p, Args&&... args) { new (p) U(std::forward<Args>(args)...); }
    template <class U> void destroy(U* p) { p->~U(); }

    // Equality lets containers hand storage over between instances, since either can free the
    // other's blocks.
    bool operator==(const LabelledAllocator&) const { return true; }
    bool operator!=(const LabelledAllocator&) const { return false; }
};
