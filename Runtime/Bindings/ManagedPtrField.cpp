/*
 * Turns a field name into an address inside a managed object, and reads or writes the native
 * pointer kept in "m_Ptr" there. A missing object or field reads as null, and a write to it is
 * dropped.
 */
#include "Runtime/Bindings/ManagedPtrField.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

char* ManagedFieldAddress(ScriptingObject* managed, const char* name)
{
    ScriptingField* field = managed ? Scripting::GetFieldByName(Scripting::GetObjectClass(managed), name) : nullptr;
    return field ? reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field) : nullptr;
}

void* GetManagedPtrField(ScriptingObject* managed)
{
    char* address = ManagedFieldAddress(managed, "m_Ptr");
    return address ? *reinterpret_cast<void**>(address) : nullptr;
}

void SetManagedPtrField(ScriptingObject* managed, void* native)
{
    if (char* address = ManagedFieldAddress(managed, "m_Ptr"))
        *reinterpret_cast<void**>(address) = native;
}

char* CachedManagedPtrFieldAddress(ScriptingObject* managed, ManagedPtrSlotCache& cache)
{
    if (!managed)
        return nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    const unsigned generation = manager ? manager->GetWellKnown().generation : 0;
    ScriptingClass* klass = Scripting::GetObjectClass(managed);
    // Without a generation there is no assembly load to tie an offset to, so the cache is neither
    // read nor filled.
    if (generation == 0)
        return ManagedFieldAddress(managed, "m_Ptr");
    // Either mismatch repeats the search, so a cache shared by two classes stays correct but gains
    // nothing.
    if (cache.klass != klass || cache.generation != generation)
    {
        char* address = ManagedFieldAddress(managed, "m_Ptr");
        // Returns before the cache is touched, so the earlier entry survives.
        if (!address)
            return nullptr;
        cache.klass = klass;
        cache.generation = generation;
        cache.offset = static_cast<size_t>(address - reinterpret_cast<char*>(managed));
    }
    return reinterpret_cast<char*>(managed) + cache.offset;
}
