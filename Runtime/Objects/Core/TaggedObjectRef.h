#pragma once
// A reference that is read far more often than it changes: one pointer-sized word holding either a
// resolved object pointer (bit 0 clear, 0 = null) or an unresolved instance id with bit 0 set (ids are
// even). The first access resolves it through PPtr and stores the pointer (or 0) back. Main thread only;
// the resolution writes the word without synchronisation.
#include <cstdint>

#include "Runtime/Objects/Core/PPtr.h"

template <class T> class TaggedObjectRef
{
  public:
    TaggedObjectRef() : m_Word(0) {}
    TaggedObjectRef(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    TaggedObjectRef& operator=(T* object)
    {
        m_Word = reinterpret_cast<uintptr_t>(object);
        return *this;
    }
    TaggedObjectRef& operator=(const PPtr<T>& reference)
    {
        SetUnresolvedInstanceID(reference.GetInstanceID());
        return *this;
    }

    // What a stream read stores: id | 1 (a null reference reads as 1).
    void SetUnresolvedInstanceID(int instanceID)
    {
        m_Word = static_cast<uintptr_t>(static_cast<intptr_t>(instanceID)) | 1u;
    }

    bool IsResolved() const { return (m_Word & 1u) == 0; }
    uintptr_t GetWord() const { return m_Word; }

    int GetInstanceID() const
    {
        if (m_Word & 1u)
            return static_cast<int>(static_cast<intptr_t>(m_Word & ~static_cast<uintptr_t>(1)));
        return m_Word ? reinterpret_cast<T*>(m_Word)->GetInstanceID() : 0;
    }

    T* Get() const
    {
        if (m_Word & 1u)
            m_Word = reinterpret_cast<uintptr_t>(PPtr<T>::FromInstanceID(GetInstanceID()).Get());
        return reinterpret_cast<T*>(m_Word);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

  private:
    mutable uintptr_t m_Word;
};
