// Instance-id lookup on the main thread against a plain std::unordered_map of the same history, and
// for scale the lookup that takes the object-map lock (as other threads do). Each iteration is 1M
// lookups over ids spread the way run-time objects are numbered; the misses are ids of destroyed
// objects, made between the live ones and erased from both maps, as a game's stale references are.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"

namespace
{
const int kLookups = 1000000;
// One object in this many is destroyed after all are made; one probe in 8 names a destroyed one.
const int kDestroyedEvery = 9;

struct Population
{
    std::vector<Object*> objects; // the live ones
    std::vector<int> destroyedIDs;
    std::vector<int> probes; // kLookups ids

    explicit Population(int count)
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&] { RegisterAllClasses(); };
        StartEngineHost(hostOptions);
        std::vector<Object*> doomed;
        while (static_cast<int>(objects.size()) < count)
        {
            Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            if ((objects.size() + doomed.size()) % kDestroyedEvery == kDestroyedEvery - 1)
                doomed.push_back(object);
            else
                objects.push_back(object);
        }
        for (Object* object : doomed)
            destroyedIDs.push_back(object->GetInstanceID());
        DeleteObjectBatch(doomed);
        uint32_t state = 12345;
        probes.reserve(kLookups);
        for (int i = 0; i < kLookups; ++i)
        {
            state = state * 1664525u + 1013904223u;
            const uint32_t pick = state >> 8;
            probes.push_back((state & 7) == 0 ? destroyedIDs[pick % destroyedIDs.size()]
                                              : objects[pick % objects.size()]->GetInstanceID());
        }
    }
    ~Population()
    {
        DeleteObjectBatch(objects);
        StopEngineHost();
    }
};

void BM_InstanceIDMapLookup(benchmark::State& state)
{
    Population population(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        uintptr_t sum = 0;
        for (int id : population.probes)
            sum += reinterpret_cast<uintptr_t>(Object::IDToPointer(id));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The same probes through the object-map lock.
void BM_InstanceIDMapLookupLocked(benchmark::State& state)
{
    Population population(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        uintptr_t sum = 0;
        for (int id : population.probes)
            sum += reinterpret_cast<uintptr_t>(Object::IDToPointerThreadSafe(id));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    Population population(static_cast<int>(state.range(0)));
    // Holds the destroyed ones too until they are erased, as the engine's map did.
    std::unordered_map<int, Object*> map;
    for (Object* object : population.objects)
        map.emplace(object->GetInstanceID(), object);
    for (int id : population.destroyedIDs)
        map.emplace(id, nullptr);
    for (int id : population.destroyedIDs)
        map.erase(id);
    for (auto _ : state)
    {
        uintptr_t sum = 0;
        for (int id : population.probes)
        {
            auto it = map.find(id);
            sum += reinterpret_cast<uintptr_t>(it != map.end() ? it->second : nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
} // namespace

BENCHMARK(BM_InstanceIDMapLookup)->Arg(1000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceIDMapLookupLocked)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
