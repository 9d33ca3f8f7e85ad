#pragma once
// Hands the object model the runtime operations it needs (wrappers, GC handles, strings, threads).
// Installed when the runtime starts and removed when it stops.
void InstallObjectScriptingInterface();
void RemoveObjectScriptingInterface();
