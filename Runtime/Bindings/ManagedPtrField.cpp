#include "Runtime/Bindings/ManagedPtrField.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"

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
