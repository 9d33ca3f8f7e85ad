#pragma once
// Base of the devices' GPU programs. The device that created a program destroys it
// (GfxDevice::DestroyGpuProgram).
class GpuProgram
{
  public:
    virtual ~GpuProgram() = default;
    // False when the program failed to build or cannot run on this device.
    virtual bool IsSupported() const { return true; }
};
