// One frame of the update pass over many script components whose Update is empty: the cost the
// engine adds around each managed call.
#include <chrono>
#include <string>
#include <vector>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"

#include <benchmark/benchmark.h>

namespace
{
const int kBehaviourCount = 10000;

void BM_UpdateEmptyBehaviours(benchmark::State& state)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        GetBehaviourManager().Update();
    double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // Wall time per Update call (a plain number: the library's rate counters print it as seconds).
    state.counters["ns_per_call"] = elapsed / (static_cast<double>(state.iterations()) * kBehaviourCount);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_UpdateEmptyBehaviours)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    std::string base = NORVO_BEHAVIOUR_BENCH_DATA_DIR;
    SetBasePath(base);
    std::string managed = base + "/Managed";
    InstallObjectScriptingInterface();
    // Script constructors call into the engine assembly's bindings.
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    if (!InitializeScriptingRuntime({managed}, managed))
        return 1;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(MonoBehaviour, &MonoBehaviour::InitializeClass, nullptr, nullptr);
    };
    StartEngineHost(hostOptions);

    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ScriptingClass* klass = manager->FindClass("Assembly-CSharp.dll", "Game", "EmptyUpdate");
    if (!klass)
        return 1;

    auto* host = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    host->AwakeFromLoad(kDefaultAwakeFromLoad);
    host->Activate();
    for (int i = 0; i < kBehaviourCount; ++i)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetClass(klass);
        host->AddComponentInternal(behaviour);
    }
    GetBehaviourManager().Update(); // Start and the first integration of the lists

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The process ends here: the runtime cannot be restarted and the objects go with it.
    return 0;
}
