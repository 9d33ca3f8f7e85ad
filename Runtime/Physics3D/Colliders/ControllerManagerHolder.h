#pragma once
// The one kit controller manager of the physics module, created at physics start-up after the scenes
// and destroyed (with every controller) at shutdown. Null outside that span. Main thread.
namespace PhysicsKit
{
class ControllerManager;
}

void CreateControllerManager();
void DestroyControllerManager();
PhysicsKit::ControllerManager* GetControllerManager();
