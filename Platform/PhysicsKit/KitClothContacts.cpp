// The cloth against the scene's shapes: collisions through Bullet contact queries, and attachments.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Gathers the broadphase hits for the whole cloth once, so the particles need not each search the
// scene.
struct CandidateCollector : public btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* proxy) override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects without a user pointer are left out; DeepestContact depends on this, since it
        // recognises the query sphere by its null pointer.
        if (object && object->getUserPointer())
            objects.push_back(object);
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

// The deepest contact of the particle's sphere with the shapes the cloth's group collides with.
struct DeepestContact : public btCollisionWorld::ContactResultCallback
{
    DeepestContact(const Scene& scene, uint16_t group) : scene(scene), group(group) {}

    // Called for each contact point the pair test finds. It keeps the deepest accepted one, so
    // calls for several objects can share one instance and the result does not add up overlapping
    // shapes.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override
    {
        // Bullet may hand over the pair in either order, so the side has to be determined before
        // the index and the normal are read.
        const bool queryIsFirst = wrapper0->getCollisionObject()->getUserPointer() == nullptr;
        const btCollisionObject* object =
            queryIsFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
        // For a compound, the index on the object's side names the child that was hit; a body with
        // a plain shape has just child 0.
        const int child = object->getCollisionShape()->isCompound() ? (queryIsFirst ? index1 : index0) : 0;
        Shape& hit = ShapeOfChild(object, child);
        if (hit.IsTrigger() || !scene.GetGroupCollisionFlag(group, hit.GetGroup()))
            return 0;
        // Distances are negative while penetrating. Depth starts at 0, so a merely touching
        // contact is ignored, and after a hit at -0.01 only something deeper, such as -0.02,
        // replaces it.
        const float distance = point.getDistance();
        if (distance >= depth)
            return 0;
        depth = distance;
        // Bullet's normal points from the second object to the first.
        const Vector3f normalOnB = FromBullet(point.m_normalWorldOnB);
        // Either way the stored normal points from the shape towards the particle, the direction
        // that moves it out.
        normal = queryIsFirst ? normalOnB : -normalOnB;
        shape = &hit;
        return 0;
    }

    const Scene& scene;
    uint16_t group;
    float depth = 0;
    Vector3f normal;
    Shape* shape = nullptr;
};

// Cheap rejection before the exact contact test: the point is checked against the object's world
// box, grown by the margin on each side. It may accept points that do not touch the shape itself.
bool Contains(const btCollisionObject& object, const Vector3f& point, float margin)
{
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 p = ToBullet(point);
    return p.x() >= low.x() - margin && p.y() >= low.y() - margin && p.z() >= low.z() - margin &&
           p.x() <= high.x() + margin && p.y() <= high.y() + margin && p.z() <= high.z() + margin;
}
} // namespace

// Pushes the predicted positions out of the scene's shapes, applies friction and optionally hands
// the reaction to dynamic bodies. h must be greater than zero, as the reaction is divided by it.
void Cloth::CollideWithScene(float h)
{
    const uint32_t count = GetVertexCount();
    if (count == 0)
        return;
    Vector3f low = m_Predicted[0], high = m_Predicted[0];
    for (uint32_t i = 1; i < count; ++i)
    {
        low = Min(low, m_Predicted[i]);
        high = Max(high, m_Predicted[i]);
    }
    const Vector3f margin(m_Thickness, m_Thickness, m_Thickness);
    SceneWorld& world = m_Scene.GetWorld();
    CandidateCollector candidates;
    // The box is grown by the thickness because each particle collides as a sphere of that radius,
    // not as a point.
    world.broadphase.aabbTest(ToBullet(low - margin), ToBullet(high + margin), candidates);
    if (candidates.objects.empty())
        return;

    btSphereShape sphere(m_Thickness);
    // One query object is moved from particle to particle. It is never added to the world, and its
    // user pointer stays null so DeepestContact can tell it apart.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    const bool twoWay = (m_Flags & kClothCollisionTwoWay) && m_CollisionResponse > 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Pinned particles follow their shape; pushing them here would pull them off their anchor.
        if (m_InverseMass[i] == 0)
            continue;
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(m_Predicted[i])));
        DeepestContact contact(m_Scene, m_Group);
        for (const btCollisionObject* object : candidates.objects)
            if (Contains(*object, m_Predicted[i], m_Thickness))
                world.world.contactPairTest(&query, const_cast<btCollisionObject*>(object), contact);
        if (!contact.shape)
            continue;
        // The depth is negative, so the minus sign gives a push outwards: a depth of -0.02 moves
        // the particle 0.02 along the normal.
        const Vector3f push = contact.normal * -contact.depth;
        m_Predicted[i] += push;
        // Coulomb friction on the step's sliding: held when it is within friction x the push, else slowed.
        const Vector3f moved = m_Predicted[i] - m_Positions[i];
        const Vector3f tangent = moved - contact.normal * Dot(moved, contact.normal);
        const float slide = Magnitude(tangent);
        // With friction 0.5 and a depth of -0.02 the grip is 0.01. A slide of 0.008 is cancelled
        // completely, while a slide of 0.04 loses a quarter and keeps 0.03.
        const float grip = m_Friction * -contact.depth;
        if (slide > 1e-12f)
            m_Predicted[i] -= tangent * std::min(1.0f, grip / slide);
        Actor& actor = contact.shape->GetActor();
        if (twoWay && actor.IsDynamic() && !actor.IsKinematic())
        {
            // The push over h is a velocity change, and times the mass an impulse; the minus sign
            // turns it against the body. A mass of 0.01, a push of 0.02, an h of 1/60 and a
            // response of 1 give 0.012.
            const Vector3f impulse = push * (-m_CollisionResponse * m_ParticleMass / h);
            actor.GetBody()->applyImpulse(ToBullet(impulse),
                                          ToBullet(m_Predicted[i]) - actor.GetBody()->getCenterOfMassPosition());
            // An impulse alone does not wake a sleeping body, so it is activated explicitly.
            actor.GetBody()->activate(true);
        }
    }
}

// Tests the current positions, not the predicted ones, and stores each hit in the shape's frame so
// SolveAttachments can rebuild the anchor after the shape has moved. The shape must belong to this
// cloth's scene, otherwise nothing is pinned.
int Cloth::AttachToShape(const Shape& shape, uint32_t flags)
{
    const btRigidBody* body = shape.GetActor().GetBody();
    if (!body || &shape.GetActor().GetScene() != &m_Scene)
        return 0;
    btSphereShape sphere(m_Thickness);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    const Pose pose = shape.GetGlobalPose();
    const Quaternionf inverse = Conjugate(pose.rotation);
    int attached = 0;
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
    {
        // Skipping an inverse mass of 0 also prevents a second attachment for a particle that is
        // already pinned.
        if (m_InverseMass[i] == 0 || !Contains(*body, m_Positions[i], m_Thickness))
            continue;
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(m_Positions[i])));
        DeepestContact contact(m_Scene, m_Group);
        contact.depth = 1e-5f; // touching counts
        m_Scene.GetWorld().world.contactPairTest(&query, const_cast<btRigidBody*>(body), contact);
        // The test covers the whole body, so a particle whose deepest contact is with a sibling
        // shape is not pinned. Triggers and shapes in groups the cloth ignores never become the
        // contact either.
        if (contact.shape != &shape)
            continue;
        m_Attachments.push_back(
            {&shape, i, RotateVectorByQuat(inverse, m_Positions[i] - pose.position), flags, Vector3f(0, 0, 0)});
        m_InverseMass[i] = 0;
        ++attached;
    }
    return attached;
}

// Before the constraints pull the cloth back, the step's stretch at each pin says how hard the cloth
// pulls on it: a tearable pin lets go past the attachment tear factor, a two-way pin passes it on.
void Cloth::MeasureAttachments()
{
    // Backwards, so that erasing a torn pin does not disturb the entries still to be visited.
    for (size_t a = m_Attachments.size(); a-- > 0;)
    {
        Attachment& attachment = m_Attachments[a];
        const uint32_t pin = attachment.particle;
        // The pull is rebuilt from nothing on each call; otherwise stretch from earlier sub-steps
        // would add up.
        attachment.pull = Vector3f(0, 0, 0);
        bool torn = false;
        for (const Edge& edge : m_Stretch)
        {
            if ((edge.a != pin && edge.b != pin) || edge.rest <= 0)
                continue;
            // Points from the pin to its neighbour, whichever end of the edge the pin is. With
            // rest length 0.1 and a stretched length of 0.15, the pull grows by 0.05 in that
            // direction.
            const Vector3f delta = m_Predicted[edge.a == pin ? edge.b : edge.a] - m_Predicted[pin];
            const float length = Magnitude(delta);
            if (length > edge.rest)
                attachment.pull += delta * ((length - edge.rest) / length);
            // One overstretched edge suffices: at a factor of 1.5 and a rest length of 0.1, the
            // pin tears beyond 0.15.
            torn = torn || length > m_AttachmentTearFactor * edge.rest;
        }
        if (torn && (attachment.flags & kClothAttachmentTearable))
        {
            // Gives the particle its mass back so that it moves freely again once its attachment
            // is gone.
            m_InverseMass[pin] = 1.0f;
            m_Attachments.erase(m_Attachments.begin() + static_cast<long>(a));
        }
    }
}

// Places each pinned particle at its anchor on every call, but passes the pull to the body only
// when last is set, so repeated calls within a sub-step need not repeat the impulse. It uses the
// pull stored by MeasureAttachments, which has to run first.
void Cloth::SolveAttachments(float h, bool last)
{
    for (size_t a = m_Attachments.size(); a-- > 0;)
    {
        const Attachment attachment = m_Attachments[a];
        const Pose pose = attachment.shape->GetGlobalPose();
        const Vector3f anchor = RotateVectorByQuat(pose.rotation, attachment.local) + pose.position;
        m_Predicted[attachment.particle] = anchor;
        if (!last)
            continue;
        Actor& actor = attachment.shape->GetActor();
        if ((attachment.flags & kClothAttachmentTwoWay) && actor.IsDynamic() && !actor.IsKinematic())
        {
            // Explicit coupling feeds back through the body's motion; capping each pin at twice its share
            // of the cloth's weight keeps that stable.
            Vector3f impulse = attachment.pull * (m_AttachmentResponse * m_ParticleMass / h);
            // For 100 particles of 0.01, an acceleration of 9.81, an h of 1/60 and 4 pins, the cap
            // is about 0.082. Without any acceleration the cap is 0 and no pull reaches the body.
            const float cap = 2.0f * m_ParticleMass * static_cast<float>(GetVertexCount()) *
                              Magnitude(m_StepAcceleration) * h / static_cast<float>(m_Attachments.size());
            const float size = Magnitude(impulse);
            // The cap is not negative, so the size is above zero whenever the division is reached;
            // the direction of the impulse is kept.
            if (size > cap)
                impulse = impulse * (cap / size);
            actor.GetBody()->applyImpulse(ToBullet(impulse),
                                          ToBullet(anchor) - actor.GetBody()->getCenterOfMassPosition());
            actor.GetBody()->activate(true);
        }
    }
}
} // namespace PhysicsKit
