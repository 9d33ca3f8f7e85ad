// Feeds arbitrary bytes to the script-field transfer: the first byte picks one of the serialization
// fixture scripts (every field kind: scalars, strings, value types, enums, nested classes, arrays,
// lists, references, built-in values, serialization callbacks), the rest is read into a new instance of
// it through the streamed read the persistent manager uses. Whatever the bytes, the read stays inside
// them and what it made writes out and reads back to the same bytes; the type tree and the
// reference remap walk the instance afterwards.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

// A broken check names itself before the abort leaves the input behind.
#define FUZZ_CHECK(condition)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
        {                                                                                                              \
            std::fprintf(stderr, "check failed: %s\n", #condition);                                                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace
{
const char* const kScripts[] = {"AllKinds",
                                "References",
                                "Refusals",
                                "PrivateHolder",
                                "BaseScript",
                                "CycleScript",
                                "CycleArrayScript",
                                "MatrixHolder",
                                "CallbackScript",
                                "BuiltinHolder",
                                "BenchFields",
                                "HollowArrays",
                                "NestedCallbackScript"};
const size_t kScriptCount = sizeof(kScripts) / sizeof(kScripts[0]);

// Kept for the whole process: the layout caches outlive every input.
MonoScriptCache* const s_Caches = new MonoScriptCache[kScriptCount];

class KeepIDs : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags) override { return oldInstanceID; }
};

ScriptingClass* StandIn(const char* nameSpace, const char* name)
{
    return GetMonoManager().FindClass("Assembly-CSharp.dll", nameSpace, name);
}

void RegisterFixtureClasses()
{
    RegisterSceneClasses();
    RegisterManagerClasses();
    NORVO_REGISTER_CLASS(MonoBehaviour);
    NORVO_REGISTER_CLASS(TextAsset);
    NORVO_REGISTER_CLASS(MonoScript);
}

// As the serialization tests: the engine's classes registered, the manager over the fixture
// assemblies, and the stand-ins of the serialization attributes bound as the well-known classes.
void StartScripting()
{
    const std::string data = NORVO_FUZZ_MONO_DATA_DIR;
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
    hostOptions.prepare = [&] { RegisterBuiltinValueInternalCalls(); };
    hostOptions.registerClasses = [&]
    { Object::RegisterClassCallbacks(Object::kClassID, &RegisterFixtureClasses, nullptr, nullptr, nullptr); };
    StartEngineHost(hostOptions);
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto& known = const_cast<WellKnownScriptingClasses&>(manager->GetWellKnown());
    known.SerializeField = StandIn("NorvoEngine", "SerializeField");
    known.SerializePrivateVariables = StandIn("NorvoEngine", "SerializePrivateVariables");
    known.ISerializationCallbackReceiver =
        manager->FindClass("NorvoEngine.dll", "NorvoEngine", "ISerializationCallbackReceiver");
    known.ISerializationCallbackReceiver_OnBeforeSerialize =
        Scripting::FindMethod(known.ISerializationCallbackReceiver, "OnBeforeSerialize", 0, 0);
    known.ISerializationCallbackReceiver_OnAfterDeserialize =
        Scripting::FindMethod(known.ISerializationCallbackReceiver, "OnAfterDeserialize", 0, 0);
    for (size_t i = 0; i < kScriptCount; ++i)
    {
        s_Caches[i].klass = StandIn("SerializationFixtures", kScripts[i]);
        FUZZ_CHECK(s_Caches[i].klass != nullptr);
    }
}

ScriptingObject* NewInstance(MonoScriptCache& cache)
{
    ScriptingObject* instance = Scripting::NewObject(cache.klass);
    Scripting::RunDefaultConstructorLogged(instance);
    return instance;
}

std::vector<uint8_t> Write(ScriptingObject* instance, MonoScriptCache& cache)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    TransferScriptFields(transfer, instance, cache.klass, &cache);
    FUZZ_CHECK(transfer.GetCachedWriter().EndWrite());
    return bytes;
}

// The bytes the read consumed.
size_t Read(const uint8_t* data, size_t size, ScriptingObject* instance, MonoScriptCache& cache)
{
    MemoryCacheReader reader(data, size);
    StreamedBinaryRead transfer;
    transfer.GetCachedReader().InitRead(reader, 0, size);
    TransferScriptFields(transfer, instance, cache.klass, &cache);
    return transfer.GetCachedReader().EndRead();
}

void WriteSeeds(const std::string& directory)
{
    for (size_t i = 0; i < kScriptCount; ++i)
    {
        std::vector<uint8_t> seed(1, static_cast<uint8_t>(i));
        const std::vector<uint8_t> fields = Write(NewInstance(s_Caches[i]), s_Caches[i]);
        seed.insert(seed.end(), fields.begin(), fields.end());
        FuzzSupport::WriteSeed(directory, kScripts[i], seed);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    StartScripting();
    // The runtime takes over the crash signals; an abort goes back to the fuzzer, so that a broken check
    // leaves its input behind (the runtime keeps the signals it turns into managed exceptions).
    std::signal(SIGABRT, SIG_DFL);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    MonoScriptCache& cache = s_Caches[data[0] % kScriptCount];
    // An exact-size copy, so that ASan sees a read past the end.
    const std::vector<uint8_t> fields(data + 1, data + size);
    ScriptingObject* instance = NewInstance(cache);
    // A read past the end goes on with zeros (its position may pass the end; the loader reports that).
    Read(fields.data(), fields.size(), instance, cache);

    // What the read made is stable: written, read into a fresh instance and written again, it gives the
    // same bytes.
    const std::vector<uint8_t> written = Write(instance, cache);
    ScriptingObject* again = NewInstance(cache);
    FUZZ_CHECK(Read(written.data(), written.size(), again, cache) == written.size());
    FUZZ_CHECK(Write(again, cache) == written);

    TypeTree root;
    TypeTreeTransfer tree(0, root, nullptr, 0);
    tree.BeginField("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptFields(tree, instance, cache.klass, &cache);
    tree.EndField();
    KeepIDs keep;
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&keep);
    TransferScriptFields(remap, instance, cache.klass, &cache);
    return 0;
}
