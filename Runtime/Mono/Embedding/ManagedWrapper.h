#pragma once
// The managed wrapper of an engine object: made on first request and bound to the object for its
// lifetime. Binding runs under the object-map lock, since bindings and the loading thread may ask for
// the same object's wrapper at once: the first wrapper bound wins. A wrapper already bound is found
// without the lock.
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class Object;

namespace Scripting
{
// Null for null, for a script component without instance and for a class id without managed class.
ScriptingObject* GetOrCreateManagedWrapper(Object* object);
// Returns the wrapper in use: the object's existing one (the new one is left to the collector) or `wrapper`.
ScriptingObject* ConnectManagedWrapper(ScriptingObject* wrapper, Object* object);

// The wrapper of a native record that is no engine object (an animation state): the record keeps one
// GC-handle slot, which holds a strong handle to the wrapper once made; the wrapper's first field gets
// the record's address. Null for a null holder, and for a class whose first field cannot hold a pointer.
// Main thread.
ScriptingObject* GetOrCreateHandleWrapper(void* holder, uint32_t& handleSlot, ScriptingClass* klass);
// For holders that expose their slot as `uint32_t& GetScriptingHandle()`.
template <class Holder> ScriptingObject* GetOrCreateHandleWrapper(Holder* holder, ScriptingClass* klass)
{
    return holder ? GetOrCreateHandleWrapper(static_cast<void*>(holder), holder->GetScriptingHandle(), klass) : nullptr;
}
} // namespace Scripting
