#include <algorithm>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Bullet keeps points a little apart as touching; the kit reports only those within this distance.
const float kTouchDistance = 1e-3f;

const MaterialDescription& MaterialOf(const Shape& shape)
{
    Scene& scene = shape.GetActor().GetScene();
    Material* material = scene.GetMaterialFromIndex(shape.GetMaterialIndex());
    if (!material)
        material = scene.GetMaterialFromIndex(0);
    return material->GetDescription();
}

// The next of the step's contact reports, its points cleared (their storage kept).
PendingContact& AcquirePendingContact(SceneWorld& world, const ActorPair& actors, uint32_t events)
{
    if (world.pendingContactCount == world.pendingContacts.size())
        world.pendingContacts.emplace_back();
    PendingContact& contact = world.pendingContacts[world.pendingContactCount++];
    contact.actors = actors;
    contact.events = events;
    contact.points.clear();
    contact.sumNormalForce = Vector3f(0, 0, 0);
    return contact;
}

void PrefetchActors(const PendingContact& contact)
{
    __builtin_prefetch(contact.actors.first);
    __builtin_prefetch(contact.actors.second);
}

void PrefetchFirstShape(const Actor* actor)
{
    if (actor && actor->GetShapeCount() > 0)
        __builtin_prefetch(&actor->GetShape(0));
}

void PrefetchUserData(const Actor* actor)
{
    if (!actor)
        return;
    __builtin_prefetch(actor->GetUserData());
    if (actor->GetShapeCount() > 0)
        __builtin_prefetch(actor->GetShape(0).GetUserData());
}
} // namespace

Shape& ShapeOfChild(const btCollisionObject* object, int childIndex)
{
    const Actor* actor = static_cast<const Actor*>(object->getUserPointer());
    const int index = childIndex >= 0 && childIndex < actor->GetShapeCount() ? childIndex : 0;
    return actor->GetShape(index);
}

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1)
{
    const btCollisionObject* object0 = wrapper0->getCollisionObject();
    const btCollisionObject* object1 = wrapper1->getCollisionObject();
    if (!object0->getUserPointer() || !object1->getUserPointer())
        return false;
    const bool compound0 = object0->getCollisionShape()->isCompound();
    const bool compound1 = object1->getCollisionShape()->isCompound();
    const MaterialDescription& a = MaterialOf(ShapeOfChild(object0, compound0 ? index0 : 0));
    const MaterialDescription& b = MaterialOf(ShapeOfChild(object1, compound1 ? index1 : 0));
    if ((a.flags | b.flags) & kMaterialDisableFriction)
        point.m_combinedFriction = 0;
    else
        point.m_combinedFriction =
            CombineMaterialValues(a.dynamicFriction, a.frictionCombineMode, b.dynamicFriction, b.frictionCombineMode);
    point.m_combinedRestitution =
        CombineMaterialValues(a.restitution, a.restitutionCombineMode, b.restitution, b.restitutionCombineMode);
    return true;
}

void Scene::CollectReports()
{
    SceneWorld& world = *m_World;
    if (!m_ContactReport && !m_TriggerReport && world.touchingActors.empty() && world.touchingTriggers.empty())
        return;
    std::vector<ActorPair>& actorsNow = world.actorsNow;
    std::vector<ShapePair>& triggersNow = world.triggersNow;
    actorsNow.clear();
    triggersNow.clear();
    const float step = world.lastStep;
    const int manifolds = world.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        Actor* actor0 = static_cast<Actor*>(object0->getUserPointer());
        Actor* actor1 = static_cast<Actor*>(object1->getUserPointer());
        if (!actor0 || !actor1)
            continue;
        const bool compound0 = object0->getCollisionShape()->isCompound();
        const bool compound1 = object1->getCollisionShape()->isCompound();
        const uint32_t pairFlags = GetActorGroupPairFlags(actor0->GetGroup(), actor1->GetGroup());
        const ActorPair key = actor0 < actor1 ? ActorPair(actor0, actor1) : ActorPair(actor1, actor0);
        PendingContact* contact = nullptr;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance)
                continue;
            Shape& shape0 = ShapeOfChild(object0, compound0 ? point.m_index0 : 0);
            Shape& shape1 = ShapeOfChild(object1, compound1 ? point.m_index1 : 0);
            if (shape0.IsTrigger() || shape1.IsTrigger())
            {
                triggersNow.push_back(shape0.IsTrigger() ? ShapePair(&shape0, &shape1) : ShapePair(&shape1, &shape0));
                continue;
            }
            if (!touching)
            {
                touching = true;
                actorsNow.push_back(key);
            }
            if (!pairFlags)
                continue;
            if (!contact)
                contact = &AcquirePendingContact(world, ActorPair(actor0, actor1), 0);
            ContactPoint reported;
            reported.point = FromBullet(point.getPositionWorldOnB());
            reported.normal = FromBullet(point.m_normalWorldOnB);
            reported.separation = point.getDistance();
            reported.shapes[0] = &shape0;
            reported.shapes[1] = &shape1;
            contact->points.push_back(reported);
            if (step > 0)
            {
                const btVector3 force = point.m_normalWorldOnB * (point.getAppliedImpulse() / step);
                contact->sumNormalForce = contact->sumNormalForce + FromBullet(force);
            }
        }
        if (contact)
        {
            const bool wasTouching = std::binary_search(world.touchingActors.begin(), world.touchingActors.end(), key);
            contact->events = pairFlags & (wasTouching ? kNotifyOnTouch : kNotifyOnStartTouch);
            if (!contact->events)
                --world.pendingContactCount;
        }
    }
    std::sort(actorsNow.begin(), actorsNow.end());
    actorsNow.erase(std::unique(actorsNow.begin(), actorsNow.end()), actorsNow.end());
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end()), triggersNow.end());
    for (const ActorPair& before : world.touchingActors)
        if (!std::binary_search(actorsNow.begin(), actorsNow.end(), before))
        {
            const uint32_t flags = GetActorGroupPairFlags(before.first->GetGroup(), before.second->GetGroup());
            if (flags & kNotifyOnEndTouch)
                AcquirePendingContact(world, before, kNotifyOnEndTouch);
        }
    for (const ShapePair& pair : triggersNow)
    {
        PendingTrigger trigger;
        trigger.shapes = pair;
        trigger.status = std::binary_search(world.touchingTriggers.begin(), world.touchingTriggers.end(), pair)
                             ? kTriggerOnStay
                             : kTriggerOnEnter;
        world.pendingTriggers.push_back(trigger);
    }
    for (const ShapePair& before : world.touchingTriggers)
        if (!std::binary_search(triggersNow.begin(), triggersNow.end(), before))
        {
            PendingTrigger trigger;
            trigger.shapes = before;
            trigger.status = kTriggerOnLeave;
            world.pendingTriggers.push_back(trigger);
        }
    world.touchingActors.swap(actorsNow);
    world.touchingTriggers.swap(triggersNow);
}

bool Scene::FetchResults(bool)
{
    SceneWorld& world = *m_World;
    // A report must not release actors: a later record may name them. The reports are taken out of the
    // world first (a report may step the scene again); their storage goes back unless that happened.
    std::vector<PendingTrigger> triggers;
    std::vector<PendingContact> contacts;
    triggers.swap(world.pendingTriggers);
    contacts.swap(world.pendingContacts);
    const size_t contactCount = world.pendingContactCount;
    world.pendingContactCount = 0;
    if (m_TriggerReport)
        for (const PendingTrigger& trigger : triggers)
            m_TriggerReport->OnTrigger(*trigger.shapes.first, *trigger.shapes.second, trigger.status);
    if (m_ContactReport)
        for (size_t i = 0; i < contactCount; ++i)
        {
            // A report reads the pair's actors, their first shapes and what their user data point at:
            // the loop fetches those of the pairs ahead, one level of the chain every two pairs.
            if (i + 6 < contactCount)
                PrefetchActors(contacts[i + 6]);
            if (i + 4 < contactCount)
            {
                PrefetchFirstShape(contacts[i + 4].actors.first);
                PrefetchFirstShape(contacts[i + 4].actors.second);
            }
            if (i + 2 < contactCount)
            {
                PrefetchUserData(contacts[i + 2].actors.first);
                PrefetchUserData(contacts[i + 2].actors.second);
            }
            const PendingContact& contact = contacts[i];
            ContactPair pair;
            pair.actors[0] = contact.actors.first;
            pair.actors[1] = contact.actors.second;
            pair.points = contact.points.data();
            pair.pointCount = static_cast<int>(contact.points.size());
            pair.sumNormalForce = contact.sumNormalForce;
            m_ContactReport->OnContactNotify(pair, contact.events);
        }
    if (world.pendingTriggers.empty())
    {
        triggers.clear();
        world.pendingTriggers.swap(triggers);
    }
    if (world.pendingContacts.empty())
        world.pendingContacts.swap(contacts);
    ReportBrokenJoints();
    return true;
}

} // namespace PhysicsKit
