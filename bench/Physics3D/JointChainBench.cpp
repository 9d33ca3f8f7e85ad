// One fixed step (0.02 s) of a chain of 100 box links, each hinged to the one above and the first to
// the world, swinging from a sideways start: through our kit's revolute joints, and the same chain of
// Bullet hinge constraints stepped by Bullet directly, in the same run. Both use the same solver
// settings, spin limit and damping, and neither lets jointed links collide. Only the steps are timed;
// one item = one fixed step. The ratio printed at the end is kit time over Bullet time, each the
// fastest of rounds that alternate the two worlds (goal: at most 1.15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"

namespace
{
const int kLinks = 100;
// With kStep this makes one run 50 * 0.02 s = 1 simulated second. The count also scales the items
// processed, so changing it keeps the per-step rate meaningful.
const int kSteps = 50;
const float kStep = 0.02f;
const float kSpacing = 0.3f;                     // metres between link centres, along x
// A link spans 0.1 m either side of its centre, so at 0.3 m spacing a straight chain has 0.1 m
// gaps between boxes.
const Vector3f kHalfExtents(0.1f, 0.05f, 0.05f); // links do not reach each other

// Swallows whatever the kit reports, so printing cannot disturb the timings. It is handed to the
// Sdk by address, and each user keeps it on the stack until after Release.
struct QuietOutput : public PhysicsKit::OutputStream
{
    void ReportError(int, const char*, const char*, int) override {}
    int ReportAssertViolation(const char*, const char*, int) override { return 0; }
    void Print(const char*) override {}
};

// Link 0 is centred at x = 0.3 and link 99 at x = 30, all at height 10, so the chain starts level
// and gravity swings it down about its x = 0.15 end.
Vector3f LinkPosition(int i)
{
    return Vector3f(static_cast<float>(i + 1) * kSpacing, 10.0f, 0);
}

// Builds a fresh scene on every call, so each run swings from the same start, and returns only the
// seconds spent in the step loop.
double RunKitSteps(PhysicsKit::Sdk& sdk)
{
    PhysicsKit::SceneDescription description;
    description.gravity = Vector3f(0, -9.81f, 0);
    PhysicsKit::Scene* scene = sdk.CreateScene(description);
    scene->SetTiming(1.0f, 8, PhysicsKit::kTimingVariable);
    std::vector<PhysicsKit::Actor*> links;
    for (int i = 0; i < kLinks; ++i)
    {
        PhysicsKit::ActorDescription link;
        link.hasBody = true;
        link.globalPose.position = LinkPosition(i);
        PhysicsKit::ShapeDescription shape;
        shape.type = PhysicsKit::kShapeBox;
        shape.dimensions = kHalfExtents;
        link.shapes.push_back(shape);
        links.push_back(scene->CreateActor(link));
    }
    // Each hinge sits halfway between two centres and turns about z.
    for (int i = 0; i < kLinks; ++i)
    {
        PhysicsKit::RevoluteJointDescription hinge;
        hinge.actors[0] = links[static_cast<size_t>(i)];
        // A null second actor ties link 0 to the world. The two anchors must name the same point
        // at the start or the joint begins out of place: for link 5, 1.8 - 0.15 = 1.65 matches
        // link 4's 1.5 + 0.15.
        hinge.actors[1] = i > 0 ? links[static_cast<size_t>(i - 1)] : nullptr;
        hinge.localAnchor[0] = Vector3f(-0.5f * kSpacing, 0, 0);
        // The world's anchor is in world space: halfway to the first centre.
        hinge.localAnchor[1] = i > 0 ? Vector3f(0.5f * kSpacing, 0, 0) : Vector3f(0.5f * kSpacing, 10.0f, 0);
        scene->CreateJoint(hinge);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step)
    {
        scene->Simulate(kStep);
        scene->FlushStream();
        scene->FetchResults(true);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reading the last link's position gives the steps a visible result. It has to come before the
    // scene that owns the links is released.
    benchmark::DoNotOptimize(links.back()->GetGlobalPosition());
    sdk.ReleaseScene(*scene);
    return seconds;
}

// Bullet calls this once per tick. It shortens any spin above the limit without turning its axis:
// with a limit of 7, a spin of 14 is scaled by 0.5.
void ClampSpin(btDynamicsWorld* world, btScalar)
{
    const float limit = *static_cast<const float*>(world->getWorldUserInfo());
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        // upcast gives null for objects that are not rigid bodies, and a zero inverse mass marks a
        // body that does not move.
        if (!body || body->getInvMass() == 0)
            continue;
        const btScalar length = body->getAngularVelocity().length();
        if (length > limit)
            body->setAngularVelocity(body->getAngularVelocity() * (limit / length));
    }
}

struct KitDefaults
{
    float slop, bounce, sleepLinear, sleepAngular, maxAngularVelocity;
};

KitDefaults ReadKitDefaults(PhysicsKit::Sdk& sdk)
{
    KitDefaults d;
    d.slop = sdk.GetParameter(PhysicsKit::kParamMinPenetrationForPenalty);
    // The sign is flipped because the kit holds its threshold as a negative velocity and Bullet
    // wants a positive speed: -2 would become 2.
    d.bounce = -sdk.GetParameter(PhysicsKit::kParamBounceThreshold);
    // The kit stores squared sleep velocities while Bullet takes plain speeds, so 0.04 would
    // become 0.2.
    d.sleepLinear = std::sqrt(sdk.GetParameter(PhysicsKit::kParamSleepLinearVelocitySquared));
    d.sleepAngular = std::sqrt(sdk.GetParameter(PhysicsKit::kParamSleepAngularVelocitySquared));
    d.maxAngularVelocity = sdk.GetParameter(PhysicsKit::kParamMaxAngularVelocity);
    return d;
}

double RunBulletSteps(const KitDefaults& kit)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_linearSlop = kit.slop;
    world.getSolverInfo().m_restitutionVelocityThreshold = kit.bounce;
    // The final true runs ClampSpin before each tick's solve. The world keeps a bare pointer into
    // kit, so kit must outlive it; the cast only satisfies the void pointer, as ClampSpin just
    // reads.
    world.setInternalTickCallback(&ClampSpin, const_cast<float*>(&kit.maxAngularVelocity), true);
    btBoxShape linkShape(btVector3(kHalfExtents.x, kHalfExtents.y, kHalfExtents.z));
    // The kit puts every body shape in a compound; so does this world.
    btCompoundShape compound(true, 1);
    compound.addChildShape(btTransform::getIdentity(), &linkShape);
    btVector3 inertia;
    // All links share one shape and a mass of 1, so one inertia serves them all.
    compound.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kLinks; ++i)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &compound, inertia);
        const Vector3f p = LinkPosition(i);
        // With no motion state given, the body takes its starting pose from here.
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        bodies.emplace_back(new btRigidBody(info));
        bodies.back()->setDamping(0, 0.05f);
        bodies.back()->setSleepingThresholds(kit.sleepLinear, kit.sleepAngular);
        world.addRigidBody(bodies.back().get());
    }
    // Massless and never added to the world, it stays at the origin, so a pivot in its local frame
    // is also a world position.
    btRigidBody fixedBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr));
    std::vector<std::unique_ptr<btHingeConstraint>> hinges;
    const btVector3 z(0, 0, 1);
    for (int i = 0; i < kLinks; ++i)
    {
        btRigidBody& other = i > 0 ? *bodies[static_cast<size_t>(i - 1)] : fixedBody;
        const btVector3 pivotOther = i > 0 ? btVector3(0.5f * kSpacing, 0, 0) : btVector3(0.5f * kSpacing, 10.0f, 0);
        hinges.emplace_back(new btHingeConstraint(*bodies[static_cast<size_t>(i)], other,
                                                  btVector3(-0.5f * kSpacing, 0, 0), pivotOther, z, z));
        // The true turns off collisions between the two bodies this hinge joins.
        world.addConstraint(hinges.back().get(), true);
    }
    const auto start = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet advance by exactly kStep in a single tick, instead of cutting
    // time into its own fixed steps.
    for (int step = 0; step < kSteps; ++step)
        world.stepSimulation(kStep, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bodies.back()->getWorldTransform().getOrigin());
    // Hinges leave first because removing one still touches its bodies. Both must be out of the
    // world before the vectors free them, since the world is destroyed last and would be left with
    // dangling pointers.
    for (auto& hinge : hinges)
        world.removeConstraint(hinge.get());
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    return seconds;
}

void BM_KitHingeChain(benchmark::State& state)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    for (auto _ : state)
        state.SetIterationTime(RunKitSteps(*sdk));
    sdk->Release();
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_KitHingeChain)->UseManualTime()->Unit(benchmark::kMillisecond);

// The Sdk lives only long enough to read the defaults, which are copied out before it is released.
void BM_BulletHingeChain(benchmark::State& state)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    const KitDefaults kit = ReadKitDefaults(*sdk);
    sdk->Release();
    for (auto _ : state)
        state.SetIterationTime(RunBulletSteps(kit));
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_BulletHingeChain)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintAlternatingRatio(int rounds)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    const KitDefaults kit = ReadKitDefaults(*sdk);
    // Seeds larger than any real run, so the first round always replaces them.
    double kitBest = 1e30, bulletBest = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        kitBest = std::min(kitBest, RunKitSteps(*sdk));
        bulletBest = std::min(bulletBest, RunBulletSteps(kit));
    }
    sdk->Release();
    std::printf("100-link hinge chain, fixed steps through the kit / Bullet directly (fastest of %d alternating "
                "rounds): %.2f ms / %.2f ms = %.3f (goal at most 1.15)\n",
                rounds, kitBest * 1e3, bulletBest * 1e3, kitBest / bulletBest);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs whatever benchmarks the command line selected, since a filter does not reach this call.
    PrintAlternatingRatio(30);
    benchmark::Shutdown();
    return 0;
}
