// Colliders at work, each against Box2D used directly on the same shapes:
// - a fixed step of 1,000 box bodies falling into a pile on a ground box, with the engine's contact
//   records and messages, against the same world stepped alone (same shapes, iterations and step) with
//   the poses read and set on transforms alike; both run a fixed 200 steps from the same start, so they
//   simulate the same pile;
// - 10,000 point overlaps and 10,000 ray casts over 1,000 box colliders, against QueryAABB with
//   TestPoint and RayCast callbacks collecting and sorting the same results. A ray cast starts with a
//   point query at its start (colliders the ray starts in are hits at fraction 0, the default
//   "m_RaycastsStartInColliders"), so the bare side makes that query before each RayCast as well.
// bench/compare prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Threads/MainThread.h"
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
const int kQueries = 10000;

void StartColliderRegistry()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetMainThreadID();
    Object::StaticInitialize();
    RegisterStaticModule(GetPhysics2DModuleDescriptor());
    RegisterAllClasses();
    RegisterSceneClasses();
    RegisterTransformClasses();
    InstallTransformHierarchyServices();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
    ManagerContext::Initialize();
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

void BM_Physics2DColliderPileStep(benchmark::State& state)
{
    StartColliderRegistry();
    std::vector<Norvo::GameObject*> objects;
    Norvo::GameObject* ground = NewObject(Vector2f(13.0f, -0.5f));
    static_cast<BoxCollider2D*>(Norvo::AddComponentUnchecked(*ground, ClassID::kBoxCollider2D))
        ->SetSize(Vector2f(60.0f, 1.0f));
    objects.push_back(ground);
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        Norvo::GameObject* box = NewObject(GridPosition(i, 1.1f, 1.0f));
        Norvo::AddComponentUnchecked(*box, ClassID::kRigidbody2D);
        Norvo::AddComponentUnchecked(*box, ClassID::kBoxCollider2D);
        objects.push_back(box);
    }
    Physics2DManager& manager = *GetPhysics2DManager();
    for (auto _ : state)
        manager.StepWith(kStep);
    state.counters["pairs"] = double(GetCollisionListener2D()->GetPairCount());
    DestroyAll(objects);
}

void BM_BareBox2DPileStep(benchmark::State& state)
{
    StartColliderRegistry();
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<Norvo::GameObject*> objects;
    std::vector<b2Body*> bodies;
    std::vector<Transform*> transforms;
    b2BodyDef groundDefinition;
    groundDefinition.position.Set(13.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDefinition);
    AddBareBox(ground, 30.0f, 0.5f);
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        const Vector2f position = GridPosition(i, 1.1f, 1.0f);
        Norvo::GameObject* object = NewObject(position);
        objects.push_back(object);
        transforms.push_back(static_cast<Transform*>(object->GetTransform()));
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(position.x, position.y);
        definition.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&definition);
        AddBareBox(body, 0.5f, 0.5f);
        bodies.push_back(body);
    }
    for (auto _ : state)
    {
        world.Step(kStep, 8, 3);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            if (!bodies[i]->IsAwake())
                continue;
            const b2Vec2& p = bodies[i]->GetPosition();
            const float half = 0.5f * bodies[i]->GetAngle();
            transforms[i]->SetPositionAndRotation(Vector3f(p.x, p.y, 0.0f),
                                                  Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)));
        }
    }
    state.counters["pairs"] = double(world.GetContactCount());
    DestroyAll(objects);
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

BENCHMARK(BM_Physics2DColliderPileStep)->Iterations(kPileSteps);
BENCHMARK(BM_BareBox2DPileStep)->Iterations(kPileSteps);
BENCHMARK(BM_Physics2DPointsAndRays);
BENCHMARK(BM_BareBox2DPointsAndRays);
BENCHMARK_MAIN();
