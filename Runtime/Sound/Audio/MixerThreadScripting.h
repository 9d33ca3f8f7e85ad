#pragma once
// The mixer thread calls scripts (filters, clip readers). Attaching a thread to the scripting runtime
// makes managed thread objects, so a kit thread is attached on its first script call and stays
// attached until it ends (the kit's Close joins it). The main thread is attached already.
struct ScriptingDomain;

void EnsureThreadAttachedForScripts(ScriptingDomain* domain);
