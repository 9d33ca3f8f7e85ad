#pragma once
// One device state object per distinct descriptor. The cache owns the objects; they live until the
// cache (that is, its device) is destroyed and are never freed one by one, so callers may keep the
// pointers. Not thread-safe: called from the thread that drives the device.
//
//   const DeviceBlendState* a = cache.GetBlendState(desc);
//   assert(a == cache.GetBlendState(desc));
#include <map>

#include "Runtime/GfxDevices/GfxDeviceStates.h"

class GfxDeviceStateCache
{
  public:
    const DeviceBlendState* GetBlendState(const BlendStateDesc& desc);
    const DeviceDepthState* GetDepthState(const DepthStateDesc& desc);
    const DeviceStencilState* GetStencilState(const StencilStateDesc& desc);
    const DeviceRasterState* GetRasterState(const RasterStateDesc& desc);

  private:
    // Map nodes never move, so the addresses handed out stay valid.
    std::map<BlendStateDesc, DeviceBlendState> m_Blend;
    std::map<DepthStateDesc, DeviceDepthState> m_Depth;
    std::map<StencilStateDesc, DeviceStencilState> m_Stencil;
    std::map<RasterStateDesc, DeviceRasterState> m_Raster;
};
