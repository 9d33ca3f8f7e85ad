#pragma once
// The internal calls of NorvoEngine.Physics, RaycastHit, Collider and its box, sphere and capsule
// subclasses, and PhysicMaterial. Registered by the application's internal-call hook beside the
// bindings library's own; once per process.
void RegisterPhysics3DBindings();
