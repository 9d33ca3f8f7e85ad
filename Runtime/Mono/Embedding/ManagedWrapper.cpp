#include "Runtime/Mono/Embedding/ManagedWrapper.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"

#include <string>

namespace
{
const uint32_t kFieldStatic = 0x10; // ECMA-335 field attribute

// Element types that hold a native pointer on this host.
bool IsPointerSized(int typeCode)
{
    return typeCode == 0x0f /* PTR */ || typeCode == 0x18 /* I */ || typeCode == 0x19 /* U */ ||
           (sizeof(void*) == 8 && (typeCode == 0x0a /* I8 */ || typeCode == 0x0b /* U8 */));
}

// The byte offset of the object's first instance field, base classes included, as the runtime laid it
// out; -1 when the class has none or it cannot hold a pointer.
int FirstPointerFieldOffset(ScriptingClass* klass)
{
    ScriptingField* first = nullptr;
    for (ScriptingClass* current = klass; current; current = mono_class_get_parent(current))
    {
        void* iter = nullptr;
        while (ScriptingField* field = mono_class_get_fields(current, &iter))
        {
            if (mono_field_get_flags(field) & kFieldStatic)
                continue;
            if (!first || mono_field_get_offset(field) < mono_field_get_offset(first))
                first = field;
        }
    }
    if (!first || !IsPointerSized(mono_type_get_type(mono_field_get_type(first))))
        return -1;
    return static_cast<int>(mono_field_get_offset(first));
}
} // namespace

namespace Scripting
{
ScriptingObject* ConnectManagedWrapper(ScriptingObject* wrapper, Object* object)
{
    ObjectMapAutoLock lock;
    if (ScriptingObject* existing = object->GetCachedScriptingObject())
        return existing;
    SetInstanceIDInWrapper(wrapper, object->GetInstanceID());
    SetCachedPtrInWrapper(wrapper, object);
    object->SetCachedScriptingObject(wrapper);
    return wrapper;
}

ScriptingObject* GetOrCreateManagedWrapper(Object* object)
{
    if (!object)
        return nullptr;
    // Most calls find the wrapper made: the link is read without the lock (binding takes it).
    if (ScriptingObject* existing = object->GetCachedScriptingObject())
        return existing;
    int classID = object->GetClassID();
    if (classID == ClassID::kMonoBehaviour)
        return nullptr;
    ScriptingObject* wrapper = CreateObjectForClassID(classID);
    return wrapper ? ConnectManagedWrapper(wrapper, object) : nullptr;
}

ScriptingObject* GetOrCreateHandleWrapper(void* holder, uint32_t& handleSlot, ScriptingClass* klass)
{
    if (!holder)
        return nullptr;
    if (handleSlot)
    {
        if (ScriptingObject* target = GetGCHandleTarget(handleSlot))
            return target;
        FreeGCHandle(handleSlot);
        handleSlot = 0;
    }
    if (!klass)
        return nullptr;
    int offset = FirstPointerFieldOffset(klass);
    if (offset < 0)
    {
        NORVO_ERROR(std::string("The managed class '") + GetClassName(klass) +
                    "' has no pointer field first to hold its native record");
        return nullptr;
    }
    ScriptingObject* wrapper = NewObject(klass);
    if (!wrapper)
        return nullptr;
    *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + offset) = holder;
    handleSlot = mono_gchandle_new(wrapper, 0);
    return wrapper;
}
} // namespace Scripting
