// Runs an NUnit 2.6 test assembly inside the engine's own embedding of the runtime, so the internal
// calls the tests reach are the registered native ones. Usage: norvo_managed_test_host <tests.dll>.
// The exit code is nunit-console's: the number of failed tests (negative for a runner error).
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

namespace
{
const char* const kNUnitConsole = "/usr/lib/nunit/nunit-console.exe";
const char* const kNUnitFolder = "/usr/lib/nunit";
const char* const kNUnitLibraries = "/usr/lib/cli";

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

// Log records seen between LogCapture.Start and LogCapture.Stop, one "type: message" line each, so
// managed tests can check what the engine logged.
std::string s_CapturedLog;

void CaptureLogRecord(const char* message, const char*, LogType type)
{
    s_CapturedLog += std::to_string(static_cast<int>(type)) + ": " + message + "\n";
}

void LogCaptureStart()
{
    s_CapturedLog.clear();
    SetLogCallback(&CaptureLogRecord, true); // NUnit runs the tests on a thread of its own
}

ScriptingString* LogCaptureStop()
{
    SetLogCallback(nullptr, false);
    return Scripting::StringToManaged(s_CapturedLog.c_str());
}

void RegisterHostInternalCalls()
{
    RegisterAllInternalCalls();
    mono_add_internal_call("NorvoTests.NativeBridge::Add", reinterpret_cast<const void*>(&BridgeAdd));
    mono_add_internal_call("NorvoTests.NativeBridge::Echo", reinterpret_cast<const void*>(&BridgeEcho));
    mono_add_internal_call("NorvoTests.NativeBridge::RaiseArgument",
                           reinterpret_cast<const void*>(&BridgeRaiseArgument));
    mono_add_internal_call("NorvoTests.NativeBridge::Require", reinterpret_cast<const void*>(&BridgeRequire));
    mono_add_internal_call("NorvoTests.LogCapture::Start", reinterpret_cast<const void*>(&LogCaptureStart));
    mono_add_internal_call("NorvoTests.LogCapture::Stop", reinterpret_cast<const void*>(&LogCaptureStop));
}

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The NUnit library folders ("nunit.framework-2.6.3", "nunit.core-2.6.3", ...).
std::vector<std::string> NUnitLibraryFolders()
{
    std::vector<std::string> folders;
    if (DIR* dir = opendir(kNUnitLibraries))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            if (name.compare(0, 5, "nunit") == 0)
                folders.push_back(std::string(kNUnitLibraries) + "/" + name);
        }
        closedir(dir);
    }
    return folders;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <test assembly>\n", argv[0]);
        return -1;
    }
    std::string tests = argv[1];
    std::vector<std::string> paths = {DirectoryOf(tests), kNUnitFolder};
    for (const std::string& folder : NUnitLibraryFolders())
        paths.push_back(folder);

    GetScriptingHooks().registerAllInternalCalls = &RegisterHostInternalCalls;
    InstallObjectScriptingInterface();
    if (!InitializeScriptingRuntime(paths, DirectoryOf(tests)))
    {
        std::fprintf(stderr, "the scripting runtime did not start\n");
        return -1;
    }
    MonoDomain* domain = mono_domain_get();
    mono_domain_set_config(domain, kNUnitFolder, "/usr/lib/nunit/nunit-console.exe.config");
    MonoAssembly* console = mono_domain_assembly_open(domain, kNUnitConsole);
    if (!console)
    {
        std::fprintf(stderr, "cannot open %s\n", kNUnitConsole);
        return -1;
    }
    std::string program = kNUnitConsole;
    std::string domainOption = "-domain=None";
    std::string processOption = "-process=Single";
    std::string logoOption = "-nologo";
    std::string resultOption = "-noresult";
    char* arguments[] = {&program[0], &tests[0], &domainOption[0], &processOption[0], &logoOption[0], &resultOption[0]};
    int failures = mono_jit_exec(domain, console, 6, arguments);
    CleanupScriptingRuntime();
    return failures;
}
