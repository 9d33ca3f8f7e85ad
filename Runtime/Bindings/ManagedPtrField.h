#pragma once
// The "m_Ptr" field through which managed wrappers (operations, notifications, leaderboards) hold
// their native object. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// The address of the object's field `name`, or null when the object or the field is missing.
char* ManagedFieldAddress(ScriptingObject* managed, const char* name);
// Null for a null object, a class without the field, or a wrapper already destroyed.
void* GetManagedPtrField(ScriptingObject* managed);
void SetManagedPtrField(ScriptingObject* managed, void* native);
