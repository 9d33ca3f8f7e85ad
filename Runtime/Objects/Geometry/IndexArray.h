/*
 * The allocator sends a vector's storage requests, with its label, to two functions defined
 * outside the header, so a block is freed under the label it was allocated with.
 */
#pragma once
// Growable arrays of 32-bit mesh indices in labelled memory. The label travels with the array
// (TempAlloc unless the owner passes its own).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryLabels.h"

void* AllocateIndexMemory(size_t bytes, MemLabel label);
void FreeIndexMemory(void* memory, MemLabel label);

template <typename T> class IndexArrayAllocator
{
  public:
    typedef T value_type;
    // On copy assignment, move assignment and swap the label goes along with the contents, so
    // swapped blocks keep the label they came from.
    typedef std::true_type propagate_on_container_copy_assignment;
    typedef std::true_type propagate_on_container_move_assignment;
    typedef std::true_type propagate_on_container_swap;

    explicit IndexArrayAllocator(MemLabel label = kMemTempAlloc) : m_Label(label) {}
    // Lets a container rebind the allocator to another element type without losing the label.
    template <typename U> IndexArrayAllocator(const IndexArrayAllocator<U>& other) : m_Label(other.GetLabel()) {}

    T* allocate(size_t count) { return static_cast<T*>(AllocateIndexMemory(count * sizeof(T), m_Label)); }
    void deallocate(T* memory, size_t) { FreeIndexMemory(memory, m_Label); }
    MemLabel GetLabel() const { return m_Label; }

    // Equal labels mean that one allocator may free what the other allocated.
    template <typename U> bool operator==(const IndexArrayAllocator<U>& other) const
    {
        return m_Label == other.GetLabel();
    }
    template <typename U> bool operator!=(const IndexArrayAllocator<U>& other) const
    {
        return m_Label != other.GetLabel();
    }

  private:
    MemLabel m_Label;
};

typedef std::vector<uint32_t, IndexArrayAllocator<uint32_t>> IndexArray;
