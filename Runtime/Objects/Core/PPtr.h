#pragma once
// A typed reference to an engine object by instance id. Holds no pointer: copying and comparing are
// free and it survives the unloading and reloading of its target. Dereference on the main thread only
// (other threads use Object::IDToPointerOrLoadThreadSafe).
#include <string>
#include <type_traits>

#include "Runtime/Objects/Core/Object.h"

// The object of an instance id: 0 gives null; a miss in the instance-id map asks the persistent manager
// (which gives null for ids <= 0). No class check.
Object* PPtrDereference(int instanceID);

template <class T> class PPtr
{
  public:
    PPtr() : m_InstanceID(0) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    PPtr(const PPtr<U>& other) : m_InstanceID(other.GetInstanceID())
    {
    }

    static PPtr FromInstanceID(int instanceID)
    {
        PPtr reference;
        reference.m_InstanceID = instanceID;
        return reference;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // Null when the object is gone, cannot be loaded, or is not a T.
    T* Get() const
    {
        Object* object = PPtrDereference(m_InstanceID);
        if constexpr (!std::is_same<T, Object>::value)
        {
            if (object && !Object::IsDerivedFromClassID(object->GetCachedClassID(), T::kClassID))
                return nullptr;
        }
        return static_cast<T*>(object);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtr& other) const { return m_InstanceID != other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    // The serialized type name, "PPtr<ClassName>", built once.
    static const std::string& GetTypeString()
    {
        static const std::string name = std::string("PPtr<") + T::GetClassStringStatic() + ">";
        return name;
    }

  private:
    int m_InstanceID;
};
