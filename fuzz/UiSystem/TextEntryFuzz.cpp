// Edits a text entry field of the UI system as a user does, inside a started engine: the player's start-up
// on a data folder of its own (its "mainData" and built-in resources, the engine assembly and the UI
// assembly "NorvoEngine.UI.dll" in its "Managed"), the shell's keyboard over a scripted window, and an
// overlay canvas. Each input is an editing script that the managed class NorvoFuzz.TextEntryEditing of
// "UiTextEntryFuzz.dll" plays on a new field (its header says the format):
//   static void WriteSeeds(string directory)  the seed corpus
//   static string Read(IntPtr bytes, int size)  one script; a broken promise of the field throws
//   static void Collect()                      after each script: its objects collected and finalized
// Any exception that leaves Read aborts, so that the fuzzer keeps the input. The managed code is not
// instrumented: Read answers what each step did, a line a step, and each line counts as a feature in the
// fuzzer's extra counters (as the game's managed readers do), beside the coverage of the native text
// generation, canvas and keyboard code the steps reach.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/EngineAssembly.h"
#include "Classes/ScriptingModules.h"
#include "FuzzSupport.h"
#include "OutcomeCounters.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "Tests/Managed/EngineHost/TestKeyboard.h"

// libFuzzer reads this section as coverage beside its own counters.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t g_OutcomeCounters[1 << 16];

// Leaks are checked after each input, once the input's managed objects are collected and finalized (the
// harness does so). The engine is never shut down: libFuzzer exits with it running, and its statics are
// destroyed before anything could stop it, so what it keeps for the whole run (text layouts, the records of
// managed objects still alive) is not a leak of any input, and no check runs at exit.
extern "C" const char* __asan_default_options()
{
    return "leak_check_at_exit=0";
}

namespace
{
const char* const kHarnessClass = "TextEntryEditing";
MonoMethod* s_Read = nullptr;
MonoMethod* s_Collect = nullptr;
void (*s_RegisterApplicationInternalCalls)() = nullptr;

void RegisterHarnessInternalCalls()
{
    s_RegisterApplicationInternalCalls();
    RegisterTestKeyboardInternalCalls();
}

void Fail(MonoObject* exception)
{
    ScriptingExceptionInfo info;
    Scripting::ExtractExceptionInfo(reinterpret_cast<ScriptingObject*>(exception), info);
    std::fprintf(stderr, "%s: %s: %s\n%s\n", kHarnessClass, mono_class_get_name(mono_object_get_class(exception)),
                 info.message.c_str(), info.rawStackTrace.c_str());
    std::abort();
}

MonoMethod* HarnessMethod(MonoClass* harness, const char* name, int arguments)
{
    MonoMethod* method = mono_class_get_method_from_name(harness, name, arguments);
    if (!method)
    {
        std::fprintf(stderr, "%s has no %s\n", kHarnessClass, name);
        std::abort();
    }
    return method;
}

MonoClass* StartEngine(int argc, char** argv)
{
    const std::string data = NORVO_FUZZ_UI_DATA_DIR;
    const std::string folder = data.substr(0, data.find_last_of('/'));
    SetApplicationFolder(folder);
    SetupArgv(argc, argv);
    RegisterScriptingModules();
    RuntimeStaticInitialize();
    InstallEngineServices();
    s_RegisterApplicationInternalCalls = GetScriptingHooks().registerAllInternalCalls;
    GetScriptingHooks().registerAllInternalCalls = &RegisterHarnessInternalCalls;
    if (!PlayerInitScripting(data) || !PlayerInitEngineNoGraphics(data, folder) || !PlayerInitEngineGraphics())
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        std::abort();
    }
    InitializeInput();
    PlayerLoadFirstLevel();
    PlayerSetFocus(true);
    InstallTestKeyboard();
    const std::string harnessPath = data + "/Managed/UiTextEntryFuzz.dll";
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), harnessPath.c_str());
    MonoClass* harness =
        assembly ? mono_class_from_name(mono_assembly_get_image(assembly), "NorvoFuzz", kHarnessClass) : nullptr;
    if (!harness)
    {
        std::fprintf(stderr, "%s has no NorvoFuzz.%s\n", harnessPath.c_str(), kHarnessClass);
        std::abort();
    }
    return harness;
}

void Invoke(MonoMethod* method, void** arguments, MonoObject** result)
{
    MonoObject* exception = nullptr;
    MonoObject* answer = mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception)
        Fail(exception);
    if (result)
        *result = answer;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Silence();
    MonoClass* harness = StartEngine(*argc, *argv);
    s_Read = HarnessMethod(harness, "Read", 2);
    s_Collect = HarnessMethod(harness, "Collect", 0);
    // The runtime takes over the crash signals; an abort goes back to the fuzzer, so that a fault leaves
    // its input behind.
    std::signal(SIGABRT, SIG_DFL);
    FuzzSupport::WriteSeedsIfAsked(
        [harness](const std::string& directory)
        {
            void* arguments[] = {mono_string_new(mono_domain_get(), directory.c_str())};
            Invoke(HarnessMethod(harness, "WriteSeeds", 1), arguments, nullptr);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ReadAndCount(data, size, g_OutcomeCounters, sizeof(g_OutcomeCounters),
                              [](void** arguments)
                              {
                                  MonoObject* outcomes = nullptr;
                                  Invoke(s_Read, arguments, &outcomes);
                                  std::string lines = MonoStringToCpp(reinterpret_cast<ScriptingString*>(outcomes));
                                  // The input's managed objects go, and the keyboards their finalizers gave up are
                                  // destroyed, as the shell's next frame would.
                                  Invoke(s_Collect, nullptr, nullptr);
                                  TestKeyboardFrame();
                                  return lines;
                              });
    return 0;
}
