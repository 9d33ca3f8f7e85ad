#pragma once
// The application's scripting side: the runtime start and stop behind ScriptingServices, and the
// classes of the scripting bridge, registered only once the runtime runs.

// Fills ScriptingServices' start and stop; part of InstallEngineServices.
void InstallApplicationScripting();
// The classes of the scripting bridge when the runtime was started; nothing otherwise.
void RegisterApplicationScriptingClasses();
// Forgets that the runtime was started; part of ResetEngineServices.
void ResetApplicationScripting();
