#pragma once
// A Bullet world built and stepped directly, with the settings the physics kit gives its own world, so
// that a benchmark can set the kit (or the engine above it) against Bullet alone doing the same work:
// the same gravity, linear slop, bounce threshold, spin limit before every sub-step, sleep thresholds
// and friction. The kit averages two frictions where Bullet multiplies them: each body gets the square
// root of the kit's default friction, which makes Bullet's product the kit's average of two defaults.
//
//   BareBulletWorld world(ReadKitDefaults(sdk));
//   world.AddBox(halfExtents, position, 1.0f);  // mass 0: static
//   world.world.stepSimulation(0.02f, 0);
//
// The world owns its shapes and bodies; single-threaded.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace PhysicsKit
{
class Sdk;
}

// The kit's parameters that shape the simulation.
struct KitDefaults
{
    float slop, bounce, sleepLinear, sleepAngular, maxAngularVelocity;
};
KitDefaults ReadKitDefaults(PhysicsKit::Sdk& sdk);

struct BareBulletWorld
{
    explicit BareBulletWorld(const KitDefaults& kit);
    ~BareBulletWorld();

    btRigidBody& AddBody(btCollisionShape& shape, const btVector3& position, float mass);
    // A box shape of its own for each size asked for.
    btRigidBody& AddBox(const btVector3& halfExtents, const btVector3& position, float mass);

    KitDefaults kit;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};
