#pragma once
// The process-wide physics world: the kit SDK, the main scene (simulated), the inactive scene (actors
// of bodies on inactive game objects; never simulated) and the pool of cloth scenes. Created by the
// physics module's start-up, released by its shutdown; every getter answers null without a kit.
// Main thread only.
#include <vector>

namespace PhysicsKit
{
class Sdk;
class Scene;
} // namespace PhysicsKit

PhysicsKit::Sdk* GetPhysicsSDK();
PhysicsKit::Scene* GetMainScene();
PhysicsKit::Scene* GetInactiveScene();

// Creates the inactive scene when missing, then a new main scene with gravity (0, -9.81, 0), timing of
// exact-time steps, the contact-report groups 0..2, group 3 not colliding with itself and two further
// materials (all zero, and the same without friction), and sizes the cloth-scene pool.
void CreatePhysicsScenes();
// Releases the main scene and every cloth scene (and the inactive scene when `inactiveToo`).
void ReleasePhysicsScenes(bool inactiveToo);

// Slots of cloth scenes: null while empty.
std::vector<PhysicsKit::Scene*>& GetClothScenes();
// The cloth scene a new cloth goes into: the first empty or idle slot, filled with a new scene.
PhysicsKit::Scene* GetClothScene();

// For the module's start-up and shutdown only.
void SetPhysicsSDK(PhysicsKit::Sdk* sdk);
