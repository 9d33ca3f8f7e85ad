#pragma once
// Shader property ids for names coming from managed code. Main thread.
#include <cstdint>

struct ScriptingString;

// The property id of the name, registering it on first use; -1 for a null string. Short ASCII names are
// looked up without a heap allocation.
int32_t ScriptingStringToPropertyID(ScriptingString* name);
