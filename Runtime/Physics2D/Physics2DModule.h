#pragma once
// The 2D physics module: one Box2D world, its static ground body and the Physics2DManager that steps it.
// The module exists from InitializePhysics2DModule (the class initialisation of Physics2DSettings at
// engine start-up) to CleanupPhysics2DModule (class clean-up); the accessors answer null outside that
// span. Main thread only.
//
//   RegisterStaticModule(GetPhysics2DModuleDescriptor());   // once, from the default module list
//   ...
//   GetPhysics2DWorld()->CreateBody(&definition);
#include "Runtime/Objects/Core/Object.h"

class b2Body;
class b2World;
class Physics2DManager;
class ContactFilter2D;
class CollisionListener2D;
class TriggerOverlaps2D;

// Registers the class callbacks of every class of the module, Physics2DSettings first.
void RegisterPhysics2DClasses();
// The module's entry for the static module table: its classes and (none of its own) internal calls.
ModuleDescriptor GetPhysics2DModuleDescriptor();

// Creates the manager (registered as IPhysics2D), the world with gravity (0, -9.81), its contact filter,
// the ground body, and fills the player loop's two 2D slots. A second call does nothing.
void InitializePhysics2DModule();
// Destroys the world (every body, joint and contact with it) and the manager; IPhysics2D becomes null.
// The player-loop slots keep their functions, which do nothing without a manager.
void CleanupPhysics2DModule();

// Once the last body, fixture and joint are gone, replaces the world by a new one with the same gravity,
// filter and listener: Box2D hands out the proxy ids of destroyed shapes again in reverse order, which
// reorders the contacts of a scene built anew, so without the renewal the same scene built twice would
// not simulate alike. Called where bodies and fixtures are destroyed; never during a step.
void RenewPhysics2DWorldIfEmpty();

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
ContactFilter2D& GetContactFilter2D();
// The contact listener of the world; null outside the module's span.
CollisionListener2D* GetCollisionListener2D();
// The trigger overlaps between bodies of which none is dynamic; null outside the module's span.
TriggerOverlaps2D* GetTriggerOverlaps2D();
// Brings those overlaps up to date with the world's poses; the manager calls it before each world step.
void UpdatePhysics2DTriggerOverlaps();
// Sends the collision and trigger messages of the last step, immediate destruction forbidden meanwhile.
void ReportPhysics2DCollisions();
