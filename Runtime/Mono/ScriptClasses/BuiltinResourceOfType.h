#pragma once
// The native side of NorvoEngine.Resources::GetBuiltinResource: a built-in resource by file name, for
// the engine class of a managed type. Main thread, inside an internal call.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// An empty or null path raises ArgumentException "Invalid path" and answers null. The type's engine
// class is its own or its nearest engine base's; the wrapper is answered only when its class is the
// type or derives from it, else null.
ScriptingObject* GetBuiltinResourceOfType(ScriptingObject* systemType, const char* path);
