#include "Runtime/TerrainSystem/TerrainModule.h"

#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/Tree.h"

void RegisterTerrainClasses(int)
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(TerrainData, &TerrainData::InitializeClass, nullptr,
                                        &TerrainData::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Tree, &Tree::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(TerrainCollider, &TerrainCollider::InitializeClass, nullptr, nullptr);
}

ModuleDescriptor GetTerrainModuleDescriptor()
{
    ModuleDescriptor descriptor;
    descriptor.registerClasses = &RegisterTerrainClasses;
    descriptor.registerInternalCalls = nullptr;
    return descriptor;
}
