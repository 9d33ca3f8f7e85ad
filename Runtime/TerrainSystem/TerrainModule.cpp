#include "Runtime/TerrainSystem/TerrainModule.h"

#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"

void RegisterTerrainClasses(int)
{
    NORVO_REGISTER_CLASS(TerrainData);
    NORVO_REGISTER_CLASS(TerrainCollider);
}

ModuleDescriptor GetTerrainModuleDescriptor()
{
    ModuleDescriptor descriptor;
    descriptor.registerClasses = &RegisterTerrainClasses;
    descriptor.registerInternalCalls = nullptr;
    return descriptor;
}
