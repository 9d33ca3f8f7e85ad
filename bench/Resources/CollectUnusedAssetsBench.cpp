// The unused-asset collector's four phases over 10,000 and 100,000 live objects: a tenth are run-time
// components (roots) that use four assets each, the rest are file assets of which half are used and
// half go each run. Positive ids start at 2 (10,000 objects: all below 64,000, the flat index) or at
// 64,000 (the hash map), and 100,000 objects from 2 span both sides. The goals: the cost per object
// stays flat from 10,000 to 100,000 objects on the same lookup path, and the flat index is not slower
// than the hash map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Resources/GenericSlowGarbageCollector.h"

namespace
{
// A file asset with one link to another, so marking has to follow chains beyond what the users
// name.
class BenchAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(BenchAsset, 201, NamedObject)
    NORVO_DECLARE_TRANSFER()
  public:
    explicit BenchAsset(MemLabel label) : NamedObject(label) {}
    PPtr<Object> m_Next;
};

class BenchUser : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(BenchUser, 202, Norvo::Component)
    NORVO_DECLARE_TRANSFER()
  public:
    explicit BenchUser(MemLabel label) : Norvo::Component(label) {}
    std::vector<PPtr<Object>> m_Assets;
};
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(BenchAsset)
template <class TransferFunction> void BenchAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Next);
}
NORVO_IMPLEMENT_TRANSFER(BenchAsset)

NORVO_IMPLEMENT_OBJECT_CLASS(BenchUser)
template <class TransferFunction> void BenchUser::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Assets);
}
NORVO_IMPLEMENT_TRANSFER(BenchUser)

namespace
{
// Index i names the time in phases[i], so the order must stay that of the calls in the benchmark
// loop.
const char* const kPhases[] = {"FindLiveObjects", "CreateObjectMapping", "MarkObjects", "DeleteObjects"};

struct Scene
{
    int assetCount;
    int firstID;
    std::vector<Object*> users;

    // 10,000 objects give 1,000 users and 9,000 assets. The users name their assets by id before
    // RestoreAssets creates the objects behind those ids.
    Scene(int objectCount, int firstPositiveID) : assetCount(objectCount - objectCount / 10), firstID(firstPositiveID)
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterSceneClasses();
            NORVO_REGISTER_CLASS(BenchAsset);
            NORVO_REGISTER_CLASS(BenchUser);
        };
        StartEngineHost(hostOptions);
        // Users take the even-numbered assets, four each; odd ones are used by nobody.
        for (int user = 0; user < objectCount / 10; ++user)
        {
            BenchUser* component =
                static_cast<BenchUser*>(Object::Produce(BenchUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            for (int k = 0; k < 4; ++k)
            {
                // User 0 takes assets 0, 2, 4 and 6, user 1 takes 8 to 14, and with 10,000 objects
                // the last user ends at 7998. The even assets from 8000 to 8998 are reached only
                // through the m_Next chain.
                const int asset = 2 * (4 * user + k);
                if (asset < assetCount)
                    component->m_Assets.push_back(PPtr<Object>::FromInstanceID(AssetID(asset)));
            }
            users.push_back(component);
        }
        RestoreAssets();
    }
    // The objects go first, while their classes and the host are still up; then the classes, then
    // the host.
    ~Scene()
    {
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        StopEngineHost();
    }

    // Ids go up in steps of two: from 2, 9,000 assets take 2 to 18,000 and 90,000 take 2 to
    // 180,000; from 64,000, 9,000 take 64,000 to 81,998.
    int AssetID(int index) const { return firstID + 2 * index; }

    // Brings back the file assets the last run deleted, under their own ids.
    void RestoreAssets()
    {
        for (int i = 0; i < assetCount; ++i)
        {
            if (Object::IDToPointer(AssetID(i)))
                continue;
            BenchAsset* asset = static_cast<BenchAsset*>(
                Object::Produce(BenchAsset::kClassID, AssetID(i), kMemBaseObject, kCreateObjectDefault));
            asset->SetIsPersistent(true);
            // The link skips one asset, so even assets lead only to even ones and odd only to odd.
            // No user names an odd asset, so that half stays unreachable although its assets point
            // at each other.
            if (i + 2 < assetCount)
                asset->m_Next = PPtr<Object>::FromInstanceID(AssetID(i + 2));
        }
    }
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_CollectUnusedAssets(benchmark::State& state)
{
    const int objectCount = static_cast<int>(state.range(0));
    // Built outside the timed loop. The library may call this function several times while it
    // looks for an iteration count, and each call starts with a new scene and zeroed phases.
    Scene scene(objectCount, static_cast<int>(state.range(1)));
    double phases[4] = {};
    for (auto _ : state)
    {
        // Bringing back the deleted assets must not count as collection time. The first pass
        // restores nothing, as the constructor has just done it.
        state.PauseTiming();
        scene.RestoreAssets();
        state.ResumeTiming();
        // Making and destroying the collector counts in the benchmark's total but in none of the
        // four phases.
        GenericSlowGarbageCollector collector(false);
        std::chrono::steady_clock::time_point t[5];
        t[0] = std::chrono::steady_clock::now();
        collector.FindLiveObjects();
        t[1] = std::chrono::steady_clock::now();
        collector.CreateObjectMapping();
        t[2] = std::chrono::steady_clock::now();
        collector.MarkObjects();
        t[3] = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(collector.DeleteObjects());
        t[4] = std::chrono::steady_clock::now();
        for (int phase = 0; phase < 4; ++phase)
            phases[phase] += Seconds(t[phase], t[phase + 1]);
    }
    // The sums are seconds over all passes; 1e3 makes them milliseconds and kAvgIterations divides
    // by the number of passes.
    for (int phase = 0; phase < 4; ++phase)
        state.counters[std::string(kPhases[phase]) + "_ms"] =
            benchmark::Counter(phases[phase] * 1e3, benchmark::Counter::kAvgIterations);
    // Gives the items_per_second counter that RatioReporter reads.
    state.SetItemsProcessed(state.iterations() * objectCount);
}
// The argument names become part of each run's name, as in
// BM_CollectUnusedAssets/objects:10000/firstID:2. main looks runs up by exactly that text, so both
// must change together.
BENCHMARK(BM_CollectUnusedAssets)
    ->Args({10000, 2})
    ->Args({10000, 64000})
    ->Args({100000, 2})
    ->ArgNames({"objects", "firstID"})
    ->Unit(benchmark::kMillisecond);

// Keeps the time per object of each run, to print the two ratios against their goals at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    // Keeps plain runs only: aggregates such as a mean are left out, and so are runs without
    // iterations, which may have no rate to read. 5,000,000 items per second become 200 ns per
    // object.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_PerObject[run.benchmark_name()] = 1e9 / run.counters.at("items_per_second");
    }
    // Returns 0.0 for a run that did not take place, for example one left out by a filter; main
    // then skips the ratio.
    double PerObjectNs(const char* args) const
    {
        const auto found = m_PerObject.find(std::string("BM_CollectUnusedAssets/") + args);
        return found != m_PerObject.end() ? found->second : 0.0;
    }

  private:
    std::map<std::string, double> m_PerObject;
};
} // namespace

// The ratios are only printed: the exit code is 0 whether or not a goal is met.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.PerObjectNs("objects:10000/firstID:64000");
    const double large = reporter.PerObjectNs("objects:100000/firstID:2");
    const double flat = reporter.PerObjectNs("objects:10000/firstID:2");
    if (small > 0 && large > 0)
        std::printf("cost per object, 100,000 against 10,000 (hash map both): %.0f ns / %.0f ns = %.2f (goal: at "
                    "most 1.5)\n",
                    large, small, large / small);
    if (small > 0 && flat > 0)
        std::printf("cost per object, flat index against hash map (10,000): %.0f ns / %.0f ns = %.2f (goal: at most "
                    "1.0)\n",
                    flat, small, flat / small);
    benchmark::Shutdown();
    return 0;
}
