/*
 * Turns a texture's filter, wrap and anisotropy settings into a Metal sampler: a lookup by key
 * comes first, and a miss translates the key into a descriptor, asks the device for the sampler
 * and stores it.
 */
#include "Runtime/GfxDevices/Metal/MetalSamplerCache.h"

#include <algorithm>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Log/Format.h"

namespace
{
enum : uint32_t
{
    kFilterNearest = 0,
    kFilterLinear = 1,
    kMipNearest = 1,
    kMipLinear = 2,
    kAddressClampToEdge = 0,
    kAddressRepeat = 2,
    kMaxAnisotropy = 16,
};
} // namespace

MTLSamplerDescriptor MetalSamplerDescriptorFor(const MetalSamplerKey& key)
{
    MTLSamplerDescriptor descriptor;
    const uint32_t filter = key.filter == 0 ? kFilterNearest : kFilterLinear;
    descriptor.minFilter = descriptor.magFilter = filter;
    descriptor.mipFilter = key.filter >= 2 ? kMipLinear : kMipNearest;
    const uint32_t address = key.wrap == 1 ? kAddressClampToEdge : kAddressRepeat;
    descriptor.sAddressMode = descriptor.tAddressMode = descriptor.rAddressMode = address;
    // Zero leaves the descriptor's own default, and 32 becomes 16, the highest value Metal
    // accepts.
    if (key.anisotropy > 0)
        descriptor.maxAnisotropy = std::min<uint32_t>(key.anisotropy, kMaxAnisotropy);
    descriptor.label = Format("Sampler_flt%i_wrap%i", (int)key.filter, (int)key.wrap);
    return descriptor;
}

MTLSamplerStateRef MetalSamplerCache::GetSamplerState(MTLDevice& device, const MetalSamplerKey& key)
{
    auto found = m_Samplers.find(key);
    if (found != m_Samplers.end())
        return found->second;
    MTLSamplerStateRef sampler = device.newSamplerStateWithDescriptor(MetalSamplerDescriptorFor(key));
    // A null result is not stored, so the next request with this key asks the device again.
    if (sampler)
        m_Samplers.emplace(key, sampler);
    return sampler;
}
