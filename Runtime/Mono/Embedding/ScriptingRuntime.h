#pragma once
// Start and stop of the embedded managed runtime, and the hook table through which this layer
// reaches services of subsystems that sit above it or have not been wired yet. The hooks are filled
// by the higher layers at start-up; each unset hook has the stated fallback.
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct ScriptingHooks
{
    // Internal-call registration of the binding files, then of the engine modules. Unset: none.
    void (*registerAllInternalCalls)() = nullptr;
    void (*registerModuleInternalCalls)() = nullptr;
    // Returns once the preload manager has no queued operation. Unset: returns at once.
    void (*waitForPreloadOperations)() = nullptr;
    // Releases the managed instance of every script component and drops every live object's
    // managed wrapper. Unset: nothing to release.
    void (*releaseManagedObjects)() = nullptr;
    // Receives managed-exception records instead of the engine's log emitter (EmitLogMessage).
    void (*emitLogMessage)(const std::string& message, const std::string& processedStackTrace,
                           const std::string& rawStackTrace, int errorNum, const std::string& file, int line, int mode,
                           int instanceID, int identifier) = nullptr;
    // The managed Collision2D a script's 2D collision message receives, made from the message's native
    // record (the 2D physics module's). Unset: the script gets null.
    ScriptingObject* (*collision2DToScripting)(void* record) = nullptr;
};

ScriptingHooks& GetScriptingHooks();

// Called once per process, on the thread that becomes the runtime's main thread. False when the
// root domain cannot be created (the caller then ends the process).
bool InitializeScriptingRuntime(const std::vector<std::string>& runtimePaths, const std::string& configDirectory);
// Waits for the managed threads that are not background threads and lets go of the root domain; what
// the runtime still holds goes with the process exit. The runtime cannot be started again in the same
// process.
void CleanupScriptingRuntime();
bool IsScriptingRuntimeInitialized();

// The runtime's platform-assembly callback: true when the assembly lies directly in a runtime path.
bool IsPlatformAssembly(const char* assemblyPath);
const std::vector<std::string>& GetScriptingRuntimePaths();

// One log record of type exception (mode 0x20104) through the emitter hook.
void EmitManagedExceptionRecord(const std::string& message, const std::string& processedStackTrace,
                                const std::string& rawStackTrace, const std::string& file, int line, int instanceID);
