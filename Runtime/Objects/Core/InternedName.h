#pragma once
// Name storage for named objects: one pointer-sized word that points either at a process-wide shared
// copy of a common name (bit 0 clear; never freed) or, with bit 0 set, 8 bytes into a heap block that
// starts with the block's memory label (32 bits) and the reference count (32 bits), followed by the
// characters and a terminating zero. Copies share the block; the count changes atomically, so copies
// may be released on any thread, and it is wide enough that no number of live copies wraps it.
#include <cstdint>

#include "Runtime/Foundation/Memory/MemoryLabels.h"

class InternedName
{
  public:
    InternedName();
    InternedName(const InternedName& other);
    InternedName& operator=(const InternedName& other);
    ~InternedName();

    // A text equal to a shared name takes the shared copy; anything else gets a new block with the label.
    // Null counts as the empty name.
    void Assign(const char* text, MemLabel label);
    void Assign(const InternedName& other);
    // Drops this reference; the word becomes 0 and c_str() null until the next Assign.
    void Release();

    const char* c_str() const { return reinterpret_cast<const char*>(m_Word & ~static_cast<uintptr_t>(1)); }
    bool IsSharedName() const { return (m_Word & 1u) == 0; }
    uintptr_t GetWord() const { return m_Word; }

  private:
    uintptr_t m_Word;
};
