// Runs an NUnit 2.6 test assembly inside the engine's own embedding of the runtime, so the internal
// calls the tests reach are the registered native ones. Usage: norvo_managed_test_host <tests.dll>.
// The exit code is nunit-console's: the number of failed tests (negative for a runner error).
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Tests/Support/NUnitHost/NUnitConsoleHost.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
int BridgeAdd(int a, int b)
{
    return a + b;
}

ScriptingString* BridgeEcho(ScriptingString* text)
{
    return Scripting::StringToManaged(Scripting::ManagedStringToStdString(text).c_str());
}

void BridgeRaiseArgument(ScriptingString* message)
{
    Scripting::RaiseArgumentException("%s", Scripting::ManagedStringToStdString(message).c_str());
}

ScriptingObject* BridgeRequire(ScriptingObject* value)
{
    return Scripting::ThrowIfNull(value);
}

void RegisterHostInternalCalls()
{
    RegisterAllInternalCalls();
    mono_add_internal_call("NorvoTests.NativeBridge::Add", reinterpret_cast<const void*>(&BridgeAdd));
    mono_add_internal_call("NorvoTests.NativeBridge::Echo", reinterpret_cast<const void*>(&BridgeEcho));
    mono_add_internal_call("NorvoTests.NativeBridge::RaiseArgument",
                           reinterpret_cast<const void*>(&BridgeRaiseArgument));
    mono_add_internal_call("NorvoTests.NativeBridge::Require", reinterpret_cast<const void*>(&BridgeRequire));
    RegisterLogCaptureInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <test assembly>\n", argv[0]);
        return -1;
    }
    const std::string tests = argv[1];
    GetScriptingHooks().registerAllInternalCalls = &RegisterHostInternalCalls;
    InstallObjectScriptingInterface();
    if (!InitializeScriptingRuntime(NUnitRuntimePaths(tests), DirectoryOf(tests)))
    {
        std::fprintf(stderr, "the scripting runtime did not start\n");
        return -1;
    }
    // NUnit runs the tests on a thread of its own.
    int failures = RunNUnitConsole(tests, true);
    CleanupScriptingRuntime();
    FreeBuiltinValuesOfEndedRuntime();
    return failures;
}
