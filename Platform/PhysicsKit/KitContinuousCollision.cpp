// Continuous collision. Bullet's own CCD sweeps a sphere, and only for a body whose shape is convex;
// the kit's bodies are mostly compounds, so the scene sweeps each shape's CCD skeleton itself, from the
// body's pose before a sub-step to the pose the sub-step gave it. Statics are always swept against;
// dynamic shapes only for a shape flagged kShapeDynamicDynamicCCD.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCCDSkeleton.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Metres short of the hit where a stopped body is left, so the skeleton does not start its next sweep
// touching the surface it stopped at.
const float kStopShortOf = 0.001f;

bool HasSweptShape(const Actor& actor)
{
    for (int i = 0; i < actor.GetShapeCount(); ++i)
    {
        const Shape& shape = actor.GetShape(i);
        if (shape.GetCCDSkeleton() && !shape.IsTrigger())
            return true;
    }
    return false;
}
} // namespace

void Scene::BeginContinuousStep()
{
    std::vector<ContinuousStart>& starts = m_World->continuousStarts;
    starts.clear();
    if (m_Sdk.GetParameter(kParamContinuousCD) == 0)
        return;
    for (const std::unique_ptr<Actor>& actor : m_Actors)
    {
        if (!actor->IsDynamic() || actor->IsKinematic() || (actor->GetActorFlags() & kActorDisableCollision))
            continue;
        btRigidBody* body = actor->GetBody();
        if (body->isActive() && HasSweptShape(*actor))
            starts.push_back(ContinuousStart{actor.get(), body->getWorldTransform()});
    }
}

void Scene::EndContinuousStep()
{
    std::vector<SweepHit>& hits = m_World->continuousHits;
    for (const ContinuousStart& start : m_World->continuousStarts)
    {
        Actor& actor = *start.actor;
        btRigidBody* body = actor.GetBody();
        const btTransform end = body->getWorldTransform();
        const btVector3 motion = end.getOrigin() - start.pose.getOrigin();
        const float distance = motion.length();
        // Also refuses a pose that is not finite: nothing sensible can be swept towards it.
        if (!(distance > actor.GetCCDMotionThreshold()) || !std::isfinite(distance))
            continue;
        // The compound places every shape, also the one a body holds itself.
        const btCompoundShape* compound = static_cast<const btCompoundShape*>(actor.GetCompound());
        float earliest = 1;
        btVector3 normal(0, 0, 0);
        for (int i = 0; i < actor.GetShapeCount(); ++i)
        {
            const Shape& shape = actor.GetShape(i);
            const CCDSkeleton* skeleton = shape.GetCCDSkeleton();
            if (!skeleton || shape.IsTrigger() || shape.GetChildIndex() >= compound->getNumChildShapes())
                continue;
            uint32_t flags = kSweepStatics | kSweepAllHits;
            if (shape.GetFlags() & kShapeDynamicDynamicCCD)
                flags |= kSweepDynamics;
            const btTransform& child = compound->getChildTransform(shape.GetChildIndex());
            hits.clear();
            SweepConvexShape(*m_World, skeleton->GetHull(), start.pose * child, end * child, flags, &actor, hits,
                             m_GroupCollision[shape.GetGroup()]);
            for (const SweepHit& hit : hits)
            {
                const Shape& other = *hit.shape;
                if (other.IsTrigger() || (other.GetActor().GetActorFlags() & kActorDisableCollision) ||
                    !ShapesCollide(shape, other))
                    continue;
                // A surface the body moves away from does not hold it back, and one the skeleton
                // already reaches into is the solver's to push out.
                if (!(ToBullet(hit.normal).dot(motion) < 0) || !(hit.t > 0))
                    continue;
                if (hit.t < earliest)
                {
                    earliest = hit.t;
                    normal = ToBullet(hit.normal);
                }
            }
        }
        if (!(earliest < 1))
            continue;
        const float t = std::max(0.0f, earliest - kStopShortOf / distance);
        btTransform stop;
        stop.setOrigin(start.pose.getOrigin() + motion * t);
        stop.setRotation(start.pose.getRotation().slerp(end.getRotation(), t));
        body->setWorldTransform(stop);
        body->setInterpolationWorldTransform(stop);
        if (normal.length2() > 0)
        {
            normal.normalize();
            const btVector3 velocity = body->getLinearVelocity();
            const btScalar into = velocity.dot(normal);
            if (into < 0)
                body->setLinearVelocity(velocity - normal * into);
        }
        m_World->world.updateSingleAabb(body);
    }
    m_World->continuousStarts.clear();
}
} // namespace PhysicsKit
