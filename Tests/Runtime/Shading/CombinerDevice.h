#pragma once
// A recording device whose texture combiners exist, so passes can be supported, and a guard that
// makes a device current for one test and gives the fixture's back.
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class CombinerDevice : public RecordingGfxDevice
{
  public:
    TextureCombinersHandle CreateTextureCombiners(int, const ShaderKit::TextureStage*, const ShaderKit::PropertySheet*,
                                                  bool, bool) override
    {
        ++combinersCreated;
        return &combinersCreated;
    }
    int combinersCreated = 0;
};

class CurrentDevice
{
  public:
    // The previous device may be none: it is kept as a pointer, never bound as a reference.
    explicit CurrentDevice(GfxDevice& device) : m_Previous(IsGfxDevice() ? &GetGfxDevice() : nullptr)
    {
        SetGfxDevice(&device);
    }
    ~CurrentDevice() { SetGfxDevice(m_Previous); }
    CurrentDevice(const CurrentDevice&) = delete;
    CurrentDevice& operator=(const CurrentDevice&) = delete;

  private:
    GfxDevice* m_Previous;
};
