#pragma once
// The world's contact filter: two fixtures may touch unless neither body is dynamic and neither fixture
// is a sensor, one collider is disabled, the layer collision matrix keeps their layers apart, or the
// manager holds the pair as ignored. A
// fixture's user data is its collider, stored as the Behaviour it is. Box2D's own category, mask and group
// are never consulted. Runs inside b2World::Step on the main thread.
#include <box2d/b2_world_callbacks.h>

class ContactFilter2D : public b2ContactFilter
{
  public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
