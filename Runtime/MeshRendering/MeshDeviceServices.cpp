/*
 * Keeps the process-wide table of device operations; until one is set, every slot is null.
 */
#include "Runtime/MeshRendering/MeshDeviceServices.h"

namespace
{
MeshDeviceServices gServices;
}

void SetMeshDeviceServices(const MeshDeviceServices& services)
{
    gServices = services;
}

const MeshDeviceServices& GetMeshDeviceServices()
{
    return gServices;
}
