#pragma once
// The terrain module as the class registry sees it: TerrainData (whose class start-up makes the terrain
// manager), Tree, and TerrainCollider, which is registered here rather than with the 3D physics
// module because the physics library lies below terrain code. Registered by RegisterDefaultModules
// after the 3D physics module; its internal calls come from its bindings library
// (RegisterTerrainBindings).
#include "Runtime/Objects/Core/Object.h"

void RegisterTerrainClasses(int argument);
ModuleDescriptor GetTerrainModuleDescriptor();
