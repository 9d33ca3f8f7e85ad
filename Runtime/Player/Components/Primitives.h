#pragma once
// Ready-made game objects of six simple shapes: a mesh filter with a built-in mesh, a matching collider
// and a mesh renderer with the shared default material. The mesh and the material come through the
// rendering services, the capsule height through the physics module; each is skipped while absent.
// Main thread only.
namespace Norvo
{
class GameObject;

enum PrimitiveType : unsigned
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// Null, creating nothing, for a type above kPrimitiveQuad (compared unsigned).
GameObject* CreatePrimitive(int type);
} // namespace Norvo
