/*
 * Drives the collision module through complete particle system updates and checks the resulting
 * velocities, positions, particle counts, events and messages. Plane tests bounce particles off a
 * transform placed in a plane slot; world tests install a fake raycast with a thin floor and count
 * its batches. Particles are placed by hand so that one step of 0.01 s ends at a known height.
 * Events are written during the update and become readable only when SendCollisionMessages runs,
 * which also delivers the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// A thin floor at height 0 over x and z in [-1, 1]; counts the batches and segments it is given.
class ThinFloorRaycast : public IRaycast
{
  public:
    // Single rays report no hit, so a world collision in these tests can only come from the
    // batched call.
    bool Raycast(const Ray&, float, uint32_t, RaycastHit&) override { return false; }
    // Hits are packed at the front of the output, and each one carries the index of its segment,
    // since segments without a hit leave no entry. The return value is the number written.
    int BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t, bool) override
    {
        ++batches;
        int written = 0;
        for (int s = 0; s < count; ++s)
        {
            const Vector3f a = segments[s].start, b = segments[s].end;
            // Skips segments that stay on one side. A height of exactly 0 counts as below, so a
            // segment that ends on the floor is a hit and one that starts there and goes down is
            // not.
            if ((a.y > 0.0f) == (b.y > 0.0f))
                continue;
            // The ends lie on different sides, so the divisor cannot be zero. From 0.5 to -0.5
            // this gives 0.5 / 1.0 = 0.5, the middle of the segment.
            const float t = a.y / (a.y - b.y);
            const Vector3f p = a + (b - a) * t;
            if (std::fabs(p.x) > 1.0f || std::fabs(p.z) > 1.0f)
                continue;
            hits[written++] = {s, p, Vector3f(0.0f, 1.0f, 0.0f), colliderID, colliderID};
        }
        return written;
    }
    int batches = 0;
    int colliderID = 42;
};

// Every "OnParticleCollision" a transform hears: (its game object, the game object in the payload).
std::vector<std::pair<int, int>>& HeardCollisions()
{
    // Outlives a single test, so a test that reads the list clears it first.
    static std::vector<std::pair<int, int>> heard;
    return heard;
}

void HearCollision(Object* receiver, int, MessagePayload& payload)
{
    // 0 stands for a payload without a game object, so such a message would still be recorded and
    // fail the comparison.
    const Norvo::GameObject* other = payload.GetObject<Norvo::GameObject>();
    HeardCollisions().push_back(
        {static_cast<Transform*>(receiver)->GetGameObjectInstanceID(), other ? other->GetInstanceID() : 0});
}

class CollisionModuleTest : public ParticleSystemTest
{
  protected:
    // Playing in world space, emitting nothing, planes mode on; a floor at height 0.
    ParticleSystem* MakeWithFloor()
    {
        ParticleSystem* system = MakeSystem("Particles");
        // With no emission, the particles present are the ones a test places, and index 0 is
        // known.
        system->GetEmissionModule().rate.SetScalar(0.0f);
        system->GetSettings().moveWithTransform = false;
        system->GetCollisionModule().enabled = true;
        ParticleSystem* floorHolder = MakeSystem("Floor");
        Transform* floor = static_cast<Transform*>(floorHolder->GetGameObject()->GetTransform());
        // The slots before this one stay empty, so the module has to pass over gaps in the plane
        // list.
        system->GetCollisionModule().planes[2] = floor;
        system->Play(false);
        return system;
    }
    // Life is far longer than the steps used here, so a particle that disappears was killed by a
    // collision and did not expire.
    static void SetParticle(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity,
                            float lifetime = 10.0f)
    {
        ParticleRecord record = {};
        record.position = position;
        record.velocity = velocity;
        record.size = 1.0f;
        record.lifetime = lifetime;
        record.startLifetime = lifetime;
        system.SetParticles(&record, 1);
    }
    // One step of dt through the system's own update, plane list built and freed around it.
    static void Step(ParticleSystem& system, float dt)
    {
        // The three calls belong together and in this order: the planes used by Update are set up
        // before it and released after it. The last argument of Update is the ray budget, here 0.
        system.PrepareUpdate(dt, false);
        system.Update(system.GetParticles(), dt, false, false, 0);
        system.FinishUpdate();
    }
};
} // namespace

TEST_F(CollisionModuleTest, EmptyPlaneFieldsGiveNoPlanes)
{
    ParticleSystem* system = MakeSystem();
    system->GetCollisionModule().enabled = true;
    // Called directly instead of through a step, because FinishUpdate would empty the list and
    // hide what was put in it.
    system->GetCollisionModule().AllocateAndCache(system->GetSettings(), system->GetState());
    EXPECT_TRUE(system->GetState().collisionPlanes.empty());
}

TEST_F(CollisionModuleTest, AParticleCollidesWhenItsCentreIsAtMostTheRadiusAbove)
{
    const float r = 0.1f;
    const struct
    {
        float height;
        Vector3f velocity;
        bool collides;
    } cases[] = {
        {r, Vector3f(0.0f, -1.0f, 0.0f), true},
        {r + 0.001f, Vector3f(0.0f, -1.0f, 0.0f), false},
        {0.0f, Vector3f(0.0f, 0.0f, 0.0f), false}, // at rest: never
    };
    for (const auto& c : cases)
    {
        ParticleSystem* system = MakeWithFloor();
        system->GetCollisionModule().particleRadius = r;
        // Placed after a step of dt, so the step ends where the case says.
        const float dt = 0.01f;
        // Works back from the wanted end: for height 0.1 and speed -1 the start is 0.1 + 0.01 =
        // 0.11. The step then ends exactly one radius above the floor, which still counts as
        // touching, while 0.101 does not.
        SetParticle(*system, Vector3f(0.0f, c.height, 0.0f) - c.velocity * dt, c.velocity);
        Step(*system, dt);
        ASSERT_EQ(system->GetParticleCount(), 1u);
        // No case starts with an upward velocity, so a positive y can only come from a bounce.
        const bool bounced = system->GetParticles().velocity[0].y > 0.0f;
        EXPECT_EQ(bounced, c.collides) << "height " << c.height;
    }
}

TEST_F(CollisionModuleTest, BounceAndDampenShapeTheReflectedVelocity)
{
    const struct
    {
        float bounce;
        Vector3f expected;
    } cases[] = {
        {1.0f, Vector3f(1.0f, 2.0f, 0.0f)}, // reversed at full speed
        {0.0f, Vector3f(1.0f, 0.0f, 0.0f)}, // slides along
    };
    for (const auto& c : cases)
    {
        ParticleSystem* system = MakeWithFloor();
        system->GetCollisionModule().bounce = c.bounce;
        // The step ends at 0.02 - 2 * 0.01 = 0, on the floor. The normal part of the velocity, -2,
        // becomes 2 times the bounce, and the tangential part, 1, has to stay as it is with the
        // default dampen.
        SetParticle(*system, Vector3f(0.0f, 0.02f, 0.0f), Vector3f(1.0f, -2.0f, 0.0f));
        Step(*system, 0.01f);
        ASSERT_EQ(system->GetParticleCount(), 1u);
        const Vector3f v = system->GetParticles().velocity[0];
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << "bounce " << c.bounce;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << "bounce " << c.bounce;
    }
}

TEST_F(CollisionModuleTest, EnergyLossAndKillSpeedKillAtTheCollision)
{
    const struct
    {
        float energyLoss;
        float minKillSpeed;
        // A full energy loss kills at once despite the lifetime of 10. With a kill speed of 5 the
        // particle dies because it hits the floor at a speed of only 2. The middle case shows that
        // a collision alone does not kill.
        size_t survivors;
    } cases[] = {{1.0f, 0.0f, 0u}, {0.0f, 0.0f, 1u}, {0.0f, 5.0f, 0u}};
    for (const auto& c : cases)
    {
        ParticleSystem* system = MakeWithFloor();
        system->GetCollisionModule().energyLossOnCollision = c.energyLoss;
        system->GetCollisionModule().minKillSpeed = c.minKillSpeed;
        SetParticle(*system, Vector3f(0.0f, 0.02f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
        Step(*system, 0.01f);
        EXPECT_EQ(system->GetParticleCount(), c.survivors) << c.energyLoss << " " << c.minKillSpeed;
    }
}

TEST_F(CollisionModuleTest, ACollisionTriggersTheCollisionSubEmitters)
{
    ParticleSystem* system = MakeWithFloor();
    ParticleSystem* sub = MakeSystem("Splash");
    sub->GetEmissionModule().rate.SetScalar(0.0f);
    // One burst of 3 at time 0 and no steady rate, so the number of particles in the sub emitter
    // shows how often it was triggered.
    sub->GetEmissionModule().usedBurstCount = 1;
    sub->GetEmissionModule().burstTime[0] = 0.0f;
    sub->GetEmissionModule().burstCount[0] = 3;
    sub->GetInitialModule().startLifetime.SetScalar(100.0f);
    system->GetSubModule().enabled = true;
    system->GetSubModule().slots[2] = sub;
    SetParticle(*system, Vector3f(0.0f, 0.02f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    Step(*system, 0.01f);
    // Newly emitted particles may still be in the staging buffer, so both places are counted.
    EXPECT_EQ(sub->GetParticleCount() + sub->GetStagingParticles().Count(), 3u);
}

TEST_F(CollisionModuleTest, PlanesStayInWorldSpaceWhileTheEmitterMovesInLocalSpace)
{
    ParticleSystem* system = MakeWithFloor();
    system->GetSettings().moveWithTransform = true;
    // From here on positions are relative to an emitter at height 5, so a plane left in world
    // coordinates would be tested at the wrong height.
    static_cast<Transform*>(system->GetGameObject()->GetTransform())->SetLocalPosition(Vector3f(0.0f, 5.0f, 0.0f));
    // The floor is 5 below the emitter; a particle 0.02 above it falls onto it.
    SetParticle(*system, Vector3f(0.0f, -4.98f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    // The particle moves from -4.98 to -5.0 in the emitter's space, which is height 0 in the
    // world.
    Step(*system, 0.01f);
    ASSERT_EQ(system->GetState().collisionPlanes.size(), 0u) << "freed after the update";
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);

    // At the emitter's own height there is nothing to hit.
    SetParticle(*system, Vector3f(0.0f, 0.02f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    // Local 0.02 is now 5.02 in the world. A plane that had not been converted would lie at local
    // height 0 and wrongly bounce this particle.
    Step(*system, 0.01f);
    EXPECT_LT(system->GetParticles().velocity[0].y, 0.0f);
}

TEST_F(CollisionModuleTest, WorldQualityZeroCatchesAFastParticleCrossingAThinCollider)
{
    ThinFloorRaycast floor;
    // The pointer refers to a local object, so it has to be reset before the test ends.
    SetIRaycast(&floor);
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = false;
    system->GetCollisionModule().enabled = true;
    system->GetCollisionModule().type = CollisionModule::kWorld;
    system->Play(false);
    // 100 units per second: from 0.5 above to 0.5 below in one 0.01 s step.
    SetParticle(*system, Vector3f(0.0f, 0.5f, 0.0f), Vector3f(0.0f, -100.0f, 0.0f));
    // Both ends of the path are half a unit from the floor, so a test of the end position alone
    // could miss it; the whole path has to be cast. Rays are cast here although Step passes a
    // budget of 0, unlike at quality 2 in the next test.
    Step(*system, 0.01f);
    SetIRaycast(nullptr);
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
    EXPECT_GT(system->GetParticles().position[0].y, 0.0f) << "back above the floor";
    EXPECT_EQ(floor.batches, 1) << "one batched cast per update";
}

TEST_F(CollisionModuleTest, WithoutABudgetOnlyCachedPlanesAreUsed)
{
    ThinFloorRaycast floor;
    SetIRaycast(&floor);
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = false;
    CollisionModule& module = system->GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kWorld;
    // At this quality, rays are limited by the budget, and planes found earlier are reused from
    // the cache.
    module.quality = 2;
    system->Play(false);
    // Each step moves the particle from 0.8 above the floor to 0.2 below it.
    const auto stepWithBudget = [&](float x, int budget)
    {
        // Velocity is the same in each call, so the face of the cache key does not change and only
        // x decides which cell is used.
        SetParticle(*system, Vector3f(x, 0.8f, 0.0f), Vector3f(0.0f, -100.0f, 0.0f));
        system->PrepareUpdate(0.01f, false);
        system->Update(system->GetParticles(), 0.01f, false, false, budget);
        system->FinishUpdate();
        return system->GetParticles().velocity[0].y > 0.0f;
    };
    // Shows that a budget of 0 stops the casts completely: the particle falls through although the
    // floor is in its path.
    EXPECT_FALSE(stepWithBudget(0.1f, 0)) << "nothing cached yet, no rays";
    EXPECT_EQ(floor.batches, 0);
    EXPECT_TRUE(stepWithBudget(0.1f, 10)) << "traced, and cached";
    EXPECT_EQ(floor.batches, 1);
    // The unchanged batch count proves that this bounce came from the cache and not from a new
    // ray.
    EXPECT_TRUE(stepWithBudget(0.3f, 0)) << "same cell and face: the cached plane";
    EXPECT_EQ(floor.batches, 1);
    EXPECT_FALSE(stepWithBudget(5.0f, 0)) << "another cell";
    SetIRaycast(nullptr);
}

TEST_F(CollisionModuleTest, CachedPlanesMoveIntoTheSpaceOfALocalSimulation)
{
    ThinFloorRaycast floor;
    SetIRaycast(&floor);
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = true;
    // The floor lies 5 below the emitter and, seen from it, 0.5 to its left.
    static_cast<Transform*>(system->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.5f, 5.0f, 0.0f));
    CollisionModule& module = system->GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kWorld;
    module.quality = 2;
    system->Play(false);
    // Each step moves the particle from 0.8 above the floor to 0.2 below it.
    const auto stepWithBudget = [&](float x, int budget)
    {
        // In the world this is a height of 5 - 4.2 = 0.8, and the step would end at local -5.2,
        // which is 0.2 below the floor.
        SetParticle(*system, Vector3f(x, -4.2f, 0.0f), Vector3f(0.0f, -100.0f, 0.0f));
        system->PrepareUpdate(0.01f, false);
        system->Update(system->GetParticles(), 0.01f, false, false, budget);
        system->FinishUpdate();
        return system->GetParticles().position[0];
    };
    // Local x of -0.4 is 0.1 in the world, inside the floor's extent. The next call uses -0.3,
    // world 0.2, in the same cell.
    EXPECT_GT(stepWithBudget(-0.4f, 10).y, -5.0f) << "traced, and cached in world space";
    EXPECT_EQ(floor.batches, 1);
    const Vector3f cached = stepWithBudget(-0.3f, 0);
    EXPECT_EQ(floor.batches, 1) << "the cached plane, no ray";
    // Without a collision the particle would end at -5.2. Reflecting the 0.2 it went too deep
    // gives -4.8. A cached plane left in world space would lie at local height 0 and give a
    // different result.
    EXPECT_NEAR(cached.y, -5.0f + 0.2f, 1e-3f) << "reflected off the floor, in the emitter's space";
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
    // Local 3.7 is 4.2 in the world, where nothing has been cached, and the budget of 0 allows no
    // ray.
    EXPECT_LT(stepWithBudget(-0.3f + 4.0f, 0).y, -5.0f) << "another cell: falls through";
    SetIRaycast(nullptr);
}

TEST_F(CollisionModuleTest, WorldCollisionsRecordWorldSpaceEventsReadableAfterTheFrame)
{
    ThinFloorRaycast floor;
    SetIRaycast(&floor);
    Norvo::GameObject* wall = MakeSystem("Wall")->GetGameObject();
    // The raycast reports the ID of a component, here the transform. The events are later asked
    // for by the ID of the wall's game object, so the store has to map one to the other.
    floor.colliderID = wall->GetTransform()->GetInstanceID();
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = true;
    static_cast<Transform*>(system->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    CollisionModule& module = system->GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kWorld;
    module.collisionMessages = true;
    system->Play(false);
    // Identical particles, so each of them hits and exactly 20 events are expected.
    ParticleRecord records[20] = {};
    for (ParticleRecord& record : records)
    {
        record.position = Vector3f(0.0f, 0.5f, 0.0f);
        record.velocity = Vector3f(0.0f, -100.0f, 0.0f);
        record.size = record.lifetime = record.startLifetime = 10.0f;
    }
    system->SetParticles(records, 20);
    Step(*system, 0.01f);
    // A reference, so the later checks see the system's own store as it changes across steps.
    CollisionEventStore& events = system->GetParticles().collisionEvents;
    EXPECT_EQ(events.GetCount(), 0u) << "not readable before the frame's end";
    // Makes the events readable; the step above only wrote them.
    ParticleSystem::SendCollisionMessages();
    ASSERT_EQ(events.GetCount(), 20u);
    CollisionEventRecord read[32];
    ASSERT_EQ(events.GetEvents(wall->GetInstanceID(), read, 32), 20u);
    // The particles are at local x = 0, so 0.5 appears only if the hit point is stored in world
    // space.
    EXPECT_NEAR(read[0].intersection.x, 0.5f, 1e-5f) << "the emitter's offset: world space";
    EXPECT_NEAR(read[0].intersection.y, 0.0f, 1e-4f);
    EXPECT_EQ(read[0].velocity.y, -100.0f) << "the velocity before the bounce";
    EXPECT_EQ(read[0].colliderInstanceID, floor.colliderID);

    // Switched off: nothing kept, nothing readable.
    module.collisionMessages = false;
    system->SetParticles(records, 20);
    Step(*system, 0.01f);
    SetIRaycast(nullptr);
    // The 20 events from the first step were readable until now, and SendCollisionMessages has not
    // run since. The step with messages switched off therefore has to empty the readable list
    // itself.
    EXPECT_EQ(events.GetCount(), 0u);
    EXPECT_TRUE(events.GetWriteList().empty());
}

TEST_F(CollisionModuleTest, PlaneCollisionsRecordNoEvents)
{
    ParticleSystem* system = MakeWithFloor();
    system->GetCollisionModule().collisionMessages = true;
    // Ends at 0.005 - 0.01 = -0.005, below the floor, so a bounce is certain. Without it, an empty
    // event list would prove nothing.
    SetParticle(*system, Vector3f(0.0f, 0.005f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    Step(*system, 0.01f);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f) << "it did bounce";
    EXPECT_TRUE(system->GetParticles().collisionEvents.GetWriteList().empty());
}

TEST_F(CollisionModuleTest, WorldModeWithoutPhysicsFindsNothing)
{
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = false;
    system->GetCollisionModule().enabled = true;
    system->GetCollisionModule().type = CollisionModule::kWorld;
    system->Play(false);
    SetParticle(*system, Vector3f(0.0f, 0.5f, 0.0f), Vector3f(0.0f, -100.0f, 0.0f));
    // No raycast is installed in this test. The update still has to run through, leaving the
    // particle on its way down.
    Step(*system, 0.01f);
    EXPECT_LT(system->GetParticles().velocity[0].y, 0.0f);
}

TEST_F(CollisionModuleTest, ReadValuesAreClamped)
{
    CollisionModule module;
    module.dampen = 2.0f;
    module.bounce = -1.0f;
    module.energyLossOnCollision = 3.0f;
    module.particleRadius = 0.0f;
    // The fields accept any value when assigned; the limits are applied only by this call. The
    // radius has a lower limit of 0.01 rather than 0, so it cannot vanish.
    module.CheckConsistency();
    EXPECT_EQ(module.dampen, 1.0f);
    EXPECT_EQ(module.bounce, 0.0f);
    EXPECT_EQ(module.energyLossOnCollision, 1.0f);
    EXPECT_EQ(module.particleRadius, 0.01f);
}

TEST_F(CollisionModuleTest, OneMessageGoesToEachOfTheTwoGameObjectsAndNoneToADestroyedCollider)
{
    // The handler has to be registered before the tables are built. It listens on the transform,
    // which both game objects have, so each side can be heard with the same function.
    RegisterMessageHandler(ClassID::kTransform, Messages::kOnParticleCollision, &HearCollision, ClassID::kGameObject);
    BuildMessageHandlerTables();
    HeardCollisions().clear();
    ThinFloorRaycast floor;
    SetIRaycast(&floor);
    Norvo::GameObject* wall = MakeSystem("Wall")->GetGameObject();
    Norvo::GameObject* gone = MakeSystem("Gone")->GetGameObject();
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(0.0f);
    system->GetSettings().moveWithTransform = false;
    CollisionModule& module = system->GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kWorld;
    module.collisionMessages = true;
    system->Play(false);
    ParticleRecord records[20] = {};
    for (ParticleRecord& record : records)
    {
        record.position = Vector3f(0.0f, 0.5f, 0.0f);
        record.velocity = Vector3f(0.0f, -100.0f, 0.0f);
        record.size = record.lifetime = record.startLifetime = 10.0f;
    }
    // The game object's ID, since messages are recorded by game object and not by component.
    const int self = system->GetGameObject()->GetInstanceID();

    // Twenty particles on one collider: one message each way.
    floor.colliderID = wall->GetTransform()->GetInstanceID();
    system->SetParticles(records, 20);
    Step(*system, 0.01f);
    ParticleSystem::SendCollisionMessages();
    // Each pair holds the receiver first and then the other object. The order matters in the
    // comparison: the particle system's own object hears about the wall first, then the wall hears
    // about it.
    const std::vector<std::pair<int, int>> expected = {{self, wall->GetInstanceID()}, {wall->GetInstanceID(), self}};
    EXPECT_EQ(HeardCollisions(), expected);
    // Messages are merged per pair of objects, but the events are not: all 20 stay readable for a
    // receiver that wants the details.
    EXPECT_EQ(system->GetParticles().collisionEvents.GetCount(), 20u);

    // The collider's game object is destroyed between the hits and the delivery.
    HeardCollisions().clear();
    // Only the collider changes, so the same 20 particles now hit the object that is about to be
    // destroyed.
    floor.colliderID = gone->GetTransform()->GetInstanceID();
    system->SetParticles(records, 20);
    Step(*system, 0.01f);
    // The events are already recorded at this point and still carry the transform's ID, which no
    // longer leads to an object when the messages are sent.
    Norvo::DestroyGameObjectHierarchy(*gone);
    ParticleSystem::SendCollisionMessages();
    SetIRaycast(nullptr);
    // The particle system's own object hears nothing either, as there is no other game object left
    // to put in the payload.
    EXPECT_TRUE(HeardCollisions().empty());
}
