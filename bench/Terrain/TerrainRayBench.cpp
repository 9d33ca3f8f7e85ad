// 10,000 closest-hit rays on a terrain collider (513 x 513 samples over 1,000 x 1,000 m, 150 m high,
// rolling hills) through the physics manager's query, the entry point of the scripts' Physics.Raycast,
// against the same rays on Bullet's own btHeightfieldTerrainShape of the same samples in a Bullet world
// of its own with the kit's settings. Two sets of rays from 200 m up: straight down (a ground probe,
// where a ray's fixed costs weigh most) and slanting toward points up to 100 m away, crossing many
// cells. Each iteration times all rays of a set on one side, then on the other.
// Goal: at most 1.25 times Bullet. Both sides' hits are compared and the largest difference printed.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Platform/PhysicsKit/KitHeightField.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "bench/Support/BareBulletWorld.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
// A side of 513 samples bounds 512 cells, which is why the extent in Build uses the sample count
// less one.
const int kSide = 513;
const float kSize = 1000.0f;
const float kHeight = 150.0f;
const int kRays = 10000;
// Long enough to reach the terrain's base from any origin: the farthest slanting target is
// sqrt(200² + 100² + 100²), about 245 m away. A slanting ray near the border can still pass beyond
// the terrain's edge and miss.
const float kLength = 400.0f;
const Vector3f kTerrainPosition(-200.0f, 5.0f, 100.0f);

struct Bench
{
    PhysicsManager* physics = nullptr;
    std::unique_ptr<BareBulletWorld> bullet;
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    std::vector<Ray> rays[2]; // straight down, slanting
    // Indexed like the rays, -1 for a miss. Each pass over a set overwrites them, so they hold the
    // results of the last set cast.
    std::vector<float> engineDistances, bulletDistances;
};
Bench g_Bench;

void RegisterClasses()
{
    RegisterTerrainClasses(0);
}

// Makes the terrain in the engine first, then Bullet's copy from the engine's finished height
// field, then the rays both sides share. Returns false when the collider has no shape or the
// heightmap has no field, and main then exits with 1.
bool Build()
{
    Bench& b = g_Bench;
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    b.physics = StartPhysicsBenchEngine(hooks).physics;
    TerrainData* data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.SetResolution(kSide);
    heightmap.SetSize(Vector3f(kSize, kHeight, kSize));
    std::vector<float> values(size_t(kSide) * kSide);
    // The two waves add at most 0.4 to either side of 0.5, so the values stay within 0.1 to 0.9,
    // or 15 to 135 m: nothing is clipped at the ends of the range and every ray starts above the
    // ground.
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            values[size_t(z) * kSide + x] =
                0.5f + 0.3f * std::sin(x * 0.031f) * std::cos(z * 0.047f) + 0.1f * std::sin(x * 0.17f + z * 0.11f);
    heightmap.SetHeights(0, 0, kSide, kSide, values.data(), false);
    Norvo::GameObject* terrain = Norvo::CreateGameObject("Terrain", "Transform", "TerrainCollider", nullptr);
    static_cast<Transform*>(terrain->GetTransform())->SetPosition(kTerrainPosition);
    TerrainCollider& collider = *terrain->QueryComponent<TerrainCollider>();
    collider.SetTerrainData(data->GetInstanceID());
    b.physics->StepSimulation();
    const PhysicsKit::HeightField* field = heightmap.GetPhysicsHeightField();
    if (!collider.GetShapeIfExists() || !field)
        return std::printf("the terrain collider has no shape\n"), false;

    // Bullet's own shape on the same samples, as a Bullet program lays out a field: centred on its
    // bounds, which put its corner at the terrain's position.
    const Vector3f scale = heightmap.GetScale();
    // Metres for one step of the stored integer samples; it turns the field's raw minimum and
    // maximum into the bounds that Bullet needs.
    const float heightScale = scale.y / Heightmap::kMaxSample;
    const float low = field->GetMinHeight() * heightScale, high = field->GetMaxHeight() * heightScale;
    // Bullet keeps the pointer to the 16-bit samples without copying them, so the field must
    // outlive the shape. Taking the diagonal from the field makes both sides cut each cell into
    // the same two triangles; otherwise hits inside a cell would differ in height.
    b.shape.reset(new btHeightfieldTerrainShape(static_cast<int>(field->GetRows()),
                                                static_cast<int>(field->GetColumns()), field->GetBulletHeights(),
                                                heightScale, low, high, 1, PHY_SHORT, field->SplitsOnRisingDiagonal()));
    // The y scale stays 1 because heightScale already turns samples into metres; scaling here too
    // would apply it twice.
    b.shape->setLocalScaling(btVector3(scale.x, 1, scale.z));
    b.bullet.reset(new BareBulletWorld(ReadKitDefaults(*GetPhysicsSDK())));
    // For example, bounds of 15 and 135 m put the centre 75 m above the terrain's base, at y = 80.
    const btVector3 centre(kTerrainPosition.x + 0.5f * (field->GetRows() - 1) * scale.x,
                           kTerrainPosition.y + 0.5f * (low + high),
                           kTerrainPosition.z + 0.5f * (field->GetColumns() - 1) * scale.z);
    b.bullet->AddBody(*b.shape, centre, 0.0f);
    // Bullet's world is never stepped here, so the boxes its ray test searches are brought up to
    // date by hand.
    b.bullet->world.updateAabbs();

    // A fixed seed, so repeated runs of one build cast the same rays.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> over(0.0f, kSize), aside(-100.0f, 100.0f);
    for (int i = 0; i < kRays; ++i)
    {
        const float x = kTerrainPosition.x + over(random), z = kTerrainPosition.z + over(random);
        const Vector3f origin(x, kTerrainPosition.y + 200.0f, z);
        const Vector3f toward(x + aside(random), kTerrainPosition.y, z + aside(random));
        Ray ray;
        ray.m_Origin = origin;
        ray.m_Direction = Vector3f(0, -1, 0);
        b.rays[0].push_back(ray);
        // Unit length matters: both sides take distances along the ray as metres.
        ray.m_Direction = Normalize(toward - origin);
        b.rays[1].push_back(ray);
    }
    // Sized once here, as the two ray functions write by index.
    b.engineDistances.assign(kRays, -1.0f);
    b.bulletDistances.assign(kRays, -1.0f);
    return true;
}

int EngineRays(const std::vector<Ray>& rays)
{
    Bench& b = g_Bench;
    int hits = 0;
    for (int i = 0; i < kRays; ++i)
    {
        RaycastHitRecord hit;
        const bool found = b.physics->Raycast(rays[i], kLength, hit, ~0u);
        b.engineDistances[i] = found ? hit.distance : -1.0f;
        hits += found ? 1 : 0;
    }
    return hits;
}

int BulletRays(const std::vector<Ray>& rays)
{
    Bench& b = g_Bench;
    int hits = 0;
    for (int i = 0; i < kRays; ++i)
    {
        const Ray& ray = rays[i];
        const btVector3 from(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z);
        const btVector3 to = from + kLength * btVector3(ray.m_Direction.x, ray.m_Direction.y, ray.m_Direction.z);
        // Made anew for each ray, since it holds the closest fraction so far and an earlier hit
        // would hide farther ones.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        b.bullet->world.rayTest(from, to, callback);
        const bool found = callback.hasHit();
        b.bulletDistances[i] = found ? callback.m_closestHitFraction * kLength : -1.0f;
        hits += found ? 1 : 0;
    }
    return hits;
}

// Both sides run within each iteration, so the benchmark's own time is their sum. The separate
// costs are the two counters, in nanoseconds per ray: 2 ms for a pass of 10,000 rays gives 200.
void BM_TerrainAndBulletRaysInTurn(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<Ray>& rays = g_Bench.rays[state.range(0)];
    double engine = 0.0, bullet = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(EngineRays(rays));
        const Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(BulletRays(rays));
        const Clock::time_point t2 = Clock::now();
        engine += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bullet += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double cast = static_cast<double>(state.iterations()) * kRays;
    state.counters["engine_ns"] = engine / cast;
    state.counters["bullet_ns"] = bullet / cast;
}
// The argument picks the set: 0 straight down, 1 slanting.
BENCHMARK(BM_TerrainAndBulletRaysInTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Build())
        return 1;
    // This untimed pass compares the hits before the benchmarks overwrite the stored distances.
    for (int set = 0; set < 2; ++set)
    {
        const int engineHits = EngineRays(g_Bench.rays[set]);
        const int bulletHits = BulletRays(g_Bench.rays[set]);
        float largest = 0.0f;
        int disagreeing = 0;
        for (int i = 0; i < kRays; ++i)
        {
            const float e = g_Bench.engineDistances[i], b = g_Bench.bulletDistances[i];
            // A hit on one side only is counted but kept out of the largest difference: 120
            // against -1 would otherwise read as 121 m. Two misses add to neither.
            if ((e < 0) != (b < 0))
                ++disagreeing;
            else if (e >= 0)
                largest = std::fmax(largest, std::fabs(e - b));
        }
        std::printf("terrain rays %s: %d hits through the engine, %d on Bullet's shape; %d disagree on hitting, "
                    "the largest distance apart %.4f m\n",
                    set == 0 ? "straight down" : "slanting", engineHits, bulletHits, disagreeing, largest);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
