#pragma once
// Sampler states made from textures' filter, wrap and anisotropy settings, one per distinct key,
// kept until the cache (the device) goes. Main thread only.
#include <cstring>
#include <map>

#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"

class MTLDevice;

class MetalSamplerCache
{
  public:
    // Null only when the device makes none.
    MTLSamplerStateRef GetSamplerState(MTLDevice& device, const MetalSamplerKey& key);
    size_t GetCount() const { return m_Samplers.size(); }

  private:
    struct KeyLess
    {
        bool operator()(const MetalSamplerKey& a, const MetalSamplerKey& b) const
        {
            return memcmp(&a, &b, sizeof(MetalSamplerKey)) < 0;
        }
    };
    std::map<MetalSamplerKey, MTLSamplerStateRef, KeyLess> m_Samplers;
};

// The sampler descriptor a key stands for.
MTLSamplerDescriptor MetalSamplerDescriptorFor(const MetalSamplerKey& key);
