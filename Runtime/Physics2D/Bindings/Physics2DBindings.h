#pragma once
// The internal calls of the 2D physics module, registered by the application's internal-call list in
// this order: NorvoEngine.Physics2D, Rigidbody2D, the colliders, the joints, PhysicsMaterial2D. Once per
// process, before any assembly loads.
void RegisterPhysics2DBindings();

void RegisterPhysics2DQueryBindings();
void RegisterRigidbody2DBindings();
void RegisterCollider2DBindings();
void RegisterJoint2DBindings();
void RegisterPhysicsMaterial2DBindings();
