/*
 * Supplies the defaults of the threadable device base: main-thread shader binding only logs an
 * error, the creation hook does nothing, and every combiner is reported as supported.
 */
#include "Runtime/GfxDevices/GfxThreadableDevice.h"

#include "Runtime/Foundation/Log/LogAssert.h"

void GfxThreadableDevice::SetShadersMainThread(const ShaderKit::SubProgram* [kShaderTypeCount],
                                               const ShaderKit::PropertySheet*)
{
    NORVO_ERROR("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void GfxThreadableDevice::OnDeviceCreated(bool) {}

bool GfxThreadableDevice::IsCombineModeSupported(uint32_t)
{
    return true;
}
