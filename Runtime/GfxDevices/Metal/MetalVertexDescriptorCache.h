#pragma once
// Vertex descriptors made once per distinct layout: a mesh's channels and strides with the pass's
// bindings, the default layout of a dynamic chunk, or the immediate-mode vertex. Attributes a mesh
// lacks read four 1.0 floats from buffer index 5. The tex-gen masks of the draw are part of the key:
// a texture stage that generates its coordinates reads the position or the normal instead.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "Platform/Metal/MetalDescriptors.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

class GfxDevice;

struct MetalVertexFormat
{
    std::shared_ptr<MTLVertexDescriptor> descriptor;
    bool usesDefaultAttributes = false;
};

class MetalVertexDescriptorCache
{
  public:
    // strides: byte k is the stride of stream k.
    const MetalVertexFormat& GetVertexDescriptor(const GfxDevice& device, const VertexChannelBindings& bindings,
                                                 const VertexChannelRecord channels[kMaxVertexChannels],
                                                 uint32_t strides, uint32_t positionMask, uint32_t normalMask);
    const MetalVertexFormat& GetVertexDescriptorForChannelMask(const GfxDevice& device,
                                                               const VertexChannelBindings& bindings,
                                                               uint32_t channelMask, uint32_t positionMask,
                                                               uint32_t normalMask);
    // flags: bit 0 position, 1 normal, 2 colour, 3 and 4 texture coordinates 0 and 1, 5 defaults.
    const MetalVertexFormat& GetImmediateVertexDescriptor(int texCoordCount, uint32_t flags, uint32_t positionMask,
                                                          uint32_t normalMask);
    void Clear();
    size_t GetCount() const { return m_Layouts.size() + m_Immediate.size(); }

  private:
    struct LayoutKey
    {
        uint32_t strides;
        uint8_t bindings[4 + 4 + kVertexCompCount + 1];
        VertexChannelRecord channels[kMaxVertexChannels];
        uint32_t positionMask, normalMask;
        bool operator<(const LayoutKey& other) const;
    };
    std::map<LayoutKey, MetalVertexFormat> m_Layouts;
    std::map<std::tuple<int, uint32_t, uint32_t, uint32_t>, MetalVertexFormat> m_Immediate;
};

// Metal vertex formats for a channel's format and dimension (0 when there is none).
uint32_t MetalVertexFormatFor(int format, int dimension);
