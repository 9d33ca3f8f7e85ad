#pragma once
// Answers the unused-asset collector about managed code (ScriptingServices' collector slots): the
// liveness walk of the managed heap from the statics of the loaded script assemblies and from script
// components, the script asset of a component, and the calls a script object hears before it is
// unloaded. Installed at the assembly point; main thread.
void InstallUnusedAssetScripting();
