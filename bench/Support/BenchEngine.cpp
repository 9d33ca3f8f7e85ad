/*
 * Runs the startup steps in a fixed order, stopping at the first that reports failure.
 */
#include "bench/Support/BenchEngine.h"

#include "Classes/EngineAssembly.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"

bool StartBenchEngine(const std::string& data, void (*registerCalls)())
{
    RuntimeStaticInitialize();
    InstallEngineServices();
    // Replaced before PlayerInitScripting runs, so the new registration is in place when scripting
    // starts; null leaves the hook as it is.
    if (registerCalls)
        GetScriptingHooks().registerAllInternalCalls = registerCalls;
    return PlayerInitScripting(data) && PlayerInitEngineNoGraphics(data, data + "/..") && PlayerInitEngineGraphics();
}
