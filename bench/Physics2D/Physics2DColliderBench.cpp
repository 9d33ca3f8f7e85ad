// Colliders at work, each against Box2D used directly on the same shapes:
// - 200 fixed steps of 500 box bodies falling into a pile on a ground box in the engine's world, with its
//   contact records and messages and the poses written to the transforms, against the same pile built
//   in a world of its own and stepped by Box2D alone (same shapes, friction, damping, iterations and
//   step); the two are built and stepped in turn, each several times in one process. Beside them, as
//   the floor of any engine that tells its scripts of contacts and poses, Box2D with a contact listener
//   that keeps each touching contact's world manifold and relative velocity from PreSolve, and the
//   500 poses read after each step;
// - 10,000 point overlaps and 10,000 ray casts over 1,000 box colliders, against QueryAABB with
//   TestPoint and RayCast callbacks collecting and sorting the same results. A ray cast starts with a
//   point query at its start (colliders the ray starts in are hits at fraction 0, the default
//   "m_RaycastsStartInColliders"), so the bare side makes that query before each RayCast as well.
// bench/compare prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
const int kColumns = 25;
const int kRows = 40;
const float kStep = 0.02f;
const int kPileSteps = 200;
const int kPileBoxes = 500;
const int kQueries = 10000;

void StartColliderRegistry()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics2DModuleDescriptor());
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
}

Vector2f GridPosition(int index, float spacing, float lift)
{
    return Vector2f(spacing * float(index % kColumns), lift + spacing * float(index / kColumns));
}

Norvo::GameObject* NewObject(const Vector2f& position)
{
    Norvo::GameObject* object = Norvo::CreateGameObjectUnchecked("node", "Transform", nullptr);
    static_cast<Transform*>(object->GetTransform())->SetPosition(Vector3f(position.x, position.y, 0.0f));
    return object;
}

void DestroyAll(const std::vector<Norvo::GameObject*>& objects)
{
    for (Norvo::GameObject* object : objects)
        Norvo::DestroyGameObjectHierarchy(*object);
}

void AddBareBox(b2Body* body, float halfX, float halfY)
{
    b2PolygonShape shape;
    shape.SetAsBox(halfX, halfY);
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.density = 1.0f;
    definition.friction = 0.4f;
    body->CreateFixture(&definition);
}

// One build of the pile, stepped kPileSteps times: the thread's CPU seconds of the steps alone (a shared
// machine preempts either side alike) and the sum of the final positions, which tells piles apart.
struct PileRun
{
    double seconds = 0.0;
    double positionSum = 0.0;
};

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

PileRun RunEnginePile()
{
    std::vector<Norvo::GameObject*> objects;
    Norvo::GameObject* ground = NewObject(Vector2f(13.0f, -0.5f));
    static_cast<BoxCollider2D*>(Norvo::AddComponentUnchecked(*ground, ClassID::kBoxCollider2D))
        ->SetSize(Vector2f(60.0f, 1.0f));
    objects.push_back(ground);
    std::vector<Transform*> transforms;
    for (int i = 0; i < kPileBoxes; ++i)
    {
        Norvo::GameObject* box = NewObject(GridPosition(i, 1.1f, 1.0f));
        Norvo::AddComponentUnchecked(*box, ClassID::kRigidbody2D);
        Norvo::AddComponentUnchecked(*box, ClassID::kBoxCollider2D);
        objects.push_back(box);
        transforms.push_back(static_cast<Transform*>(box->GetTransform()));
    }
    Physics2DManager& manager = *GetPhysics2DManager();
    PileRun run;
    const double start = ThreadSeconds();
    for (int step = 0; step < kPileSteps; ++step)
        manager.StepWith(kStep);
    run.seconds = ThreadSeconds() - start;
    for (Transform* transform : transforms)
        run.positionSum += double(transform->GetPosition().x) + double(transform->GetPosition().y);
    DestroyAll(objects);
    return run;
}

// The floor's listener: per contact what a contact message carries, kept in a table of its own.
class ManifoldKeepingListener : public b2ContactListener
{
  public:
    struct Kept
    {
        const b2Contact* contact;
        b2WorldManifold manifold;
        b2Vec2 relativeVelocity;
    };
    void BeginContact(b2Contact*) override { ++begun; }
    void EndContact(b2Contact*) override { ++ended; }
    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        Kept& kept = this->kept.emplace_back();
        kept.contact = contact;
        const b2Fixture* a = contact->GetFixtureA();
        const b2Fixture* b = contact->GetFixtureB();
        kept.manifold.Initialize(contact->GetManifold(), a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                                 b->GetBody()->GetTransform(), b->GetShape()->m_radius);
        const b2Vec2 point = kept.manifold.points[0];
        const b2Body* bodyA = a->GetBody();
        const b2Body* bodyB = b->GetBody();
        kept.relativeVelocity =
            bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
    }
    std::vector<Kept> kept;
    int begun = 0, ended = 0;
};

// Box2D alone; with a listener, the floor: the listener keeps the contacts and each step's awake poses
// are read.
PileRun RunBox2DPile(ManifoldKeepingListener* listener)
{
    b2World world(b2Vec2(0.0f, -9.81f));
    world.SetContactListener(listener);
    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(30.0f, 0.5f, b2Vec2(13.0f, -0.5f), 0.0f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    ground->CreateFixture(&groundFixture);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kPileBoxes; ++i)
    {
        const Vector2f position = GridPosition(i, 1.1f, 1.0f);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(position.x, position.y);
        definition.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&definition);
        AddBareBox(body, 0.5f, 0.5f);
        bodies.push_back(body);
    }
    struct Pose2D
    {
        b2Vec2 position;
        float angle;
    };
    std::vector<Pose2D> poses(bodies.size());
    PileRun run;
    const double start = ThreadSeconds();
    for (int step = 0; step < kPileSteps; ++step)
    {
        if (listener)
            listener->kept.clear();
        world.Step(kStep, 8, 3);
        if (!listener)
            continue;
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i]->IsAwake())
                poses[i] = Pose2D{bodies[i]->GetPosition(), bodies[i]->GetAngle()};
        benchmark::DoNotOptimize(poses.data());
        benchmark::DoNotOptimize(listener->kept.data());
    }
    run.seconds = ThreadSeconds() - start;
    for (b2Body* body : bodies)
        run.positionSum += double(body->GetPosition().x) + double(body->GetPosition().y);
    return run;
}

// Each iteration builds the pile in the engine's world and steps it, then does the same with Box2D
// alone (its own world, no contact listener, nobody reading the poses), the order swapped every
// iteration so that both see the same load, and then builds and steps the floor's pile. The engine's
// side is the whole step of its world: the Box2D step, the poses written to the transforms, the
// contact records and their messages.
void BM_Physics2DPileAndBox2DInTurn(benchmark::State& state)
{
    StartColliderRegistry();
    double engineSeconds = 0.0, box2DSeconds = 0.0, floorSeconds = 0.0;
    std::vector<PileRun> engineRuns, box2DRuns;
    bool engineFirst = true;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            if (engineFirst == (side == 0))
                engineRuns.push_back(RunEnginePile());
            else
                box2DRuns.push_back(RunBox2DPile(nullptr));
        }
        engineFirst = !engineFirst;
        ManifoldKeepingListener listener;
        floorSeconds += RunBox2DPile(&listener).seconds;
    }
    bool enginePilesAlike = true, box2DPilesAlike = true;
    for (size_t i = 0; i < engineRuns.size(); ++i)
    {
        engineSeconds += engineRuns[i].seconds;
        box2DSeconds += box2DRuns[i].seconds;
        enginePilesAlike = enginePilesAlike && engineRuns[i].positionSum == engineRuns[0].positionSum;
        box2DPilesAlike = box2DPilesAlike && box2DRuns[i].positionSum == box2DRuns[0].positionSum;
    }
    const double steps = double(engineRuns.size()) * kPileSteps;
    state.counters["engine_ns"] = engineSeconds * 1e9 / steps;
    state.counters["box2d_ns"] = box2DSeconds * 1e9 / steps;
    state.counters["floor_ns"] = floorSeconds * 1e9 / steps;
    // The engine's steps of its first build against those of its last: a world used before costs the same.
    if (engineRuns.size() > 1)
        state.counters["engine_last_over_first"] = engineRuns.back().seconds / engineRuns.front().seconds;
    state.counters["engine_piles_alike"] = enginePilesAlike ? 1.0 : 0.0;
    state.counters["box2d_piles_alike"] = box2DPilesAlike ? 1.0 : 0.0;
}

Vector2f QueryPoint(int i)
{
    // A walk over the grid that lands inside and between the boxes.
    return Vector2f(0.37f * float((i * 7) % 130), 0.41f * float((i * 13) % 190));
}

void BM_Physics2DPointsAndRays(benchmark::State& state)
{
    StartColliderRegistry();
    std::vector<Norvo::GameObject*> objects;
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        Norvo::GameObject* box = NewObject(GridPosition(i, 2.0f, 0.0f));
        Norvo::AddComponentUnchecked(*box, ClassID::kBoxCollider2D);
        objects.push_back(box);
    }
    Physics2DManager& manager = *GetPhysics2DManager();
    std::vector<RaycastHit2D> hits;
    size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i)
        {
            const Vector2f point = QueryPoint(i);
            found += manager.OverlapPoint(point, -1, -INFINITY, INFINITY) ? 1 : 0;
            found += size_t(manager.RaycastAll(point, Vector2f(1.0f, 0.3f), 3.0f, -1, -INFINITY, INFINITY, hits));
        }
    benchmark::DoNotOptimize(found);
    DestroyAll(objects);
}

class BarePointQuery : public b2QueryCallback
{
  public:
    b2Vec2 point;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), point))
            found.push_back(fixture);
        return true;
    }
};

struct BareHit
{
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

class BareRayQuery : public b2RayCastCallback
{
  public:
    std::vector<BareHit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        hits.push_back(BareHit{fixture, point, normal, fraction});
        return 1.0f;
    }
};

void BM_BareBox2DPointsAndRays(benchmark::State& state)
{
    StartColliderRegistry();
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        const Vector2f position = GridPosition(i, 2.0f, 0.0f);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f, 0.5f, b2Vec2(position.x, position.y), 0.0f);
        b2FixtureDef definition;
        definition.shape = &shape;
        ground->CreateFixture(&definition);
    }
    world.Step(kStep, 8, 3);
    BarePointQuery points;
    BareRayQuery rays;
    size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i)
        {
            const Vector2f point = QueryPoint(i);
            points.point.Set(point.x, point.y);
            points.found.clear();
            b2AABB box;
            box.lowerBound = box.upperBound = points.point;
            world.QueryAABB(&points, box);
            found += points.found.size();
            rays.hits.clear();
            const float length = std::sqrt(1.0f + 0.09f);
            const b2Vec2 end(point.x + 3.0f / length, point.y + 0.9f / length);
            points.found.clear();
            world.QueryAABB(&points, box);
            for (b2Fixture* fixture : points.found)
                rays.hits.push_back(BareHit{fixture, points.point, b2Vec2(-1.0f / length, -0.3f / length), 0.0f});
            world.RayCast(&rays, points.point, end);
            std::sort(rays.hits.begin(), rays.hits.end(),
                      [](const BareHit& a, const BareHit& b) { return a.fraction < b.fraction; });
            found += rays.hits.size();
        }
    benchmark::DoNotOptimize(found);
}
} // namespace

BENCHMARK(BM_Physics2DPileAndBox2DInTurn)->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Physics2DPointsAndRays);
BENCHMARK(BM_BareBox2DPointsAndRays);
BENCHMARK_MAIN();
