#pragma once
// The "m_Ptr" field through which managed wrappers (operations, notifications, leaderboards, web
// requests, property blocks) hold their native object. The field's offset comes from the runtime's
// metadata, so it follows the host's pointer size. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// The address of the object's field `name`, or null when the object or the field is missing.
char* ManagedFieldAddress(ScriptingObject* managed, const char* name);
// Null for a null object, a class without the field, or a wrapper already destroyed.
void* GetManagedPtrField(ScriptingObject* managed);
void SetManagedPtrField(ScriptingObject* managed, void* native);
// The address of the "m_Ptr" slot itself, for callers that replace or clear it in place.
template <class T> T** ManagedPtrSlot(ScriptingObject* managed)
{
    return reinterpret_cast<T**>(ManagedFieldAddress(managed, "m_Ptr"));
}

// Where one class keeps "m_Ptr", remembered by a caller that reads the same kind of wrapper many times a
// frame (styles, events): a search by name costs more than the read. Valid for one class in one load of the
// assemblies; keep one per caller and thread (thread_local).
struct ManagedPtrSlotCache
{
    ScriptingClass* klass = nullptr;
    unsigned generation = 0;
    size_t offset = 0;
};
char* CachedManagedPtrFieldAddress(ScriptingObject* managed, ManagedPtrSlotCache& cache);
template <class T> T** CachedManagedPtrSlot(ScriptingObject* managed, ManagedPtrSlotCache& cache)
{
    return reinterpret_cast<T**>(CachedManagedPtrFieldAddress(managed, cache));
}
