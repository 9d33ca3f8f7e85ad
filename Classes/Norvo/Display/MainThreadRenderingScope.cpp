/*
 * Hands the device to the calling thread for the scope's lifetime; the destructor checks for a
 * device again, as it may be gone by then.
 */
#include "Classes/Norvo/Display/MainThreadRenderingScope.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

MainThreadRenderingScope::MainThreadRenderingScope()
    : m_HandedOver(IsGfxDevice() && GetGfxThreadingMode() == kGfxThreadingModeThreaded)
{
    if (m_HandedOver)
        GetGfxDevice().AcquireThreadOwnership();
}

MainThreadRenderingScope::~MainThreadRenderingScope()
{
    if (m_HandedOver && IsGfxDevice())
        GetGfxDevice().ReleaseThreadOwnership();
}
