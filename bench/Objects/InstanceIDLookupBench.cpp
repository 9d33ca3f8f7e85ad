// Instance-id lookup on the main thread (no lock) against a plain std::unordered_map of the same
// contents. Each iteration is 1M lookups over ids spread the way run-time objects are numbered.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"

namespace
{
const int kLookups = 1000000;

struct Population
{
    std::vector<Object*> objects;
    std::vector<int> probes; // kLookups ids, 1 in 8 of them not registered

    explicit Population(int count)
    {
        SetMainThreadID();
        Object::StaticDestroy();
        Object::StaticInitialize();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        for (int i = 0; i < count; ++i)
            objects.push_back(Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        uint32_t state = 12345;
        probes.reserve(kLookups);
        for (int i = 0; i < kLookups; ++i)
        {
            state = state * 1664525u + 1013904223u;
            int index = static_cast<int>((state >> 8) % static_cast<uint32_t>(count));
            probes.push_back((state & 7) == 0 ? 2 * index + 1000001 : objects[index]->GetInstanceID());
        }
    }
    ~Population()
    {
        DeleteObjectBatch(objects);
        Object::StaticDestroy();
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

void BM_UnorderedMapLookup(benchmark::State& state)
{
    Population population(static_cast<int>(state.range(0)));
    std::unordered_map<int, Object*> map;
    for (Object* object : population.objects)
        map.emplace(object->GetInstanceID(), object);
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
BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
