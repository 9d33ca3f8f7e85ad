/*
 * Looks up a descriptor in the map of its kind and returns the address of the stored state,
 * building one on first request, so equal descriptors share a pointer.
 */
#include "Runtime/GfxDevices/GfxDeviceStateCache.h"

namespace
{
template <typename Desc, typename State> const State* FindOrInsert(std::map<Desc, State>& map, const Desc& desc)
{
    // emplace leaves an existing entry untouched, so a repeated descriptor yields the earlier
    // object.
    auto inserted = map.emplace(desc, State{desc});
    return &inserted.first->second;
}
} // namespace

const DeviceBlendState* GfxDeviceStateCache::GetBlendState(const BlendStateDesc& desc)
{
    return FindOrInsert(m_Blend, desc);
}

const DeviceDepthState* GfxDeviceStateCache::GetDepthState(const DepthStateDesc& desc)
{
    return FindOrInsert(m_Depth, desc);
}

const DeviceStencilState* GfxDeviceStateCache::GetStencilState(const StencilStateDesc& desc)
{
    return FindOrInsert(m_Stencil, desc);
}

const DeviceRasterState* GfxDeviceStateCache::GetRasterState(const RasterStateDesc& desc)
{
    return FindOrInsert(m_Raster, desc);
}
