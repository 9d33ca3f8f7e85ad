#pragma once
// A pointer stored as the distance from its own address to its target (0 = null), so a block of
// structures linked by offset pointers can be copied anywhere and used in place. On this 64-bit host
// the distance is a full 64-bit value (8 bytes, as the slot a blob writes for the running program).
#include <cstddef>
#include <cstdint>

template <class T> class OffsetPtr
{
  public:
    OffsetPtr() : m_Offset(0) {}
    // Distances are relative to the address: copying an OffsetPtr alone does not copy its target.
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    static const char* GetTypeString() { return "OffsetPtr"; }

    bool IsNull() const { return m_Offset == 0; }
    void Reset() { m_Offset = 0; }
    void Set(const T* target)
    {
        m_Offset = target ? reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this) : 0;
    }
    T* Get() const
    {
        return m_Offset ? reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + static_cast<intptr_t>(m_Offset))
                        : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t i) const { return Get()[i]; }

  private:
    int64_t m_Offset;
};
