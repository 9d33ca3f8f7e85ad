#pragma once
// The 3D physics module as the class registry sees it: its class registration (the physics manager,
// whose initialisation starts the module and whose clean-up shuts it down) and its internal calls.
// RegisterDefaultModules adds it; ResetPhysics3DGlobals shuts a module left running down again and
// empties the scripting hooks.
#include "Runtime/Objects/Core/Object.h"

void RegisterPhysics3DClasses(int argument);
void RegisterPhysics3DInternalCalls();
ModuleDescriptor GetPhysics3DModuleDescriptor();

void ResetPhysics3DGlobals();
