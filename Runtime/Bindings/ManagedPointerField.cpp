/*
 * Finds an object's "m_Ptr" slot by name on every call and returns an address inside the object,
 * so writes change the field directly.
 */
#include "Runtime/Bindings/ManagedPointerField.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"

void** ManagedPointerSlot(ScriptingObject* instance)
{
    if (!instance)
        return nullptr;
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(instance), "m_Ptr");
    return field ? reinterpret_cast<void**>(reinterpret_cast<char*>(instance) + Scripting::GetFieldOffset(field))
                 : nullptr;
}
