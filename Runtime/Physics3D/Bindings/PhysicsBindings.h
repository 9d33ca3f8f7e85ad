#pragma once
// The internal calls of NorvoEngine.Physics, RaycastHit, Collider and its box, sphere and capsule
// subclasses, PhysicMaterial, Rigidbody, ConstantForce, the joints and the cloth components. Registered by the
// application's internal-call hook beside the bindings library's own; once per process.
void RegisterPhysics3DBindings();
// Fills the physics module's scripting hooks (the managed Collision builder); the assembly point calls it.
void InstallPhysics3DScriptingHooks();
