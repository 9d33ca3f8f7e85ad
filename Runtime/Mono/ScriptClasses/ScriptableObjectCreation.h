#pragma once
// Scriptable objects: script components (class 114) without a game object, made on request of scripts.
// Each creation answers the new object's managed instance, or null with the reason logged. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// `systemType` is a managed System.Type; null gives null.
ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* systemType);
ScriptingObject* CreateScriptableObjectFromName(const char* className);
// Run by the managed constructor: binds a native object to an instance made with `new` (warned about).
void CreateScriptableObjectForManaged(ScriptingObject* instance);
