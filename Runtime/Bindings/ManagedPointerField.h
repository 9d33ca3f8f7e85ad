#pragma once
// Managed classes that own a plain native value (a property block, a web request) keep its pointer in
// their field "m_Ptr". The slot's offset comes from the runtime's metadata, so it follows the host's
// pointer size.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// The address of the instance's pointer field; null for a null instance or a class without one.
void** ManagedPointerSlot(ScriptingObject* instance);

template <class T> T** ManagedPointerSlotOf(ScriptingObject* instance)
{
    return reinterpret_cast<T**>(ManagedPointerSlot(instance));
}
