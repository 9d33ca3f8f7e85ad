#pragma once
// Box2D makes contacts only where one body is dynamic, yet a trigger on a kinematic body meets static
// colliders and other kinematic bodies, and a static trigger meets kinematic bodies. Before each world
// step this finds those overlaps itself (broad phase, then the exact shape test Box2D uses for sensors,
// the world's contact filter and joints deciding as for any pair) and hands their beginnings and ends
// to the contact listener, so they become trigger messages like every other pair. Rigidbody2D counts
// the kinematic bodies it makes: without any, and without pairs, a pass does nothing. Owned by the
// module next to the listener. Main thread only.
//
//   overlaps.Update(world, filter, listener);         // before b2World::Step
//   overlaps.RemoveFixture(fixture, listener);        // before b2Body::DestroyFixture
//   overlaps.Refilter(fixture);                       // with b2Fixture::Refilter
//   overlaps.CountKinematicBody(+1);                  // a body made kinematic (-1: no longer, or gone)
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;
class b2ContactFilter;
class CollisionListener2D;

class TriggerOverlaps2D
{
  public:
    // Begins the pairs that now overlap, then ends those that no longer do.
    void Update(const b2World& world, b2ContactFilter& filter, CollisionListener2D& listener);
    // Ends the fixture's overlaps as its destruction would end its Box2D contacts.
    void RemoveFixture(const b2Fixture* fixture, CollisionListener2D& listener);
    // The fixture's pairs ask the contact filter again at the next update, as b2Fixture::Refilter makes
    // Box2D do; otherwise a pair asks only when it begins.
    void Refilter(const b2Fixture* fixture);
    void CountKinematicBody(int change) { m_KinematicBodies += change; }
    // Forgets every pair and body without telling the listener (the world is going).
    void Clear()
    {
        m_Pairs.clear();
        m_KinematicBodies = 0;
    }

    size_t GetPairCount() const { return m_Pairs.size(); }

    struct Pair
    {
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
        int32_t childA;
        int32_t childB;
        // Not part of the pair's identity.
        bool refilter;
        bool operator<(const Pair& other) const;
        bool operator==(const Pair& other) const;
    };

  private:
    void FindOverlaps(const b2World& world, b2Body& body, b2ContactFilter& filter);

    // Overlapping now, sorted; m_Found is the pass's scratch list.
    std::vector<Pair> m_Pairs;
    std::vector<Pair> m_Found;
    std::vector<b2Body*> m_Kinematic;
    int m_KinematicBodies = 0;
};
