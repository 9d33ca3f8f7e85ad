// One update of 10,000 particles falling through a field of 100 static box colliders (a 10 x 10 grid of
// flat boxes, each a game object with a BoxCollider in the physics world), with world collisions at
// quality 1 and the "Good" quality level's ray budget of 256, against the same update of the same
// particles with the collision module off. The particles are put back before every frame, outside the
// timed part, so each timed frame sees the same fall; the lowest of them reach a ledge in it and
// bounce. The casts go through the physics module's own IRaycast, behind a forwarder that counts the
// batches: one batched cast per system and update. Goal: at most 3 times the frame without collisions.
// Beside it, the two parts of the collision frame's work alone, on the same data: the update's 256
// segments in one batch cast, and one cache lookup for each of the 10,000 particles in a cache that
// holds what the frame's would. They print as multiples of the frame without collisions, the floor
// of the ratio above.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "bench/Support/PhysicsBenchEngine.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kParticles = 10000;
const int kGrid = 10;
const float kSpacing = 2.0f;
const float kStep = 1.0f / 60.0f;
const int kRayBudget = 256;
const float kVoxelSize = 0.5f;   // the module's default cell size
const float kTopOfLedges = 0.1f; // the boxes are 0.2 tall, centred at height 0

// Passes every cast on to the physics module's own ray casts and counts the batches.
class CountingRaycast : public IRaycast
{
  public:
    explicit CountingRaycast(IRaycast& real) : m_Real(real) {}
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override
    {
        return m_Real.Raycast(ray, maxDistance, layerMask, hit);
    }
    int BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask,
                       bool staticOnly) override
    {
        ++batches;
        return m_Real.BatchIntersect(segments, count, hits, layerMask, staticOnly);
    }
    long batches = 0;

  private:
    IRaycast& m_Real;
};

struct Scene
{
    ParticleSystem* system = nullptr;
    std::vector<ParticleRecord> start;
    CountingRaycast* counter = nullptr;
};

Scene& World()
{
    static Scene scene;
    if (scene.system)
        return scene;
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterParticleSystemsClasses;
    PhysicsManager& physics = *StartPhysicsBenchEngine(hooks).physics;
    for (int i = 0; i < kGrid * kGrid; ++i)
    {
        Norvo::GameObject* box = Norvo::CreateGameObject("Ledge", "Transform", "BoxCollider", nullptr);
        static_cast<Transform*>(box->GetTransform())
            ->SetPosition(Vector3f((i % kGrid) * kSpacing, 0.0f, (i / kGrid) * kSpacing));
        box->QueryComponent<BoxCollider>()->SetSize(Vector3f(1.5f, 0.2f, 1.5f));
    }
    physics.StepSimulation();
    scene.counter = new CountingRaycast(*GetIRaycast());
    SetIRaycast(scene.counter);

    Norvo::GameObject* emitter = Norvo::CreateGameObject("Rain", "Transform", "ParticleSystem", nullptr);
    scene.system = emitter->QueryComponent<ParticleSystem>();
    scene.system->Stop();
    scene.system->Clear(false);
    scene.system->GetEmissionModule().rate.SetScalar(0.0f);
    scene.system->GetSettings().moveWithTransform = false;
    CollisionModule& collision = scene.system->GetCollisionModule();
    collision.type = CollisionModule::kWorld;
    collision.quality = 1;
    scene.system->Play(false);

    // A cloud over the whole grid, falling at different speeds, some straight onto a ledge.
    for (int i = 0; i < kParticles; ++i)
    {
        ParticleRecord record = {};
        const float x = std::fmod(float(i) * 0.37f, kGrid * kSpacing) - 0.5f;
        const float z = std::fmod(float(i) * 0.53f, kGrid * kSpacing) - 0.5f;
        // Up to 2 above the ledges' tops: those less than a step's fall above reach them this frame.
        record.position = Vector3f(x, kTopOfLedges + 0.01f + std::fmod(float(i) * 0.11f, 2.0f), z);
        record.velocity = Vector3f(0.1f * std::sin(float(i)), -2.0f - std::fmod(float(i), 5.0f), 0.0f);
        record.size = 0.1f;
        record.lifetime = record.startLifetime = 1.0e6f;
        scene.start.push_back(record);
    }
    return scene;
}

void RunFrames(benchmark::State& state, bool collide)
{
    Scene& scene = World();
    ParticleSystem& system = *scene.system;
    system.GetCollisionModule().enabled = collide;
    const long batchesBefore = scene.counter->batches;
    for (auto _ : state)
    {
        // Timed by hand around the update alone: pausing the library's timers costs a CPU-time read
        // each way, which would pad the short frame more than the long one.
        system.SetParticles(scene.start.data(), scene.start.size());
        const auto begin = std::chrono::steady_clock::now();
        system.PrepareUpdate(kStep, false);
        system.Update(system.GetParticles(), kStep, false, false, collide ? kRayBudget : 0);
        system.FinishUpdate();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    state.counters["particles"] = double(system.GetParticles().Count());
    state.counters["casts_per_update"] =
        state.iterations() ? double(scene.counter->batches - batchesBefore) / double(state.iterations()) : 0.0;
    // Particles that bounced in the last frame: falling from the start, rising after it.
    size_t bounced = 0;
    for (size_t i = 0; i < system.GetParticles().Count(); ++i)
        bounced += system.GetParticles().velocity[i].y > 0.0f ? 1 : 0;
    state.counters["bounced"] = double(bounced);
}

// A digest of where a fixed run of frames with collisions leaves the particles, from a fresh system
// and cache, to compare builds by: the same particles through the same collisions end bit for bit
// the same. Untimed.
uint32_t DigestOfCollisionFrames(int frames)
{
    Scene& scene = World();
    Norvo::GameObject* emitter = Norvo::CreateGameObject("Check", "Transform", "ParticleSystem", nullptr);
    ParticleSystem& system = *emitter->QueryComponent<ParticleSystem>();
    system.Stop();
    system.Clear(false);
    system.GetEmissionModule().rate.SetScalar(0.0f);
    system.GetSettings().moveWithTransform = false;
    CollisionModule& collision = system.GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.quality = 1;
    system.Play(false);
    uint32_t digest = 2166136261u;
    for (int frame = 0; frame < frames; ++frame)
    {
        system.SetParticles(scene.start.data(), scene.start.size());
        system.PrepareUpdate(kStep, false);
        system.Update(system.GetParticles(), kStep, false, false, kRayBudget);
        system.FinishUpdate();
        const ParticleBuffer& end = system.GetParticles();
        for (size_t i = 0; i < end.Count(); ++i)
            for (const float value : {end.position[i].x, end.position[i].y, end.position[i].z, end.velocity[i].x,
                                      end.velocity[i].y, end.velocity[i].z, end.lifetime[i]})
            {
                uint32_t bits;
                std::memcpy(&bits, &value, sizeof(bits));
                digest = (digest ^ bits) * 16777619u;
            }
    }
    Norvo::DestroyGameObjectHierarchy(*emitter);
    return digest;
}

// The segment the module casts for a particle above quality 0: from where it is at the start of the
// frame's step, along its movement, four cells long.
RaycastSegment CachedRayOf(const ParticleRecord& record)
{
    RaycastSegment segment;
    segment.start = record.position;
    segment.end = record.position + record.velocity * (4.0f * kVoxelSize / Magnitude(record.velocity));
    return segment;
}

void BM_FrameWithWorldCollisions(benchmark::State& state)
{
    RunFrames(state, true);
}

void BM_FrameWithoutCollisions(benchmark::State& state)
{
    RunFrames(state, false);
}

// The update's share of segments (the budget's worth) in one batch cast through the physics module.
void BM_SegmentCastsAlone(benchmark::State& state)
{
    Scene& scene = World();
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < kRayBudget; ++i)
        segments.push_back(CachedRayOf(scene.start[i]));
    std::vector<RaycastSegmentHit> hits(segments.size());
    int hitCount = 0;
    for (auto _ : state)
    {
        const auto begin = std::chrono::steady_clock::now();
        hitCount = scene.counter->BatchIntersect(segments.data(), kRayBudget, hits.data(), 0xFFFFFFFFu, true);
        benchmark::DoNotOptimize(hits.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    // Rated per particle of the frame, as the frames are, so the ratio is one of times.
    state.SetItemsProcessed(state.iterations() * kParticles);
    state.counters["hits"] = double(hitCount);
}

// One lookup per particle, keyed as the module keys them, in a cache holding every particle's hit.
void BM_CacheLookupsAlone(benchmark::State& state)
{
    Scene& scene = World();
    ParticleCollisionCache cache;
    std::vector<Vector3f> from, movement;
    std::vector<RaycastSegment> segments;
    for (const ParticleRecord& record : scene.start)
    {
        segments.push_back(CachedRayOf(record));
        from.push_back(segments.back().start);
        movement.push_back(record.velocity * kStep);
    }
    std::vector<RaycastSegmentHit> hits(segments.size());
    const int hitCount =
        scene.counter->BatchIntersect(segments.data(), int(segments.size()), hits.data(), 0xFFFFFFFFu, true);
    for (int h = 0; h < hitCount; ++h)
    {
        const RaycastSegmentHit& hit = hits[h];
        const RaycastSegment& segment = segments[hit.segmentIndex];
        const float plane[4] = {hit.normal.x, hit.normal.y, hit.normal.z, -Dot(hit.point, hit.normal)};
        cache.Insert(segment.start, segment.end - segment.start, plane, hit.colliderInstanceID, hit.rigidbodyInstanceID,
                     kVoxelSize);
    }
    std::vector<const ParticleCollisionCacheEntry*> entries(from.size());
    for (auto _ : state)
    {
        const auto begin = std::chrono::steady_clock::now();
        cache.LookupBatch(from.data(), movement.data(), from.size(), kVoxelSize, entries.data());
        benchmark::DoNotOptimize(entries.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    size_t found = 0;
    for (const ParticleCollisionCacheEntry* entry : entries)
        found += entry ? 1 : 0;
    state.counters["found"] = double(found);
    state.counters["entries"] = double(cache.Size());
}

BENCHMARK(BM_FrameWithWorldCollisions)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutCollisions)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentCastsAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheLookupsAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double with = reporter.RateStartingWith("BM_FrameWithWorldCollisions");
    const double without = reporter.RateStartingWith("BM_FrameWithoutCollisions");
    const double casts = reporter.RateStartingWith("BM_SegmentCastsAlone");
    const double lookups = reporter.RateStartingWith("BM_CacheLookupsAlone");
    if (with > 0 && without > 0)
        std::printf("10,000 particles over 100 colliders: with/without collisions %.2f (goal at most 3)\n",
                    without / with);
    if (casts > 0 && lookups > 0 && without > 0)
        std::printf("alone, as multiples of the frame without collisions: %d segment casts %.2f, "
                    "%d cache lookups %.2f\n",
                    kRayBudget, without / casts, kParticles, without / lookups);
    std::printf("digest of 100 frames with collisions from a fresh cache: %08x\n", DigestOfCollisionFrames(100));
    benchmark::Shutdown();
    return 0;
}
