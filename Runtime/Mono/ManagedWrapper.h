#pragma once
// The managed wrapper of an engine object: made on first request and bound to the object for its
// lifetime. Binding runs under the object-map lock, since bindings and the loading thread may ask for
// the same object's wrapper at once: the first wrapper bound wins.
#include "Runtime/Mono/ScriptingTypes.h"

class Object;

namespace Scripting
{
// Null for null, for a script component without instance and for a class id without managed class.
ScriptingObject* GetOrCreateManagedWrapper(Object* object);
// Returns the wrapper in use: the object's existing one (the new one is left to the collector) or `wrapper`.
ScriptingObject* ConnectManagedWrapper(ScriptingObject* wrapper, Object* object);
} // namespace Scripting
