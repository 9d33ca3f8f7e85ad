// Cost of transferring the serialized fields of one script object (twenty mixed fields) with a built
// layout cache: ns per object for the write and the read.
#include <vector>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

#include <benchmark/benchmark.h>

namespace
{
std::string BaseFolder()
{
    return NORVO_MONO_BENCH_DATA_DIR;
}

// Looks the class up through the MonoManager, so it works only after main has created the manager
// and awakened it.
ScriptingClass* StandIn(const char* nameSpace, const char* name)
{
    return GetMonoManager().FindClass("Assembly-CSharp.dll", nameSpace, name);
}

// The script assembly carries the value-type stand-ins; bind them as the serialization tests do.
void BindValueTypes()
{
    // GetWellKnown gives a const reference to the manager's own table; casting the const away
    // changes that table in place, for every later user of it.
    auto& known = const_cast<WellKnownScriptingClasses&>(GetMonoManager().GetWellKnown());
    known.Vector2 = StandIn("NorvoEngine", "Vector2");
    known.Vector3 = StandIn("NorvoEngine", "Vector3");
    known.Vector4 = StandIn("NorvoEngine", "Vector4");
    known.Quaternion = StandIn("NorvoEngine", "Quaternion");
    known.Color = StandIn("NorvoEngine", "Color");
    known.SerializeField = StandIn("NorvoEngine", "SerializeField");
}

// One script object with the layout cache for its class. Each benchmark makes its own before its
// loop, so neither construction nor the class lookup is timed.
struct BenchScript
{
    BenchScript()
    {
        // The class has to be set first: the instance is created from it, and the transfers take
        // it from the cache as well.
        cache.klass = StandIn("SerializationFixtures", "BenchFields");
        instance = Scripting::NewObject(cache.klass);
        Scripting::RunDefaultConstructorLogged(instance);
    }
    MonoScriptCache cache;
    ScriptingObject* instance = nullptr;
};

// Makes the input for the read benchmark with the same steps as the timed write. The cache passed
// in belongs to the caller's script, so the read loop begins with one that has already been
// through a transfer.
std::vector<uint8_t> WriteOnce(BenchScript& script)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    TransferScriptFields(transfer, script.instance, script.cache.klass, &script.cache);
    transfer.GetCachedWriter().EndWrite();
    return bytes;
}

void BM_ScriptFieldsWrite(benchmark::State& state)
{
    BenchScript script;
    std::vector<uint8_t> bytes;
    // Room for 1,024 bytes up front; clear() keeps the capacity, so the passes reuse one block and
    // don't time the vector's growth.
    bytes.reserve(1024);
    for (auto _ : state)
    {
        bytes.clear();
        MemoryCacheWriter writer(bytes);
        StreamedBinaryWrite transfer;
        transfer.GetCachedWriter().InitWrite(writer);
        TransferScriptFields(transfer, script.instance, script.cache.klass, &script.cache);
        // The write is ended before the bytes are looked at, here and in WriteOnce.
        transfer.GetCachedWriter().EndWrite();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The size of the last pass alone, which is one object, because the vector is emptied at the
    // start of each pass.
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ScriptFieldsWrite);

void BM_ScriptFieldsRead(benchmark::State& state)
{
    BenchScript script;
    const std::vector<uint8_t> bytes = WriteOnce(script);
    // One reader serves all passes, since each InitRead below names the whole range again, from 0
    // to the full size.
    MemoryCacheReader reader(bytes);
    for (auto _ : state)
    {
        StreamedBinaryRead transfer;
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        // Reads back into the object the bytes were written from, so each pass stores the same
        // values and does the same work.
        TransferScriptFields(transfer, script.instance, script.cache.klass, &script.cache);
        transfer.GetCachedReader().EndRead();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptFieldsRead);
} // namespace

int main(int argc, char** argv)
{
    SetBasePath(BaseFolder());
    std::string managed = BaseFolder() + "/Managed";
    InstallObjectScriptingInterface();
    // Script constructors call into the engine assembly's bindings.
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    if (!InitializeScriptingRuntime({managed}, managed))
        return 1;
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Has to follow AwakeFromLoad, as it finds its classes through the manager, and to come before
    // the benchmarks, whose transfers should see the bound types.
    BindValueTypes();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The manager is deleted before the runtime is cleaned up, the reverse of the order in which
    // they were set up.
    NORVO_DELETE(manager, kMemBaseObject);
    CleanupScriptingRuntime();
    return 0;
}
