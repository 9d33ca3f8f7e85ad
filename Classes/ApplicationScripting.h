#pragma once
// The application's scripting side: the runtime start and stop behind ScriptingServices, and the
// classes of the scripting bridge, registered only once the runtime runs.

// Fills ScriptingServices' start and stop, the runtime's own hooks (internal calls, release of managed
// objects) and the object model's runtime operations (which answer once the runtime runs); part of
// InstallEngineServices.
void InstallApplicationScripting();
// The classes of the scripting bridge when the runtime was started; nothing otherwise.
void RegisterApplicationScriptingClasses();
// Empties the runtime's hooks and forgets that the runtime was started; part of ResetEngineServices.
void ResetApplicationScripting();
