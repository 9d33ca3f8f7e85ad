#pragma once
// The least engine the 3D physics benchmarks need: objects, messages, the player's built-in classes and
// the physics module, with a time manager and the physics manager in the manager context. Started once
// per program; later calls answer the same managers.
class PhysicsManager;
class TimeManager;

struct PhysicsBenchEngine
{
    PhysicsManager* physics = nullptr;
    TimeManager* time = nullptr;
};

struct PhysicsBenchHooks
{
    void (*registerClasses)() = nullptr;  // after the engine's classes, before they are initialised
    void (*registerMessages)() = nullptr; // before the message tables are built
};

PhysicsBenchEngine& StartPhysicsBenchEngine(const PhysicsBenchHooks& hooks = PhysicsBenchHooks());
