#pragma once
// The one managed runtime of a test process. The runtime can be started once per process, so it is
// started on first use and left running when the test program ends (only its manager is deleted);
// tests share it and its manager.
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class MonoManager;

namespace MonoTestRuntime
{
// The data folder holding "Managed/" with the stand-in engine and script assemblies.
std::string DataFolder();
std::string ManagedFolder();
// The assembly list the manager loads: engine, never-loaded index 1, scripts, a missing file.
std::vector<std::string> AssemblyNames();
// Starts the runtime and loads the assemblies on first call.
MonoManager& Get();
// Binds the shared manager to context slot 5 again and republishes its per-class-id records, after a
// test made or destroyed another manager. Get() does it when the slot holds another manager.
void Rebind();
// Everything printed while the runtime started and the assemblies loaded.
const std::string& StartupOutput();
void Shutdown();

ScriptingClass* FixtureClass(const char* nameSpace, const char* name);
ScriptingMethod FixtureMethod(const char* className, const char* methodName, int argumentCount = -1);
// The value of a boxed int; 0 for null.
int UnboxInt(ScriptingObject* boxed);
// Registers the engine's bindings and the test internal calls (NorvoTests.Native::Raise, ::Add).
void RegisterTestInternalCalls();
} // namespace MonoTestRuntime
