#include <algorithm>
#include <cstdint>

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

unsigned __int128 PairKey(const ActorPair& pair)
{
    return static_cast<unsigned __int128>(reinterpret_cast<uintptr_t>(pair.first)) << 64 |
           reinterpret_cast<uintptr_t>(pair.second);
}

// std::binary_search on the sorted pairs, ordered alike, without a branch per halving: a step's pairs
// are looked up in no order the branch predictor could learn.
bool HoldsSortedPair(const std::vector<ActorPair>& sorted, const ActorPair& pair)
{
    if (sorted.empty())
        return false;
    const unsigned __int128 key = PairKey(pair);
    const ActorPair* base = sorted.data();
    for (size_t count = sorted.size(); count > 1;)
    {
        const size_t half = count / 2;
        base = PairKey(base[half]) <= key ? base + half : base;
        count -= half;
    }
    return PairKey(*base) == key;
}

// A manifold's first point and, right after its point cache, the two bodies it names.
void PrefetchManifold(const btPersistentManifold& manifold)
{
    const btManifoldPoint* points = &manifold.getContactPoint(0);
    __builtin_prefetch(points);
    __builtin_prefetch(points + MANIFOLD_CACHE_SIZE);
}

// The two actors a manifold names and the bodies' collision shapes (whether each is a compound).
void PrefetchManifoldActors(const btPersistentManifold& manifold)
{
    __builtin_prefetch(manifold.getBody0()->getUserPointer());
    __builtin_prefetch(manifold.getBody1()->getUserPointer());
    __builtin_prefetch(manifold.getBody0()->getCollisionShape());
    __builtin_prefetch(manifold.getBody1()->getCollisionShape());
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

namespace
{
// The kit shape of one side of a new contact point: the colliding collision shape names it (a body's
// own shape or a compound's child); the triangles of meshes and height fields, made for the call,
// name none, and the object's shape at the child index stands in.
const Shape& ShapeOfWrapper(const btCollisionObjectWrapper& wrapper, int childIndex)
{
    if (const void* shape = wrapper.getCollisionShape()->getUserPointer())
        return *static_cast<const Shape*>(shape);
    const btCollisionObject* object = wrapper.getCollisionObject();
    return ShapeOfChild(object, object->getCollisionShape()->isCompound() ? childIndex : 0);
}
} // namespace

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1)
{
    const btCollisionObject* object0 = wrapper0->getCollisionObject();
    const btCollisionObject* object1 = wrapper1->getCollisionObject();
    if (!object0->getUserPointer() || !object1->getUserPointer())
        return false;
    const MaterialDescription& a = MaterialOf(ShapeOfWrapper(*wrapper0, index0));
    const MaterialDescription& b = MaterialOf(ShapeOfWrapper(*wrapper1, index1));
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
    // Most pairs of a step are between the same two actor groups: the last answer is kept.
    uint32_t lastGroups = 0xFFFFFFFFu, lastPairFlags = 0;
    for (int i = 0; i < manifolds; ++i)
    {
        if (i + 4 < manifolds)
            PrefetchManifold(*world.dispatcher.getManifoldByIndexInternal(i + 4));
        if (i + 2 < manifolds)
            PrefetchManifoldActors(*world.dispatcher.getManifoldByIndexInternal(i + 2));
        btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        Actor* actor0 = static_cast<Actor*>(object0->getUserPointer());
        Actor* actor1 = static_cast<Actor*>(object1->getUserPointer());
        if (!actor0 || !actor1)
            continue;
        const bool compound0 = object0->getCollisionShape()->isCompound();
        const bool compound1 = object1->getCollisionShape()->isCompound();
        const uint32_t groups = uint32_t(actor0->GetGroup()) << 16 | actor1->GetGroup();
        if (groups != lastGroups)
        {
            lastGroups = groups;
            lastPairFlags = GetActorGroupPairFlags(actor0->GetGroup(), actor1->GetGroup());
        }
        const uint32_t pairFlags = lastPairFlags;
        const ActorPair key = actor0 < actor1 ? ActorPair(actor0, actor1) : ActorPair(actor1, actor0);
        PendingContact* contact = nullptr;
        bool touching = false;
        // The points of a manifold mostly name the same two shapes (always, between bodies that hold
        // their one shape): they are looked up again only when a child index changes.
        int index0 = -1, index1 = -1;
        Shape* shape0 = nullptr;
        Shape* shape1 = nullptr;
        bool trigger = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance)
                continue;
            const int child0 = compound0 ? point.m_index0 : 0;
            const int child1 = compound1 ? point.m_index1 : 0;
            if (!shape0 || child0 != index0 || child1 != index1)
            {
                index0 = child0;
                index1 = child1;
                shape0 = &ShapeOfChild(object0, child0);
                shape1 = &ShapeOfChild(object1, child1);
                trigger = shape0->IsTrigger() || shape1->IsTrigger();
            }
            if (trigger)
            {
                triggersNow.push_back(shape0->IsTrigger() ? ShapePair(shape0, shape1) : ShapePair(shape1, shape0));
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
            // Written in place: a point built aside and copied in is read back before its stores land.
            ContactPoint& reported = contact->points.emplace_back();
            reported.point = FromBullet(point.getPositionWorldOnB());
            reported.normal = FromBullet(point.m_normalWorldOnB);
            reported.separation = point.getDistance();
            reported.shapes[0] = shape0;
            reported.shapes[1] = shape1;
            if (step > 0)
            {
                const btVector3 force = point.m_normalWorldOnB * (point.getAppliedImpulse() / step);
                contact->sumNormalForce = contact->sumNormalForce + FromBullet(force);
            }
        }
        if (contact)
        {
            // A pair the last step had at the same place in its manifold order touched then; any other
            // is looked up among last step's pairs.
            const size_t at = actorsNow.size() - 1;
            const bool wasTouching = (at < world.actorsBefore.size() && world.actorsBefore[at] == key) ||
                                     HoldsSortedPair(world.touchingActors, key);
            contact->events = pairFlags & (wasTouching ? kNotifyOnTouch : kNotifyOnStartTouch);
            if (!contact->events)
                --world.pendingContactCount;
        }
    }
    // The same pairs in the same manifold order as last step's: no pair ended, and the sorted pairs are
    // last step's.
    if (actorsNow != world.actorsBefore)
    {
        std::vector<ActorPair>& sorted = world.actorsSorted;
        sorted.assign(actorsNow.begin(), actorsNow.end());
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        // Both lists are sorted: one walk over the two finds the pairs touching before and not now.
        auto now = sorted.begin();
        for (const ActorPair& before : world.touchingActors)
        {
            while (now != sorted.end() && *now < before)
                ++now;
            if (now != sorted.end() && *now == before)
                continue;
            const uint32_t flags = GetActorGroupPairFlags(before.first->GetGroup(), before.second->GetGroup());
            if (flags & kNotifyOnEndTouch)
                AcquirePendingContact(world, before, kNotifyOnEndTouch);
        }
        world.touchingActors.swap(sorted);
    }
    world.actorsBefore.swap(actorsNow);
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end()), triggersNow.end());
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
