/*
 * Builds a plain Bullet world tuned to the kit's settings, so the two can run the same scene.
 * ReadKitDefaults converts the SDK's parameters to Bullet's conventions, the constructor applies
 * the world-wide ones, and AddBody applies the per-body ones.
 */
#include "bench/Support/BareBulletWorld.h"

#include <cmath>

#include "Platform/PhysicsKit/KitSdk.h"

namespace
{
// The kit limits spin before every sub-step; the bare world does the same.
void ClampSpin(btDynamicsWorld* world, btScalar)
{
    // The constructor stored this pointer to kit.maxAngularVelocity, so that field must stay at
    // its address while the world steps.
    const float limit = *static_cast<const float*>(world->getWorldUserInfo());
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || body->getInvMass() == 0)
            continue;
        // Scaling keeps the spin axis: with a limit of 7, a spin of 14 is halved.
        const btScalar length = body->getAngularVelocity().length();
        if (length > limit)
            body->setAngularVelocity(body->getAngularVelocity() * (limit / length));
    }
}

// The kit's default material has a friction of 0.5.
const float kBodyFriction = std::sqrt(0.5f);
} // namespace

KitDefaults ReadKitDefaults(PhysicsKit::Sdk& sdk)
{
    KitDefaults d;
    d.slop = sdk.GetParameter(PhysicsKit::kParamMinPenetrationForPenalty);
    // Bullet compares against a positive speed, so the sign is flipped: -2 becomes 2.
    d.bounce = -sdk.GetParameter(PhysicsKit::kParamBounceThreshold);
    // The kit holds squared speeds and Bullet takes plain ones: 0.04 becomes 0.2.
    d.sleepLinear = std::sqrt(sdk.GetParameter(PhysicsKit::kParamSleepLinearVelocitySquared));
    d.sleepAngular = std::sqrt(sdk.GetParameter(PhysicsKit::kParamSleepAngularVelocitySquared));
    d.maxAngularVelocity = sdk.GetParameter(PhysicsKit::kParamMaxAngularVelocity);
    return d;
}

BareBulletWorld::BareBulletWorld(const KitDefaults& defaults)
    : kit(defaults), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
{
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_linearSlop = kit.slop;
    world.getSolverInfo().m_restitutionVelocityThreshold = kit.bounce;
    world.setInternalTickCallback(&ClampSpin, &kit.maxAngularVelocity, true);
}

BareBulletWorld::~BareBulletWorld()
{
    // The world holds raw pointers to the bodies, so they leave it before they are destroyed.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}

btRigidBody& BareBulletWorld::AddBody(btCollisionShape& shape, const btVector3& position, float mass)
{
    // Zero mass keeps zero inertia, which makes the body static in Bullet.
    btVector3 inertia(0, 0, 0);
    if (mass > 0)
        shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
    bodies.emplace_back(new btRigidBody(info));
    btRigidBody& body = *bodies.back();
    // Bullet multiplies the two bodies' frictions, so the square root of 0.5 on each gives 0.5 per
    // contact.
    body.setFriction(kBodyFriction);
    if (mass > 0)
    {
        body.setDamping(0, 0.05f);
        body.setSleepingThresholds(kit.sleepLinear, kit.sleepAngular);
    }
    // Adding the body also hands a moving one the world's gravity, which the constructor has
    // already set.
    world.addRigidBody(&body);
    return body;
}

btRigidBody& BareBulletWorld::AddBox(const btVector3& halfExtents, const btVector3& position, float mass)
{
    // The body only points at its shape, so shapes keeps the box alive.
    shapes.emplace_back(new btBoxShape(halfExtents));
    return AddBody(*shapes.back(), position, mass);
}
