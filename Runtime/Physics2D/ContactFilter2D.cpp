#include "Runtime/Physics2D/ContactFilter2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

namespace
{
Behaviour* FixtureCollider(b2Fixture& fixture)
{
    return reinterpret_cast<Behaviour*>(fixture.GetUserData().pointer);
}

int ColliderLayer(const Behaviour& collider)
{
    Norvo::GameObject* gameObject = collider.GetGameObject();
    return gameObject ? int(gameObject->GetLayer()) : 0;
}
} // namespace

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const bool anyDynamic =
        fixtureA->GetBody()->GetType() == b2_dynamicBody || fixtureB->GetBody()->GetType() == b2_dynamicBody;
    if (!anyDynamic && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Behaviour* a = FixtureCollider(*fixtureA);
    Behaviour* b = FixtureCollider(*fixtureB);
    if (!a || !b)
        return true;
    if (!a->GetEnabled() || !b->GetEnabled())
        return false;
    Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (settings && settings->GetIgnoreLayerCollision(ColliderLayer(*a), ColliderLayer(*b)))
        return false;
    Physics2DManager* manager = GetPhysics2DManager();
    return !(manager && manager->GetIgnoreCollision(a, b));
}
