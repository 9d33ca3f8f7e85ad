/*
 * Keeps the process's copy of the service table, all null until set.
 */
#include "Runtime/GfxDevices/GfxDeviceServices.h"

namespace
{
GfxDeviceServices gServices;
}

void SetGfxDeviceServices(const GfxDeviceServices& services)
{
    gServices = services;
}

const GfxDeviceServices& GetGfxDeviceServices()
{
    return gServices;
}
