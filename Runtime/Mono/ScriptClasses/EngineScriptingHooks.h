#pragma once
// Fills the scripting hook table (ScriptingRuntime.h) from the engine's own class registry and object
// map: class ids, bases and names, counts of live objects, the release of managed objects, this
// library's own bindings and the module bindings. Call on the main thread before the runtime starts.
void InstallEngineScriptingHooks();

// The bindings this library itself needs: coroutine record release and the native values of the
// built-in managed value classes. The engine's full registration calls this first.
void RegisterScriptingBridgeInternalCalls();

// Cloned script components get their source's script through the object model's clone hook; part of
// InstallEngineScriptingHooks.
void InstallScriptCloneHook();
