#pragma once
// Hands the object model the runtime operations it needs (wrappers, GC handles, strings, threads).
// Installed by the engine's assembly point (or a test that starts the runtime itself); the operations
// answer only while the runtime runs, and give the empty table's safe values before and after.
void InstallObjectScriptingInterface();
// The runtime's start and stop switch the answers on and off; any thread may call the operations.
void SetObjectScriptingInterfaceAnswering(bool answering);
