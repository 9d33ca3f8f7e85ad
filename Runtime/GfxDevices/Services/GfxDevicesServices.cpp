#include "Runtime/GfxDevices/Services/GfxDevicesServices.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Player/Services/GraphicsServices.h"

namespace
{
// Without a device there is nothing to lose or recover, and no frame to begin.
bool DeviceIsValid()
{
    return !IsGfxDevice() || GetGfxDevice().IsValidState();
}

bool DeviceRecovers()
{
    return !IsGfxDevice() || GetGfxDevice().HandleInvalidState();
}

bool DeviceIsInsideFrame()
{
    return !IsGfxDevice() || GetGfxDevice().IsInsideFrame();
}

// The loop's last step: a device that presents at frame end has shown this frame's counters, so
// they start again from zero for the next one.
void StartFrameStats()
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if (device.PresentsAtFrameEnd())
        device.ResetFrameStats();
    device.BeginFrameStats();
}

template <void (GfxDevice::*Operation)()> void OnDevice()
{
    if (IsGfxDevice())
        (GetGfxDevice().*Operation)();
}
} // namespace

void InstallGfxDevicesServices()
{
    GraphicsServices& graphics = GetGraphicsServices();
    graphics.exists = &IsGfxDevice;
    graphics.isValidState = &DeviceIsValid;
    graphics.handleInvalidState = &DeviceRecovers;
    graphics.isInsideFrame = &DeviceIsInsideFrame;
    graphics.beginFrame = &OnDevice<&GfxDevice::BeginFrame>;
    graphics.endFrame = &OnDevice<&GfxDevice::EndFrame>;
    graphics.present = &OnDevice<&GfxDevice::PresentFrame>;
    graphics.beginFrameStats = &StartFrameStats;
    graphics.finish = &OnDevice<&GfxDevice::FinishRendering>;
    graphics.invalidateState = &OnDevice<&GfxDevice::InvalidateState>;
}
