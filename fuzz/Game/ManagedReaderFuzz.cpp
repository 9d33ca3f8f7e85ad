// Feeds arbitrary bytes to one of the game's managed readers (the save stream, the JSON codec, timeline XML,
// the language tables), inside the scripting runtime over the engine assembly and the game's assembly, as the
// test host runs them. The reader is the managed class NORVO_FUZZ_READER of "GameReaderFuzz.dll":
//   static void WriteSeeds(string directory)  the seed corpus, written with the game's own writers
//   static string Read(IntPtr bytes, int size)  one input; a refusal returns, a fault throws
// Any exception that leaves Read is a fault the game would meet at its start: it aborts, so that the
// fuzzer keeps the input. The managed code is not instrumented, so the coverage the fuzzer sees is the
// native code's: Read answers what happened (the kind of refusal, the shape of what read), a line per
// step, and each line counts as a feature of its own in the fuzzer's extra counters. An input that
// gives a new kind of outcome is kept, so the corpus grows towards new refusals and new shapes.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "OutcomeCounters.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/SceneClasses.h"

// libFuzzer reads this section as coverage beside its own counters.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t g_OutcomeCounters[1 << 16];

namespace
{
ScriptingMethodHandle* s_Read = nullptr;

void RegisterReaderClasses()
{
    RegisterSceneClasses();
    RegisterManagerClasses();
}

ScriptingMethodHandle* ReaderMethod(ScriptingClass* reader, const char* name, int arguments)
{
    ScriptingMethodHandle* method = Scripting::FindMethod(reader, name, arguments, 0).method;
    if (!method)
    {
        std::fprintf(stderr, "%s has no %s\n", NORVO_FUZZ_READER, name);
        std::abort();
    }
    return method;
}

void Fail(ScriptingObject* exception)
{
    ScriptingExceptionInfo info;
    Scripting::ExtractExceptionInfo(exception, info);
    std::fprintf(stderr, "%s: %s: %s\n%s\n", NORVO_FUZZ_READER,
                 mono_class_get_name(mono_object_get_class(reinterpret_cast<MonoObject*>(exception))),
                 info.message.c_str(), info.rawStackTrace.c_str());
    std::abort();
}

ScriptingClass* StartScripting()
{
    const std::string data = NORVO_FUZZ_GAME_DATA_DIR;
    const std::string managed = data + "/Managed";
    SetMainThreadID();
    SetBasePath(data);
    InstallObjectScriptingInterface();
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    if (!InitializeScriptingRuntime({managed}, managed))
        std::abort();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    { Object::RegisterClassCallbacks(Object::kClassID, &RegisterReaderClasses, nullptr, nullptr, nullptr); };
    StartEngineHost(hostOptions);
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = {"NorvoEngine.dll", "Lerpwork.dll", "ArabicSupport.dll", "Assembly-CSharp.dll",
                                   "GameReaderFuzz.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ScriptingClass* reader = manager->FindClass("GameReaderFuzz.dll", "NorvoFuzz", NORVO_FUZZ_READER);
    if (!reader)
    {
        std::fprintf(stderr, "GameReaderFuzz.dll has no NorvoFuzz.%s\n", NORVO_FUZZ_READER);
        std::abort();
    }
    return reader;
}

void WriteSeeds(ScriptingClass* reader, const std::string& directory)
{
    void* arguments[] = {mono_string_new(mono_domain_get(), directory.c_str())};
    ScriptingObject* exception = nullptr;
    Scripting::InvokeMethod(ReaderMethod(reader, "WriteSeeds", 1), nullptr, arguments, &exception);
    if (exception)
        Fail(exception);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    ScriptingClass* reader = StartScripting();
    s_Read = ReaderMethod(reader, "Read", 2);
    // The runtime takes over the crash signals; an abort goes back to the fuzzer, so that a fault leaves
    // its input behind (the runtime keeps the signals it turns into managed exceptions).
    std::signal(SIGABRT, SIG_DFL);
    FuzzSupport::WriteSeedsIfAsked([reader](const std::string& directory) { WriteSeeds(reader, directory); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ReadAndCount(data, size, g_OutcomeCounters, sizeof(g_OutcomeCounters),
                              [](void** arguments)
                              {
                                  ScriptingObject* exception = nullptr;
                                  ScriptingObject* outcomes =
                                      Scripting::InvokeMethod(s_Read, nullptr, arguments, &exception);
                                  if (exception)
                                      Fail(exception);
                                  return MonoStringToCpp(reinterpret_cast<ScriptingString*>(outcomes));
                              });
    return 0;
}
