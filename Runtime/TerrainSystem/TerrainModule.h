#pragma once
// The terrain module as the class registry sees it: TerrainData and TerrainCollider. Registered by
// RegisterDefaultModules after the 3D physics module, whose Collider it builds on; its internal calls
// come from its bindings library (RegisterTerrainBindings).
#include "Runtime/Objects/Core/Object.h"

void RegisterTerrainClasses(int argument);
ModuleDescriptor GetTerrainModuleDescriptor();
