/*
 * Builds the complete set of overlaps anew on each working pass and reports only its difference
 * from the set before. Update collects the enabled kinematic bodies, FindOverlaps sends each
 * tracked fixture's children through the broad phase, and OverlapQuery drops unsuitable candidates
 * and collects the rest. Comparing the sets relies on binary searches, so the kept list must stay
 * in Pair order; the edits made between passes preserve it.
 */
#include "Runtime/Physics2D/TriggerOverlaps2D.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/CollisionListener2D.h"

namespace
{
// Box2D's own rule for bodies held by a joint: they touch only when the joint says they may.
bool JointAllowsContact(const b2Body& body, const b2Body* other)
{
    // One joint that forbids contact is enough, whatever other joints link the two bodies.
    for (const b2JointEdge* edge = body.GetJointList(); edge; edge = edge->next)
        if (edge->other == other && !edge->joint->GetCollideConnected())
            return false;
    return true;
}

// Receives the candidates of one broad phase query. Returning true asks for the next candidate, so
// rejections return true as well; false would end the query early.
struct OverlapQuery
{
    const b2BroadPhase* broadPhase;
    b2ContactFilter* filter;
    b2Body* body;
    b2Fixture* fixture;
    int32_t child;
    const std::vector<TriggerOverlaps2D::Pair>* current;
    std::vector<TriggerOverlaps2D::Pair>* found;

    bool QueryCallback(int32 proxyId)
    {
        const b2FixtureProxy* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* other = proxy->fixture;
        // The queried body is kinematic, so Box2D itself makes the contact with a dynamic one;
        // taking it here too would report it twice.
        b2Body* otherBody = other->GetBody();
        // Only colliders' fixtures (user data set) are tracked: their removal always comes through
        // RemoveFixture, so no pair outlives its fixtures.
        if (otherBody == body || otherBody->GetType() == b2_dynamicBody || other->GetUserData().pointer == 0)
            return true;
        // Two kinematic bodies find each other: the pair belongs to the lower one's pass.
        if (otherBody->GetType() == b2_kinematicBody && std::less<const b2Body*>()(otherBody, body))
            return true;
        // Two solid fixtures on bodies that are not dynamic have nothing to report.
        if (!fixture->IsSensor() && !other->IsSensor())
            return true;
        if (!JointAllowsContact(*body, otherBody))
            return true;
        const TriggerOverlaps2D::Pair pair{fixture, other, child, proxy->childIndex, false};
        // Like Box2D's contacts, a pair already touching keeps its filter answer until refiltered.
        const auto known = std::lower_bound(current->begin(), current->end(), pair);
        // lower_bound gives the place where the pair would stand, so equality has to be tested
        // too.
        const bool ask = known == current->end() || !(*known == pair) || known->refilter;
        if (ask && !filter->ShouldCollide(fixture, other))
            return true;
        // The query compares bounding boxes only; this decides on the real shapes.
        if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex, body->GetTransform(),
                          otherBody->GetTransform()))
            found->push_back(pair);
        return true;
    }
};
} // namespace

// Leaves refilter out, so marking a pair cannot disturb the sorted list.
bool TriggerOverlaps2D::Pair::operator<(const Pair& other) const
{
    return std::tie(fixtureA, fixtureB, childA, childB) <
           std::tie(other.fixtureA, other.fixtureB, other.childA, other.childB);
}

bool TriggerOverlaps2D::Pair::operator==(const Pair& other) const
{
    return fixtureA == other.fixtureA && fixtureB == other.fixtureB && childA == other.childA && childB == other.childB;
}

void TriggerOverlaps2D::Update(const b2World& world, b2ContactFilter& filter, CollisionListener2D& listener)
{
    m_Kinematic.clear();
    // Remaining pairs still need a pass after the last kinematic body is gone, or their ends would
    // not be reported.
    if (m_KinematicBodies <= 0 && m_Pairs.empty())
        return;
    // A disabled body is left out, so its pairs end in this pass.
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_kinematicBody && body->IsEnabled())
            m_Kinematic.push_back(const_cast<b2Body*>(body));
    if (m_Kinematic.empty() && m_Pairs.empty())
        return;

    m_Found.clear();
    for (b2Body* body : m_Kinematic)
        FindOverlaps(world, *body, filter);
    std::sort(m_Found.begin(), m_Found.end());

    // Beginnings first: a collider pair whose touch moves from one piece to another keeps touching.
    for (const Pair& pair : m_Found)
        if (!std::binary_search(m_Pairs.begin(), m_Pairs.end(), pair))
            listener.BeginFixturePair(pair.fixtureA, pair.fixtureB);
    // With A and B held and B and C found, C has begun above, A ends here and B causes no message.
    for (const Pair& pair : m_Pairs)
        if (!std::binary_search(m_Found.begin(), m_Found.end(), pair))
            listener.EndFixturePair(pair.fixtureA, pair.fixtureB);
    m_Pairs.swap(m_Found);
}

void TriggerOverlaps2D::FindOverlaps(const b2World& world, b2Body& body, b2ContactFilter& filter)
{
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        if (fixture->GetUserData().pointer == 0)
            continue;
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child)
        {
            b2AABB bounds;
            // Uses the body's present transform, so a body moved since the last step is tested
            // where it now stands.
            shape->ComputeAABB(&bounds, body.GetTransform(), child);
            OverlapQuery query{&broadPhase, &filter, &body, fixture, child, &m_Pairs, &m_Found};
            broadPhase.Query(&query, bounds);
        }
    }
}

void TriggerOverlaps2D::RemoveFixture(const b2Fixture* fixture, CollisionListener2D& listener)
{
    if (m_Pairs.empty())
        return;
    auto kept = m_Pairs.begin();
    // Compacts in place and keeps the order, which the searches in Update need.
    for (const Pair& pair : m_Pairs)
    {
        if (pair.fixtureA == fixture || pair.fixtureB == fixture)
            listener.EndFixturePair(pair.fixtureA, pair.fixtureB);
        else
            *kept++ = pair;
    }
    m_Pairs.erase(kept, m_Pairs.end());
}

// Takes effect in the next Update: a pair the filter then refuses is not found again and ends; one
// it accepts is stored anew without the mark.
void TriggerOverlaps2D::Refilter(const b2Fixture* fixture)
{
    for (Pair& pair : m_Pairs)
        if (pair.fixtureA == fixture || pair.fixtureB == fixture)
            pair.refilter = true;
}
