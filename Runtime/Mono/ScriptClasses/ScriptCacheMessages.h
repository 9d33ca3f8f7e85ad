#pragma once
// The method-table checks of a script cache that concern parameters: the fixed slots with a parameter
// list (OnRenderImage, OnSerializeNetworkView, OnNetworkInstantiate, OnAudioFilterRead) and one slot per
// component message after the fixed ones. Rejected methods are reported once, as the table is built.
#include <string>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct MonoScriptCache;

// Logs an error of building a script cache, naming the script asset `context` (0 for none).
void ReportScriptCacheError(const std::string& text, int context);

// Whether a method found for fixed slot 12, 16, 17 or 19 takes the parameters the slot requires.
bool AcceptFixedSlotParameters(ScriptingClass* klass, int slot, ScriptingMethodHandle* method, int context);
// Grows the table by the message handler's messages and fills the slots of those sent to scripts.
void FillMessageSlots(MonoScriptCache& cache, int context);
