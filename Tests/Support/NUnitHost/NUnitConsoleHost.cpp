/*
 * Runs NUnit tests inside the current Mono domain, either through the NUnit console program or
 * through a runner beside the test assembly. It also gives managed tests three internal calls to
 * capture log output: Start clears the buffers and installs the hooks, Stop removes them and
 * returns the records, Printed returns the console text. A Mono domain must exist before either
 * run function is called.
 */
#include "Tests/Support/NUnitHost/NUnitConsoleHost.h"

#include <cstdio>
#include <dirent.h>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
const char* const kNUnitConsole = "/usr/lib/nunit/nunit-console.exe";
const char* const kNUnitFolder = "/usr/lib/nunit";
const char* const kNUnitLibraries = "/usr/lib/cli";

std::string s_CapturedLog;
std::string s_CapturedPrints;

void CaptureLogRecord(const char* message, const char*, LogType type)
{
    // A record becomes the number of its type, a colon and the message, so type 3 with "hi" gives
    // the line "3: hi".
    s_CapturedLog += std::to_string(static_cast<int>(type)) + ": " + message + "\n";
}

// The console lines carry each record's file and line. Printing goes on as well.
int CaptureConsolePrint(int, const char* format, va_list args)
{
    s_CapturedPrints += FormatV(format, args);
    return 1;
}

// The callback is told records may come from other threads: NUnit may run the tests on its own.
void LogCaptureStart()
{
    // Cleared before the hooks go in, so nothing from an earlier capture mixes with the new one.
    s_CapturedLog.clear();
    s_CapturedPrints.clear();
    SetLogCallback(&CaptureLogRecord, true);
    SetConsolePrintHook(&CaptureConsolePrint);
}

ScriptingString* LogCaptureStop()
{
    // The hooks go before the text is read. The buffers are not cleared, so Printed still works
    // after Stop, until the next Start.
    SetLogCallback(nullptr, false);
    SetConsolePrintHook(nullptr);
    return Scripting::StringToManaged(s_CapturedLog.c_str());
}

ScriptingString* LogCapturePrinted()
{
    return Scripting::StringToManaged(s_CapturedPrints.c_str());
}

// The NUnit library folders ("nunit.framework-2.6.3", "nunit.core-2.6.3", ...).
std::vector<std::string> NUnitLibraryFolders()
{
    std::vector<std::string> folders;
    // A folder that cannot be opened gives an empty list, not an error.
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

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // "out/tests/A.dll" gives "out/tests", and a bare "A.dll" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::vector<std::string> NUnitRuntimePaths(const std::string& testAssembly)
{
    // The test assembly's own folder comes first, before the NUnit folders.
    std::vector<std::string> paths = {DirectoryOf(testAssembly), kNUnitFolder};
    for (const std::string& folder : NUnitLibraryFolders())
        paths.push_back(folder);
    return paths;
}

void RegisterLogCaptureInternalCalls()
{
    // The names must match the managed declarations, namespace and class included, for Mono to
    // bind them.
    Scripting::RegisterInternalCall("NorvoTests.LogCapture::Start", reinterpret_cast<const void*>(&LogCaptureStart));
    Scripting::RegisterInternalCall("NorvoTests.LogCapture::Stop", reinterpret_cast<const void*>(&LogCaptureStop));
    Scripting::RegisterInternalCall("NorvoTests.LogCapture::Printed",
                                    reinterpret_cast<const void*>(&LogCapturePrinted));
}

int RunNUnitConsole(const std::string& testAssembly, bool ownThread)
{
    MonoDomain* domain = mono_domain_get();
    mono_domain_set_config(domain, kNUnitFolder, "/usr/lib/nunit/nunit-console.exe.config");
    MonoAssembly* console = mono_domain_assembly_open(domain, kNUnitConsole);
    if (!console)
    {
        std::fprintf(stderr, "cannot open %s\n", kNUnitConsole);
        // A console program that cannot be opened gives -1; otherwise the result is the program's
        // exit code.
        return -1;
    }
    // The first word is the program's own path, as in any argument list. The options keep the
    // tests in this process and domain, where the internal calls are registered.
    std::vector<std::string> words = {kNUnitConsole,     testAssembly, "-domain=None",
                                      "-process=Single", "-nologo",    "-noresult"};
    if (!ownThread)
        words.push_back("-nothread");
    // These pointers lead into the strings of words, so words must stay unchanged and alive until
    // mono_jit_exec returns.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(&word[0]);
    return mono_jit_exec(domain, console, static_cast<int>(arguments.size()), arguments.data());
}

int RunNUnitFixture(const std::string& testAssembly, const std::string& fixture)
{
    // The runner is looked for beside the test assembly, so the two have to be placed in one
    // folder.
    const std::string runnerPath = DirectoryOf(testAssembly) + "/NUnitFixtureRunner.exe";
    MonoDomain* domain = mono_domain_get();
    MonoAssembly* runner = mono_domain_assembly_open(domain, runnerPath.c_str());
    if (!runner)
    {
        std::fprintf(stderr, "cannot open %s\n", runnerPath.c_str());
        return -1;
    }
    std::vector<std::string> words = {runnerPath, testAssembly, fixture};
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(&word[0]);
    return mono_jit_exec(domain, runner, static_cast<int>(arguments.size()), arguments.data());
}
