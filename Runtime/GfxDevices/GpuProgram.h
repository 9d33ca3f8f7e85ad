#pragma once
// Base of the devices' GPU programs. The device that created a program destroys it
// (GfxDevice::DestroyGpuProgram).
class GpuProgram
{
  public:
    virtual ~GpuProgram() = default;
};
