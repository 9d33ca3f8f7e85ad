/*
 * Runs the five registration functions of the 2D physics bindings in fixed order.
 */
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"

void RegisterPhysics2DBindings()
{
    RegisterPhysics2DQueryBindings();
    RegisterRigidbody2DBindings();
    RegisterCollider2DBindings();
    RegisterJoint2DBindings();
    RegisterPhysicsMaterial2DBindings();
}
